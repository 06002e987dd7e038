#include "effects/FireworkSmoke.h"

#include <QPainter>
#include <QRadialGradient>

#include <cmath>

namespace Desktop {

namespace {

const QImage& smokeSprite()
{
    static const QImage sprite = [] {
        QImage image(64, 64, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        QPainter painter(&image);
        QRadialGradient gradient(QPointF(32, 32), 32);
        const std::pair<double, int> stops[] = {{0, 255}, {0.2, 170}, {0.45, 85}, {0.7, 28}, {1.0, 0}};
        for (const auto& [at, alpha] : stops)
            gradient.setColorAt(at, QColor(208, 204, 199, alpha));
        painter.setPen(Qt::NoPen);
        painter.setBrush(gradient);
        painter.drawRect(0, 0, 64, 64);
        return image;
    }();
    return sprite;
}

} // namespace

void FireworkSmoke::reset()
{
    m_puffs.clear();
    m_cursor = 0;
}

void FireworkSmoke::follow(const QVector<FireworkEvent>& timeline, int nowMs, const QPointF& muzzle, double windowHeight)
{
    while (m_cursor < timeline.size() && timeline[m_cursor].t <= nowMs) {
        if (timeline[m_cursor].isShell)
            puff(muzzle, windowHeight);
        ++m_cursor;
    }
}

void FireworkSmoke::puff(const QPointF& at, double windowHeight)
{
    for (quint32 k = 0; k < 10; ++k) {
        const quint32 v = (k + 1) * 0x9E3779B1u;
        const double u = ((v >> 8) & 0xFF) / 255.0;
        const double w = ((v >> 16) & 0xFF) / 255.0;
        SmokePuff puff;
        puff.x = at.x() + (u - 0.5) * 4.5;
        puff.y = at.y() + (w - 0.5) * 2.0;
        const double speed = 0.7 + 1.1 * w;
        const double angle = (u - 0.5) * 1.1 - M_PI / 2;
        puff.vx = std::cos(angle) * speed;
        puff.vy = std::sin(angle) * speed;
        puff.life = 620 + 360 * w;
        puff.startRadius = windowHeight * 0.003;
        puff.endRadius = windowHeight * 0.017;
        puff.peakOpacity = (0.65 + 0.5 * u) * 0.34;
        m_puffs.append(puff);
    }
}

void FireworkSmoke::drift(double dtMs)
{
    const double f = dtMs / 16;
    const double damping = std::pow(0.9, f);
    for (int i = m_puffs.size() - 1; i >= 0; --i) {
        SmokePuff& puff = m_puffs[i];
        puff.age += dtMs;
        if (puff.age >= puff.life) {
            m_puffs.remove(i);
            continue;
        }
        puff.x += puff.vx * f;
        puff.vx *= damping;
        puff.y += puff.vy * f;
        puff.vy *= damping;
    }
}

QRect FireworkSmoke::area() const
{
    QRectF area;
    for (const SmokePuff& puff : m_puffs) {
        const double r = std::max(puff.startRadius, puff.endRadius) + 1;
        area |= QRectF(puff.x - r, puff.y - r, 2 * r, 2 * r);
    }
    return area.toAlignedRect();
}

void FireworkSmoke::paint(QPainter& painter) const
{
    if (m_puffs.isEmpty())
        return;
    for (const SmokePuff& puff : m_puffs) {
        const double f = puff.age / puff.life;
        const double k = f < 0.18 ? f / 0.18 : 1 - (f - 0.18) / 0.82;
        if (k <= 0)
            continue;
        painter.setOpacity(std::min(k, 1.0) * puff.peakOpacity);
        const double r = puff.startRadius + (puff.endRadius - puff.startRadius) * f;
        painter.drawImage(QRectF(puff.x - r, puff.y - r, 2 * r, 2 * r), smokeSprite());
    }
    painter.setOpacity(1.0);
}

} // namespace Desktop
