#include "tools/FuncWindow.h"

#include "companion/WallpaperCatalog.h"
#include "core/ConfigManager.h"
#include "core/Logger.h"
#include "effects/FireworkSound.h"
#include "tools/DailyReadPage.h"
#include "tools/DiaryPage.h"
#include "tools/FavoritesPage.h"
#include "tools/GamesPage.h"
#include "tools/PomodoroPage.h"
#include "tools/TimedEventsPage.h"
#include "tools/ToolsPage.h"
#include "tools/ToolsTexts.h"
#include "platform/WindowStack.h"
#include "ui/PanelBackgroundPainter.h"

#include <QButtonGroup>
#include <QCloseEvent>
#include <QHBoxLayout>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QStackedWidget>
#include <QTimer>
#include <QVBoxLayout>

#include <initializer_list>
#include <iterator>

namespace {
QPointer<FuncWindow>& openWindow()
{
    static QPointer<FuncWindow> open;
    return open;
}

using Texts::text;

constexpr int TaskTickMs = 30000;
constexpr int PrimingDelayMs = 400;
constexpr int PrimingVoicesPerPass = 2;
constexpr int DailyReadIndex = 3;
constexpr int FavoritesIndex = 4;
constexpr int DiaryIndex = 5;
} // namespace

FuncWindow::FuncWindow(QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("FuncWindow"));
    Platform::WindowStack::standAlone(this);
    setWindowTitle(text(Texts::ToolsTitle));
    resize(680, 440);
    setMinimumSize(600, 360);
    buildPages();

    connect(Core::ConfigManager::instance(), &Core::ConfigManager::wallpaperChanged, this, [this] {
        restyleSideBar();
        update();
    });
    openWindow() = this;
    connect(this, &QObject::destroyed, [] {
        logInfo(LogCategory::FuncWnd, QStringLiteral("destroyed"));
        openWindow() = nullptr;
    });
    logInfo(LogCategory::FuncWnd, QStringLiteral("created"));
    startSoundPriming();
}

FuncWindow::~FuncWindow() = default;

FuncWindow* FuncWindow::current()
{
    return openWindow();
}

void FuncWindow::showWindow(QWidget* parent)
{
    if (FuncWindow* window = openWindow()) {
        window->show();
        window->raise();
        window->activateWindow();
        return;
    }
    (new FuncWindow(parent))->show();
}

void FuncWindow::openTimedEventEditor(const QString& text, QWidget* parent)
{
    showWindow(parent);
    FuncWindow* window = openWindow();
    if (!window)
        return;
    window->m_gamesPage->resetGamesHub();
    if (window->m_pages->count() > 0)
        window->m_pages->setCurrentIndex(0);
    window->m_nav->button(0)->setChecked(true);
    window->m_timedPage->editTimedEvent(QString(), text);
}

void FuncWindow::openFavorites(QWidget* parent)
{
    showWindow(parent);
    FuncWindow* window = openWindow();
    if (!window)
        return;
    window->m_gamesPage->resetGamesHub();
    if (window->m_pages->count() > FavoritesIndex)
        window->m_pages->setCurrentIndex(FavoritesIndex);
    window->m_favoritesPage->refreshFavorites();
    window->m_nav->button(FavoritesIndex)->setChecked(true);
}

void FuncWindow::buildPages()
{
    auto* layout = new QHBoxLayout(this);
    layout->setSpacing(0);
    layout->setContentsMargins(0, 0, 0, 0);

    m_sideBar = new QWidget(this);
    m_sideBar->setObjectName(QStringLiteral("funcSideBar"));
    m_sideBar->setFixedWidth(72);
    m_sideBar->setStyleSheet(QStringLiteral("background: #f5f5f5;"));
    auto* side = new QVBoxLayout(m_sideBar);
    side->setSpacing(2);
    side->setContentsMargins(4, 2, 4, 8);

    m_nav = new QButtonGroup(this);
    m_nav->setExclusive(true);
    const char* const names[] = {Texts::ToolsNavTimed,     Texts::ToolsNavPomodoro,  Texts::ToolsNavTools,
                                 Texts::ToolsNavDailyRead, Texts::ToolsNavFavorites, Texts::ToolsNavDiary,
                                 Texts::ToolsNavShowcase};
    for (int id = 0; id < int(std::size(names)); ++id)
        side->addWidget(makeNavButton(text(names[id]), id));
    side->addStretch();
    connect(m_nav, &QButtonGroup::idClicked, this, &FuncWindow::switchFeature);

    m_pages = new QStackedWidget(this);
    m_timedPage = new TimedEventsPage(m_taskStore);
    m_pomodoroPage = new PomodoroPage(m_pages);
    m_toolsPage = new ToolsPage(m_pages);
    m_dailyReadPage = new DailyReadPage(m_pages);
    m_favoritesPage = new FavoritesPage(m_pages);
    m_diaryPage = new DiaryPage;
    m_gamesPage = new GamesPage(m_pages);
    for (QWidget* page : std::initializer_list<QWidget*>{m_timedPage, m_pomodoroPage, m_toolsPage, m_dailyReadPage,
                                                         m_favoritesPage, m_diaryPage, m_gamesPage})
        m_pages->addWidget(page);
    connect(m_pomodoroPage, &PomodoroPage::pomodoroComplete, this, &FuncWindow::pomodoroComplete);
    connect(m_favoritesPage, &FavoritesPage::favoriteReplay, this, &FuncWindow::favoriteReplay);

    layout->addWidget(m_sideBar);
    layout->addWidget(m_pages, 1);

    connect(m_nav, &QButtonGroup::idClicked, this, &FuncWindow::onNavPageShown);
    connect(Core::ConfigManager::instance(), &Core::ConfigManager::favoritesChanged, m_favoritesPage,
            &FavoritesPage::refreshFavorites);

    m_taskStore.load();
    m_timedPage->refreshTaskList();

    m_taskTimer = new QTimer(this);
    m_taskTimer->setInterval(TaskTickMs);
    connect(m_taskTimer, &QTimer::timeout, this, &FuncWindow::onTaskTimerTick);
    m_taskTimer->start();

    QAbstractButton* first = m_nav->button(0);
    first->setStyleSheet(QStringLiteral(
        "QPushButton { background: #fff; border: none; border-radius: 6px; padding: 10px 4px; font-size: 12px; }"
        "QPushButton:checked { font-weight: bold; border-left: 3px solid #ff8c42; }"));
    first->setChecked(true);
    m_pages->setCurrentIndex(0);
}

