#pragma once

#include "effects/EffectWindow.h"

#include <QColor>
#include <QImage>
#include <QPixmap>
#include <QPoint>
#include <QPointF>
#include <QPolygonF>
#include <QString>
#include <QVector>

namespace Desktop {

// What the user sees of files deleted to the trash: the first file's icon stands where the cursor
// was, crumples into a ball of paper that squashes and bursts into scraps, which tumble and fall;
// for several files their number stands beside it. About 1.0 to 1.4 s.
class DeleteShredFx final : public EffectWindow
{
    Q_OBJECT
public:
    static constexpr int Side = 320;
    static constexpr int BurstMs = 510;

    // `path` is the file's former path: its icon is looked up by name and type.
    static void spawn(const QPoint& at, const QString& path, int count);
    // The same with the icon given (may be null: the ball and the scraps alone).
    static void spawnWithIcon(const QPoint& at, const QPixmap& icon, int count);
    // The frame at effect time `ms` (the first step at or above it), painted without showing a window.
    static QImage renderOffscreen(const QPoint& at, const QString& path, int count, int ms);

    // The theme's icon of the file's type, trimmed to its visible pixels; null when none is found.
    static QPixmap iconForPath(const QString& path);
    // The smallest part holding every pixel with alpha above 8; null when there is none.
    static QPixmap trimToOpaque(const QPixmap& pixmap);

    void step() override;

private:
    struct Facet
    {
        QPolygonF triangle; // unit coordinates of the ball
        QColor colour;
    };
    struct ShredPiece
    {
        QPointF pos; // window coordinates
        QPointF vel; // px per step
        QPointF corners[4];
        QColor colour;
        double rot = 0.0;  // degrees
        double spin = 0.0; // degrees per step
        int life = 0;      // ms left
        int fullLife = 1;
        bool dead = false;
    };

    DeleteShredFx(const QPoint& at, const QPixmap& icon, int count);
    void shown() override;
    void paintEffect(QPainter& painter) override;
    void advance();
    void burst();
    void buildBall();
    void drawCrumple(QPainter& painter, const QPointF& centre) const;
    void drawBall(QPainter& painter, const QPointF& centre, double radius, double sx, double sy, double alpha) const;
    void drawPieces(QPainter& painter, const QPointF& centre) const;
    void drawCount(QPainter& painter, const QPointF& centre) const;
    bool anyPieceAlive() const;

    static QColor averageColor(const QPixmap& icon);
    static double unit();

    QPixmap m_icon;
    QVector<Facet> m_facets;
    QPolygonF m_outline;
    QVector<ShredPiece> m_pieces;
    int m_count;
    int m_elapsed = 0;
    int m_burstAt = -1;
    QColor m_tint;
};

} // namespace Desktop
