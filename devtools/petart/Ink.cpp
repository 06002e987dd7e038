#include "Ink.h"

#include <QFont>
#include <QLinearGradient>
#include <QRadialGradient>
#include <QtMath>

#include <cmath>

namespace Ink {

namespace {
const QColor Highlight(255, 248, 232);
const QColor Shadow(70, 40, 70);
constexpr double Tau = 6.283185307179586;

QPainterPath heartPath(const QPointF& c, double s)
{
    QPainterPath h;
    h.moveTo(c.x(), c.y() + s * 0.9);
    h.cubicTo(c.x() - s * 1.3, c.y() + s * 0.1, c.x() - s * 0.9, c.y() - s * 0.9, c.x(), c.y() - s * 0.3);
    h.cubicTo(c.x() + s * 0.9, c.y() - s * 0.9, c.x() + s * 1.3, c.y() + s * 0.1, c.x(), c.y() + s * 0.9);
    return h;
}

QPainterPath starPath(const QPointF& c, double r)
{
    QPainterPath s;
    for (int i = 0; i < 8; ++i) {
        const double a = i * Tau / 8 - Tau / 4;
        const double rr = (i % 2 == 0) ? r : r * 0.28;
        const QPointF pt(c.x() + rr * qCos(a), c.y() + rr * qSin(a));
        if (i == 0)
            s.moveTo(pt);
        else
            s.lineTo(pt);
    }
    s.closeSubpath();
    return s;
}

void glyph(QPainter& p, const QPointF& at, double size, const QString& text, const QColor& fill, double alpha)
{
    if (alpha <= 0.01)
        return;
    QFont f(QStringLiteral("DejaVu Sans"));
    f.setBold(true);
    f.setPixelSize(100);
    QPainterPath path;
    path.addText(0, 0, f, text);
    const QRectF br = path.boundingRect();
    QTransform t;
    t.translate(at.x(), at.y());
    t.scale(size / 100.0, size / 100.0);
    t.translate(-br.center().x(), -br.center().y());
    const QPainterPath placed = t.map(path);
    p.save();
    p.setOpacity(p.opacity() * alpha);
    p.setPen(QPen(outlineOf(fill), 1.1, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(fill);
    p.drawPath(placed);
    p.restore();
}
} // namespace

namespace {
double pixelScale = 1;
} // namespace

void setPixelScale(double pixelsPerUnit) { pixelScale = pixelsPerUnit; }
double snap(double units) { return std::round(units * pixelScale) / pixelScale; }

QColor mix(const QColor& a, const QColor& b, double t)
{
    return QColor::fromRgbF(a.redF() + (b.redF() - a.redF()) * t, a.greenF() + (b.greenF() - a.greenF()) * t,
                            a.blueF() + (b.blueF() - a.blueF()) * t, a.alphaF() + (b.alphaF() - a.alphaF()) * t);
}

QColor lighter(const QColor& c, double t) { return mix(c, Highlight, t); }
QColor darker(const QColor& c, double t) { return mix(c, Shadow, t); }
QColor outlineOf(const QColor& c) { return mix(c, QColor(46, 26, 34), 0.72); }

QPainterPath ellipse(const QPointF& c, double rx, double ry)
{
    QPainterPath e;
    e.addEllipse(c, rx, ry);
    return e;
}

void patch(QPainter& p, const QPainterPath& shape, const QColor& base)
{
    const QRectF r = shape.boundingRect();
    QRadialGradient g(r.left() + r.width() * 0.35, r.top() + r.height() * 0.3, qMax(r.width(), r.height()) * 0.95);
    g.setColorAt(0.0, lighter(base, 0.35));
    g.setColorAt(0.55, base);
    g.setColorAt(1.0, darker(base, 0.22));
    p.setPen(Qt::NoPen);
    p.setBrush(g);
    p.drawPath(shape);
}

void body(QPainter& p, const QPainterPath& shape, const QColor& base, const QColor& line, double outline)
{
    patch(p, shape, base);
    if (outline > 0) {
        p.setPen(QPen(line, outline, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.setBrush(Qt::NoBrush);
        p.drawPath(shape);
    }
}

void body(QPainter& p, const QPainterPath& shape, const QColor& base, double outline)
{
    body(p, shape, base, outlineOf(base), outline);
}

void limb(QPainter& p, const QPointF& a, const QPointF& b, double width, const QColor& base, double bend,
          const QColor& line)
{
    QPainterPath path(a);
    const QPointF mid = (a + b) / 2;
    const QPointF d = b - a;
    const double len = qSqrt(d.x() * d.x() + d.y() * d.y());
    const QPointF normal = len > 0 ? QPointF(-d.y() / len, d.x() / len) : QPointF();
    path.quadTo(mid + normal * bend, b);
    const QColor ln = line.isValid() ? line : outlineOf(base);
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(ln, width + 2 * Outline, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawPath(path);
    p.setPen(QPen(QBrush(base), width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawPath(path);
    p.save();
    p.setOpacity(p.opacity() * 0.5);
    p.setPen(QPen(QBrush(lighter(base, 0.3)), width * 0.35, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawPath(path.translated(-width * 0.15, -width * 0.1));
    p.restore();
}

void eye(QPainter& p, const QPointF& c, double scaleX, const Pose& pose, double open, const EyeStyle& s)
{
    const double rx = s.rx * scaleX, ry = s.ry;
    p.save();
    if (pose.eyes == Eyes::Happy) {
        QPainterPath arc;
        arc.moveTo(c.x() - rx, c.y() + ry * 0.25);
        arc.quadTo(c.x(), c.y() - ry * 0.95, c.x() + rx, c.y() + ry * 0.25);
        p.setPen(QPen(s.line, 1.5, Qt::SolidLine, Qt::RoundCap));
        p.setBrush(Qt::NoBrush);
        p.drawPath(arc);
        p.restore();
        return;
    }
    if (pose.eyes == Eyes::Closed || open < 0.12) {
        QPainterPath arc;
        arc.moveTo(c.x() - rx, c.y());
        arc.quadTo(c.x(), c.y() + ry * 0.7, c.x() + rx, c.y());
        p.setPen(QPen(s.line, 1.4, Qt::SolidLine, Qt::RoundCap));
        p.setBrush(Qt::NoBrush);
        p.drawPath(arc);
        if (s.lashes) {
            p.drawLine(QPointF(c.x() + rx, c.y()), QPointF(c.x() + rx + 1.2, c.y() - 0.8));
        }
        p.restore();
        return;
    }
    const double wide = pose.eyes == Eyes::Wide ? 1.15 : 1.0;
    const double h = ry * open * wide;
    const QRectF box(c.x() - rx * wide, c.y() - h, 2 * rx * wide, 2 * h);
    QPainterPath clip;
    clip.addEllipse(box);
    // iris with a soft vertical gradient and two highlights
    QLinearGradient g(box.topLeft(), box.bottomLeft());
    g.setColorAt(0, darker(s.iris, 0.45));
    g.setColorAt(0.6, s.iris);
    g.setColorAt(1, lighter(s.iris, 0.45));
    p.setPen(Qt::NoPen);
    p.setBrush(g);
    p.drawPath(clip);
    p.setClipPath(clip);
    const QPointF look(pose.headTurn * 0.6, pose.lookY * 0.9);
    p.setBrush(QColor(20, 14, 18));
    p.drawEllipse(c + look, rx * 0.55 * wide, ry * 0.58 * wide);
    p.setBrush(QColor(246, 246, 250));
    p.drawEllipse(c + look + QPointF(-rx * 0.35, -ry * 0.38), rx * 0.36, ry * 0.3);
    p.setBrush(QColor(246, 246, 250, 200));
    p.drawEllipse(c + look + QPointF(rx * 0.35, ry * 0.35), rx * 0.16, ry * 0.14);
    p.setClipping(false);
    p.setPen(QPen(s.line, 1.0));
    p.setBrush(Qt::NoBrush);
    p.drawPath(clip);
    if (s.lashes) {
        p.setPen(QPen(s.line, 1.6, Qt::SolidLine, Qt::RoundCap));
        QPainterPath top;
        top.moveTo(box.left() - 0.6, c.y() - h * 0.2);
        top.quadTo(c.x(), box.top() - 1.2, box.right() + 0.8, c.y() - h * 0.45);
        p.drawPath(top);
        p.drawLine(QPointF(box.right() + 0.4, c.y() - h * 0.5), QPointF(box.right() + 1.8, c.y() - h * 0.9));
    }
    if (pose.eyes == Eyes::Sad) {
        p.setPen(QPen(s.line, 1.2, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(c.x() - rx * 1.1, c.y() - ry * 1.25), QPointF(c.x() + rx * 1.0, c.y() - ry * 1.6));
    }
    p.restore();
}

void brow(QPainter& p, const QPointF& c, double width, double slope, const QColor& color)
{
    p.save();
    p.setPen(QPen(color, 1.3, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(c.x() - width / 2, c.y() + slope), QPointF(c.x() + width / 2, c.y() - slope));
    p.restore();
}

void mouth(QPainter& p, const QPointF& c, double s, const Pose& pose, const QColor& line, bool catMouth)
{
    p.save();
    p.setPen(QPen(line, 1.1, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(Qt::NoBrush);
    const QColor inside(150, 52, 62);
    const QColor tongue(236, 120, 130);
    auto openMouth = [&](double w, double h) {
        QPainterPath m;
        m.moveTo(c.x() - w, c.y());
        m.quadTo(c.x(), c.y() - h * 0.25, c.x() + w, c.y());
        m.quadTo(c.x(), c.y() + h * 1.8, c.x() - w, c.y());
        p.setBrush(inside);
        p.drawPath(m);
        p.setClipPath(m);
        p.setPen(Qt::NoPen);
        p.setBrush(tongue);
        p.drawEllipse(QPointF(c.x(), c.y() + h * 1.2), w * 0.7, h * 0.6);
        p.setClipping(false);
        p.setPen(QPen(line, 1.1, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.setBrush(Qt::NoBrush);
        p.drawPath(m);
    };
    switch (pose.mouth) {
    case Mouth::Open:
        openMouth(s * 0.8, s * (0.5 + 0.5 * pose.mouthOpen));
        break;
    case Mouth::Chew:
        if (pose.mouthOpen > 0.55)
            openMouth(s * 0.6, s * 0.5 * pose.mouthOpen);
        else if (catMouth) {
            QPainterPath w;
            w.moveTo(c.x() - s, c.y());
            w.quadTo(c.x() - s * 0.5, c.y() + s * 0.6, c.x(), c.y());
            w.quadTo(c.x() + s * 0.5, c.y() + s * 0.6, c.x() + s, c.y());
            p.drawPath(w);
        } else {
            p.drawEllipse(QPointF(c.x(), c.y() + s * 0.2), s * 0.5, s * 0.25);
        }
        break;
    case Mouth::Oh:
        p.setBrush(inside);
        p.drawEllipse(QPointF(c.x(), c.y() + s * 0.4), s * (0.35 + 0.2 * pose.mouthOpen),
                      s * (0.35 + 0.45 * pose.mouthOpen));
        break;
    case Mouth::Frown: {
        QPainterPath f;
        f.moveTo(c.x() - s * 0.7, c.y() + s * 0.6);
        f.quadTo(c.x(), c.y() - s * 0.2, c.x() + s * 0.7, c.y() + s * 0.6);
        p.drawPath(f);
        break;
    }
    case Mouth::Flat:
        p.drawLine(QPointF(c.x() - s * 0.4, c.y() + s * 0.2), QPointF(c.x() + s * 0.4, c.y() + s * 0.2));
        break;
    case Mouth::Smile:
        if (catMouth) {
            QPainterPath w;
            w.moveTo(c.x() - s, c.y() + s * 0.05);
            w.quadTo(c.x() - s * 0.5, c.y() + s * 0.7, c.x(), c.y());
            w.quadTo(c.x() + s * 0.5, c.y() + s * 0.7, c.x() + s, c.y() + s * 0.05);
            p.drawPath(w);
        } else {
            QPainterPath sm;
            sm.moveTo(c.x() - s * 0.8, c.y());
            sm.quadTo(c.x(), c.y() + s * 0.9, c.x() + s * 0.8, c.y());
            p.drawPath(sm);
        }
        break;
    }
    p.restore();
}

void blush(QPainter& p, const QPointF& c, double rx, double amount)
{
    if (amount <= 0.01)
        return;
    QRadialGradient g(c, rx);
    g.setColorAt(0, QColor(255, 120, 140, int(150 * qMin(1.0, amount))));
    g.setColorAt(1, QColor(255, 120, 140, 0));
    p.setPen(Qt::NoPen);
    p.setBrush(g);
    p.drawEllipse(c, rx, rx * 0.62);
}

void tear(QPainter& p, const QPointF& from, double amount)
{
    if (amount <= 0.01)
        return;
    const QPointF c = from + QPointF(0, 2 + 6 * amount);
    QPainterPath d;
    d.moveTo(c.x(), c.y() - 2.6);
    d.cubicTo(c.x() + 2.2, c.y() + 0.2, c.x() + 1.6, c.y() + 2.0, c.x(), c.y() + 2.0);
    d.cubicTo(c.x() - 1.6, c.y() + 2.0, c.x() - 2.2, c.y() + 0.2, c.x(), c.y() - 2.6);
    p.save();
    p.setOpacity(p.opacity() * qMin(1.0, amount * 3));
    body(p, d, QColor(130, 196, 250), QColor(60, 120, 190), 0.8);
    p.restore();
}

void marks(QPainter& p, const Pose& pose, const QPointF& head, double r)
{
    const double t = pose.time;
    if (pose.heart > 0.01) {
        for (int i = 0; i < 2; ++i) {
            const double k = qBound(0.0, pose.heart * 1.4 - i * 0.4, 1.0);
            if (k <= 0)
                continue;
            const QPointF c = head + QPointF(-r * 0.9 + i * r * 1.9, -r * 1.0 - k * r * 0.9);
            p.save();
            p.setOpacity(p.opacity() * (k < 0.8 ? 1.0 : (1 - k) * 5));
            body(p, heartPath(c, 3.2 + 1.2 * k), QColor(255, 96, 130), 1.0);
            p.restore();
        }
    }
    if (pose.sparkle > 0.01) {
        const QPointF spots[] = {{-1.3, -0.9}, {1.2, -1.1}, {1.5, 0.2}, {-1.5, 0.3}};
        for (int i = 0; i < 4; ++i) {
            const double tw = 0.6 + 0.4 * qSin(t * 12 + i * 1.7);
            const QPointF c = head + spots[i] * r;
            p.save();
            p.setOpacity(p.opacity() * pose.sparkle);
            body(p, starPath(c, 3.2 * tw * (0.6 + 0.4 * pose.sparkle)), QColor(255, 222, 90), QColor(210, 150, 40), 0.7);
            p.restore();
        }
    }
    if (pose.exclaim > 0.01)
        glyph(p, head + QPointF(r * 0.9, -r * 1.2), 11, QStringLiteral("!"), QColor(255, 150, 60), pose.exclaim);
    if (pose.question > 0.01)
        glyph(p, head + QPointF(r * 1.05, -r * 1.25), 12, QStringLiteral("?"), QColor(110, 170, 255), pose.question);
    if (pose.zzz > 0.01) {
        for (int i = 0; i < 3; ++i) {
            const double k = qBound(0.0, pose.zzz * 1.5 - i * 0.25, 1.0);
            glyph(p, head + QPointF(r * (0.7 + i * 0.45), -r * (0.6 + i * 0.5)), 5 + i * 1.6, QStringLiteral("Z"),
                  QColor(150, 170, 255), k);
        }
    }
    if (pose.dots > 0.01) {
        p.save();
        p.setOpacity(p.opacity() * pose.dots);
        const QPointF b = head + QPointF(r * 1.25, -r * 1.1);
        body(p, ellipse(b + QPointF(-r * 0.45, r * 0.55), 1.4, 1.4), QColor(250, 250, 252), QColor(120, 120, 150), 0.7);
        body(p, ellipse(b + QPointF(-r * 0.2, r * 0.3), 2.0, 2.0), QColor(250, 250, 252), QColor(120, 120, 150), 0.7);
        body(p, ellipse(b, 7.5, 5.2), QColor(246, 246, 252), QColor(120, 120, 150), 0.8);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(120, 120, 160));
        const int shown = 1 + int(t * 9) % 3;
        for (int i = 0; i < shown; ++i)
            p.drawEllipse(b + QPointF(-3.2 + i * 3.2, 0), 1.0, 1.0);
        p.restore();
    }
}

void giftBox(QPainter& p, const QPointF& bc, double s, double open)
{
    const QColor boxColor(120, 190, 240);
    const QColor ribbon(255, 200, 70);
    const QRectF box(bc.x() - s / 2, bc.y() - s * 0.75, s, s * 0.75);
    if (open > 0.01) {
        // light rising out of the open box
        QRadialGradient glow(QPointF(bc.x(), box.top()), s * 1.3);
        glow.setColorAt(0, QColor(255, 240, 150, int(200 * open)));
        glow.setColorAt(1, QColor(255, 240, 150, 0));
        p.setPen(Qt::NoPen);
        p.setBrush(glow);
        p.drawEllipse(QPointF(bc.x(), box.top()), s * 1.3, s * 1.1);
    }
    QPainterPath b;
    b.addRoundedRect(box, s * 0.08, s * 0.08);
    body(p, b, boxColor, 1.0);
    QPainterPath band;
    band.addRect(QRectF(bc.x() - s * 0.09, box.top(), s * 0.18, box.height()));
    body(p, band, ribbon, 0.7);
    // lid: on the box, or tipped up and back
    // the lid pops up and tips back
    p.save();
    p.translate(bc.x() + s * 0.45 * open, box.top() - s * 0.7 * open);
    p.rotate(28 * open);
    QPainterPath lid;
    lid.addRoundedRect(QRectF(-s * 0.58, -s * 0.22, s * 1.16, s * 0.24), s * 0.06, s * 0.06);
    body(p, lid, lighter(boxColor, 0.15), 1.0);
    QPainterPath lb;
    lb.addRect(QRectF(-s * 0.09, -s * 0.22, s * 0.18, s * 0.24));
    body(p, lb, ribbon, 0.7);
    body(p, ellipse(QPointF(-s * 0.14, -s * 0.3), s * 0.16, s * 0.1), ribbon, 0.8);
    body(p, ellipse(QPointF(s * 0.14, -s * 0.3), s * 0.16, s * 0.1), ribbon, 0.8);
    p.restore();
}

void ball(QPainter& p, const QPointF& c, double r, double spin)
{
    body(p, ellipse(c, r, r), QColor(250, 90, 80), 1.1);
    p.save();
    QPainterPath clip = ellipse(c, r, r);
    p.setClipPath(clip);
    p.setPen(QPen(QColor(255, 226, 110), r * 0.45));
    p.setBrush(Qt::NoBrush);
    p.translate(c);
    p.rotate(spin * 360);
    p.drawLine(QPointF(-r, -r * 0.2), QPointF(r, r * 0.2));
    p.restore();
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 255, 255, 120));
    p.drawEllipse(c + QPointF(-r * 0.35, -r * 0.4), r * 0.3, r * 0.2);
}

void bindle(QPainter& p, const QPointF& shoulder, double s)
{
    const QPointF end = shoulder + QPointF(s * 0.9, -s * 0.9);
    p.setPen(QPen(QColor(130, 84, 50), 1.6, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(shoulder + QPointF(-s * 0.3, s * 0.3), end);
    QPainterPath sack;
    sack.addEllipse(end + QPointF(s * 0.1, s * 0.15), s * 0.42, s * 0.36);
    body(p, sack, QColor(240, 110, 120), 1.0);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 230, 235, 200));
    for (int i = 0; i < 3; ++i)
        p.drawEllipse(end + QPointF(-s * 0.12 + i * s * 0.2, s * 0.05 + (i % 2) * s * 0.18), s * 0.05, s * 0.05);
}

void groundShadow(QPainter& p, const QPointF& c, double rx, double lift)
{
    const double k = qMax(0.35, 1.0 - lift / 40.0);
    QRadialGradient g(c, rx * k);
    g.setColorAt(0, QColor(40, 30, 50, int(70 * k)));
    g.setColorAt(1, QColor(40, 30, 50, 0));
    p.setPen(Qt::NoPen);
    p.setBrush(g);
    p.save();
    p.translate(c);
    p.scale(1.0, 0.22);
    p.translate(-c);
    p.drawEllipse(c, rx * k, rx * k);
    p.restore();
}

} // namespace Ink
