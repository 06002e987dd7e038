#pragma once

#include <QWidget>

class QButtonGroup;
class QHBoxLayout;
class QLabel;
class QPushButton;
struct DailyContentItem;

// The tools window's daily reading: one card of the day's poem, trivia, quote or proverb, with the
// reading preference, the steps to the next item or kind, and the favourite toggle.
class DailyReadPage : public QWidget
{
    Q_OBJECT
public:
    explicit DailyReadPage(QWidget* parent = nullptr);

    // Shows the item of the day for the current preference.
    void showDailyRead();

private:
    QWidget* buildCard();
    QHBoxLayout* buildButtons();
    QHBoxLayout* buildPreferences();
    void nextDailyItem();
    void nextDailyCategory();
    void renderDailyItem(const DailyContentItem& item);
    void showDailyChoice(const DailyContentItem& item);
    static QString dailyBodyText(const DailyContentItem& item);
    static QString dailyHeaderText(const QString& categoryName);
    static QString formatPoemLines(const QString& text);
    void updateDailyFavButton();
    void toggleDailyFavorite();
    void applyDailyBodyStyle();

    QLabel* m_dailyHeader = nullptr;
    QLabel* m_dailyTitle = nullptr;
    QLabel* m_dailySubtitle = nullptr;
    QLabel* m_dailyBody = nullptr;
    QButtonGroup* m_dailyPrefs = nullptr;
    QPushButton* m_dailyFav = nullptr;
    QString m_dailyText;
    QString m_dailyCategoryName;

    friend class FuncWindowReadingTest;
};
