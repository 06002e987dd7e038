#include "effects/EffectWindow.h"

#include "ui/BubbleLook.h"

#include <QApplication>
#include <QBitmap>
#include <QGuiApplication>
#include <QPaintEvent>
#include <QPainter>
#include <QPainterPath>
#include <QRandomGenerator>
#include <QScreen>
#include <QTimer>

#include <cmath>

namespace Desktop {

using Platform::EffectStyle::Transparent;

namespace {
// The pixels of a picture with any alpha at all.
QRegion touchedPixels(const QImage& picture)
{
    QImage mask(picture.size(), QImage::Format_MonoLSB);
    mask.fill(0);
    for (int y = 0; y < picture.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(picture.constScanLine(y));
        for (int x = 0; x < picture.width(); ++x) {
            if (qAlpha(line[x]) > 0)
                mask.setPixel(x, y, 1);
        }
    }
    return QRegion(QBitmap::fromImage(mask));
}
} // namespace

// Unmanaged from the start: a window manager's frame would take the clicks of a window that lets
// the mouse through later (a thrown paper plane), and it cannot be taken away while shown.
EffectWindow::EffectWindow(QWidget* parent, const Frame& frame)
    : QWidget(parent, BubbleLook::FloatingFlags | Qt::WindowDoesNotAcceptFocus | Qt::BypassWindowManagerHint),
      m_frame(frame)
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

void EffectWindow::pictureChanged(const QRect& area)
{
    if (cutToPicture())
        renderCut(area);
    if (area.isNull())
        update();
    else
        update(area);
}

QString EffectWindow::placement() const
{
    return QStringLiteral("%1x%2 at %3,%4").arg(width()).arg(height()).arg(x()).arg(y());
}

void EffectWindow::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    if (m_frame.timing == StyleTiming::EveryShow || (m_frame.timing == StyleTiming::Once && !m_stylesApplied)) {
        Platform::applyEffectWindowStyles(this, m_frame.styles);
        m_stylesApplied = true;
    }
    shown();
    // Shown events come before the window is mapped: it appears already cut.
    if (cutToPicture())
        renderCut(QRect());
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
        if (!m_backdrop.isNull()) {
            painter.setCompositionMode(QPainter::CompositionMode_Source);
            painter.drawImage(event->rect(), m_backdrop, event->rect());
            painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
        }
        painter.setRenderHint(QPainter::Antialiasing);
        paintEffect(painter);
        return;
    }
    if (m_cut.size() != size())
        renderCut(QRect());
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    painter.drawImage(event->rect(), m_cut, event->rect());
}

QImage EffectWindow::grabScreens(const QRect& area)
{
    QImage backdrop(area.size(), QImage::Format_ARGB32_Premultiplied);
    backdrop.fill(Qt::black);
    QPainter painter(&backdrop);
    for (QScreen* screen : QGuiApplication::screens())
        painter.drawPixmap(screen->geometry().topLeft() - area.topLeft(), screen->grabWindow(0));
    // The server shows a window the program has just shown, moved or changed only once it has
    // drawn it, which the grab does not wait for: the program's own windows are painted over the
    // grab from their own pictures, through their shapes, where they stand now.
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (!window->isVisible() || window->testAttribute(Qt::WA_DontShowOnScreen)
            || !window->geometry().intersects(area))
            continue;
        const QPoint at = window->geometry().topLeft() - area.topLeft();
        painter.setClipRegion(Platform::windowShape(window).translated(at));
        painter.drawPixmap(at, window->grab());
    }
    return backdrop;
}

int EffectWindow::draw(int bound)
{
    return int(QRandomGenerator::global()->bounded(bound));
}

bool EffectWindow::cutToPicture() const
{
    return (m_frame.styles & Transparent) && !Platform::desktopComposites();
}

// The picture is painted once per change and serves both the window's outline and its paint; only
// the changed area is painted again and cut anew.
void EffectWindow::renderCut(const QRect& area)
{
    QRect part = area.isNull() ? rect() : area.intersected(rect());
    if (m_cut.size() != size()) {
        part = rect();
        m_cut = QImage(size(), QImage::Format_RGB32);
        m_cutShape = QRegion();
    }
    if (part.isEmpty())
        return;
    QImage picture(part.size(), QImage::Format_ARGB32_Premultiplied);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.translate(-part.topLeft());
    paintEffect(painter);
    painter.end();
    QPainter into(&m_cut);
    into.setCompositionMode(QPainter::CompositionMode_Source);
    if (m_backdrop.isNull()) {
        m_cutShape = m_cutShape.subtracted(QRegion(part)).united(
            QRegion(QBitmap::fromImage(picture.createAlphaMask())).translated(part.topLeft()));
        // Without a compositor the server shows the colour bytes as they stand: half-covered pixels
        // in the outline are shown in their full colour rather than darkened towards black.
        into.drawImage(part.topLeft(), picture.convertToFormat(QImage::Format_ARGB32).convertToFormat(QImage::Format_RGB32));
    } else {
        // Blended over what lies below, a faint pixel shows as faint: every touched pixel is kept.
        m_cutShape = m_cutShape.subtracted(QRegion(part)).united(touchedPixels(picture).translated(part.topLeft()));
        QImage blended = m_backdrop.copy(part).convertToFormat(QImage::Format_ARGB32_Premultiplied);
        QPainter over(&blended);
        over.drawImage(0, 0, picture);
        over.end();
        into.drawImage(part.topLeft(), blended.convertToFormat(QImage::Format_RGB32));
    }
    into.end();
    // An empty mask means no mask at all: a region outside the window shows nothing instead.
    const QRegion mask = m_cutShape.isEmpty() ? QRegion(-1, -1, 1, 1) : m_cutShape;
    if (mask != m_appliedMask) {
        m_appliedMask = mask;
        Platform::setWindowShape(this, mask);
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
