#include "command/RulerOverlay.h"

#include "command/CommandTexts.h"
#include "command/ScreenScale.h"
#include "platform/SystemActions.h"
#include "platform/WindowFocus.h"

#include <QGuiApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QScreen>
#include <QtMath>

namespace {
RulerOverlay* openOverlay = nullptr;

RulerOverlay::ScreenSource& screenSource()
{
    static RulerOverlay::ScreenSource source;
    return source;
}

const QColor Veil(0, 0, 0, 18);
const QColor Accent(255, 140, 66, 255);
const QRect LengthButton(18, 16, 60, 26);
const QRect AngleButton(84, 16, 60, 26);
constexpr double MajorTick = 11;
constexpr double MinorTick = 5;
constexpr double LabelPadW = 18;
constexpr double LabelPadH = 12;
constexpr double LabelInset = 6;
constexpr double MinFirstArm = 4;

int roundHalfUp(double value)
{
    return qFloor(value + 0.5);
}

QPen pen(const QColor& colour, double width, Qt::PenCapStyle cap)
{
    return QPen(colour, width, Qt::SolidLine, cap, Qt::BevelJoin);
}

QFont sizedFont(const QFont& base, int delta, int minimum)
{
    QFont font = base;
    font.setPointSize(qMax(base.pointSize() + delta, minimum));
    return font;
}

QFont labelFont(const QFont& base)
{
    QFont font = base;
    font.setWeight(75);
    return font;
}

QSizeF textSize(const QFont& font, const QString& text)
{
    const QFontMetricsF metrics(font);
    return {metrics.horizontalAdvance(text), metrics.height()};
}

void drawDot(QPainter& p, const QPointF& at, double radius)
{
    p.setPen(pen(Accent, 1.5, Qt::SquareCap));
    p.setBrush(Qt::white);
    p.drawEllipse(at, radius, radius);
}
} // namespace

