#pragma once

#include "ui/SharePoster.h"

#include <QWidget>

class FavoritesModel;
class QJsonArray;
class QLabel;
class QListView;
class QPushButton;

// The tools window's favourites: a card per kept quote, newest first, each with its replay, share and
// remove buttons, and the poster of them all. The cards are painted rows of a view, so a long
// collection costs only the cards on screen.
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
    void onCardPartClicked(const QString& quote, int part);
    void removeFavoriteAndRefresh(const QString& text);
    void shareQuote(const QString& text, const QString& category);
    void shareFavoritesPoster();

    FavoritesModel* m_favoritesModel = nullptr;
    QListView* m_favoritesList = nullptr;
    QLabel* m_favoritesEmpty = nullptr;
    QPushButton* m_favoritesShare = nullptr;
};
