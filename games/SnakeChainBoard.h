#pragma once

#include "games/SnakeCrawl.h"

#include <QPointF>
#include <QVector>
#include <QWidget>

#include <functional>

// A bead placed for painting and hit-testing.
struct SnakeBead
{
    QPointF pos;
    int number = 0;
};

// The number snake's board: the snake of beads numbered n .. 1 from head to tail crawling over it;
// a click on the tail eats it, a click on another bead is a wrong click; an eaten-up snake brings
// the next, longer and faster one.
class SnakeChainBoard : public QWidget
{
public:
    static constexpr int HitRadius = 19;

    explicit SnakeChainBoard(QWidget* parent = nullptr);

    std::function<void()> m_onEaten;
    std::function<void(int)> m_onWrongClick;

    void reset();
    // Moves the snake by the time since the last frame; the view's tick calls it.
    void advanceFrame();
    void layoutBeads();
    void eatTail();
    // The bead carrying `number`, rounded to whole pixels; (0, 0) when none does.
    QPoint pointOfNumber(int number);

    const QVector<int>& chain() const { return m_chain; }
    const QVector<SnakeBead>& beads() const { return m_beads; }
    int level() const { return m_level; }
    double speed() const { return m_crawl.speed(); }
    int wrongIndex() const { return m_wrongIndex; }
    bool isBursting() const;
    QPointF burstCenter() const { return m_burstCenter; }
    SnakeCrawl& crawl() { return m_crawl; }

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void newChain();
    int clockMs() const;
    double baseSpeed() const;
    void drawBead(QPainter& p, const SnakeBead& bead, double radius, bool isHead) const;
    void drawTailRing(QPainter& p, const QPointF& centre, int now) const;
    void drawWrongRing(QPainter& p, const QPointF& centre, double t) const;

    QVector<int> m_chain;
    QVector<SnakeBead> m_beads;
    SnakeCrawl m_crawl;
    int m_level = 0;
    int m_eatenInChain = 0;
    int m_wrongAtMs = -1;
    int m_wrongIndex = -1;
    int m_burstAtMs = -1;
    QPointF m_burstCenter;
    qint64 m_clockStartMs = 0;   // the board's clock, on the monotonic clock
    qint64 m_lastFrameMs = 0;
};