RulerOverlay::RulerOverlay()
{
    setWindowFlags(Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
    // Escape closes it and Tab turns it.
    Platform::Focus::takesKeyboard(this);
    setAttribute(Qt::WA_TranslucentBackground);
    setCursor(Qt::CrossCursor);
    setFocusPolicy(Qt::StrongFocus);
}

RulerOverlay::~RulerOverlay()
{
    if (openOverlay == this)
        openOverlay = nullptr;
}

void RulerOverlay::open(bool angleMode)
{
    const bool fresh = !openOverlay;
    if (fresh)
        openOverlay = new RulerOverlay;
    RulerOverlay* overlay = openOverlay;
    const QRect area = screensUnion();
    overlay->setGeometry(area);
    overlay->m_angleMode = angleMode;
    overlay->m_hasLine = false;
    overlay->m_dragging = false;
    overlay->m_angleStep = 0;
    if (fresh && !Platform::SystemActions::composites()) {
        // Taken before the overlay shows, so it holds only what lies under it.
        QPixmap backdrop(area.size());
        backdrop.fill(Qt::black);
        QPainter p(&backdrop);
        for (QScreen* screen : QGuiApplication::screens())
            p.drawPixmap(QRect(screen->geometry().topLeft() - area.topLeft(), screen->geometry().size()),
                         screen->grabWindow(0));
        p.end();
        overlay->m_backdrop = backdrop;
    }
    overlay->show();
    overlay->raise();
    overlay->activateWindow();
    overlay->setFocus(Qt::OtherFocusReason);
    overlay->grabKeyboard();
    overlay->update();
}

RulerOverlay* RulerOverlay::current()
{
    return openOverlay;
}

QRect RulerOverlay::screensUnion()
{
    QRect area;
    if (screenSource()) {
        for (const QRect& screen : screenSource()())
            area = area.united(screen);
    } else {
        for (const QScreen* screen : QGuiApplication::screens())
            area = area.united(screen->geometry());
    }
    if (!area.isEmpty())
        return area;
    const QScreen* primary = QGuiApplication::primaryScreen();
    return primary ? primary->geometry() : QRect(0, 0, 1920, 1080);
}

void RulerOverlay::setScreenSource(ScreenSource source)
{
    screenSource() = std::move(source);
}

QPointF RulerOverlay::snapPoint(const QPointF& anchor, const QPointF& point, Qt::KeyboardModifiers modifiers)
{
    if (!(modifiers & Qt::ShiftModifier))
        return point;
    const QPointF d = point - anchor;
    return qAbs(d.x()) >= qAbs(d.y()) ? QPointF(point.x(), anchor.y()) : QPointF(anchor.x(), point.y());
}

QVector<RulerOverlay::Tick> RulerOverlay::scaleTicks(const QPointF& start, const QPointF& end, double pxPerMm)
{
    const QPointF d = end - start;
    const double len = std::hypot(d.x(), d.y());
    QVector<Tick> ticks;
    if (len < 0.5)
        return ticks;
    const QPointF u = d / len;
    const QPointF n = u.x() > 0 || (qAbs(u.x()) < 0.2 && u.y() < 0) ? QPointF(u.y(), -u.x()) : QPointF(-u.y(), u.x());
    const double step = 5 * pxPerMm;
    for (int i = 0; i == 0 || i * step < len; ++i) {
        const QPointF base = start + u * (i * step);
        const bool major = i % 2 == 0;
        ticks.append({QLineF(base, base + n * (major ? MajorTick : MinorTick)), major ? i / 2 : -1});
    }
    return ticks;
}

QString RulerOverlay::lengthLabel(const QPointF& start, const QPointF& end, double pxPerMm)
{
    const QPointF d = end - start;
    const double len = std::hypot(d.x(), d.y());
    const QString separator = QString::fromUtf8(Texts::RulerSeparator);
    QString text = QString::fromUtf8(Texts::RulerPixels).arg(roundHalfUp(len)) + separator
                   + QString::fromUtf8(Texts::RulerCentimetres).arg(QString::number(len / (10 * pxPerMm), 'f', 1));
    if (len >= 8) {
        double direction = qRadiansToDegrees(std::atan2(d.y(), d.x()));
        if (direction < 0)
            direction += 180;
        text += separator + QString::fromUtf8(Texts::RulerDegrees).arg(roundHalfUp(direction));
    }
    return text;
}

RulerOverlay::AngleArc RulerOverlay::angleArc(const QPointF& vertex, const QPointF& armA, const QPointF& armB)
{
    const QPointF a = armA - vertex;
    const QPointF b = armB - vertex;
    const double a1 = qRadiansToDegrees(std::atan2(a.y(), a.x()));
    const double a2 = qRadiansToDegrees(std::atan2(b.y(), b.x()));
    double sweep = a2 - a1;
    while (sweep > 180)
        sweep -= 360;
    while (sweep <= -180)
        sweep += 360;
    const double radius = qBound(24.0, qMin(std::hypot(a.x(), a.y()), std::hypot(b.x(), b.y())) * 0.45, 110.0);
    const double middle = qDegreesToRadians(a1 + sweep / 2);
    return {a1, sweep, radius, vertex + (radius + 22) * QPointF(std::cos(middle), std::sin(middle))};
}

QRectF RulerOverlay::labelBox(const QPointF& centre, const QSizeF& textSize, const QSize& window)
{
    QRectF box(QPointF(), textSize + QSizeF(LabelPadW, LabelPadH));
    box.moveCenter(centre);
    if (box.right() > window.width() - LabelInset)
        box.moveRight(window.width() - LabelInset);
    if (box.bottom() > window.height() - LabelInset)
        box.moveBottom(window.height() - LabelInset);
    if (box.left() < LabelInset)
        box.moveLeft(LabelInset);
    if (box.top() < LabelInset)
        box.moveTop(LabelInset);
    return box;
}

void RulerOverlay::setMode(bool angleMode)
{
    if (m_angleMode == angleMode)
        return;
    m_angleMode = angleMode;
    update();
}

void RulerOverlay::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::RightButton) {
        close();
        return;
    }
    if (event->button() != Qt::LeftButton)
        return;
    if (LengthButton.contains(event->pos())) {
        setMode(false);
        return;
    }
    if (AngleButton.contains(event->pos())) {
        setMode(true);
        return;
    }
    const QPointF at = event->localPos();
    if (!m_angleMode) {
        m_lineStart = m_lineEnd = at;
        m_hasLine = m_dragging = true;
    } else if (m_angleStep == 0 || m_angleStep == 3) {
        m_vertex = m_armA = m_armB = at;
        m_angleStep = 1;
    } else if (m_angleStep == 1) {
        fixFirstArm(snapPoint(m_vertex, at, event->modifiers()));
        return;
    } else {
        m_armB = snapPoint(m_vertex, at, event->modifiers());
        m_angleStep = 3;
    }
    update();
}

