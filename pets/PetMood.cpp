#include "pets/PetMood.h"

#include "companion/DailyContentLibrary.h"
#include "companion/ToyCatalog.h"
#include "core/Clock.h"
#include "core/ConfigManager.h"
#include "core/Logger.h"
#include "core/Random.h"
#include "core/Texts.h"
#include "pets/PetView.h"
#include "pets/PetsTexts.h"
#include "ui/BubbleLook.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include <array>
#include <iterator>

namespace Desktop {

namespace {
constexpr int MoodLevels = 20;
constexpr int MoodColumns = 5;
constexpr int MoodPanelMs = 10000;
constexpr int MoodPanelGap = 8;
constexpr int MoodPickPoints = 2;
constexpr int AnswerMinMs = 12000;
constexpr int AnswerMaxMs = 40000;
constexpr int AnswerMsPerChar = 300;
constexpr int DanceBaseMs = 20000;
constexpr int DanceSpreadMs = 30000;
constexpr int MoodLineMs = 3000;
constexpr int LowNeed = 30;
constexpr int HappyMood = 60;
constexpr int HappyEnergy = 45;
constexpr int HappyChance = 65;
constexpr int TiredChance = 45;
constexpr int TiredLinesForNap = 3;
constexpr qint64 SelfPlayPauseMs = 480000;
constexpr int SelfPlaySpreadMs = 420000;

// Background, border, text, hover and checked background, checked border.
struct MoodColours
{
    const char* background;
    const char* border;
    const char* text;
    const char* hover;
    const char* checkedBorder;
};
constexpr std::array<MoodColours, 7> ColourSets{{
    {"#fff0e6", "#f5b78e", "#b3501a", "#ffdcc0", "#f28a3d"},
    {"#eef1fa", "#b3b8e0", "#4a4f8a", "#d9def2", "#7d84c8"},
    {"#edf3f4", "#aec6c9", "#4a6b6f", "#d5e4e6", "#6f9a9f"},
    {"#f5f5f4", "#d0cec8", "#6b675e", "#e6e4de", "#a8a49a"},
    {"#eef6ec", "#b4d3ab", "#4f7a44", "#d9e9d2", "#7cae6e"},
    {"#fff8e0", "#ecd48a", "#8a6d1a", "#ffefb0", "#d9b84d"},
    {"#fdf0f4", "#ecb3c6", "#93485f", "#fad9e4", "#db7fa0"},
}};

// Per level: its colour set and the content categories its answer tries, in order (0 ends).
struct MoodRow
{
    int colourSet;
    std::array<int, 2> categories;
};
constexpr std::array<MoodRow, MoodLevels> MoodRows{{
    {1, {3, 8}}, {1, {3, 8}}, {1, {3, 8}}, {1, {3, 8}}, {0, {1, 5}}, {0, {3, 1}}, {0, {1, 5}},
    {0, {3, 8}}, {0, {3, 2}}, {2, {2, 6}}, {2, {6, 2}}, {2, {6, 3}}, {3, {5, 1}}, {3, {5, 1}},
    {4, {2, 9}}, {5, {2, 0}}, {5, {2, 1}}, {5, {2, 1}}, {5, {2, 0}}, {6, {3, 8}},
}};
static_assert(std::size(Texts::MoodButtons) == MoodLevels && std::size(Texts::MoodOpenings) == MoodLevels);

QString moodButtonStyle(const MoodColours& c)
{
    return QStringLiteral("QToolButton { border: 1px solid %1; border-radius: 6px; background: %2; font-size: 13px; "
                          "color: %3; padding: 2px 3px; }QToolButton:hover { background: %4; }QToolButton:checked { "
                          "background: %4; border-color: %5; font-weight: bold; }")
        .arg(QLatin1String(c.border), QLatin1String(c.background), QLatin1String(c.text), QLatin1String(c.hover),
             QLatin1String(c.checkedBorder));
}
} // namespace

PetMood::PetMood(PetView& view, QObject* parent)
    : QObject(parent)
    , m_view(view)
{
}

PetMood::~PetMood()
{
    delete m_panel;
}

void PetMood::buildPanel()
{
    m_panel = new QWidget(nullptr, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
    m_panel->setObjectName(QStringLiteral("moodPanel"));
    m_panel->setAttribute(Qt::WA_ShowWithoutActivating);
    m_panel->setStyleSheet(
        QStringLiteral("QWidget { background: #fff; border: 1.5px solid #ffb0b0; border-radius: 12px; }"));
    auto* layout = new QVBoxLayout(m_panel);
    layout->setContentsMargins(12, 8, 12, 10);
    layout->setSpacing(6);

    auto* header = new QHBoxLayout;
    header->setSpacing(2);
    auto* title = new QLabel(QString::fromUtf8(Texts::MoodPanelTitle), m_panel);
    title->setAlignment(Qt::AlignCenter);
    title->setStyleSheet(QStringLiteral(
        "color: #a05050; font: 14px 'Microsoft YaHei'; font-weight: 600; background: transparent;"));
    auto* close = new QToolButton(m_panel);
    close->setText(QString::fromUtf8(Texts::MoodPanelClose));
    close->setCursor(Qt::PointingHandCursor);
    close->setFixedSize(22, 22);
    close->setToolTip(QString::fromUtf8(Texts::MoodPanelCloseTip));
    close->setStyleSheet(QStringLiteral(
        "QToolButton { border: none; background: #f5e6e6; color: #a06060; border-radius: 11px; font-size: 13px; "
        "font-weight: bold; }QToolButton:hover { background: #ffd0d0; color: #8a4040; }"));
    connect(close, &QToolButton::clicked, this, &PetMood::hidePanel);
    header->addWidget(title, 1);
    header->addWidget(close);
    layout->addLayout(header);

    auto* grid = new QGridLayout;
    grid->setSpacing(6);
    m_group = new QButtonGroup(m_panel);
    m_group->setExclusive(true);
    for (int level = 1; level <= MoodLevels; ++level) {
        auto* button = new QToolButton(m_panel);
        button->setText(QString::fromUtf8(Texts::MoodButtons[level - 1]));
        button->setCheckable(true);
        button->setMinimumSize(52, 32);
        button->setStyleSheet(moodButtonStyle(ColourSets[size_t(MoodRows[size_t(level - 1)].colourSet)]));
        m_group->addButton(button, level);
        grid->addWidget(button, (level - 1) / MoodColumns, (level - 1) % MoodColumns);
    }
    layout->addLayout(grid);
    connect(m_group, &QButtonGroup::idClicked, this, &PetMood::onPicked);
    m_panelTimer = new QTimer(m_panel);
    m_panelTimer->setSingleShot(true);
    connect(m_panelTimer, &QTimer::timeout, this, &PetMood::hidePanel);
    m_panel->adjustSize();
}

void PetMood::showPanel()
{
    if (!m_panel)
        buildPanel();
    const QWidget* window = m_view.petWindow();
    const QPoint g = window->mapToGlobal(QPoint(0, 0));
    const QSize size = m_panel->size();
    int y = g.y() - size.height() - MoodPanelGap;
    if (y < 0)
        y = g.y() + window->height() + MoodPanelGap;
    m_panel->move(BubbleLook::clampToScreen(QPoint(g.x() + (window->width() - size.width()) / 2, y), size));
    m_panel->show();
    m_panel->raise();
    m_panelTimer->start(MoodPanelMs);
}

void PetMood::hidePanel()
{
    if (m_panel)
        m_panel->hide();
    if (m_panelTimer)
        m_panelTimer->stop();
}

void PetMood::onPicked(int level)
{
    if (level < 1 || level > MoodLevels)
        return;
    Core::ConfigManager* config = Core::ConfigManager::instance();
    const QDate today = Core::Clock::today();
    if (config->read(Core::Keys::moodLastDate) != today)
        config->adjustPoints(MoodPickPoints);
    config->setCareInteractionLastDate();
    config->write(Core::Keys::moodLastLevel, level);
    config->write(Core::Keys::moodLastDate, today);
    config->appendMoodHistory(level);
    logInfo(LogCategory::Mood, QStringLiteral("picked level=%1").arg(level));
    hidePanel();

    DailyContentItem item;
    bool found = false;
    for (int category : MoodRows[size_t(level - 1)].categories) {
        if (category > 0
            && DailyContentLibrary::pickFromCategory(category, item, config->read(Core::Keys::funLastIndex))
            && !item.text.isEmpty()) {
            found = true;
            break;
        }
    }
    if (!found)
        return;
    QString text = QString::fromUtf8(Texts::MoodOpenings[level - 1]) + QLatin1Char('\n') + item.text;
    if (!item.answer.isEmpty())
        text += QString::fromUtf8(Texts::PetQuoteAuthor) + item.answer;
    const int duration = std::max(AnswerMinMs, std::min(AnswerMaxMs, AnswerMsPerChar * int(text.size())));
    m_view.showQuote(text, duration, text, item.category);
}

void PetMood::scheduleMoment()
{
    if (!m_momentTimer) {
        m_momentTimer = new QTimer(this);
        m_momentTimer->setSingleShot(true);
        connect(m_momentTimer, &QTimer::timeout, this, &PetMood::moment);
    }
    m_momentTimer->start(DanceBaseMs + Core::Random::uniform(0, DanceSpreadMs - 1));
}

bool PetMood::canSelfPlay() const
{
    if (m_view.exploring() || m_view.moving())
        return false;
    if (!m_view.hasFrames(PetAction::InteractPlay))
        return false;
    const ToyDef* ball = ToyCatalog::find(QStringLiteral("rubber_ball"));
    return ball && ball->available && Core::ConfigManager::instance()->ownsToy(ball->id)
           && Core::Clock::elapsedMs() >= m_nextSelfPlayMs;
}

void PetMood::moment()
{
    scheduleMoment();
    if (!m_view.petWindow()->isVisible() || m_view.napping() || m_view.moving() || m_view.sceneBusy()
        || m_view.talking())
        return;
    const int mood = m_view.needLevel(QStringLiteral("mood"), 100);
    const int energy = m_view.needLevel(QStringLiteral("energy"), 100);
    const int satiety = m_view.needLevel(QStringLiteral("satiety"), 100);

    if (energy <= LowNeed) {
        if (Core::Random::uniform(0, 99) >= TiredChance || !m_view.castLine(QStringLiteral("need.tired"), false))
            return;
        m_view.showQuote(QString::fromUtf8(Texts::MoodTiredLine), MoodLineMs);
        if (++m_tiredLineCount < TiredLinesForNap)
            return;
        m_tiredLineCount = 0;
        if (!m_view.hasArt(PetAction::SleepStart))
            return;
        m_view.arrangeNap();
        return;
    }
    if (mood <= LowNeed || satiety <= LowNeed || mood < HappyMood || energy < HappyEnergy)
        return;
    if (canSelfPlay()) {
        m_nextSelfPlayMs = Core::Clock::elapsedMs() + SelfPlayPauseMs + Core::Random::uniform(0, SelfPlaySpreadMs - 1);
        m_view.playWithBall();
        return;
    }
    if (Core::Random::uniform(0, 99) >= HappyChance)
        return;
    if (m_view.hasArt(PetAction::InteractClick))
        m_view.play(PetAction::InteractClick, 0);
    QStringList lines = m_view.ambientLines();
    if (lines.isEmpty() && !m_view.isPlantKind()) {
        for (const char* line : Texts::MoodHappyLines)
            lines.append(QString::fromUtf8(line));
    }
    if (!lines.isEmpty() && m_view.castLine(QStringLiteral("ambient.happy"), false))
        m_view.showQuote(lines.at(Core::Random::uniform(0, int(lines.size()) - 1)), MoodLineMs);
}

} // namespace Desktop
