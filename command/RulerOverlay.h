#pragma once

#include <QLineF>
#include <QPixmap>
#include <QPointF>
#include <QRectF>
#include <QVector>
#include <QWidget>

#include <functional>

class QPainter;

// A translucent overlay over all screens that measures the length and direction of a line, or the
// angle between two arms. One at a time; closing deletes it and the next open builds a fresh one.
class RulerOverlay : public QWidget
{
public:
    static void open(bool angleMode);
    // The open overlay, or null.
    static RulerOverlay* current();
    static QRect screensUnion();
    // Where the screens' geometries come from; the desktop's when none is set.
    using ScreenSource = std::function<QList<QRect>()>;
    static void setScreenSource(ScreenSource source);

    // With Shift, the point is moved onto the horizontal or vertical through the anchor.
    static QPointF snapPoint(const QPointF& anchor, const QPointF& point, Qt::KeyboardModifiers modifiers);

    struct Tick
    {
        QLineF line;        // from the measured line outwards
        int number = -1;    // centimetres shown beside it, -1 for a half-centimetre tick
    };
    // The scale every 5 mm along a line at least 0.5 px long, on the side above (left of) it.
    static QVector<Tick> scaleTicks(const QPointF& start, const QPointF& end, double pxPerMm);
    // "200 px · 约 5.3 cm · 0°"; the direction only from 8 px on.
    static QString lengthLabel(const QPointF& start, const QPointF& end, double pxPerMm);

    struct AngleArc
    {
        double startDegrees = 0;   // of the first arm, screen coordinates (clockwise)
        double sweepDegrees = 0;   // to the second arm, within (-180, 180]
        double radius = 0;
        QPointF labelCentre;
    };
    static AngleArc angleArc(const QPointF& vertex, const QPointF& armA, const QPointF& armB);
    // The value label's box around a text of this size, centred on `centre` and kept 6 px inside.
    static QRectF labelBox(const QPointF& centre, const QSizeF& textSize, const QSize& window);

    bool angleMode() const { return m_angleMode; }
    bool hasLine() const { return m_hasLine; }
    QPointF lineStart() const { return m_lineStart; }
    QPointF lineEnd() const { return m_lineEnd; }
    int angleStep() const { return m_angleStep; }
    QPointF vertex() const { return m_vertex; }
    QPointF armA() const { return m_armA; }
    QPointF armB() const { return m_armB; }

    ~RulerOverlay() override;

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    RulerOverlay();

    void paintLength(QPainter& p);
    void paintAngle(QPainter& p);
    void paintModeButtons(QPainter& p);
    void paintBottomHint(QPainter& p, const QString& text);
    void paintTopHint(QPainter& p, const QString& text);
    void paintValueLabel(QPainter& p, const QPointF& centre, const QString& text);
    void drawMeasureLine(QPainter& p, const QPointF& a, const QPointF& b);
    void fixFirstArm(const QPointF& point);
    void setMode(bool angleMode);

    bool m_angleMode = false;
    bool m_hasLine = false;
    bool m_dragging = false;
    QPointF m_lineStart;
    QPointF m_lineEnd;
    int m_angleStep = 0;
    QPointF m_vertex;
    QPointF m_armA;
    QPointF m_armB;
    // The screens as they were at opening, painted under the veil where nothing blends translucency.
    QPixmap m_backdrop;
};
