#include "games/BubbleView.h"

#include "core/Clock.h"
#include "core/ConfigManager.h"
#include "core/Logger.h"
#include "core/Texts.h"
#include "effects/FireworkSound.h"
#include "games/BubbleBoard.h"
#include "games/EyeCareSpike.h"
#include "games/GameSound.h"
#include "games/GamesTexts.h"
#include "games/PlayPieces.h"

#include <QLabel>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>

using Texts::text;

namespace {
constexpr int TickMs = 33;
constexpr int FullRoundMs = 60000;
constexpr int SpikeRoundMs = 1600;

} // namespace

BubbleView::BubbleView(QWidget* parent)
    : PlayGameView(parent)
{
    setTexts(text(Texts::BubbleTitle), text(Texts::BubbleSubtitle), text(Texts::BubbleDescription));
    m_tickTimer = new QTimer(this);
    m_tickTimer->setInterval(TickMs);
    connect(m_tickTimer, &QTimer::timeout, this, &BubbleView::onTick);
    buildPages();
}

void BubbleView::showIntro()
{
    m_tickTimer->stop();
    m_running = false;
    m_finished = true;
    PlayGameView::showIntro();
}

QWidget* BubbleView::introExtra()
{
    return makePlayRules(text(Texts::BubbleRules));
}

QWidget* BubbleView::buildPlayPage()
{
    auto* page = new QWidget;
    auto* layout = new QVBoxLayout(page);
    layout->setContentsMargins(20, 12, 20, 12);
    layout->setSpacing(6);
    m_statusLabel = makePlayStatusLabel(QStringLiteral("bubbleStatus"));
    layout->addWidget(m_statusLabel);
    m_board = new BubbleBoard;
    m_board->m_onPopped = [this](int index) { onBubblePopped(index); };
    m_board->m_onSheetCleared = [this] { onSheetCleared(); };
    layout->addWidget(m_board, 1);
    layout->addWidget(makePlayFooter(text(Texts::BubbleDescription)));
    return page;
}

int BubbleView::clockMs() const
{
    return int(Core::Clock::elapsedMs() - m_clockStartMs);
}

void BubbleView::startRound()
{
    m_score = m_sheets = 0;
    m_running = true;
    m_finished = false;
    m_limitMs = isEyeCareSpike() ? SpikeRoundMs : FullRoundMs;
    m_volume = gameSoundGain();
    m_popsReady = Desktop::FireworkSound::preloadPopBank(0);
    if (m_board)
        m_board->resetSheet();
    m_clockStartMs = Core::Clock::elapsedMs();
    refreshStatus();
    logInfo(LogCategory::Bubble, QStringLiteral("round pops=%1 sheet=%2 limit=%3ms")
                                     .arg(m_popsReady ? 1 : 0)
                                     .arg(BubbleBoard::Count)
                                     .arg(m_limitMs));
    m_tickTimer->start();
}

void BubbleView::onTick()
{
    if (!m_running)
        return;
    if (clockMs() < m_limitMs) {
        refreshStatus();
        m_board->update();
        return;
    }
    m_running = false;
    m_finished = true;
    m_tickTimer->stop();
    finishRound(m_score);
}

void BubbleView::onBubblePopped(int)
{
    if (!m_running || m_finished)
        return;
    ++m_score;
    if (m_volume > 0) {
        const int n = Desktop::FireworkSound::popCueCount();
        const QString cue = n >= 1 ? Desktop::FireworkSound::popCueName((m_score - 1) % n) : QString();
        if (cue.isEmpty() || !Desktop::FireworkSound::playCue(cue, m_volume))
            Desktop::FireworkSound::playCue(QStringLiteral("pop"), m_volume);
    }
    refreshStatus();
}

void BubbleView::onSheetCleared()
{
    if (!m_running || m_finished)
        return;
    ++m_sheets;
    logInfo(LogCategory::Bubble, QStringLiteral("sheet %1 cleared -> new sheet tint=%2, popped=%3 at %4ms")
                                     .arg(m_sheets)
                                     .arg(m_board ? BubbleBoard::sheetHue(m_board->sheetIndex()) : -1)
                                     .arg(m_score)
                                     .arg(clockMs()));
    refreshStatus();
}

void BubbleView::refreshStatus()
{
    if (!m_statusLabel)
        return;
    const int seconds = std::max((m_limitMs - clockMs() + 999) / 1000, 0);
    QString status = text(Texts::BubbleStatus).arg(seconds).arg(m_score);
    if (m_board)
        status += QStringLiteral(" · ") + text(Texts::BubbleSheetLeft).arg(m_board->remaining());
    m_statusLabel->setText(status);
}

void BubbleView::probeTapBubble(int index)
{
    if (!m_running || !m_board || index > BubbleBoard::Count - 1)
        return;
    const QPoint at = m_board->bubbleCenter(index);
    if (at.isNull())
        return;
    sendProbeClick(m_board, at);
}

void BubbleView::probeReport()
{
    logInfo(LogCategory::Bubble, QStringLiteral("probe done popped=%1 sheets=%2 remaining=%3")
                                     .arg(m_score)
                                     .arg(m_sheets)
                                     .arg(m_board ? m_board->remaining() : -1));
}

void BubbleView::probeAutoPlay()
{
    showPlayPage();
    for (int k = 0; k < BubbleBoard::Count; ++k)
        QTimer::singleShot(22 * k, this, [this, k] { probeTapBubble((5 * k) % BubbleBoard::Count); });
    QTimer::singleShot(1300, this, [this] { probeTapBubble(0); });
    QTimer::singleShot(1420, this, [this] { probeTapBubble(1); });
    QTimer::singleShot(1500, this, [this] { probeReport(); });
}

int BubbleView::loadBest() const
{
    return Core::ConfigManager::instance()->read(Core::Keys::bubbleGameBest);
}

void BubbleView::saveBest(int score)
{
    Core::ConfigManager::instance()->write(Core::Keys::bubbleGameBest, score);
}

bool BubbleView::isBetter(int score, int best) const
{
    return hasNoRecord(best) || score > best;
}

QString BubbleView::bestText(int value) const
{
    return text(Texts::BubbleBest).arg(value);
}

QString BubbleView::scoreText(int score) const
{
    return text(Texts::BubbleScore).arg(score);
}

PlayGameView::ShareRows BubbleView::shareRows(int score) const
{
    const double rate = score / (std::max(m_limitMs, 1) / 1000.0);
    return {{text(Texts::BubbleRowPopped), QString::number(score)},
            {text(Texts::BubbleRowRate), text(Texts::BubbleRate).arg(rate, 0, 'f', 1)},
            storedBestRow()};
}
