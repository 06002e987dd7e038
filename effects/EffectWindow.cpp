#include "effects/EffectWindow.h"

#include "pets/BubbleLook.h"

#include <QBitmap>
#include <QPaintEvent>
#include <QPainter>
#include <QPainterPath>
#include <QRandomGenerator>
#include <QTimer>

#include <cmath>

namespace Desktop {

using Platform::EffectStyle::Transparent;

EffectWindow::EffectWindow(QWidget* parent, const Frame& frame)
    : QWidget(parent, BubbleLook::FloatingFlags | Qt::WindowDoesNotAcceptFocus), m_frame(frame)
{
    const bool clickThrough = frame.styles & Transparent;
    if (clickThrough)
        setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_ShowWithoutActivating);
    setAttribute(Qt::WA_TranslucentBackground);
    setAttribute(Qt::WA_DeleteOnClose);
    if (!clickThrough)
        setAttribute(Qt::WA_MouseTracking);
}

QTimer* EffectWindow::stepTimer()
{
    if (!m_stepTimer) {
        m_stepTimer = new QTimer(this);
        connect(m_stepTimer, &QTimer::timeout, this, &EffectWindow::step);
    }
    return m_stepTimer;
}

void EffectWindow::startStepping(int intervalMs)
{
    stepTimer()->start(intervalMs);
}

void EffectWindow::finish()
{
    if (m_stepTimer)
        m_stepTimer->stop();
    close();
}

void EffectWindow::pictureChanged()
{
    if (cutToPicture())
        renderCut();
    update();
}

QString EffectWindow::placement() const
{
    return QStringLiteral("%1x%2 at %3,%4").arg(width()).arg(height()).arg(x()).arg(y());
}

void EffectWindow::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    if (m_frame.timing == StyleTiming::EveryShow || !m_stylesApplied) {
        Platform::applyEffectWindowStyles(this, m_frame.styles);
        m_stylesApplied = true;
    }
    shown();
    // Shown events come before the window is mapped: it appears already cut.
    if (cutToPicture())
        renderCut();
}

void EffectWindow::hideEvent(QHideEvent* event)
{
    if (m_stepTimer)
        m_stepTimer->stop();
    QWidget::hideEvent(event);
}

void EffectWindow::paintEvent(QPaintEvent* event)
{
    QPainter painter(this);
    if (!cutToPicture()) {
        painter.setRenderHint(QPainter::Antialiasing);
        paintEffect(painter);
        return;
    }
    if (m_cut.size() != size())
        renderCut();
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    painter.drawImage(event->rect(), m_cut, event->rect());
}

int EffectWindow::draw(int bound)
{
    return int(QRandomGenerator::global()->bounded(bound));
}

bool EffectWindow::cutToPicture() const
{
    return (m_frame.styles & Transparent) && !Platform::desktopComposites();
}

// The picture is painted once per change and serves both the window's paint and its outline.
void EffectWindow::renderCut()
{
    m_cut = QImage(size(), QImage::Format_ARGB32_Premultiplied);
    m_cut.fill(Qt::transparent);
    QPainter painter(&m_cut);
    painter.setRenderHint(QPainter::Antialiasing);
    paintEffect(painter);
    painter.end();
    QRegion shape(QBitmap::fromImage(m_cut.createAlphaMask()));
    // An empty mask means no mask at all: a region outside the window shows nothing instead.
    if (shape.isEmpty())
        shape = QRegion(-1, -1, 1, 1);
    if (shape != m_appliedMask) {
        m_appliedMask = shape;
        setMask(shape);
    }
}

void paintFourPointStar(QPainter& painter, const QPointF& centre, double radius, double rotation, const QColor& colour)
{
    QPainterPath star;
    for (int k = 0; k < 8; ++k) {
        const double angle = k * M_PI / 4 + rotation;
        const double r = k % 2 == 0 ? radius : radius * 0.26;
        const QPointF point(centre.x() + std::cos(angle) * r, centre.y() + std::sin(angle) * r);
        if (k == 0)
            star.moveTo(point);
        else
            star.lineTo(point);
    }
    star.closeSubpath();
    painter.fillPath(star, colour);
}

} // namespace Desktop
