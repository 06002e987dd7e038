#pragma once

#include <QPixmap>
#include <QSize>
#include <QString>
#include <QWidget>

class HistoryBars;
class MoodCurve;
class QButtonGroup;
class QDate;
class QGridLayout;
class QHBoxLayout;
class QLabel;
class QLayout;
class QPushButton;
class QScrollArea;
class QStackedWidget;
class QTimer;
class QVBoxLayout;
class ShareDialog;
class StatsPanelTest;
class StatsPetTabsTest;
struct FoodItem;
struct PosterSpec;

// The statistics window: the user's tabs (keys, companionship, check-ins) and the pet's tabs
// (feeding, taste, gallery) beside a navigation column. The user's tabs are recomputed every 3 s
// from the usage recorder and the settings while the panel exists; it deletes itself when closed.
class StatsPanel : public QWidget
{
    Q_OBJECT
public:
    explicit StatsPanel(QWidget* parent = nullptr);

    // Recomputes every figure of the tabs 0 to 2.
    void refresh();
    void onNavClicked(int id);

    // Pet tabs: rebuilt when shown and when their data changes.
    void refreshFeedPage();
    void refreshTastePage();
    void refreshGalleryPage();

    // Asks, spends the points and unlocks; refunds when the unlock is refused after spending.
    void unlockGalleryPicture(const QString& id, const QString& name, int cost, int season, const QDate& endsOn);
    void previewGalleryPicture(const QString& id);

    // The three share posters of the figures right now.
    void shareToday();
    void shareHistory();
    void shareCompanion();

    // A gallery refresh asked for by a picture download waits this long for the rest of a burst.
    static constexpr int kGalleryCoalesceMs = 100;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    friend class ::StatsPanelTest;
    friend class ::StatsPetTabsTest;

    QWidget* buildNavColumn();
    // The picture behind the pages when no panel skin is active; false for the plain background.
    bool paintPetBackground(QPainter& painter);

    // Key page (StatsPanelKeys.cpp)
    QWidget* buildKeysPage();
    QWidget* buildTodayView();
    QWidget* buildHistoryView();
    void showKeyView(int view);
    void refreshToday();
    void refreshRanking();
    void refreshHistory();
    void refreshWeekly();

    // Companion and check-in pages (StatsPanelCompanion.cpp)
    QWidget* buildCompanionPage();
    QWidget* buildCheckinPage();
    void addStatRow(QVBoxLayout* into, const QString& name, QLabel** value);
    void addCheckItem(QHBoxLayout* into, const QString& name, QLabel** mark);
    void refreshCompanion();
    void refreshCheckins();
    void refreshMoodCurve();

    // Pet tabs (StatsPanelFeeding.cpp, StatsPanelGallery.cpp): a title, a scrolled content widget
    // and an empty-state label in place of the scroll area when there is nothing to list.
    QWidget* buildScrolledPage(const char* title, int spacing, const char* emptyText, QScrollArea** scroll,
                               QWidget** content, QLabel** empty);
    static QVBoxLayout* makeListLayout(QWidget* list, int spacing);
    static void clearLayout(QLayout* layout);
    QWidget* buildFeedPage();
    QWidget* buildTastePage();
    QWidget* buildGalleryPage();

    QStackedWidget* m_pages = nullptr;
    QButtonGroup* m_navGroup = nullptr;
    QTimer* m_refreshTimer = nullptr;

    // Pet background, decoded and scaled once per (setting, size).
    QString m_backgroundValue;
    QSize m_backgroundSize;
    QPixmap m_backgroundPixmap;

    QStackedWidget* m_keyViews = nullptr;
    QPushButton* m_todayButton = nullptr;
    QPushButton* m_historyButton = nullptr;
    QLabel* m_dateLabel = nullptr;
    QLabel* m_totalLabel = nullptr;
    QLabel* m_copyLabel = nullptr;
    QLabel* m_pasteLabel = nullptr;
    QLabel* m_cutLabel = nullptr;
    QLabel* m_clickLabel = nullptr;
    QLabel* m_charsRemark = nullptr;
    QLabel* m_topKeyRemark = nullptr;
    QLabel* m_nightRemark = nullptr;
    QLabel* m_rankingLabel = nullptr;
    QLabel* m_weekTotalLabel = nullptr;
    QLabel* m_weekCompareLabel = nullptr;
    QLabel* m_weekBestLabel = nullptr;
    QLabel* m_bestDayLabel = nullptr;
    QWidget* m_trendBox = nullptr;
    HistoryBars* m_historyBars = nullptr;
    QLabel* m_historyTable = nullptr;

    QLabel* m_daysValue = nullptr;
    QLabel* m_streakValue = nullptr;
    QLabel* m_activeValue = nullptr;
    QLabel* m_reminderValue = nullptr;
    QLabel* m_chatValue = nullptr;
    QLabel* m_pointsValue = nullptr;
    QLabel* m_satietyValue = nullptr;
    QLabel* m_energyValue = nullptr;
    QLabel* m_moodValue = nullptr;
    QLabel* m_interactionValue = nullptr;
    QLabel* m_emotionValue = nullptr;
    QLabel* m_weekActiveLabel = nullptr;
    QLabel* m_weekCharsLabel = nullptr;
    QLabel* m_weekClickLabel = nullptr;
    QLabel* m_readMark = nullptr;
    QLabel* m_moodMark = nullptr;
    QLabel* m_taskMark = nullptr;
    QLabel* m_pomoMark = nullptr;
    QLabel* m_checkProgress = nullptr;
    MoodCurve* m_moodCurve = nullptr;
    QLabel* m_moodPlaceholder = nullptr;

    QScrollArea* m_feedScroll = nullptr;
    QWidget* m_feedList = nullptr;
    QVBoxLayout* m_feedListLayout = nullptr;
    QLabel* m_feedEmpty = nullptr;
    QScrollArea* m_tasteScroll = nullptr;
    QWidget* m_tasteList = nullptr;
    QVBoxLayout* m_tasteListLayout = nullptr;
    QLabel* m_tasteEmpty = nullptr;
    QScrollArea* m_galleryScroll = nullptr;
    QWidget* m_galleryContent = nullptr;
    QGridLayout* m_galleryGrid = nullptr;
    QLabel* m_galleryEmpty = nullptr;
    QTimer* m_galleryRefreshTimer = nullptr;
};

// One taste-memory row: tile, name, status line, progress towards `need` and the tier badge.
QWidget* makeTasteRow(const FoodItem* food, int count, int need, bool favourite);
// Gallery columns for a viewport width: one per 162 px, 2 to 4.
int galleryColumnCount(int viewportWidth);
// The "分享" button of the page headers.
QPushButton* makeShareButton(QWidget* parent);
// Paints `spec` with the share link into a 480 x 720 poster and opens a new share dialog on it.
ShareDialog* showStatsPoster(QWidget* parent, const PosterSpec& spec, const QString& title);
