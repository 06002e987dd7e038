#include "pets/CharacterWidget.h"

#include "animation/AnimationController.h"
#include "animation/FaceController.h"
#include "animation/PetConfig.h"
#include "animation/PetRenderer.h"
#include "animation/SoundController.h"
#include "animation/SpriteOutline.h"
#include "companion/Character.h"
#include "core/Clock.h"
#include "core/Logger.h"
#include "pets/MotionClock.h"
#include "pets/PetExplore.h"
#include "pets/PetMotion.h"
#include "pets/PetNaps.h"
#include "pets/PetSprites.h"
#include "pets/PetToys.h"
#include "pets/PetTriggers.h"
#include "pets/PetsTexts.h"
#include "platform/Memory.h"
#include "platform/PetWindowFlags.h"

#include <QDebug>
#include <QPaintEvent>
#include <QPainter>
#include <QTimer>

#include <algorithm>
#include <limits>

namespace Desktop {

namespace {
const QString& Widget = LogCategory::Widget;
constexpr int IdleTickMs = 50;
constexpr int MaskCacheLimit = 96;

bool isCustom(PetAction a)
{
    return int(a) >= int(PetAction::Custom0) && int(a) <= int(PetAction::Custom7);
}

bool isIdleName(PetAction a)
{
    return petActionName(a).startsWith(QLatin1String("idle_"));
}

QString rowLabel(int row)
{
    static const char* const labels[] = {"cj1", "cj2", "cj3", "cj5", "cj6", "cj7"};
    return row >= 0 && row < 6 ? QLatin1String(labels[row]) : QString();
}
} // namespace

void CharacterWidget::playAction(PetAction action, int variantHint)
{
    logInfo(Widget, QStringLiteral("playAction ") + petActionName(action));
    if (!m_anim || !m_config) {
        logInfo(Widget, QStringLiteral("playAction SKIP null"));
        return;
    }
    if (!m_config->hasAction(action)) {
        logInfo(Widget, QStringLiteral("playAction ") + petActionName(action) + QStringLiteral(" not in config, fallback idle_breath"));
        action = PetAction::IdleBreath;
        if (!m_config->hasAction(action))
            return;
    }
    const QString name = petActionName(action);
    if (m_explore->returning() && action != PetAction::ExploreReturn
        && action != PetAction::ExploreOpen) {
        logInfo(Widget, QStringLiteral("playAction ") + name + QStringLiteral(" suppressed (explore return in flight)"));
        return;
    }
    const bool idleLike = action == PetAction::InteractHello || isCustom(action) || isIdleName(action);
    if (m_toys->selfPlaying() && action != PetAction::InteractPlay && idleLike) {
        logInfo(Widget, QStringLiteral("playAction ") + name + QStringLiteral(" suppressed (self-play in flight)"));
        return;
    }
    if (m_motion->isRunning() && action != m_motion->runAction() && action != PetAction::MoveRunJump && idleLike) {
        logInfo(Widget, QStringLiteral("playAction ") + name + QStringLiteral(" suppressed (self-run in flight)"));
        return;
    }
    if (m_renderer && !m_renderer->isLoaded() && action != PetAction::IdleBreath && !m_renderer->hasFrames(action)) {
        logInfo(Widget, QStringLiteral("playAction ") + name + QStringLiteral(" no frames, fallback idle_breath"));
        action = PetAction::IdleBreath;
        if (!m_config->hasAction(action))
            return;
    }
    if (m_sprites->pick(action, variantHint))
        ++m_pictureGeneration;
    m_anim->play(action);
    m_sound->playForAction(action);
    const PetFace face = m_config->actions().value(action).defaultFace;
    m_face->setFace(m_config->isActionAllowed(face, action) ? face : PetFace::Neutral);
    update();
    wakeFrameTick();
}

void CharacterWidget::onFrameTick()
{
    if (!m_renderer) {
        // Nothing animates without a renderer: the picture is the still or the placeholder.
        m_frameTimer->stop();
        return;
    }
    m_motion->runTick();
    if (m_anim)
        m_anim->tick();
    if (m_face)
        m_face->tick();
    const PetAction action = m_anim ? m_anim->currentAction() : PetAction::IdleBreath;
    const bool blending = m_anim && m_anim->isBlending();
    m_renderer->playSprite(action, m_anim ? m_anim->blendProgress() : 1.0f, blending);
    // A rest is a run of ticks left out while the picture stood still: the step covers all of it.
    m_renderer->advanceSprite(m_tickResting ? std::numeric_limits<qint32>::max() : 0);
    m_tickInterval = !blending && inIdleGroup(action) ? IdleTickMs : FrameTickMs;
    // The tick may run; the paint must not unless the picture changed, and then only where it did.
    const qint64 key = pictureKey();
    if (key != m_paintedKey) {
        const QRect changed = renderChange(m_paintedKey);
        m_paintedKey = key;
        if (!changed.isEmpty()) {
            // The new outline first: the server shows the flushed picture through the outline, and
            // a pixel it takes in must arrive with this flush, as only the changed part is sent.
            updateShapeMask();
            update(changed);
        }
    }
    scheduleFrameTick();
}

void CharacterWidget::scheduleFrameTick()
{
    // A moving pet steps with the other movers on the shared clock; its own timer rests.
    if (m_motion->isRunning()) {
        m_frameTimer->stop();
        m_tickResting = false;
        MotionClock::instance().add(this, [this] { onFrameTick(); });
        return;
    }
    MotionClock::instance().remove(this);
    const PetAction shown = m_renderer->currentAction();
    const bool breathing = shown == PetAction::SleepStart && m_renderer->msToNextFrame() < 0
                           && m_renderer->hasFrames(shown);
    const bool continuous = (m_anim && m_anim->isBlending()) || (m_face && m_face->isBlending())
                            || m_motion->isRunning() || breathing;
    qint64 wait = continuous ? m_renderer->msToNextFrame() : m_renderer->msToNextBeat();
    if (continuous)
        wait = wait < 0 ? m_tickInterval : std::min<qint64>(wait, m_tickInterval);
    m_tickResting = !continuous;
    if (wait < 0)
        m_frameTimer->stop();
    else
        m_frameTimer->start(int(std::min<qint64>(wait, std::numeric_limits<int>::max())));
}

void CharacterWidget::wakeFrameTick()
{
    // A hidden pet stays at rest: its next show restarts the tick. A moving one takes its next
    // step with the motion clock; an extra tick would add a move.
    if (MotionClock::instance().contains(this))
        return;
    if (m_renderer && m_frameTimer && (m_frameTimer->isActive() || isVisible()))
        m_frameTimer->start(0);
}

void CharacterWidget::releaseUnplayedFrames(PetAction playing)
{
    if (!m_config || !m_renderer)
        return;
    const qint64 now = Core::Clock::elapsedMs();
    if (playing != PetAction::None)
        m_frameRetention.started(playing, now);
    // The timer triggers tell when their actions next start; a moving pet leaves them out until it
    // stops (its end plans again), so nothing is decoded ahead for a start that cannot come.
    QMap<PetAction, qint64> due;
    const QMap<PetAction, int> triggers = m_motion->isRunning() ? QMap<PetAction, int>() : m_triggers->dueInMs();
    for (auto it = triggers.cbegin(); it != triggers.cend(); ++it)
        due.insert(it.key(), now + it.value());
    // The wander timer starts a trip whose legs walk or run.
    const int wanderIn = m_motion->nextWanderInMs();
    if (wanderIn >= 0 && m_motion->walkMode() != Core::WalkMode::Off) {
        for (const PetAction gait : {PetAction::MoveWalkLoop, PetAction::MoveRunLoop})
            due.insert(gait, now + wanderIn);
    }
    const FrameRetention::Plan plan =
        m_frameRetention.plan(now, m_renderer->currentAction(), due, m_motion->actionsInPlay());
    // An action's own frames and those of its variants.
    const auto eachFrames = [this](PetAction action, void (SpriteFrames::*step)() const) {
        (m_renderer->frames(action).*step)();
        for (const SpriteFrames& variant : m_sprites->variantFrames(action))
            (variant.*step)();
    };
    for (const PetAction action : plan.release)
        eachFrames(action, &SpriteFrames::release);
    for (const PetAction action : plan.decodeAhead)
        eachFrames(action, &SpriteFrames::decodeAhead);
    if (!plan.release.isEmpty())
        Platform::releaseFreedMemory();
    if (!m_frameRetentionTimer) {
        m_frameRetentionTimer = new QTimer(this);
        m_frameRetentionTimer->setSingleShot(true);
        connect(m_frameRetentionTimer, &QTimer::timeout, this, [this] { releaseUnplayedFrames(PetAction::None); });
    }
    if (plan.nextCheckMs < 0)
        m_frameRetentionTimer->stop();
    else
        m_frameRetentionTimer->start(int(std::min<qint64>(plan.nextCheckMs - now, std::numeric_limits<int>::max())));
}

void CharacterWidget::onActionStarted(PetAction action)
{
    releaseUnplayedFrames(action);
    wakeFrameTick();
    m_naps->followSleepForGlyphs(action);
    int row = -1;
    int count = 0;
    if (m_config && m_config->sprites().contains(action)) {
        const SpriteActionSpec spec = m_config->sprites().value(action);
        row = spec.row;
        count = spec.count;
        const int k = m_sprites->currentVariant(action);
        if (k > 0 && k <= spec.variants.size()) {
            const SpriteVariant& v = spec.variants.at(k - 1);
            row = v.row;
            count = v.row < 0 ? int(v.frames.size()) : v.count;
        }
    }
    qDebug().noquote() << QStringLiteral("[%1] %2 Row%3 %4 (%5f)")
                              .arg(Core::Clock::now().toString(QStringLiteral("HH:mm:ss")), rowLabel(row))
                              .arg(row).arg(petActionName(action)).arg(count);
}

void CharacterWidget::onActionFinished(PetAction)
{
    // The callers of stop() start their next action themselves.
}

void CharacterWidget::onSequenceEnded(PetAction action)
{
    if (action == PetAction::InteractPlay)
        m_toys->selfPlayEnded();
    if (action == PetAction::MoveRunJump && m_motion->isRunning()) {
        m_motion->jumpLanded();
        return;
    }
    if (action == PetAction::SnoozePeek) {
        m_naps->finishPeek();
        return;
    }
    if (action == PetAction::ExploreOpen && m_explore->openingBox())
        return;
    if (m_explore->actionEnded())
        return;
    if (m_anim) {
        m_anim->stop();
        m_anim->play(PetAction::IdleBreath);
    }
}

qint64 CharacterWidget::actionKey() const
{
    if (!m_renderer)
        return m_pictureGeneration;
    return (m_pictureGeneration * 128 + int(m_renderer->currentAction())) * 4 + (m_renderer->isHeld() ? 2 : 0)
           + (m_renderer->isMirrored() ? 1 : 0);
}

qint64 CharacterWidget::pictureKey() const
{
    if (!m_renderer)
        return m_pictureGeneration;
    qint64 key = actionKey() * 65536 + (m_renderer->frameIndex() & 0xffff);
    // The sleep pose breathes: its picture changes with the renderer's breath phase.
    if (m_renderer->currentAction() == PetAction::SleepStart)
        key = key * 4096 + int(m_renderer->breathPhase() * 500.0f);
    return key;
}

const QImage& CharacterWidget::renderedFrame()
{
    const qint64 key = pictureKey();
    if (key != m_renderedKey || m_rendered.size() != size()) {
        m_rendered = QImage(size(), QImage::Format_ARGB32_Premultiplied);
        m_rendered.fill(Qt::transparent);
        QPainter p(&m_rendered);
        paintCharacter(p, m_rendered.rect());
        p.end();
        m_renderedKey = key;
    }
    return m_rendered;
}

QRect CharacterWidget::renderChange(qint64 shownKey)
{
    const auto known = m_changedAreas.constFind(qMakePair(shownKey, pictureKey()));
    if (known != m_changedAreas.constEnd()) {
        // Drawn straight into the window: a whole picture would only be out of date.
        m_rendered = QImage();
        m_renderedKey = -1;
        return known.value();
    }
    if (m_rendered.isNull() || m_renderedKey != shownKey) {
        renderedFrame();
        return rect();
    }
    const QImage previous = m_rendered;
    renderedFrame();
    return changedArea(previous, shownKey);
}

QRect CharacterWidget::changedArea(const QImage& previous, qint64 previousKey)
{
    if (previous.size() != m_rendered.size())
        return rect();
    int left = previous.width(), top = previous.height(), right = -1, bottom = -1;
    const int width = previous.width();
    for (int y = 0; y < previous.height(); ++y) {
        const QRgb* before = reinterpret_cast<const QRgb*>(previous.constScanLine(y));
        const QRgb* now = reinterpret_cast<const QRgb*>(m_rendered.constScanLine(y));
        for (int x = 0; x < width; ++x) {
            if (before[x] != now[x]) {
                left = std::min(left, x);
                right = std::max(right, x);
                top = std::min(top, y);
                bottom = std::max(bottom, y);
            }
        }
    }
    const QRect changed = right < 0 ? QRect() : QRect(QPoint(left, top), QPoint(right, bottom));
    // The pairs of a character's loops: a few dozen, unless frames keep being replaced.
    if (m_changedAreas.size() >= MaskCacheLimit)
        m_changedAreas.clear();
    m_changedAreas.insert(qMakePair(previousKey, m_renderedKey), changed);
    return changed;
}

void CharacterWidget::paintEvent(QPaintEvent* event)
{
    QPainter p(this);
    // A window is drawn only where its picture changed, over that part cleared: the backing store
    // keeps the rest, and the smoothing at the cut comes out as in a whole picture. Inside another
    // window (a preview) the frame is blended over the host.
    if (isWindow() && m_renderer && !m_renderer->isLoaded()) {
        p.setCompositionMode(QPainter::CompositionMode_Source);
        p.fillRect(event->rect(), Qt::transparent);
        p.setCompositionMode(QPainter::CompositionMode_SourceOver);
    }
    paintCharacter(p, rect());
    p.end();
    m_paintedKey = pictureKey();
    updateShapeMask();
}

void CharacterWidget::paintCharacter(QPainter& p, const QRect& area) const
{
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    if (m_renderer) {
        if (m_renderer->isLoaded())
            m_renderer->render(&p, area);
        else
            m_renderer->drawSprite(&p, area);
    } else if (m_character && !m_character->pixmap().isNull()) {
        const QPixmap scaled = m_character->pixmap().scaled(area.size(), Qt::KeepAspectRatio, Qt::SmoothTransformation);
        p.drawPixmap((area.width() - scaled.width()) / 2 + area.left(),
                     (area.height() - scaled.height()) / 2 + area.top(), scaled);
    } else {
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(255, 60, 60, 180));
        p.drawEllipse(area.adjusted(4, 4, -4, -4));
        p.setPen(Qt::white);
        p.setFont(QFont(QStringLiteral("Microsoft YaHei"), 14));
        p.drawText(area, Qt::AlignCenter, QString::fromUtf8(Texts::PetNoSprite));
    }
}