QPushButton* FuncWindow::makeNavButton(const QString& label, int id)
{
    auto* button = new QPushButton(label, m_sideBar);
    button->setCheckable(true);
    button->setMinimumHeight(44);
    button->setStyleSheet(QStringLiteral(
        "QPushButton { background: transparent; border: none; border-radius: 6px;"
        " border-left: 3px solid transparent; padding: 8px 2px 8px 8px; font-size: 12px; text-align: left; }"
        "QPushButton:hover { background: #e8e8e8; }"
        "QPushButton:checked { background: #fff; font-weight: bold; border-left: 3px solid #ff8c42; }"));
    m_nav->addButton(button, id);
    return button;
}

void FuncWindow::switchFeature(int index)
{
    m_gamesPage->resetGamesHub();
    if (index >= 0 && index < m_pages->count())
        m_pages->setCurrentIndex(index);
}

void FuncWindow::onNavPageShown(int id)
{
    if (id == DailyReadIndex) {
        m_dailyReadPage->showDailyRead();
    } else if (id == FavoritesIndex) {
        m_favoritesPage->refreshFavorites();
    } else if (id == DiaryIndex) {
        m_diaryPage->enterDiaryPage();
    }
}

void FuncWindow::restyleSideBar()
{
    if (!m_sideBar)
        return;
    const QColor card = panelCardColor(currentPanelSkin());
    m_sideBar->setStyleSheet(card.isValid() ? QStringLiteral("background: rgba(255,255,255,%1);").arg(card.alpha())
                                            : QStringLiteral("background: #f5f5f5;"));
}

void FuncWindow::paintEvent(QPaintEvent* event)
{
    if (const WallpaperDef* skin = currentPanelSkin()) {
        QPainter painter(this);
        paintSkinBackground(painter, rect(), skin);
        if (skin->picture == 1)
            painter.fillRect(rect(),
                             QColor(255, 255, 255, Core::ConfigManager::instance()->read(Core::Keys::wallpaperVeil)));
    }
    QDialog::paintEvent(event);
}

void FuncWindow::showEvent(QShowEvent* event)
{
    restyleSideBar();
    // The pets' shortcut menu may have added or removed programs meanwhile.
    m_toolsPage->refreshToolsBar();
    QDialog::showEvent(event);
}

void FuncWindow::hideEvent(QHideEvent* event)
{
    m_diaryPage->lockOnHide();
    QDialog::hideEvent(event);
}

void FuncWindow::closeEvent(QCloseEvent* event)
{
    m_gamesPage->resetGamesHub();
    hide();
    event->ignore();
}

void FuncWindow::reject()
{
    m_gamesPage->resetGamesHub();
    hide();
}

void FuncWindow::startSoundPriming()
{
    if (m_primingTimer)
        return;
    m_primingTimer = new QTimer(this);
    m_primingTimer->setInterval(0);
    connect(m_primingTimer, &QTimer::timeout, this, &FuncWindow::primeSoundBanks);
    QTimer::singleShot(PrimingDelayMs, m_primingTimer, QOverload<>::of(&QTimer::start));
}

void FuncWindow::primeSoundBanks()
{
    const int before = Desktop::FireworkSound::voiceCount();
    bool notesReady = false;
    bool popsReady = false;
    Desktop::FireworkSound::preloadNoteBank(PrimingVoicesPerPass, &notesReady);
    Desktop::FireworkSound::preloadPopBank(PrimingVoicesPerPass, &popsReady);
    if (notesReady && popsReady) {
        m_primingTimer->stop();
        logInfo(LogCategory::FuncWnd, QStringLiteral("sound banks primed"));
    } else if (Desktop::FireworkSound::voiceCount() == before) {
        // A missing sound file keeps a bank incomplete for good; the players fall back without it.
        m_primingTimer->stop();
        logInfo(LogCategory::FuncWnd, QStringLiteral("sound banks incomplete"));
    }
}
