#pragma once

#include "ui/SharePoster.h"

#include <QWidget>

class QJsonArray;
class QLabel;
class QPushButton;

// The tools window's favourites: a card per kept quote, newest first and built as the list scrolls,
// each with its replay, share and remove buttons, and the poster of them all.
class FavoritesPage : public QWidget
{
    Q_OBJECT
public:
    explicit FavoritesPage(QWidget* parent = nullptr);

    void refreshFavorites();
    // The poster of the kept quotes, newest first.
    static PosterSpec favoritesPosterSpec(const QJsonArray& favorites);

signals:
    // The pet says the quote again.
    void favoriteReplay(QString text);

private:
    void appendFavoriteCards();
    QWidget* makeFavoriteCard(const QString& text, const QString& category);
    void removeFavoriteAndRefresh(const QString& text);
    void shareQuote(const QString& text, const QString& category);
    void shareFavoritesPoster();

    QWidget* m_favoritesList = nullptr;
    int m_favoritesBuilt = 0;
    QLabel* m_favoritesEmpty = nullptr;
    QPushButton* m_favoritesShare = nullptr;
};
