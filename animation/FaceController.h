#pragma once

#include "animation/PetNames.h"

#include <QObject>

namespace Desktop {

class PetConfig;

// Holds the character's current face and times the switch to a new one. It has no timer: the
// pet window's frame tick drives it.
class FaceController : public QObject
{
    Q_OBJECT
public:
    FaceController(const PetConfig* config, QObject* parent);

    void setFace(PetFace face);
    void tick();

    PetFace currentFace() const { return m_current; }
    PetFace targetFace() const { return m_target; }
    bool isBlending() const { return m_blending; }
    float progress() const { return m_progress; }

signals:
    void faceChanged(Desktop::PetFace face);

private:
    const PetConfig* m_config;
    PetFace m_current = PetFace::Neutral;
    PetFace m_target = PetFace::Neutral;
    bool m_blending = false;
    float m_progress = 1.0f;
    int m_blendMs = 100;
    qint64 m_switchStartMs = 0;
};

} // namespace Desktop
