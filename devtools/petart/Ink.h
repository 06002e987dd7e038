#pragma once

#include "Pose.h"

#include <QColor>
#include <QPainter>
#include <QPainterPath>
#include <QPointF>

// The shared drawing style of every character: one light from the upper left, soft volume gradients,
// a dark outline of the shape's own hue, and the small marks (hearts, sparkles, sleep glyphs) all of them use.
namespace Ink {

constexpr double Outline = 1.0; // outline width in units: two whole pixels at the sheets' scale

// Pixels per unit of the frame being drawn, so that moving parts can land on whole pixels.
void setPixelScale(double pixelsPerUnit);
double snap(double units);

QColor mix(const QColor& a, const QColor& b, double t);
QColor lighter(const QColor& c, double t); // towards a warm highlight
QColor darker(const QColor& c, double t);  // towards the shadow hue
QColor outlineOf(const QColor& c);

// Fills a shape with a volume gradient lit from the upper left and strokes its outline.
void body(QPainter& p, const QPainterPath& shape, const QColor& base, double outline = Outline);
void body(QPainter& p, const QPainterPath& shape, const QColor& base, const QColor& line, double outline);
// Fills without an outline, with the same light (markings inside an outlined shape).
void patch(QPainter& p, const QPainterPath& shape, const QColor& base);
// A limb as a thick round-capped stroke with an outline, from a to b through an optional bend.
void limb(QPainter& p, const QPointF& a, const QPointF& b, double width, const QColor& base,
          double bend = 0, const QColor& line = QColor());

QPainterPath ellipse(const QPointF& c, double rx, double ry);

// Faces
struct EyeStyle
{
    QColor iris = QColor(60, 42, 34);
    QColor line = QColor(48, 32, 28);
    double rx = 3.8, ry = 4.6;
    bool lashes = false;
};
void eye(QPainter& p, const QPointF& c, double scaleX, const Pose& pose, double open, const EyeStyle& style);
void brow(QPainter& p, const QPointF& c, double width, double slope, const QColor& color);
void mouth(QPainter& p, const QPointF& c, double size, const Pose& pose, const QColor& line, bool catMouth);
void blush(QPainter& p, const QPointF& c, double rx, double amount);
void tear(QPainter& p, const QPointF& from, double amount);

// Marks around the figure, placed relative to the head.
void marks(QPainter& p, const Pose& pose, const QPointF& head, double headRadius);

// A little gift box the pet brings back from a trip (open = lid off, glowing).
void giftBox(QPainter& p, const QPointF& bottomCentre, double size, double open);
void ball(QPainter& p, const QPointF& c, double r, double spin);
void bindle(QPainter& p, const QPointF& shoulder, double size);
void groundShadow(QPainter& p, const QPointF& c, double rx, double lift);

} // namespace Ink
