#pragma once

#include "effects/EffectWindow.h"
#include "effects/FireworkPreset.h"
#include "effects/FireworkShow.h"
#include "effects/FireworkSmoke.h"
#include "effects/FireworkSound.h"

#include <QImage>
#include <QPointF>
#include <QRectF>

namespace Desktop {

// The window one firework show plays in: over all screens, or a square at a pet's feet whose
// launcher stands beside the pet and points toward the middle of the screen. Draws the show's
// canvas, the launcher picture and its smoke, plays the show's sounds, and closes when the show
// is over. The show follows the monotonic clock, not the count of ticks.
class FireworkOverlay final : public EffectWindow
{
    Q_OBJECT
public:
    static constexpr quint32 FullScreenSeed = 0x5EED0001;

    // A full-screen show of the preset with this id; an unknown id does nothing.
    static void launch(const QString& id);
    static void launchPreset(const FireworkPreset& preset);
    // A local preset's show at the pet (global coordinates); an invalid rectangle stands for a
    // 96 px pet at the middle of the primary screen.
    static void launchLocal(const QString& id, const QRect& pet);

    // One frame: the show to the clock time, its due sounds, the smoke; closes when it is over.
    void step() override;

    const FireworkShow& fireworkShow() const { return m_show; }
    const FireworkSmoke& smoke() const { return m_smoke; }
    const FireworkSound& cuePlayer() const { return m_sound; }
    QRectF launcherRect() const { return m_launcherRect; }
    double launcherAngle() const { return m_launcherAngle; }
    QPointF muzzle() const { return m_muzzle; }
    double direction() const { return m_direction; }

private:
    FireworkOverlay(const FireworkPreset& preset, double scale);
    void shown() override;
    void paintEffect(QPainter& painter) override;
    void placeLauncher();
    void paintLauncher(QPainter& painter) const;
    QRect launcherArea() const;

    QImage m_launcher;
    QRectF m_launcherRect;
    double m_launcherAngle = 0.0; // degrees, clockwise on screen
    QPointF m_muzzle;
    FireworkSmoke m_smoke;
    int m_lastFrameMs = -1;
    FireworkPreset m_preset;
    FireworkShow m_show;
    FireworkSound m_sound;
    qint64 m_clockStartMs = 0;
    double m_scale;
    QPointF m_origin{-1.0, -1.0};
    double m_direction = 1.0;
    quint32 m_seed = FullScreenSeed;
};

} // namespace Desktop
