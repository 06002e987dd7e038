#include "games/StickField.h"

#include "core/Random.h"
#include "games/GamesTexts.h"

#include <algorithm>
#include <cmath>

namespace {
constexpr double BasketSpeed = 470.0;
constexpr double EarlyPart = 0.12;

int bounded(int n)
{
    return Core::Random::uniform(0, n - 1);
}
} // namespace

void StickField::reset(int width)
{
    m_sticks.clear();
    m_floats.clear();
    m_difficulty = 0;
    m_spawnTimer = 0.15;
    m_dir = 0;
    m_basketX = width * 0.5;
}

void StickField::clampBasket(int width)
{
    const double half = BasketWidth / 2.0;
    m_basketX = std::clamp(m_basketX, half, std::max(width - half, half));
}

void StickField::spawnStick(int width)
{
    if (width < 120)
        return;
    FallingStick stick;
    stick.x = 56 + bounded(std::max(width - 112, 1));
    stick.good = !(m_difficulty > EarlyPart && bounded(100) < 30);
    stick.vy = (0.7 + (1.35 - 0.7) * bounded(1000) / 1000.0) * (130 + 190 * m_difficulty);
    stick.y = -StickLength - bounded(30) - bounded(90);
    stick.angle = (bounded(100) / 100.0 - 0.5) * 0.5;
    stick.spin = (bounded(100) / 100.0 - 0.5) * 0.7;
    m_sticks.push_back(stick);
}

void StickField::step(double dt, qint64 nowMs, int width, int height,
                      const std::function<void(bool good)>& onCaught)
{
    if (dt <= 0)
        return;
    dt = std::min(dt, MaxStepS);
    if (m_dir != 0) {
        m_basketX += m_dir * BasketSpeed * dt;
        clampBasket(width);
    }

    m_spawnTimer -= dt;
    while (m_spawnTimer <= 0) {
        spawnStick(width);
        if (m_difficulty > EarlyPart && bounded(100) < 20) {
            spawnStick(width);
            if (bounded(2) == 0)
                spawnStick(width);
        }
        m_spawnTimer += (0.72 + 0.56 * bounded(1000) / 1000.0) * (1.15 - (1.15 - 0.65) * m_difficulty);
    }

    const double top = height - BasketTopFromBottom;
    for (int i = int(m_sticks.size()) - 1; i >= 0; --i) {
        FallingStick& stick = m_sticks[std::size_t(i)];
        stick.y += stick.vy * dt;
        stick.angle += stick.spin * dt;
        if (stick.y + StickLength >= top && stick.y <= top && std::abs(stick.x - m_basketX) <= CatchHalfWidth) {
            const bool good = stick.good;
            addFloatText(good, m_basketX, top - 18, nowMs);
            m_sticks.erase(m_sticks.begin() + i);
            if (onCaught)
                onCaught(good);
        } else if (stick.y > height + 20) {
            m_sticks.erase(m_sticks.begin() + i);
        }
    }

    m_floats.erase(std::remove_if(m_floats.begin(), m_floats.end(),
                                  [nowMs](const FloatText& mark) { return nowMs - mark.bornMs > MarkMs; }),
                   m_floats.end());
}

void StickField::addFloatText(bool good, double x, double y, qint64 nowMs)
{
    m_floats.push_back({x, y, nowMs, QString::fromUtf8(good ? Texts::StickMarkGood : Texts::StickMarkBad),
                        good ? QColor(92, 154, 44) : QColor(210, 75, 63)});
}

int StickField::targetX() const
{
    const FallingStick* lowest = nullptr;
    for (const FallingStick& stick : m_sticks) {
        if (stick.good && (!lowest || stick.y > lowest->y))
            lowest = &stick;
    }
    return int(lowest ? lowest->x : m_basketX);
}
