#include "games/SnakeChainView.h"

#include "core/Clock.h"
#include "core/ConfigManager.h"
#include "core/Logger.h"
#include "core/Texts.h"
#include "games/EyeCareSpike.h"
#include "games/GamesTexts.h"
#include "games/PlayPieces.h"
#include "games/SnakeChainBoard.h"

#include <QLabel>
#include <QTimer>
#include <QVBoxLayout>

using Texts::text;

namespace {
constexpr int TickMs = 20;
constexpr int FullRoundMs = 60000;
constexpr int SpikeRoundMs = 2600;
constexpr int WrongPenaltyMs = 1000;
constexpr int ResultDelayMs = 900;
constexpr int BlinkFromMs = 5000;
constexpr int BlinkMs = 300;

} // namespace

SnakeChainView::SnakeChainView(QWidget* parent)
    : PlayGameView(parent)
{
    setTexts(text(Texts::SnakeTitle), text(Texts::SnakeSubtitle), text(Texts::SnakeDescription));
    m_tickTimer = new QTimer(this);
    m_tickTimer->setInterval(TickMs);
    connect(m_tickTimer, &QTimer::timeout, this, &SnakeChainView::tick);
    buildPages();
}

void SnakeChainView::showIntro()
{
    if (m_tickTimer)
        m_tickTimer->stop();
    m_running = false;
    m_ended = true;
    m_finishPending = false;
    PlayGameView::showIntro();
}

QWidget* SnakeChainView::introExtra()
{
    return makePlayRules(text(Texts::SnakeRules));
}

QWidget* SnakeChainView::buildPlayPage()
{
    auto* page = new QWidget;
    auto* layout = new QVBoxLayout(page);
    layout->setContentsMargins(20, 12, 20, 12);
    layout->setSpacing(6);
    m_statusLabel = makePlayStatusLabel(QStringLiteral("snakeStatus"));
    layout->addWidget(m_statusLabel);
    m_board = new SnakeChainBoard;
    m_board->m_onEaten = [this] { onEaten(); };
    m_board->m_onWrongClick = [this](int number) { onWrongClick(number); };
    layout->addWidget(m_board, 1);
    layout->addWidget(makePlayFooter(text(Texts::SnakeDescription)));
    return page;
}

int SnakeChainView::usedMs() const
{
    return int(Core::Clock::elapsedMs() - m_roundStartMs) + m_penaltyMs;
}

void SnakeChainView::startRound()
{
    m_eaten = m_chainsCleared = m_wrong = m_penaltyMs = 0;
    m_running = true;
    m_ended = false;
    m_finishPending = false;
    m_statusTier = -1;
    m_limitMs = isEyeCareSpike() ? SpikeRoundMs : FullRoundMs;
    if (m_board)
        m_board->reset();
    m_roundStartMs = Core::Clock::elapsedMs();
    refreshStatus();
    logInfo(LogCategory::Snake, QStringLiteral("round chain=%1 limit=%2ms")
                                    .arg(m_board ? m_board->chain().size() : -1)
                                    .arg(m_limitMs));
    m_tickTimer->start();
}

void SnakeChainView::tick()
{
    if (!m_running)
        return;
    if (usedMs() < m_limitMs) {
        refreshStatus();
        if (m_board)
            m_board->advanceFrame();
        return;
    }
    m_running = false;
    m_ended = true;
    m_tickTimer->stop();
    logInfo(LogCategory::Snake, QStringLiteral("round end eaten=%1 chains=%2 wrong=%3")
                                    .arg(m_eaten)
                                    .arg(m_chainsCleared)
                                    .arg(m_wrong));
    m_finishPending = true;
    if (m_statusLabel) {
        m_statusTier = 3;
        m_statusLabel->setStyleSheet(QStringLiteral("color: #d0342c; font-weight: bold; font-size: 16px;"));
        m_statusLabel->setText(text(Texts::SnakeTimeUp));
    }
    QTimer::singleShot(ResultDelayMs, this, [this] {
        if (!m_finishPending)
            return;
        m_finishPending = false;
        finishRound(m_eaten);
    });
}

