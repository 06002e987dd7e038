#include "games/RhythmView.h"

#include "core/Clock.h"
#include "core/ConfigManager.h"
#include "core/Logger.h"
#include "core/Texts.h"
#include "effects/FireworkSound.h"
#include "games/EyeCareSpike.h"
#include "games/GameSound.h"
#include "games/GamesTexts.h"
#include "games/PlayPieces.h"
#include "games/RhythmBeats.h"
#include "games/RhythmPad.h"

#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>

using Texts::text;

namespace {
constexpr int TickMs = 16;
constexpr int FeedbackMs = 420;
constexpr int FullRoundMs = 60000;
constexpr int SpikeRoundMs = 3600;

const char* const MissStyle = "color: #c05050; font-size: 13px; font-weight: bold;";

} // namespace

RhythmView::RhythmView(QWidget* parent)
    : PlayGameView(parent)
{
    setTexts(text(Texts::RhythmTitle), text(Texts::RhythmSubtitle), text(Texts::RhythmDescription));
    m_tickTimer = new QTimer(this);
    m_tickTimer->setInterval(TickMs);
    m_tickTimer->setTimerType(Qt::PreciseTimer);
    connect(m_tickTimer, &QTimer::timeout, this, &RhythmView::onTick);
    buildPages();
    pickTune();
}

void RhythmView::showIntro()
{
    m_tickTimer->stop();
    ++m_token;
    m_running = false;
    m_finished = true;
    pickTune();
    PlayGameView::showIntro();
}

void RhythmView::pickTune()
{
    RhythmBeats::Tune tune = RhythmBeats::nextTune();
    m_melody = std::move(tune.melody);
    m_tuneName = tune.name;
    if (m_tuneLabel)
        m_tuneLabel->setText(text(Texts::RhythmTuneLine).arg(m_tuneName));
}

QWidget* RhythmView::introExtra()
{
    QWidget* box = makePlayRules(text(Texts::RhythmRules), text(Texts::RhythmHowTo));
    m_tuneLabel = new QLabel;
    m_tuneLabel->setObjectName(QStringLiteral("rhythmTune"));
    m_tuneLabel->setStyleSheet(QStringLiteral("color: #e07830; font-weight: bold;"));
    static_cast<QVBoxLayout*>(box->layout())->insertWidget(0, m_tuneLabel);
    return box;
}

QWidget* RhythmView::buildPlayPage()
{
    auto* page = new QWidget;
    auto* layout = new QVBoxLayout(page);
    layout->setContentsMargins(24, 12, 24, 12);
    layout->setSpacing(4);

    m_statusLabel = makePlayStatusLabel(QStringLiteral("rhythmStatus"));
    layout->addWidget(m_statusLabel);

    m_tapButton = new QPushButton(text(Texts::RhythmTap));
    m_tapButton->setObjectName(QStringLiteral("rhythmTap"));
    m_tapButton->setCursor(Qt::PointingHandCursor);
    m_tapButton->setFocusPolicy(Qt::NoFocus);
    m_tapButton->setFixedSize(72, 72);
    m_tapButton->setStyleSheet(QString::fromLatin1(RhythmPad::ButtonStyle));
    connect(m_tapButton, &QPushButton::clicked, this, &RhythmView::onTap);
    m_pad = new RhythmPad(m_tapButton);
    layout->addWidget(m_pad, 1, Qt::AlignHCenter);

    m_feedbackLabel = centredLabel("rhythmFeedback", "color: #888; font-size: 13px; font-weight: bold;");
    layout->addWidget(m_feedbackLabel);
    m_streakLabel = centredLabel("rhythmStreak", "color: #bbb; font-size: 12px;");
    layout->addWidget(m_streakLabel);
    return page;
}

int RhythmView::clockMs() const
{
    return int(Core::Clock::elapsedMs() - m_clockStartMs);
}

