#include "pets/CameraButton.h"

#include "platform/PetWindowFlags.h"
#include "ui/BubbleLook.h"

#include <QLinearGradient>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>

#include <algorithm>

namespace Desktop {

namespace {
const QColor Pink(255, 95, 143);
const QColor LightPink(255, 143, 179);
const QColor DeepPink(224, 64, 112);

QColor pinkAt(int alpha)
{
    QColor c = Pink;
    c.setAlpha(alpha);
    return c;
}
} // namespace

CameraButton::CameraButton(QWidget* parent)
    : QWidget(parent)
{
    Platform::applyShellWindowFlags(this);
    setFixedSize(side(), side());
    setWindowTitle(QStringLiteral("mossbell-camera"));
    setCursor(Qt::PointingHandCursor);
}

CameraButton::~CameraButton() = default;

void CameraButton::showEvent(QShowEvent* event)
{
    if (!m_hwnd) {
        m_hwnd = winId();
        Platform::applyEffectWindowStyles(this, Platform::EffectStyle::TakesMouse);
        // The drawing never changes its outline: one cut serves every show.
        BubbleLook::cutToPaintedPixels(this);
    }
    QWidget::showEvent(event);
}

void CameraButton::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton) {
        QWidget::mousePressEvent(event);
        return;
    }
    m_pressed = true;
    update();
    event->accept();
}

void CameraButton::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton || !m_pressed) {
        QWidget::mouseReleaseEvent(event);
        return;
    }
    m_pressed = false;
    update();
    if (rect().contains(event->pos()))
        emit clicked();
    event->accept();
}

void CameraButton::enterEvent(QEvent* event)
{
    emit hoverChanged(true);
    QWidget::enterEvent(event);
}

void CameraButton::leaveEvent(QEvent* event)
{
    emit hoverChanged(false);
    QWidget::leaveEvent(event);
}

void CameraButton::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const double s = std::min(width(), height());
    const QRectF r(1, 1, s - 2, s - 2);
    const QPointF c = r.center();

    QRadialGradient glow(c, r.width() * 0.5);
    glow.setColorAt(0.72, pinkAt(110));
    glow.setColorAt(1.0, pinkAt(0));
    p.setPen(Qt::NoPen);
    p.setBrush(glow);
    p.drawEllipse(r.adjusted(-2, -2, 2, 2));

    QLinearGradient disc(0, r.top(), 0, r.bottom());
    disc.setColorAt(0, m_pressed ? Pink : LightPink);
    disc.setColorAt(1, m_pressed ? DeepPink : Pink);
    p.setPen(QPen(QColor(255, 255, 255, 160), 1.4, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin));
    p.setBrush(disc);
    p.drawEllipse(r);

    const double w = s * 0.46;
    const double h = s * 0.34;
    const QRectF body(c.x() - w / 2, c.y() + 2 - h / 2, w, h);
    const QRectF hump(c.x() - w * 0.3, body.top() - 2.6, w * 0.4, 3.6);
    QPainterPath glyph;
    // The hump overlaps the body: both fill as one outline.
    glyph.setFillRule(Qt::WindingFill);
    glyph.addRoundedRect(body, 2.4, 2.4);
    glyph.addRoundedRect(hump, 1.2, 1.2);
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::white);
    p.drawPath(glyph);

    p.setBrush(disc);
    p.drawEllipse(QPointF(c.x(), body.center().y() + 0.4), h * 0.3, h * 0.3);
    p.setBrush(Qt::white);
    p.drawEllipse(QPointF(c.x() - h * 0.1, body.center().y() - h * 0.1), h * 0.09, h * 0.09);
}

} // namespace Desktop