void RulerOverlay::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return;
    if (!m_angleMode && m_dragging) {
        m_lineEnd = snapPoint(m_lineStart, event->localPos(), event->modifiers());
        m_dragging = false;
        update();
    } else if (m_angleMode && m_angleStep == 1) {
        fixFirstArm(snapPoint(m_vertex, event->localPos(), event->modifiers()));
    }
}

void RulerOverlay::mouseDoubleClickEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton)
        close();
}

void RulerOverlay::mouseMoveEvent(QMouseEvent* event)
{
    const QPointF at = event->localPos();
    if (!m_angleMode) {
        if (!m_dragging)
            return;
        m_lineEnd = snapPoint(m_lineStart, at, event->modifiers());
    } else if (m_angleStep == 1) {
        m_armA = snapPoint(m_vertex, at, event->modifiers());
    } else if (m_angleStep == 2) {
        m_armB = snapPoint(m_vertex, at, event->modifiers());
    } else {
        return;
    }
    update();
}

void RulerOverlay::fixFirstArm(const QPointF& point)
{
    const QPointF d = point - m_vertex;
    if (std::hypot(d.x(), d.y()) < MinFirstArm)
        return;
    m_armA = m_armB = point;
    m_angleStep = 2;
    update();
}

void RulerOverlay::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Escape) {
        close();
    } else if (event->key() == Qt::Key_Tab) {
        m_angleMode = !m_angleMode;
        update();
    } else {
        QWidget::keyPressEvent(event);
    }
}

void RulerOverlay::closeEvent(QCloseEvent* event)
{
    m_hasLine = false;
    m_dragging = false;
    m_angleStep = 0;
    releaseKeyboard();
    QWidget::closeEvent(event);
    if (openOverlay == this)
        openOverlay = nullptr;
    deleteLater();
}

void RulerOverlay::paintEvent(QPaintEvent* event)
{
    QPainter p(this);
    p.setClipRect(event->rect());
    if (!m_backdrop.isNull())
        p.drawPixmap(event->rect(), m_backdrop, event->rect());
    p.setRenderHint(QPainter::Antialiasing);
    p.setCompositionMode(m_backdrop.isNull() ? QPainter::CompositionMode_Source : QPainter::CompositionMode_SourceOver);
    p.fillRect(event->rect(), Veil);
    p.setCompositionMode(QPainter::CompositionMode_SourceOver);
    if (m_angleMode)
        paintAngle(p);
    else
        paintLength(p);
    paintModeButtons(p);
}

void RulerOverlay::drawMeasureLine(QPainter& p, const QPointF& a, const QPointF& b)
{
    p.setPen(pen(QColor(255, 255, 255, 150), 5, Qt::RoundCap));
    p.drawLine(a, b);
    p.setPen(pen(Accent, 2, Qt::RoundCap));
    p.drawLine(a, b);
}

void RulerOverlay::paintLength(QPainter& p)
{
    const QString hint = QString::fromUtf8(Texts::RulerLengthHint);
    if (!m_hasLine) {
        paintBottomHint(p, hint);
        return;
    }
    const double pxPerMm = estimatePxPerMm();
    const QVector<Tick> ticks = scaleTicks(m_lineStart, m_lineEnd, pxPerMm);
    if (!ticks.isEmpty()) {
        const QFont numberFont = sizedFont(font(), -2, 7);
        const double numberHeight = QFontMetricsF(numberFont).height();
        p.setFont(numberFont);
        for (const Tick& tick : ticks) {
            p.setPen(pen(QColor(255, 255, 255, 190), 1, Qt::SquareCap));
            p.drawLine(tick.line);
            if (tick.number < 0)
                continue;
            const QPointF outward = tick.line.p2() - tick.line.p1();
            const QPointF centre = tick.line.p1() + outward / MajorTick * (numberHeight / 2 + MajorTick + 2);
            QRectF box(QPointF(), QSizeF(numberHeight * 4, numberHeight));
            box.moveCenter(centre);
            const QString number = QString::number(tick.number);
            p.setPen(QColor(0, 0, 0, 170));
            p.drawText(box.translated(1, 1), Qt::AlignCenter, number);
            p.setPen(QColor(255, 255, 255, 225));
            p.drawText(box, Qt::AlignCenter, number);
        }
    }
    drawMeasureLine(p, m_lineStart, m_lineEnd);
    drawDot(p, m_lineStart, 3.5);
    drawDot(p, m_lineEnd, 3.5);
    const QString label = lengthLabel(m_lineStart, m_lineEnd, pxPerMm);
    const QSizeF size = textSize(labelFont(font()), label);
    paintValueLabel(p, m_lineEnd + QPointF((size.width() + LabelPadW) / 2 + 14, (size.height() + LabelPadH) / 2 + 8),
                    label);
    if (m_dragging)
        paintTopHint(p, hint);
}