void RhythmView::startRound()
{
    m_limitMs = isEyeCareSpike() ? SpikeRoundMs : FullRoundMs;
    RhythmBeats::buildBeats(m_limitMs, &m_beatTimes, &m_beatTempos);
    ++m_token;
    m_nextSound = m_nextBeat = m_score = m_misses = m_streak = m_bestStreak = m_perfects = 0;
    m_running = true;
    m_finished = false;
    m_volume = gameSoundGain();
    m_notesReady = Desktop::FireworkSound::preloadNoteBank(0);
    logInfo(LogCategory::Rhythm, QStringLiteral("round tune=%1 notes=%2 beats=%3 limit=%4ms")
                                     .arg(m_tuneName)
                                     .arg(m_notesReady ? 1 : 0)
                                     .arg(m_beatTimes.size())
                                     .arg(m_limitMs));
    m_feedbackLabel->clear();
    m_streakLabel->clear();
    m_clockStartMs = Core::Clock::elapsedMs();
    refreshStatus();
    updatePad(0);
    m_tickTimer->start();
}

void RhythmView::onTick()
{
    if (!m_running)
        return;
    const int now = clockMs();
    for (; m_nextSound < m_beatTimes.size() && m_beatTimes[m_nextSound] <= now; ++m_nextSound) {
        // Notes left behind by a stall are skipped rather than played in a burst.
        if (now - m_beatTimes[m_nextSound] < RhythmBeats::NearMs)
            playBeatNote(m_nextSound);
    }
    if (now < m_limitMs) {
        processMisses(now);
        updatePad(now);
        return;
    }
    endRound();
}

void RhythmView::endRound()
{
    m_running = false;
    m_finished = true;
    m_tickTimer->stop();
    ++m_token;
    finishRound(m_score);
}

void RhythmView::processMisses(int now)
{
    bool missed = false;
    while (m_nextBeat < m_beatTimes.size() && now > m_beatTimes[m_nextBeat] + RhythmBeats::NearMs) {
        ++m_misses;
        ++m_nextBeat;
        m_streak = 0;
        missed = true;
    }
    if (!missed)
        return;
    showFeedback(3);
    refreshStatus();
}

void RhythmView::onTap()
{
    if (!m_running || m_finished)
        return;
    const int now = clockMs();
    processMisses(now);
    if (m_nextBeat >= m_beatTimes.size())
        return;
    const RhythmBeats::Verdict verdict = RhythmBeats::judge(now - m_beatTimes[m_nextBeat]);
    if (verdict == RhythmBeats::Verdict::Early) {
        ++m_misses;
        m_streak = 0;
        showFeedback(4);
        refreshStatus();
        return;
    }
    const bool perfect = verdict == RhythmBeats::Verdict::Perfect;
    m_score += perfect ? 2 : 1;
    if (perfect)
        ++m_perfects;
    ++m_streak;
    showFeedback(perfect ? 1 : 2);
    m_pad->flash(perfect ? 1 : 2);
    playHitNote(m_nextBeat);
    m_bestStreak = std::max(m_bestStreak, m_streak);
    ++m_nextBeat;
    refreshStatus();
}

void RhythmView::showFeedback(int kind)
{
    if (!m_feedbackLabel)
        return;
    switch (kind) {
    case 1:
        m_feedbackLabel->setText(text(Texts::RhythmPerfect));
        m_feedbackLabel->setStyleSheet(QStringLiteral("color: #e07830; font-size: 16px; font-weight: bold;"));
        break;
    case 2:
        m_feedbackLabel->setText(text(Texts::RhythmNear));
        m_feedbackLabel->setStyleSheet(QStringLiteral("color: #d9a441; font-size: 14px; font-weight: bold;"));
        break;
    case 4:
        m_feedbackLabel->setText(text(Texts::RhythmEarly));
        m_feedbackLabel->setStyleSheet(QString::fromLatin1(MissStyle));
        break;
    default:
        m_feedbackLabel->setText(text(Texts::RhythmMiss));
        m_feedbackLabel->setStyleSheet(QString::fromLatin1(MissStyle));
        break;
    }
    const int token = m_token;
    QTimer::singleShot(FeedbackMs, this, [this, token] {
        if (token == m_token)
            m_feedbackLabel->clear();
    });
}

