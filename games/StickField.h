#pragma once

#include <QColor>
#include <QString>

#include <functional>
#include <vector>

// A falling stick; `y` is its top end, the stick is 42 px long.
struct FallingStick
{
    double x = 0.0;
    double y = 0.0;
    double vy = 0.0;
    double angle = 0.0;
    double spin = 0.0;
    bool good = true;
};

// A score mark that rises and fades after a catch.
struct FloatText
{
    double x = 0.0;
    double y = 0.0;
    qint64 bornMs = 0;
    QString text;
    QColor color;
};

// The rules of the stick-catch board without the widget: sticks spawned from the top, faster, more
// often, in groups and with rotten ones as the difficulty rises; the basket moved by the held
// direction; catches at the basket's top edge.
class StickField
{
public:
    static constexpr int StickLength = 42;
    static constexpr int BasketWidth = 96;
    static constexpr int BasketHeight = 26;
    static constexpr int BasketTopFromBottom = 44;
    static constexpr int CatchHalfWidth = 53;
    static constexpr int MarkMs = 700;
    static constexpr double MaxStepS = 0.05;

    void reset(int width);
    // Moves everything `dt` seconds (at most 0.05) on a board of that size; `onCaught` hears each catch.
    void step(double dt, qint64 nowMs, int width, int height, const std::function<void(bool good)>& onCaught);
    void spawnStick(int width);
    void clampBasket(int width);
    // Where the self-test steers: the lowest bamboo stick, else the basket itself.
    int targetX() const;

    std::vector<FallingStick> m_sticks;
    std::vector<FloatText> m_floats;
    double m_basketX = 0.0;
    int m_dir = 0;
    double m_spawnTimer = 0.15;
    double m_difficulty = 0.0;

private:
    void addFloatText(bool good, double x, double y, qint64 nowMs);
};
