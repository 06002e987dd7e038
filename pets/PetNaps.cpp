#include "pets/PetNaps.h"

#include "core/Logger.h"
#include "effects/SleepZzz.h"
#include "pets/PetView.h"

#include <QTimer>

namespace Desktop {

namespace {
const QString& Widget = LogCategory::Widget;
constexpr int NapMs = 600000;
constexpr int NapEnergy = 30;
constexpr int WakeDwellMs = 1500;
constexpr int GlyphDelayMs = 3400;
constexpr int NapCheckDelayMs = 1800;
} // namespace

PetNaps::PetNaps(PetView& view, QObject* parent)
    : QObject(parent)
    , m_view(view)
{
}

void PetNaps::arrangeTiredNap()
{
    QTimer::singleShot(NapCheckDelayMs, this, [this] {
        if (!m_tiredNap && m_view.needLevel(QStringLiteral("energy"), 100) <= NapEnergy)
            startTiredNap();
    });
}

void PetNaps::startTiredNap()
{
    if (m_tiredNap || !m_view.hasCharacter())
        return;
    m_tiredNap = true;
    if (!m_napTimer) {
        m_napTimer = new QTimer(this);
        m_napTimer->setSingleShot(true);
        connect(m_napTimer, &QTimer::timeout, this, &PetNaps::endTiredNap);
    }
    m_napTimer->start(NapMs);
    logInfo(Widget, QStringLiteral("tired: nap start %1s").arg(NapMs / 1000));
    const PetAction current = m_view.currentAction();
    if (current != PetAction::SleepStart && !(m_peeking && current == PetAction::SnoozePeek))
        m_view.play(PetAction::SleepStart);
}

void PetNaps::evaluateTiredNap(int energy)
{
    if (!m_tiredNap || energy <= NapEnergy)
        return;
    logInfo(Widget, QStringLiteral("tired: nap end (energy=%1)").arg(energy));
    endTiredNap();
}

void PetNaps::endTiredNap()
{
    if (!m_tiredNap)
        return;
    m_tiredNap = false;
    if (m_napTimer)
        m_napTimer->stop();
    const PetAction current = m_view.currentAction();
    if ((current == PetAction::SleepStart || current == PetAction::SnoozePeek) && !m_view.lowSatietyRest())
        m_view.play(PetAction::IdleBreath);
}

int PetNaps::napLeftMs() const
{
    return m_napTimer && m_napTimer->isActive() ? m_napTimer->remainingTime() : -1;
}

bool PetNaps::isSnoozing() const
{
    const PetAction current = m_view.currentAction();
    return current == PetAction::SleepStart || current == PetAction::IdleSleep
           || (m_peeking && current == PetAction::SnoozePeek);
}

bool PetNaps::beginPeekIfSnoozing()
{
    if (!isSnoozing())
        return false;
    if (!(m_peeking && m_view.currentAction() == PetAction::SnoozePeek)) {
        m_sleepActionBeforePeek = m_view.currentAction();
        if (m_view.hasArt(PetAction::SnoozePeek)) {
            m_view.play(PetAction::SnoozePeek);
            logInfo(Widget, QStringLiteral("snooze: peek (snooze_peek)"));
        }
    }
    m_peeking = true;
    if (!m_peekTimer) {
        m_peekTimer = new QTimer(this);
        m_peekTimer->setSingleShot(true);
        connect(m_peekTimer, &QTimer::timeout, this, &PetNaps::onWakeDwell);
    }
    m_peekTimer->start(WakeDwellMs);
    return true;
}

void PetNaps::endPeek()
{
    if (m_peekTimer)
        m_peekTimer->stop();
    if (!m_peeking)
        return;
    if (m_view.currentAction() == PetAction::SnoozePeek) {
        // The clip's end decides: back to sleep, since the pointer has gone.
        m_wakeArmed = false;
        return;
    }
    m_peeking = false;
    m_wakeArmed = false;
    m_sleepActionBeforePeek = PetAction::None;
}

void PetNaps::onWakeDwell()
{
    if (m_view.currentAction() == PetAction::SnoozePeek) {
        logInfo(Widget, QStringLiteral("snooze: wake arming (wait for snooze_peek to finish)"));
        m_wakeArmed = true;
        return;
    }
    wakeFromSnooze(true);
}

void PetNaps::finishPeek()
{
    if (!m_peeking)
        return;
    m_peeking = false;
    const bool armed = m_wakeArmed;
    m_wakeArmed = false;
    if (armed) {
        wakeFromSnooze(true);
        return;
    }
    const PetAction sleep = m_sleepActionBeforePeek;
    m_sleepActionBeforePeek = PetAction::None;
    if (m_view.hasCharacter() && sleep != PetAction::None && m_view.hasArt(sleep)) {
        const int resume = m_view.resumeFrame(sleep);
        if (resume > 0) {
            logInfo(Widget, QStringLiteral("snooze: back to sleep (%1 from frame %2)").arg(petActionName(sleep)).arg(resume));
            m_view.setResumeFrame(sleep, resume);
            m_view.play(sleep);
            return;
        }
    }
    if (m_tiredNap || m_view.lowSatietyRest())
        return;
    if (m_view.hasArt(PetAction::SleepStart)) {
        logInfo(Widget, QStringLiteral("snooze: peek end -> sleep_start"));
        m_view.play(PetAction::SleepStart);
    } else {
        m_view.play(PetAction::IdleBreath);
    }
}

void PetNaps::wakeFromSnooze(bool playWakeArt)
{
    if (m_peekTimer)
        m_peekTimer->stop();
    m_peeking = false;
    m_wakeArmed = false;
    m_sleepActionBeforePeek = PetAction::None;
    m_tiredNap = false;
    if (m_napTimer)
        m_napTimer->stop();
    if (!playWakeArt) {
        logInfo(Widget, QStringLiteral("snooze: wake (no scene_wakeup, running instead)"));
        return;
    }
    if (m_view.hasArt(PetAction::SceneWakeup)) {
        logInfo(Widget, QStringLiteral("snooze: wake (scene_wakeup)"));
        m_view.play(PetAction::SceneWakeup);
    } else {
        m_view.play(PetAction::IdleBreath);
    }
}

void PetNaps::wakeForUserAction()
{
    if (isSnoozing())
        wakeFromSnooze(false);
    if (!m_view.hasCharacter())
        return;
    const PetAction current = m_view.currentAction();
    if (current == PetAction::SceneWakeup) {
        logInfo(Widget, QStringLiteral("wake anim cancelled (user action takes over)"));
        m_view.stopAction();
    } else if (current == PetAction::InteractClick || current == PetAction::InteractHello) {
        logInfo(Widget, QStringLiteral("reaction cancelled (user action takes over): ") + petActionName(current));
        m_view.stopAction();
    }
}

void PetNaps::followSleepForGlyphs(PetAction started)
{
    if (started != PetAction::SleepStart) {
        if (m_sleepZzzTimer)
            m_sleepZzzTimer->stop();
        if (m_sleepZzz)
            m_sleepZzz->close();
        return;
    }
    if (!m_sleepZzzTimer) {
        m_sleepZzzTimer = new QTimer(this);
        m_sleepZzzTimer->setSingleShot(true);
        connect(m_sleepZzzTimer, &QTimer::timeout, this, [this] {
            if (m_view.currentAction() == PetAction::SleepStart)
                showSleepZzz();
        });
    }
    m_sleepZzzTimer->start(GlyphDelayMs);
}

QWidget* PetNaps::glyphs() const
{
    return m_sleepZzz;
}

void PetNaps::showSleepZzz()
{
    if (m_sleepZzz)
        return;
    m_sleepZzz = new SleepZzz(m_view.petWindow());
    m_sleepZzz->show();
    m_sleepZzz->raise();
}

} // namespace Desktop
