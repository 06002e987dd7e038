#include "animation/FaceController.h"

#include "animation/PetConfig.h"
#include "core/Clock.h"

#include <QDebug>

namespace Desktop {

FaceController::FaceController(const PetConfig* config, QObject* parent)
    : QObject(parent)
    , m_config(config)
{
}

void FaceController::setFace(PetFace face)
{
    if (face == PetFace::None)
        return;
    if (face == m_target && !m_blending)
        return;
    if (!m_config || !m_config->hasFace(face)) {
        qWarning() << "Face not configured:" << petFaceName(face);
        return;
    }
    m_target = face;
    m_blendMs = m_config->faces().value(face).blendMs;
    m_blending = true;
    m_progress = 0.0f;
    m_switchStartMs = Core::Clock::elapsedMs();
}

void FaceController::tick()
{
    if (!m_blending)
        return;
    const qint64 elapsed = Core::Clock::elapsedMs() - m_switchStartMs;
    if (elapsed >= m_blendMs) {
        m_current = m_target;
        m_blending = false;
        m_progress = 1.0f;
        emit faceChanged(m_target);
    } else {
        m_progress = float(elapsed) / float(m_blendMs);
    }
}

} // namespace Desktop
