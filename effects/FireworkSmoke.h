#pragma once

#include "effects/FireworkPreset.h"

#include <QImage>
#include <QPointF>
#include <QRect>
#include <QVector>

class QPainter;

namespace Desktop {

struct SmokePuff
{
    double x = 0.0;
    double y = 0.0;
    double vx = 0.0; // px per 16 ms
    double vy = 0.0;
    double age = 0.0; // ms
    double life = 1.0;
    double startRadius = 0.0;
    double endRadius = 0.0;
    double peakOpacity = 0.0;
};

// The smoke a firework launcher puffs from its mouth when a shell leaves it: ten puffs of fixed
// shapes per shell, drifting up and fading.
class FireworkSmoke
{
public:
    void reset();
    // Puffs for every shell of the timeline whose time has come, in timeline order up to the first
    // entry still to come.
    void follow(const QVector<FireworkEvent>& timeline, int nowMs, const QPointF& muzzle, double windowHeight);
    void puff(const QPointF& at, double windowHeight);
    void drift(double dtMs);
    void paint(QPainter& painter) const;

    const QVector<SmokePuff>& puffs() const { return m_puffs; }
    // Where the puffs are drawn now.
    QRect area() const;

private:
    QVector<SmokePuff> m_puffs;
    int m_cursor = 0;
};

} // namespace Desktop
