#pragma once

#include <QPointF>

#include <vector>

// One point of the trail the snake's head has drawn: where, and how far along the trail.
struct TrailPoint
{
    double x = 0.0;
    double y = 0.0;
    double arc = 0.0;
};

// How the number snake's head crawls over a board: wandering turns, steering off the edges and away
// from its own body, bouncing at the edges, with the trail behind it that the beads sit on. No
// widgets; the trail's storage is kept between snakes, so a step allocates nothing.
class SnakeCrawl
{
public:
    static constexpr double Margin = 23.0;
    static constexpr double BeadGap = 34.0;
    static constexpr double TrailKeep = 596.0;

    SnakeCrawl();

    // A fresh snake of `beads` beads at a random place and heading, its body pre-rolled.
    void spawn(int width, int height, int beads);
    // Moves the head `dt` seconds on a board of that size.
    void step(double dt, int width, int height);
    // The point `distance` px behind the head along the trail.
    QPointF pointAtDistance(double distance) const;
    static double turnToward(double current, double target, double maxStep);

    const std::vector<TrailPoint>& trail() const { return m_trail; }
    QPointF head() const { return {m_headX, m_headY}; }
    double heading() const { return m_heading; }
    double speed() const { return m_speed; }
    void setSpeed(double speed) { m_speed = speed; }
    // Places the head (for tests and the benchmark).
    void placeHead(double x, double y, double heading);

private:
    void appendHead();

    std::vector<TrailPoint> m_trail;
    double m_headX = 0.0;
    double m_headY = 0.0;
    double m_heading = 0.0;
    double m_turnRate = 0.0;
    double m_turnTimer = 0.0;
    double m_speed = 78.0;
};
