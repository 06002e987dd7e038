#include "games/StickBoard.h"

#include "core/Clock.h"

#include <QKeyEvent>
#include <QPainter>

namespace {
// -1 for Left or A, 1 for Right or D, 0 for any other key.
int directionOf(int key)
{
    if (key == Qt::Key_Left || key == Qt::Key_A)
        return -1;
    if (key == Qt::Key_Right || key == Qt::Key_D)
        return 1;
    return 0;
}
} // namespace

StickBoard::StickBoard(QWidget* parent)
    : QWidget(parent)
    , m_clockStartMs(Core::Clock::elapsedMs())
{
    m_field.m_basketX = 0;
    setMinimumSize(320, 220);
    setFocusPolicy(Qt::StrongFocus);
}

qint64 StickBoard::clockMs() const
{
    return Core::Clock::elapsedMs() - m_clockStartMs;
}

void StickBoard::reset()
{
    m_field.reset(width());
    m_lastFrameMs = clockMs();
    update();
}

void StickBoard::step()
{
    const qint64 now = clockMs();
    const double dt = (now - m_lastFrameMs) / 1000.0;
    m_lastFrameMs = now;
    if (dt <= 0)
        return;
    m_field.step(dt, now, width(), height(), m_onCaught);
    update();
}

void StickBoard::mousePressEvent(QMouseEvent*)
{
    setFocus(Qt::MouseFocusReason);
}

void StickBoard::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    setFocus(Qt::OtherFocusReason);
}

void StickBoard::keyPressEvent(QKeyEvent* event)
{
    const int dir = directionOf(event->key());
    if (dir == 0) {
        QWidget::keyPressEvent(event);
        return;
    }
    if (!event->isAutoRepeat())
        m_field.m_dir = dir;
    event->accept();
}

void StickBoard::keyReleaseEvent(QKeyEvent* event)
{
    const int dir = directionOf(event->key());
    if (dir == 0) {
        QWidget::keyReleaseEvent(event);
        return;
    }
    // Letting go of one key leaves the other direction, when held, in force.
    if (!event->isAutoRepeat() && m_field.m_dir == dir)
        m_field.m_dir = 0;
    event->accept();
}

void StickBoard::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    m_field.clampBasket(width());
}

void StickBoard::drawStick(QPainter& p, const FallingStick& stick) const
{
    p.save();
    p.translate(stick.x, stick.y + StickField::StickLength / 2.0);
    p.rotate(stick.angle * 57.29577951308232);
    const QRectF body(-5, -21, 10, 42);
    if (stick.good) {
        p.setPen(QPen(QColor(99, 143, 48), 1.2));
        p.setBrush(QColor(156, 196, 85));
        p.drawRoundedRect(body, 5, 5);
        p.setPen(QPen(QColor(111, 156, 57), 1.6));
        p.drawLine(QPointF(-5, -7), QPointF(5, -7));
        p.drawLine(QPointF(-5, 7), QPointF(5, 7));
    } else {
        p.setPen(QPen(QColor(125, 51, 37), 1.2));
        p.setBrush(QColor(184, 90, 68));
        p.drawRoundedRect(body, 5, 5);
        p.setPen(QPen(QColor(242, 214, 204), 1.4));
        p.drawLine(QPointF(0, -15), QPointF(-2, -2));
        p.drawLine(QPointF(-2, -2), QPointF(2, 6));
        p.drawLine(QPointF(2, 6), QPointF(-1, 15));
    }
    p.restore();
}

void StickBoard::drawBasket(QPainter& p) const
{
    const QRectF basket(m_field.m_basketX - StickField::BasketWidth / 2.0, height() - StickField::BasketTopFromBottom,
                        StickField::BasketWidth, StickField::BasketHeight);
    p.setPen(QPen(QColor(168, 109, 51), 1.4));
    p.setBrush(QColor(216, 160, 95));
    p.drawRoundedRect(basket, 8, 8);
    p.setPen(QPen(QColor(180, 120, 58), 2.2));
    p.drawLine(QPointF(basket.left() + 4, basket.top() + 2), QPointF(basket.right() - 4, basket.top() + 2));
    p.setPen(QPen(QColor(180, 120, 58, 150), 1.0));
    for (int x : {24, 48, 72})
        p.drawLine(QPointF(basket.left() + x, basket.top() + 5), QPointF(basket.left() + x, basket.bottom() - 4));
}

void StickBoard::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(240, 233, 221), 1));
    p.setBrush(QColor(253, 250, 245));
    p.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 12, 12);

    const int ground = height() - StickField::BasketTopFromBottom + StickField::BasketHeight;
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(245, 238, 226));
    p.drawRect(QRectF(1, ground, width() - 2, height() - ground - 1));

    for (const FallingStick& stick : m_field.m_sticks)
        drawStick(p, stick);
    drawBasket(p);

    QFont font = this->font();
    font.setWeight(75);
    font.setPixelSize(18);
    p.setFont(font);
    const qint64 now = clockMs();
    for (const FloatText& mark : m_field.m_floats) {
        const double t = (now - mark.bornMs) / double(StickField::MarkMs);
        QColor colour = mark.color;
        colour.setAlpha(std::clamp(int((1 - t) * 255), 0, 255));
        p.setPen(QPen(colour, 2));
        p.drawText(QRectF(mark.x - 20, mark.y - 34 * t - 14, 40, 28), Qt::AlignCenter, mark.text);
    }
}
