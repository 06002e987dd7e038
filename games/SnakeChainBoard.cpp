#include "games/SnakeChainBoard.h"

#include "core/Clock.h"

#include <QMouseEvent>
#include <QPainter>
#include <QRadialGradient>

#include <algorithm>
#include <cmath>

namespace {
constexpr int WrongRingMs = 420;
constexpr int BurstMs = 520;
constexpr double MaxSpeed = 210.0;
constexpr int MaxBeads = 14;
const QColor Gold(240, 180, 41);
} // namespace

SnakeChainBoard::SnakeChainBoard(QWidget* parent)
    : QWidget(parent)
    , m_clockStartMs(Core::Clock::elapsedMs())
{
    m_chain.reserve(MaxBeads);
    m_beads.reserve(MaxBeads);
    setMinimumSize(320, 240);
    setCursor(Qt::PointingHandCursor);
}

int SnakeChainBoard::clockMs() const
{
    return int(Core::Clock::elapsedMs() - m_clockStartMs);
}

void SnakeChainBoard::reset()
{
    m_level = 0;
    m_eatenInChain = 0;
    m_wrongAtMs = m_wrongIndex = m_burstAtMs = -1;
    newChain();
    m_lastFrameMs = clockMs();
    update();
}

double SnakeChainBoard::baseSpeed() const
{
    return 78 * (1 + 0.16 * m_level);
}

void SnakeChainBoard::newChain()
{
    m_eatenInChain = 0;
    const int n = std::min(2 * m_level + 6, MaxBeads);
    m_chain.resize(n);
    for (int k = 0; k < n; ++k)
        m_chain[k] = n - k;
    m_crawl.setSpeed(std::min(MaxSpeed, baseSpeed()));
    m_wrongAtMs = m_wrongIndex = -1;
    m_crawl.spawn(width(), height(), n);
}

void SnakeChainBoard::advanceFrame()
{
    const qint64 now = clockMs();
    const double dt = (now - m_lastFrameMs) / 1000.0;
    m_lastFrameMs = now;
    if (dt <= 0)
        return;
    m_crawl.step(std::min(dt, 0.1), width(), height());
    update();
}

void SnakeChainBoard::layoutBeads()
{
    m_beads.resize(m_chain.size());
    for (int k = 0; k < m_chain.size(); ++k)
        m_beads[k] = {m_crawl.pointAtDistance(k * SnakeCrawl::BeadGap), m_chain[k]};
}

QPoint SnakeChainBoard::pointOfNumber(int number)
{
    layoutBeads();
    for (const SnakeBead& bead : qAsConst(m_beads)) {
        if (bead.number == number)
            return bead.pos.toPoint();
    }
    return {};
}

void SnakeChainBoard::eatTail()
{
    if (m_chain.isEmpty())
        return;
    m_chain.removeLast();
    ++m_eatenInChain;
    if (m_onEaten)
        m_onEaten();
    if (!m_chain.isEmpty()) {
        // Every bead eaten makes the rest of the snake 5 % faster.
        m_crawl.setSpeed(std::min(MaxSpeed, baseSpeed() * (1 + 0.05 * m_eatenInChain)));
    } else {
        m_burstCenter = m_crawl.head();
        m_burstAtMs = clockMs();
        ++m_level;
        newChain();
    }
    update();
}

bool SnakeChainBoard::isBursting() const
{
    return m_burstAtMs >= 0 && clockMs() - m_burstAtMs < BurstMs;
}

void SnakeChainBoard::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return;
    layoutBeads();
    if (m_beads.isEmpty())
        return;
    const QPointF at = event->localPos();
    int nearest = -1;
    double nearestDistance = HitRadius;
    for (int i = 0; i < m_beads.size(); ++i) {
        const double d = std::hypot(at.x() - m_beads[i].pos.x(), at.y() - m_beads[i].pos.y());
        if (d > HitRadius)
            continue;
        if (nearest < 0 || d < nearestDistance) {
            nearest = i;
            nearestDistance = d;
        }
    }
    if (nearest < 0)
        return;
    const int tail = m_beads.size() - 1;
    const QPointF tailPos = m_beads[tail].pos;
    // The tail wins where it overlaps another bead.
    if (std::hypot(at.x() - tailPos.x(), at.y() - tailPos.y()) <= HitRadius || nearest == tail) {
        eatTail();
        return;
    }
    m_wrongAtMs = clockMs();
    m_wrongIndex = nearest;
    if (m_onWrongClick)
        m_onWrongClick(m_beads[nearest].number);
    update();
}

