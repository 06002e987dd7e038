#pragma once

#include <QColor>
#include <QImage>
#include <QPointF>
#include <QRect>
#include <QWidget>

#include <vector>

class QTimer;

// The short celebration when a mini game's record falls: golden four-pointed sparkles rise and fade
// over the score in a click-through, topmost window that never takes focus; the big kind adds a glow,
// an expanding ring and a second wave. It lives about a second and deletes itself.
class RecordBurst : public QWidget
{
public:
    struct Particle
    {
        double x = 0, y = 0;
        double vx = 0, vy = 0;
        QColor color;
        double angle = 0;
        double size = 2.0;
        int life = 0;
        int maxLife = 1;
        bool dead = false;
    };

    // Shows a burst over `anchor` (global screen coordinates); nothing for an empty rectangle.
    static void play(const QRect& anchor, bool big);
    // The window for `anchor` kept inside `available` (moved, never resized); an empty `available`
    // keeps the computed place.
    static QRect windowRectFor(const QRect& anchor, const QRect& available);

    RecordBurst(const QRect& anchor, bool big);
    ~RecordBurst() override;

    // One step of the 16 ms timer; public so a test can step a burst without waiting for it.
    void onTick();

    bool isBig() const { return m_big; }
    int elapsedMs() const { return m_elapsedMs; }
    int waves() const { return m_waves; }
    const std::vector<Particle>& particles() const { return m_particles; }
    QPointF center() const { return m_center; }
    double riseSpan() const { return m_riseSpan; }
    double glowRadius() const { return m_glowRadius; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void spawnParticles(int count);
    static void drawStar(QPainter& painter, const QPointF& center, double outerRadius, double rotation,
                         const QColor& color);
    void paintFrame(QPainter& painter) const;
    // Without a compositor the window is cut to the pixels this frame paints.
    void cutToFrame();

    bool m_big = false;
    QTimer* m_timer = nullptr;
    std::vector<Particle> m_particles;
    QPointF m_center;
    QPointF m_glowCenter;
    double m_riseSpan = 24.0;
    double m_glowRadius = 60.0;
    int m_elapsedMs = 0;
    int m_waves = 0;
    bool m_clickThrough = false;
    QImage m_frame;   // the painted frame while the window is cut to it
};
