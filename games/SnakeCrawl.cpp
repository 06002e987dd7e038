#include "games/SnakeCrawl.h"

#include "core/Random.h"

#include <algorithm>
#include <cmath>

namespace {
constexpr double Pi = 3.14159265358979323846;
constexpr double EdgeZone = 70.0;
constexpr int MaxPreRollSteps = 6000;

double rand01()
{
    return Core::Random::uniform(0, 9999) / 10000.0;
}
} // namespace

SnakeCrawl::SnakeCrawl()
{
    // Room for the trail at the slowest speed and a 20 ms tick, with a margin for shorter steps.
    m_trail.reserve(2048);
}

void SnakeCrawl::placeHead(double x, double y, double heading)
{
    m_headX = x;
    m_headY = y;
    m_heading = heading;
    m_trail.clear();
    m_trail.push_back({x, y, 0.0});
}

void SnakeCrawl::spawn(int width, int height, int beads)
{
    const double x = 70 + rand01() * std::max(width - 140, 1);
    const double y = 70 + rand01() * std::max(height - 140, 1);
    placeHead(x, y, rand01() * 2 * Pi);
    m_turnRate = 0;
    m_turnTimer = 0;
    const double length = beads * BeadGap + 40;
    for (int i = 0; i < MaxPreRollSteps && m_trail.back().arc < length; ++i)
        step(0.016, width, height);
}

double SnakeCrawl::turnToward(double current, double target, double maxStep)
{
    double d = std::fmod(target - current, 2 * Pi);
    if (d > Pi)
        d -= 2 * Pi;
    if (d <= -Pi)
        d += 2 * Pi;
    return current + std::clamp(d, -maxStep, maxStep);
}

void SnakeCrawl::step(double dt, int width, int height)
{
    const double w = width - Margin, h = height - Margin;
    if (w <= Margin || h <= Margin)
        return;

    m_turnTimer -= dt;
    if (m_turnTimer <= 0) {
        m_turnTimer = 0.9 + (1.9 - 0.9) * rand01();
        m_turnRate = (2 * rand01() - 1) * 0.55;
    }
    double heading = m_heading + m_turnRate * dt;

    double ax = 0, ay = 0;
    if (const double dl = m_headX - Margin; dl < EdgeZone)
        ax += (EdgeZone - dl) / EdgeZone;
    if (const double dr = w - m_headX; dr < EdgeZone)
        ax -= (EdgeZone - dr) / EdgeZone;
    if (const double dtop = m_headY - Margin; dtop < EdgeZone)
        ay += (EdgeZone - dtop) / EdgeZone;
    if (const double db = h - m_headY; db < EdgeZone)
        ay -= (EdgeZone - db) / EdgeZone;
    if (ax * ax + ay * ay > 1e-9)
        heading = turnToward(heading, std::atan2(ay, ax), dt * 2.2);

    if (!m_trail.empty()) {
        // The nearest stretch of the body 102 to 272 px back along the trail pushes the head away.
        const double lastArc = m_trail.back().arc;
        double best = 1e18;
        const TrailPoint* nearest = nullptr;
        for (auto it = m_trail.rbegin(); it != m_trail.rend(); ++it) {
            const double d = lastArc - it->arc;
            if (d < 102)
                continue;
            if (d > 272)
                break;
            const double dx = m_headX - it->x, dy = m_headY - it->y;
            const double dist = dx * dx + dy * dy;
            if (dist < best) {
                best = dist;
                nearest = &*it;
            }
        }
        if (nearest && best < 4624)
            heading = turnToward(heading, std::atan2(m_headY - nearest->y, m_headX - nearest->x), dt * 2.6);
    }

    m_heading = heading;
    m_headX += std::cos(heading) * m_speed * dt;
    m_headY += std::sin(heading) * m_speed * dt;

    if (m_headX < Margin) {
        m_headX = Margin;
        m_turnTimer = 0;
        m_heading = Pi - m_heading;
    } else if (m_headX > w) {
        m_headX = w;
        m_turnTimer = 0;
        m_heading = Pi - m_heading;
    }
    if (m_headY < Margin) {
        m_headY = Margin;
        m_heading = -m_heading;
        m_turnTimer = 0;
    } else if (m_headY > h) {
        m_headY = h;
        m_heading = -m_heading;
        m_turnTimer = 0;
    }
    appendHead();
}

void SnakeCrawl::appendHead()
{
    double arc = 0;
    if (!m_trail.empty()) {
        const TrailPoint& last = m_trail.back();
        arc = last.arc + std::hypot(m_headX - last.x, m_headY - last.y);
    }
    m_trail.push_back({m_headX, m_headY, arc});
    std::size_t drop = 0;
    while (m_trail.size() - drop > 2 && arc - m_trail[drop + 1].arc > TrailKeep)
        ++drop;
    if (drop > 0)
        m_trail.erase(m_trail.begin(), m_trail.begin() + std::ptrdiff_t(drop));
}

QPointF SnakeCrawl::pointAtDistance(double distance) const
{
    if (m_trail.empty())
        return head();
    const double target = m_trail.back().arc - distance;
    if (m_trail.front().arc >= target)
        return {m_trail.front().x, m_trail.front().y};
    for (std::size_t i = m_trail.size() - 1; i >= 1; --i) {
        const TrailPoint& a = m_trail[i - 1];
        if (a.arc > target)
            continue;
        const TrailPoint& b = m_trail[i];
        const double span = b.arc - a.arc;
        const double t = span > 1e-6 ? (target - a.arc) / span : 1.0;
        return {a.x + t * (b.x - a.x), a.y + t * (b.y - a.y)};
    }
    return {m_trail.front().x, m_trail.front().y};
}
