#include "tools/FuncWindow.h"

#include "companion/WallpaperCatalog.h"
#include "core/ConfigManager.h"
#include "core/Logger.h"
#include "effects/FireworkSound.h"
#include "tools/DiaryManager.h"
#include "tools/ToolsTexts.h"
#include "ui/PanelBackgroundPainter.h"

#include <QApplication>
#include <QButtonGroup>
#include <QClipboard>
#include <QCloseEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QMessageBox>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QStackedWidget>
#include <QTextEdit>
#include <QTimer>
#include <QVBoxLayout>

#include <iterator>

namespace {
QPointer<FuncWindow>& openWindow()
{
    static QPointer<FuncWindow> open;
    return open;
}

QString text(const char* utf8)
{
    return QString::fromUtf8(utf8);
}

constexpr int TaskTickMs = 30000;
constexpr int StopwatchTickMs = 1000;
constexpr int PrimingDelayMs = 400;
constexpr int PrimingVoicesPerPass = 2;
constexpr int DailyReadPage = 3;
constexpr int FavoritesPage = 4;
constexpr int DiaryPage = 5;
} // namespace

FuncWindow::FuncWindow(QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("FuncWindow"));
    setWindowTitle(text(Texts::ToolsTitle));
    resize(680, 440);
    setMinimumSize(600, 360);
    buildPages();

    connect(Core::ConfigManager::instance(), &Core::ConfigManager::wallpaperChanged, this, [this] {
        restyleSideBar();
        update();
    });
    Core::DiaryManager* diary = Core::DiaryManager::instance();
    connect(diary, &Core::DiaryManager::commentReady, this, &FuncWindow::showDiaryComment);
    connect(diary, &Core::DiaryManager::reviewReady, this, &FuncWindow::showWeeklyReview);
    connect(diary, &Core::DiaryManager::reviewFailedNoPoints, this, [this] {
        QMessageBox::information(this, text(Texts::WeeklyReviewTitle), text(Texts::WeeklyReviewNoPoints));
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
    window->resetGamesHub();
    if (window->m_pages->count() > 0)
        window->m_pages->setCurrentIndex(0);
    window->m_nav->button(0)->setChecked(true);
    window->editTimedEvent(QString(), text);
}

void FuncWindow::openFavorites(QWidget* parent)
{
    showWindow(parent);
    FuncWindow* window = openWindow();
    if (!window)
        return;
    window->resetGamesHub();
    if (window->m_pages->count() > FavoritesPage)
        window->m_pages->setCurrentIndex(FavoritesPage);
    window->refreshFavorites();
    window->m_nav->button(FavoritesPage)->setChecked(true);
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

    // The stopwatch runs only while started; hidden, the window keeps it counting.
    m_stopwatchTimer = new QTimer(this);
    m_stopwatchTimer->setInterval(StopwatchTickMs);
    connect(m_stopwatchTimer, &QTimer::timeout, this, &FuncWindow::onStopwatchTick);

    m_pages = new QStackedWidget(this);
    m_pages->addWidget(buildTimedPage());
    m_pages->addWidget(buildPomodoroPage());
    m_pages->addWidget(buildToolsPage());
    m_pages->addWidget(buildDailyReadPage());
    m_pages->addWidget(buildFavoritesPage());
    m_pages->addWidget(buildDiaryPage());
    m_pages->addWidget(buildGamesPage());

    layout->addWidget(m_sideBar);
    layout->addWidget(m_pages, 1);

    connect(m_nav, &QButtonGroup::idClicked, this, &FuncWindow::onNavPageShown);
    connect(Core::ConfigManager::instance(), &Core::ConfigManager::favoritesChanged, this,
            &FuncWindow::refreshFavorites);

    loadTasks();
    refreshTaskList();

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
    resetGamesHub();
    if (index >= 0 && index < m_pages->count())
        m_pages->setCurrentIndex(index);
}

void FuncWindow::onNavPageShown(int id)
{
    if (id == DailyReadPage) {
        showDailyRead();
    } else if (id == FavoritesPage) {
        refreshFavorites();
    } else if (id == DiaryPage) {
        enterDiaryPage();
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
            painter.fillRect(rect(), QColor(255, 255, 255, Core::ConfigManager::instance()->wallpaperVeil()));
    }
    QDialog::paintEvent(event);
}

void FuncWindow::showEvent(QShowEvent* event)
{
    restyleSideBar();
    // The pets' shortcut menu may have added or removed programs meanwhile.
    refreshToolsBar();
    QDialog::showEvent(event);
}

void FuncWindow::hideEvent(QHideEvent* event)
{
    // A hidden window counts as closed for the diary: reopened, it asks for the password again, and
    // neither the page nor a private entry shows what the password guards meanwhile.
    m_diaryUnlocked = false;
    const Core::ConfigManager* config = Core::ConfigManager::instance();
    if (!config->diaryPassHash().isEmpty()) {
        if (config->diaryLockOn()) {
            keepDiaryDraft();
            m_diaryLocked = true;
            refreshDiary();
        } else {
            if (m_diaryPrivate && !m_diaryEditKey.isEmpty())
                resetDiaryEditor();
            refreshDiary(true);
        }
    }
    QDialog::hideEvent(event);
}

void FuncWindow::closeEvent(QCloseEvent* event)
{
    resetGamesHub();
    hide();
    event->ignore();
}

void FuncWindow::reject()
{
    resetGamesHub();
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

void FuncWindow::showDiaryComment(const QString& emotion, const QString& comment)
{
    // A locked diary shows nothing of its entries, also before its page was first opened.
    const Core::ConfigManager* config = Core::ConfigManager::instance();
    if (diaryShowsLocked() || (config->diaryLockOn() && !config->diaryPassHash().isEmpty() && !m_diaryUnlocked))
        return;
    m_diaryCommentLabel->setText(comment.isEmpty() ? text(Texts::DiaryCommentEmpty)
                                                   : diaryCommentLine(emotion, comment));
    refreshDiaryHistory();
}

void FuncWindow::showWeeklyReview(const QString& review)
{
    if (review.isEmpty()) {
        QMessageBox::information(this, text(Texts::WeeklyReviewTitle), text(Texts::WeeklyReviewEmpty));
        return;
    }
    auto* dialog = new QDialog(this);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->setObjectName(QStringLiteral("weeklyReview"));
    dialog->setWindowTitle(text(Texts::WeeklyReviewTitle));
    auto* layout = new QVBoxLayout(dialog);
    auto* view = new QTextEdit(dialog);
    view->setReadOnly(true);
    view->setPlainText(review);
    view->setMinimumSize(360, 240);
    layout->addWidget(view);
    auto* copy = new QPushButton(text(Texts::WeeklyReviewCopy), dialog);
    connect(copy, &QPushButton::clicked, view, [view] { QApplication::clipboard()->setText(view->toPlainText()); });
    layout->addWidget(copy);
    dialog->show();
}
