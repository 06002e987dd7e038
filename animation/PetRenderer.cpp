#include "animation/PetRenderer.h"

#include "animation/PetConfig.h"
#include "core/Clock.h"
#include "core/Logger.h"

#include <QPainter>

#include <algorithm>
#include <cmath>

namespace Desktop {

namespace {
constexpr qint64 kFirstStepMs = 16;
constexpr qint64 kMaxStepMs = 500;
constexpr int kDefaultFps = 8;
constexpr float kBreathRadiansPerMs = 0.0016f;
constexpr float kTwoPi = 6.28318530718f;
} // namespace

PetRenderer::PetRenderer(const PetConfig* config, QObject* parent)
    : QObject(parent)
    , m_config(config)
{
}

PetRenderer::~PetRenderer() = default;

const QImage& PetRenderer::snapshot() const
{
    static const QImage empty;
    return empty;
}

void PetRenderer::addActionFrames(PetAction action, const QList<QImage>& frames)
{
    addActionFrames(action, SpriteFrames(frames));
}

void PetRenderer::addActionFrames(PetAction action, const SpriteFrames& frames)
{
    m_frames.insert(action, frames);
}

void PetRenderer::setActionFrames(PetAction action, const QList<QImage>& frames, int fps)
{
    setActionFrames(action, SpriteFrames(frames), fps);
}

void PetRenderer::setActionFrames(PetAction action, const SpriteFrames& frames, int fps)
{
    m_frames.insert(action, frames);
    if (fps >= 1)
        m_fpsOverrides.insert(action, fps);
    else
        m_fpsOverrides.remove(action);
    if (action == m_currentAction) {
        m_frameIndex = 0;
        m_accumulatedMs = 0;
    }
}

void PetRenderer::setStillPixmap(const QImage& picture)
{
    m_still = {picture, QPoint(), picture.size()};
}

bool PetRenderer::hasFrames(PetAction action) const
{
    return !m_frames.value(action).isEmpty();
}

void PetRenderer::setMirrored(bool mirrored)
{
    m_mirrored = mirrored;
}

void PetRenderer::setLoopWindow(PetAction action, int first, int last)
{
    m_loopWindows.insert(action, qMakePair(first, last));
}

void PetRenderer::clearLoopWindow(PetAction action)
{
    m_loopWindows.remove(action);
}

void PetRenderer::setHoldLastFrame(PetAction action, bool hold)
{
    if (hold)
        m_holdLast.insert(action, true);
    else
        m_holdLast.remove(action);
}

void PetRenderer::setResumeFrame(PetAction action, int frame)
{
    m_resumeAction = action;
    m_resumeFrame = frame;
}

void PetRenderer::playSprite(PetAction action, float blendProgress, bool blending)
{
    if (action != m_currentAction) {
        m_frameIndex = 0;
        m_held = false;
        restartClock();
        const SpriteFrames frames = m_frames.value(action);
        frames.pieces();
        if (m_resumeFrame >= 1 && m_resumeAction == action && !frames.isEmpty())
            m_frameIndex = std::min(m_resumeFrame, int(frames.size()) - 1);
        m_resumeAction = PetAction::None;
        m_resumeFrame = 0;
    }
    m_currentAction = action;
    m_blendProgress = blendProgress;
    m_blending = blending;
}

void PetRenderer::restartClock()
{
    m_accumulatedMs = 0;
    if (m_ticked)
        m_lastTickMs = Core::Clock::elapsedMs();
}

int PetRenderer::frameDurationMs(PetAction action) const
{
    int fps = kDefaultFps;
    const auto override = m_fpsOverrides.constFind(action);
    if (override != m_fpsOverrides.constEnd()) {
        fps = override.value();
    } else if (m_config) {
        const auto record = m_config->sprites().constFind(action);
        if (record != m_config->sprites().constEnd())
            fps = record->fps >= 1 ? record->fps : kDefaultFps;
    }
    // No faster than the frames are stepped, whoever set the rate.
    return std::max(1000 / kMaxFps, 1000 / fps);
}

bool PetRenderer::loops(PetAction action) const
{
    if (!m_config)
        return true;
    const auto spec = m_config->actions().constFind(action);
    return spec == m_config->actions().constEnd() || spec->loop;
}

qint64 PetRenderer::msToNextFrame() const
{
    const int lastIndex = int(m_frames.value(m_currentAction).size()) - 1;
    if (m_held || lastIndex < 0)
        return -1;
    // Past the end the sleep pose and a looping single frame show the same picture for good.
    if (m_currentAction == PetAction::SleepStart && m_frameIndex >= lastIndex)
        return -1;
    if (lastIndex == 0 && loops(m_currentAction))
        return -1;
    return std::max<qint64>(1, frameDurationMs(m_currentAction) - m_accumulatedMs);
}

qint64 PetRenderer::msToNextBeat()
{
    const qint64 wait = msToNextFrame();
    // Before the first step there is no step to snap from (and a second ask would snap again);
    // the wait after that step lands on the beat.
    if (wait < 0 || !m_ticked)
        return wait;
    const qint64 beat = frameDurationMs(m_currentAction);
    const qint64 now = Core::Clock::elapsedMs();
    const qint64 due = m_lastTickMs + wait;
    const qint64 onBeat = (due + beat - 1) / beat * beat;
    // The frame counts as that much younger, so the step on the beat moves on by one frame.
    m_accumulatedMs -= onBeat - due;
    return std::max<qint64>(1, onBeat - now);
}

void PetRenderer::advanceSprite(qint64 restedMs)
{
    const qint64 now = Core::Clock::elapsedMs();
    const qint64 step =
        m_ticked ? std::min(now - m_lastTickMs, kMaxStepMs + std::max<qint64>(0, restedMs)) : kFirstStepMs;
    m_ticked = true;
    m_lastTickMs = now;

    const PetAction action = m_currentAction;
    const int lastIndex = int(m_frames.value(action).size()) - 1;
    if (m_held) {
        m_accumulatedMs = 0;
    } else if (lastIndex >= 0) {
        const int duration = frameDurationMs(action);
        m_accumulatedMs += step;
        while (m_accumulatedMs >= duration) {
            m_accumulatedMs -= duration;
            int next = m_frameIndex + 1;
            if (next <= lastIndex) {
                const auto window = m_loopWindows.constFind(action);
                if (window != m_loopWindows.constEnd()) {
                    const int first = std::max(0, std::min(window->first, lastIndex));
                    const int last = std::max(first, std::min(window->second, lastIndex));
                    if (next > last)
                        next = first;
                }
                m_frameIndex = next;
                continue;
            }
            // The sleep pose stays on its last frame for good.
            if (action == PetAction::SleepStart)
                continue;
            if (!loops(action)) {
                emit frameSequenceEnded(action);
                if (m_currentAction != action)
                    break;
            }
            if (m_holdLast.contains(action)) {
                m_held = true;
                m_frameIndex = lastIndex;
                m_accumulatedMs = 0;
            } else {
                m_frameIndex = 0;
            }
        }
    }

    m_breathPhase += float(step) * kBreathRadiansPerMs;
    if (m_breathPhase > kTwoPi)
        m_breathPhase -= kTwoPi;
}

const FramePiece* PetRenderer::pictureToDraw() const
{
    const auto frames = m_frames.constFind(m_currentAction);
    if (frames != m_frames.constEnd() && m_frameIndex >= 0 && m_frameIndex < frames->size()) {
        const QList<FramePiece>& pieces = frames->pieces();
        if (m_frameIndex < pieces.size())
            return &pieces.at(m_frameIndex);
    }
    if (!m_still.picture.isNull())
        return &m_still;
    const auto idle = m_frames.constFind(PetAction::IdleBreath);
    if (m_currentAction != PetAction::IdleBreath && idle != m_frames.constEnd() && !idle->isEmpty()) {
        const QList<FramePiece>& pieces = idle->pieces();
        if (!pieces.isEmpty())
            return &pieces.at(std::abs(m_frameIndex) % pieces.size());
    }
    return nullptr;
}

void PetRenderer::drawSprite(QPainter* painter, const QRect& target)
{
    painter->setRenderHint(QPainter::Antialiasing);
    painter->setRenderHint(QPainter::SmoothPixmapTransform);
    const FramePiece* picture = pictureToDraw();
    if (!picture) {
        if (!m_warned) {
            m_warned = true;
            const QString id = m_config ? m_config->petId() : QStringLiteral("<no config>");
            logInfo(LogCategory::PetRender, QStringLiteral("no frames for '%1' -- drawing nothing").arg(id));
        }
        return;
    }
    const QSize scaled = picture->size.scaled(target.size(), Qt::KeepAspectRatio);
    const int x = target.left() + (target.width() - scaled.width()) / 2;
    const int y = target.top() + (target.height() - scaled.height()) / 2;

    int saves = 0;
    const int sleepLast = int(m_frames.value(PetAction::SleepStart).size()) - 1;
    if (m_currentAction == PetAction::SleepStart && sleepLast >= 0 && m_frameIndex >= sleepLast) {
        const qreal bottom = y + scaled.height();
        const qreal stretch = 1.0 + 0.08 * (0.5 - 0.5 * std::cos(m_breathPhase));
        painter->save();
        ++saves;
        painter->translate(0, bottom);
        painter->scale(1.0, stretch);
        painter->translate(0, -bottom);
    }
    if (m_mirrored) {
        painter->save();
        ++saves;
        painter->translate((scaled.width() * 0.5 + x) * 2, 0);
        painter->scale(-1, 1);
    }
    // Only the visible part is widened and scaled, where it sits on the frame: about half of a
    // frame's pixels.
    QRect area;
    const QImage drawn = picture->widenedPart(&area);
    const qreal sx = qreal(scaled.width()) / picture->size.width();
    const qreal sy = qreal(scaled.height()) / picture->size.height();
    painter->drawImage(QRectF(x + area.x() * sx, y + area.y() * sy, area.width() * sx, area.height() * sy), drawn);
    while (saves-- > 0)
        painter->restore();
}

} // namespace Desktop