void SnakeChainBoard::drawBead(QPainter& p, const SnakeBead& bead, double r, bool isHead) const
{
    const QPointF c = bead.pos;
    QRadialGradient gradient(QPointF(c.x() - 0.35 * r, c.y() - 0.4 * r), 1.7 * r);
    gradient.setColorAt(0, isHead ? QColor(255, 220, 174) : QColor(255, 230, 200));
    gradient.setColorAt(1, isHead ? QColor(224, 108, 32) : QColor(234, 164, 95));
    p.setPen(QPen(isHead ? QColor(196, 92, 24) : QColor(200, 122, 54), 1.4));
    p.setBrush(gradient);
    p.drawEllipse(c, r, r);

    QFont font = p.font();
    font.setWeight(75);
    font.setPixelSize(int(r * 1.02));
    p.setFont(font);
    p.setPen(isHead ? QColor(Qt::white) : QColor(138, 75, 18));
    p.drawText(QRectF(c.x() - r, c.y() - r, 2 * r, 2 * r), Qt::AlignCenter, QString::number(bead.number));
}

void SnakeChainBoard::drawTailRing(QPainter& p, const QPointF& centre, int now) const
{
    const double pulse = std::sin(now / 190.0) * 0.45 + 0.55;
    QColor colour = Gold;
    colour.setAlpha(int(pulse * 130 + 90));
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(colour, 2));
    p.drawEllipse(centre, 19.0, 19.0);
}

void SnakeChainBoard::drawWrongRing(QPainter& p, const QPointF& centre, double t) const
{
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(QColor(226, 75, 58, int((1 - t) * 230)), 3));
    const double r = 18 + 9 * t;
    p.drawEllipse(centre, r, r);
}

void SnakeChainBoard::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(240, 233, 221), 1));
    p.setBrush(QColor(253, 250, 245));
    p.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 12, 12);
    p.setFont(font());

    layoutBeads();
    const int now = clockMs();
    const int tail = m_beads.size() - 1;
    for (int i = tail; i >= 0; --i) {
        drawBead(p, m_beads[i], i == 0 ? 17 : 15, i == 0);
        if (i == tail)
            drawTailRing(p, m_beads[i].pos, now);
        if (i == m_wrongIndex && m_wrongAtMs >= 0 && now - m_wrongAtMs < WrongRingMs)
            drawWrongRing(p, m_beads[i].pos, (now - m_wrongAtMs) / double(WrongRingMs));
    }

    if (m_beads.size() >= 2) {
        const QPointF dir = m_beads[0].pos - m_beads[1].pos;
        const double length = std::hypot(dir.x(), dir.y());
        if (length > 0.001) {
            const double dx = dir.x() / length, dy = dir.y() / length;
            p.setPen(Qt::NoPen);
            p.setBrush(QColor(255, 255, 255, 235));
            for (int s : {-1, 1}) {
                const QPointF eye = m_beads[0].pos + QPointF(5.1 * dx, 5.1 * dy) + QPointF(-dy, dx) * (s * 6.8);
                p.drawEllipse(eye, 3.74, 3.74);
            }
        }
    }

    if (m_burstAtMs >= 0 && now - m_burstAtMs < BurstMs) {
        const double t = (now - m_burstAtMs) / double(BurstMs);
        QColor colour = Gold;
        colour.setAlpha(int((1 - t) * 160));
        p.setBrush(Qt::NoBrush);
        p.setPen(QPen(colour, 3));
        p.drawEllipse(m_burstCenter, 20 + 160 * t, 20 + 160 * t);
    }
}