void RhythmView::playNote(int note, double gain, const char* fallback)
{
    if (m_volume <= 0)
        return;
    if (m_notesReady) {
        const QString cue = Desktop::FireworkSound::noteCueName(note);
        if (!cue.isEmpty() && Desktop::FireworkSound::playCue(cue, gain))
            return;
    }
    Desktop::FireworkSound::playCue(QString::fromLatin1(fallback), m_volume);
}

void RhythmView::playBeatNote(int beat)
{
    playNote(melodyNoteAt(beat), m_volume, "pop");
}

void RhythmView::playHitNote(int beat)
{
    const int note = melodyNoteAt(beat);
    playNote(note < 0 ? note : note + 7, m_volume * 0.55, "crackle_b");
}

int RhythmView::melodyNoteAt(int beat) const
{
    if (m_melody.isEmpty() || beat < 0)
        return -1;
    return m_melody[beat % m_melody.size()];
}

void RhythmView::refreshStatus()
{
    if (m_statusLabel) {
        const int elapsed = m_running ? clockMs() : m_limitMs;
        const int seconds = std::max((m_limitMs - elapsed + 999) / 1000, 0);
        const int tempo = m_beatTempos.isEmpty()
                              ? RhythmBeats::StartTempo
                              : m_beatTempos[std::clamp(m_nextBeat, 0, int(m_beatTempos.size()) - 1)];
        m_statusLabel->setText(text(Texts::RhythmStatus).arg(seconds).arg(tempo).arg(m_score));
    }
    if (!m_streakLabel)
        return;
    if (m_streak < 2) {
        m_streakLabel->clear();
        return;
    }
    m_streakLabel->setText(text(Texts::RhythmStreak).arg(m_streak));
    m_streakLabel->setStyleSheet(m_streak < 10 ? QStringLiteral("color: #d9a441; font-size: 14px; font-weight: bold;")
                                               : QStringLiteral("color: #e07830; font-size: 17px; font-weight: bold;"));
}

void RhythmView::updatePad(int now)
{
    if (!m_pad)
        return;
    if (m_running && m_nextBeat < m_beatTimes.size()) {
        m_pad->setPhase(double(m_beatTimes[m_nextBeat] - now) / RhythmBeats::beatInterval(m_beatTempos[m_nextBeat]));
        // The flash ring fades on these repaints.
        m_pad->update();
        return;
    }
    m_pad->setPhase(1.0);
    m_pad->update();
}

void RhythmView::probeAutoPlay()
{
    showPlayPage();
    const int n = m_beatTimes.size();
    const int skip = std::max(n - 2, 0);
    const int token = m_token;
    const auto tapAt = [this, token](int delayMs) {
        QTimer::singleShot(std::max(delayMs, 0), this, [this, token] {
            if (token == m_token && m_running)
                m_tapButton->click();
        });
    };
    const int now = clockMs();
    for (int i = 0; i < n; ++i) {
        if (i != skip)
            tapAt(m_beatTimes[i] - now);
    }
    if (n > 0)
        tapAt(m_beatTimes[n - 1] - now - 300);
}

int RhythmView::loadBest() const
{
    return Core::ConfigManager::instance()->read(Core::Keys::rhythmBest);
}

void RhythmView::saveBest(int score)
{
    Core::ConfigManager::instance()->write(Core::Keys::rhythmBest, score);
}

bool RhythmView::isBetter(int score, int best) const
{
    return hasNoRecord(best) || score > best;
}

QString RhythmView::bestText(int value) const
{
    return text(Texts::RhythmBest).arg(value);
}

QString RhythmView::scoreText(int score) const
{
    return text(Texts::RhythmScore).arg(score);
}

PlayGameView::ShareRows RhythmView::shareRows(int) const
{
    return {{text(Texts::RhythmRowStreak), QString::number(m_bestStreak)},
            {text(Texts::RhythmRowPerfect), text(Texts::RhythmPerfectValue).arg(m_perfects).arg(m_beatTimes.size())},
            storedBestRow()};
}