void RulerOverlay::paintAngle(QPainter& p)
{
    const QString hint = QString::fromUtf8(Texts::RulerAngleHint);
    if (m_angleStep == 0) {
        paintBottomHint(p, hint);
        return;
    }
    const QPointF a = m_armA - m_vertex;
    const QPointF b = m_armB - m_vertex;
    const double lenA = std::hypot(a.x(), a.y());
    const double lenB = std::hypot(b.x(), b.y());
    const bool secondCounts = m_angleStep >= 2;
    if (lenA >= 1)
        drawMeasureLine(p, m_vertex, m_armA);
    if (secondCounts && lenB >= 1)
        drawMeasureLine(p, m_vertex, m_armB);
    drawDot(p, m_vertex, 4);
    if (lenA >= 1)
        drawDot(p, m_armA, 3.5);
    if (secondCounts && lenB >= 1)
        drawDot(p, m_armB, 3.5);
    if (lenA < 6 || !secondCounts || lenB < 6) {
        paintTopHint(p, hint);
        return;
    }
    const AngleArc arc = angleArc(m_vertex, m_armA, m_armB);
    const QRectF square(m_vertex - QPointF(arc.radius, arc.radius), QSizeF(2 * arc.radius, 2 * arc.radius));
    const int start = int(arc.startDegrees * -16);
    const int span = int(arc.sweepDegrees * -16);
    p.setBrush(Qt::NoBrush);
    p.setPen(pen(QColor(255, 255, 255, 160), 5, Qt::RoundCap));
    p.drawArc(square, start, span);
    p.setPen(pen(Accent, 2, Qt::RoundCap));
    p.drawArc(square, start, span);
    paintValueLabel(p, arc.labelCentre,
                    QString::fromUtf8(Texts::RulerDegrees).arg(roundHalfUp(qAbs(arc.sweepDegrees))));
}

void RulerOverlay::paintModeButtons(QPainter& p)
{
    p.setFont(sizedFont(font(), -1, 8));
    const auto button = [&p](const QRect& rect, const char* text, bool current) {
        p.setPen(Qt::NoPen);
        p.setBrush(current ? Accent : QColor(40, 40, 40, 190));
        p.drawRoundedRect(rect, 13, 13);
        p.setPen(current ? QColor(255, 255, 255, 255) : QColor(232, 232, 232, 255));
        p.drawText(rect, Qt::AlignCenter, QString::fromUtf8(text));
    };
    button(LengthButton, Texts::RulerLengthMode, !m_angleMode);
    button(AngleButton, Texts::RulerAngleMode, m_angleMode);
}

void RulerOverlay::paintBottomHint(QPainter& p, const QString& text)
{
    QFont hintFont = font();
    hintFont.setPointSize(font().pointSize() + 2);
    p.setFont(hintFont);
    const QRect box(0, height() - 90, width(), 40);
    p.setPen(QColor(255, 255, 255, 60));
    p.drawText(box.translated(0, 1), Qt::AlignCenter, text);
    p.setPen(QColor(255, 255, 255, 220));
    p.drawText(box, Qt::AlignCenter, text);
}

void RulerOverlay::paintTopHint(QPainter& p, const QString& text)
{
    p.setFont(sizedFont(font(), -1, 8));
    p.setPen(QColor(255, 255, 255, 120));
    p.drawText(QRect(0, 12, width(), 24), Qt::AlignHCenter | Qt::AlignTop, text);
}

void RulerOverlay::paintValueLabel(QPainter& p, const QPointF& centre, const QString& text)
{
    const QFont bold = labelFont(font());
    const QRectF box = labelBox(centre, textSize(bold, text), size());
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(40, 40, 40, 220));
    p.drawRoundedRect(box, 8, 8);
    p.setFont(bold);
    p.setPen(Qt::white);
    p.drawText(box, Qt::AlignCenter, text);
}
