#pragma once

#include <QColor>

#include <algorithm>

namespace Desktop {

// One star, drop or splash of an effect: plain values, stepped in place.
struct EffectParticle
{
    double x = 0.0;
    double y = 0.0;
    double vx = 0.0; // px per step
    double vy = 0.0;
    QColor colour;
    double rotation = 0.0; // radians
    double size = 0.0;
    int life = 0; // ms left
    int fullLife = 1;
    bool dead = false;
    bool splash = false;

    // The share of its life left, 0..1.
    double left() const { return std::clamp(double(life) / fullLife, 0.0, 1.0); }
    // Ages by one step; true while it lives.
    bool age(int ms)
    {
        life -= ms;
        dead = life < 1;
        return !dead;
    }
};

} // namespace Desktop