// Without a compositor the window's transparent pixels would show black, so the window is cut to
// the drawn pixels; with one the window shows whole and takes the mouse only on what its action
// draws, so clicks on its clear margins reach the windows below. Masks are cached per picture: a
// loop computes each of its outlines once. The resting loop and the actions on a timer come back
// every few seconds, so their outlines stay; of the other actions only the last one's are held.
void CharacterWidget::updateShapeMask()
{
    if (Platform::desktopComposites()) {
        updateInputShape();
        return;
    }
    // An outline is cut for the screen rows the window lies on: a picture has one per grid phase.
    const int screenTop = mapToGlobal(QPoint(0, 0)).y();
    const int phase = ((screenTop % OutlineBandRows) + OutlineBandRows) % OutlineBandRows;
    const qint64 key = pictureKey() * OutlineBandRows + phase;
    if (key == m_maskKey)
        return;
    m_maskKey = key;
    const PetAction shown = m_renderer ? m_renderer->currentAction() : PetAction::None;
    const bool recurring = shown == PetAction::IdleBreath || m_triggers->triggerTimer(shown);
    if (!recurring && shown != m_maskAction) {
        m_maskCache.clear();
        m_maskAction = shown;
    }
    QHash<qint64, QRegion>& masks = recurring ? m_recurringMasks : m_maskCache;
    auto cached = masks.find(key);
    if (cached == masks.end()) {
        if (masks.size() >= MaskCacheLimit)
            masks.clear();
        ++m_outlinesCut;
        const QRegion shape = spriteOutline(renderedFrame(), screenTop);
        // An empty mask would mean "no mask" to Qt and show the whole window.
        cached = masks.insert(key, shape.isEmpty() ? QRegion(0, 0, 1, 1) : shape);
    }
    // Frames that differ only inside the drawn pixels share one outline: the server keeps it.
    if (*cached == m_appliedMask)
        return;
    m_appliedMask = *cached;
    Platform::setWindowShape(this, *cached);
}

// Each input shape change costs the X server the new shape and a notice to every client watching
// shapes, the compositor among them. The union of an action's outlines grows during its first
// loop and then stays: a click on a pixel drawn now always lands on the pet, and one on a corner
// that no picture of the action draws reaches the window below.
void CharacterWidget::updateInputShape()
{
    const qint64 picture = pictureKey();
    if (picture == m_maskKey)
        return;
    m_maskKey = picture;
    const qint64 action = actionKey();
    auto reach = m_reaches.find(action);
    if (reach == m_reaches.end()) {
        if (m_reaches.size() >= MaskCacheLimit)
            m_reaches.clear();
        reach = m_reaches.insert(action, {});
    }
    if (!reach->pictures.contains(picture)) {
        ++m_outlinesCut;
        reach->pictures.insert(picture);
        reach->shape |= spriteOutline(renderedFrame(), 0, 1);
    }
    // An empty shape would take no click at all; a pet that draws nothing has nothing to hit.
    Platform::setInputShape(this, reach->shape);
}

void CharacterWidget::forgetOutlines()
{
    m_maskCache.clear();
    m_recurringMasks.clear();
    m_reaches.clear();
    m_maskKey = -1;
}

} // namespace Desktop