void SnakeChainView::refreshStatus()
{
    if (!m_statusLabel)
        return;
    const int used = usedMs();
    const int left = m_limitMs - used;
    const int seconds = std::max((left + 999) / 1000, 0);
    int tier = 0;
    if (!isEyeCareSpike() && m_running && left <= BlinkFromMs)
        tier = (used / BlinkMs) % 2 == 0 ? 1 : 2;
    if (tier != m_statusTier) {
        m_statusTier = tier;
        m_statusLabel->setStyleSheet(tier == 1   ? QStringLiteral("color: #d0342c; font-weight: bold; font-size: 15px;")
                                     : tier == 2 ? QStringLiteral("color: #eaa886; font-weight: bold; font-size: 15px;")
                                                 : QStringLiteral("color: #e07830; font-weight: bold;"));
    }
    QString status = text(Texts::SnakeStatus).arg(seconds).arg(m_eaten);
    if (m_board) {
        status += QStringLiteral(" · ") +
                  text(Texts::SnakeChainLeft).arg(m_board->level() + 1).arg(m_board->chain().size());
    }
    m_statusLabel->setText(status);
}

void SnakeChainView::onEaten()
{
    if (!m_running || m_ended)
        return;
    ++m_eaten;
    if (m_board->chain().isEmpty())
        ++m_chainsCleared;
    refreshStatus();
}

void SnakeChainView::onWrongClick(int number)
{
    if (!m_running || m_ended)
        return;
    ++m_wrong;
    m_penaltyMs += WrongPenaltyMs;
    logInfo(LogCategory::Snake, QStringLiteral("wrong click label=%1 penalty=%2ms").arg(number).arg(m_penaltyMs));
    refreshStatus();
}

void SnakeChainView::probeClick(const QPoint& point)
{
    if (!m_running || !m_board || point.isNull())
        return;
    sendProbeClick(m_board, point);
}

void SnakeChainView::probeReport()
{
    logInfo(LogCategory::Snake, QStringLiteral("probe done eaten=%1 wrong=%2 level=%3 chain=%4")
                                    .arg(m_eaten)
                                    .arg(m_wrong)
                                    .arg(m_board ? m_board->level() + 1 : -1)
                                    .arg(m_board ? m_board->chain().size() : -1));
}

void SnakeChainView::probeAutoPlay()
{
    showPlayPage();
    const auto clickNumber = [this](bool tail) {
        if (!m_board)
            return;
        const QVector<int>& chain = m_board->chain();
        const int number = chain.isEmpty() ? 0 : (tail ? chain.last() : chain.first());
        probeClick(m_board->pointOfNumber(number));
    };
    for (int i = 0; i < 8; ++i)
        QTimer::singleShot(200 * i, this, [clickNumber] { clickNumber(true); });
    QTimer::singleShot(300, this, [clickNumber] { clickNumber(false); });
    QTimer::singleShot(2500, this, [this] { probeReport(); });
}

int SnakeChainView::loadBest() const
{
    return Core::ConfigManager::instance()->read(Core::Keys::snakeBest);
}

void SnakeChainView::saveBest(int score)
{
    Core::ConfigManager::instance()->write(Core::Keys::snakeBest, score);
}

bool SnakeChainView::isBetter(int score, int best) const
{
    return hasNoRecord(best) || score > best;
}

QString SnakeChainView::bestText(int value) const
{
    return text(Texts::SnakeBest).arg(value);
}

QString SnakeChainView::scoreText(int score) const
{
    return text(Texts::SnakeScore).arg(score);
}

PlayGameView::ShareRows SnakeChainView::shareRows(int score) const
{
    return {{text(Texts::SnakeRowEaten), QString::number(score)},
            {text(Texts::SnakeRowLevel), QString::number(m_board ? m_board->level() + 1 : 1)},
            storedBestRow()};
}
