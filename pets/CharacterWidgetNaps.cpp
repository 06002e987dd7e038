#include "pets/CharacterWidget.h"

#include "animation/AnimationController.h"
#include "animation/PetConfig.h"
#include "animation/PetRenderer.h"
#include "core/Logger.h"
#include "effects/SleepZzz.h"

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

void CharacterWidget::arrangeTiredNap()
{
    QTimer::singleShot(NapCheckDelayMs, this, [this] {
        if (!m_tiredNap && needLevel(QStringLiteral("energy"), 100) <= NapEnergy)
            startTiredNap();
    });
}

void CharacterWidget::startTiredNap()
{
    if (m_tiredNap || !m_anim)
        return;
    m_tiredNap = true;
    if (!m_napTimer) {
        m_napTimer = new QTimer(this);
        m_napTimer->setSingleShot(true);
        connect(m_napTimer, &QTimer::timeout, this, &CharacterWidget::endTiredNap);
    }
    m_napTimer->start(NapMs);
    logInfo(Widget, QStringLiteral("tired: nap start %1s").arg(NapMs / 1000));
    const PetAction current = m_anim->currentAction();
    if (current != PetAction::SleepStart && !(m_snoozing && current == PetAction::SnoozePeek))
        playAction(PetAction::SleepStart, 0);
}

void CharacterWidget::evaluateTiredNap(int energy)
{
    if (!m_tiredNap || energy <= NapEnergy)
        return;
    logInfo(Widget, QStringLiteral("tired: nap end (energy=%1)").arg(energy));
    endTiredNap();
}

void CharacterWidget::endTiredNap()
{
    if (!m_tiredNap)
        return;
    m_tiredNap = false;
    if (m_napTimer)
        m_napTimer->stop();
    const PetAction current = m_anim ? m_anim->currentAction() : PetAction::None;
    if ((current == PetAction::SleepStart || current == PetAction::SnoozePeek) && !m_lowSatietyRest)
        playAction(PetAction::IdleBreath, 0);
}

bool CharacterWidget::isSnoozing() const
{
    if (!m_anim)
        return false;
    const PetAction current = m_anim->currentAction();
    return current == PetAction::SleepStart || current == PetAction::IdleSleep
           || (m_snoozing && current == PetAction::SnoozePeek);
}

bool CharacterWidget::beginPeekIfSnoozing()
{
    if (!isSnoozing())
        return false;
    if (!(m_snoozing && m_anim->currentAction() == PetAction::SnoozePeek)) {
        m_sleepActionBeforePeek = m_anim->currentAction();
        if (hasActionArt(PetAction::SnoozePeek)) {
            playAction(PetAction::SnoozePeek, 0);
            logInfo(Widget, QStringLiteral("snooze: peek (snooze_peek)"));
        }
    }
    m_snoozing = true;
    if (!m_peekTimer) {
        m_peekTimer = new QTimer(this);
        m_peekTimer->setSingleShot(true);
        connect(m_peekTimer, &QTimer::timeout, this, &CharacterWidget::onWakeDwell);
    }
    m_peekTimer->start(WakeDwellMs);
    return true;
}

void CharacterWidget::endPeek()
{
    if (m_peekTimer)
        m_peekTimer->stop();
    if (!m_snoozing)
        return;
    if (m_anim && m_anim->currentAction() == PetAction::SnoozePeek) {
        // The clip's end decides: back to sleep, since the pointer has gone.
        m_wakeArmed = false;
        return;
    }
    m_snoozing = false;
    m_wakeArmed = false;
    m_sleepActionBeforePeek = PetAction::None;
}

void CharacterWidget::onWakeDwell()
{
    if (m_anim && m_anim->currentAction() == PetAction::SnoozePeek) {
        logInfo(Widget, QStringLiteral("snooze: wake arming (wait for snooze_peek to finish)"));
        m_wakeArmed = true;
        return;
    }
    wakeFromSnooze(true);
}

void CharacterWidget::finishPeek()
{
    if (!m_snoozing)
        return;
    m_snoozing = false;
    const bool armed = m_wakeArmed;
    m_wakeArmed = false;
    if (armed) {
        wakeFromSnooze(true);
        return;
    }
    const PetAction sleep = m_sleepActionBeforePeek;
    m_sleepActionBeforePeek = PetAction::None;
    if (m_config && sleep != PetAction::None && hasActionArt(sleep)) {
        const int resume = m_config->sprites().value(sleep).resumeFrame;
        if (resume > 0) {
            logInfo(Widget, QStringLiteral("snooze: back to sleep (%1 from frame %2)").arg(petActionName(sleep)).arg(resume));
            if (m_renderer)
                m_renderer->setResumeFrame(sleep, resume);
            playAction(sleep, 0);
            return;
        }
    }
    if (m_tiredNap || m_lowSatietyRest)
        return;
    if (hasActionArt(PetAction::SleepStart)) {
        logInfo(Widget, QStringLiteral("snooze: peek end -> sleep_start"));
        playAction(PetAction::SleepStart, 0);
    } else {
        playAction(PetAction::IdleBreath, 0);
    }
}

void CharacterWidget::wakeFromSnooze(bool playWakeArt)
{
    if (m_peekTimer)
        m_peekTimer->stop();
    m_snoozing = false;
    m_wakeArmed = false;
    m_sleepActionBeforePeek = PetAction::None;
    m_tiredNap = false;
    if (m_napTimer)
        m_napTimer->stop();
    if (!playWakeArt) {
        logInfo(Widget, QStringLiteral("snooze: wake (no scene_wakeup, running instead)"));
        return;
    }
    if (hasActionArt(PetAction::SceneWakeup)) {
        logInfo(Widget, QStringLiteral("snooze: wake (scene_wakeup)"));
        playAction(PetAction::SceneWakeup, 0);
    } else {
        playAction(PetAction::IdleBreath, 0);
    }
}

void CharacterWidget::wakeForUserAction()
{
    if (isSnoozing())
        wakeFromSnooze(false);
    if (!m_anim)
        return;
    const PetAction current = m_anim->currentAction();
    if (current == PetAction::SceneWakeup) {
        logInfo(Widget, QStringLiteral("wake anim cancelled (user action takes over)"));
        m_anim->stop();
    } else if (current == PetAction::InteractClick || current == PetAction::InteractHello) {
        logInfo(Widget, QStringLiteral("reaction cancelled (user action takes over): ") + petActionName(current));
        m_anim->stop();
    }
}

void CharacterWidget::followSleepForGlyphs(PetAction started)
{
    if (started != PetAction::SleepStart) {
        if (m_sleepZzzTimer)
            m_sleepZzzTimer->stop();
        closeSleepZzz();
        return;
    }
    if (!m_sleepZzzTimer) {
        m_sleepZzzTimer = new QTimer(this);
        m_sleepZzzTimer->setSingleShot(true);
        connect(m_sleepZzzTimer, &QTimer::timeout, this, [this] {
            if (m_anim && m_anim->currentAction() == PetAction::SleepStart)
                showSleepZzz();
        });
    }
    m_sleepZzzTimer->start(GlyphDelayMs);
}

void CharacterWidget::showSleepZzz()
{
    if (m_sleepZzz)
        return;
    m_sleepZzz = new SleepZzz(this);
    m_sleepZzz->show();
    m_sleepZzz->raise();
}

void CharacterWidget::closeSleepZzz()
{
    if (m_sleepZzz)
        m_sleepZzz->close();
}

} // namespace Desktop
