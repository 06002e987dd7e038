#include "games/StickCatchView.h"

#include "core/Clock.h"
#include "core/ConfigManager.h"
#include "core/Logger.h"
#include "core/Texts.h"
#include "games/EyeCareSpike.h"
#include "games/GamesTexts.h"
#include "games/PlayPieces.h"
#include "games/StickBoard.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>
#include <memory>

using Texts::text;

namespace {
constexpr int TickMs = 20;
constexpr int FullRoundMs = 60000;
constexpr int SpikeRoundMs = 3600;

} // namespace

StickCatchView::StickCatchView(QWidget* parent)
    : PlayGameView(parent)
{
    setTexts(text(Texts::StickTitle), text(Texts::StickSubtitle), text(Texts::StickDescription));
    m_tickTimer = new QTimer(this);
    m_tickTimer->setInterval(TickMs);
    connect(m_tickTimer, &QTimer::timeout, this, &StickCatchView::tick);
    buildPages();
}

void StickCatchView::showIntro()
{
    if (m_tickTimer)
        m_tickTimer->stop();
    m_running = false;
    m_ended = true;
    PlayGameView::showIntro();
}

QWidget* StickCatchView::introExtra()
{
    return makePlayRules(text(Texts::StickRules));
}

QWidget* StickCatchView::buildPlayPage()
{
    auto* page = new QWidget;
    auto* layout = new QVBoxLayout(page);
    layout->setContentsMargins(20, 12, 20, 12);
    layout->setSpacing(6);
    m_statusLabel = makePlayStatusLabel(QStringLiteral("stickStatus"));
    layout->addWidget(m_statusLabel);
    m_board = new StickBoard;
    m_board->m_onCaught = [this](bool good) { onCaught(good); };
    layout->addWidget(m_board, 1);
    layout->addWidget(makePlayFooter(text(Texts::StickDescription)));
    return page;
}

int StickCatchView::elapsedMs() const
{
    return int(Core::Clock::elapsedMs() - m_roundStartMs);
}

int StickCatchView::score() const
{
    return std::max(m_good - 2 * m_bad, 0);
}

void StickCatchView::startRound()
{
    m_good = m_bad = 0;
    m_running = true;
    m_ended = false;
    m_limitMs = isEyeCareSpike() ? SpikeRoundMs : FullRoundMs;
    if (m_board) {
        m_board->reset();
        m_board->setFocus(Qt::OtherFocusReason);
    }
    m_roundStartMs = Core::Clock::elapsedMs();
    refreshStatus();
    logInfo(LogCategory::Stick, QStringLiteral("round limit=%1ms").arg(m_limitMs));
    m_tickTimer->start();
}

void StickCatchView::tick()
{
    if (!m_running)
        return;
    const int e = elapsedMs();
    if (e >= m_limitMs) {
        m_running = false;
        m_ended = true;
        m_tickTimer->stop();
        finishRound(score());
        return;
    }
    if (m_board) {
        m_board->setDifficulty(std::clamp(e / double(std::max(m_limitMs, 1)), 0.0, 1.0));
        m_board->step();
    }
    refreshStatus();
}

void StickCatchView::refreshStatus()
{
    if (!m_statusLabel)
        return;
    const int seconds = std::max((m_limitMs - elapsedMs() + 999) / 1000, 0);
    m_statusLabel->setText(text(Texts::StickStatus).arg(seconds).arg(score()));
}

void StickCatchView::onCaught(bool good)
{
    if (!m_running || m_ended)
        return;
    if (good)
        ++m_good;
    else
        ++m_bad;
    refreshStatus();
}

void StickCatchView::sendProbeKey(int direction, bool press)
{
    if (!m_board)
        return;
    QKeyEvent event(press ? QEvent::KeyPress : QEvent::KeyRelease, direction < 0 ? Qt::Key_Left : Qt::Key_Right,
                    Qt::NoModifier, QString(), false, 1);
    QApplication::sendEvent(m_board, &event);
}

void StickCatchView::autoSteer(int* held)
{
    if (!m_running || !m_board)
        return;
    const double diff = m_board->targetX() - m_board->field().m_basketX;
    const int want = diff > 8 ? 1 : diff < -8 ? -1 : 0;
    if (want == *held)
        return;
    if (*held != 0)
        sendProbeKey(*held, false);
    if (want != 0)
        sendProbeKey(want, true);
    *held = want;
}

void StickCatchView::probeAutoPlay()
{
    showPlayPage();
    // The key the probe holds, shared by its timers and alive as long as they are.
    auto held = std::make_shared<int>(0);
    for (int ms = 100; ms <= 3550; ms += 50)
        QTimer::singleShot(ms, this, [this, held] { autoSteer(held.get()); });
    QTimer::singleShot(3450, this, [this, held] {
        if (*held != 0)
            sendProbeKey(*held, false);
    });
    QTimer::singleShot(3500, this, [this] { probeReport(); });
}

void StickCatchView::probeReport()
{
    logInfo(LogCategory::Stick, QStringLiteral("probe done good=%1 bad=%2 alive=%3")
                                    .arg(m_good)
                                    .arg(m_bad)
                                    .arg(m_board ? int(m_board->field().m_sticks.size()) : -1));
}

int StickCatchView::loadBest() const
{
    return Core::ConfigManager::instance()->read(Core::Keys::stickBest);
}

void StickCatchView::saveBest(int score)
{
    Core::ConfigManager::instance()->write(Core::Keys::stickBest, score);
}

bool StickCatchView::isBetter(int score, int best) const
{
    return hasNoRecord(best) || score > best;
}

QString StickCatchView::bestText(int value) const
{
    return text(Texts::StickBest).arg(value);
}

QString StickCatchView::scoreText(int score) const
{
    return text(Texts::StickScore).arg(score);
}

PlayGameView::ShareRows StickCatchView::shareRows(int) const
{
    return {{text(Texts::StickRowGood), QString::number(m_good)},
            {text(Texts::StickRowBad), QString::number(m_bad)},
            storedBestRow()};
}
