#pragma once

#include "effects/EffectWindow.h"

#include <QPointF>
#include <QRect>
#include <QVector>

namespace Desktop {

// Gold coins and stars bursting out of the explore chest the pet opens: a first burst and a
// smaller second one, flying up and to the right under gravity, the coins spinning, all fading.
// Its scale follows the pet's width (one unit per 96 px).
class BoxBurst final : public EffectWindow
{
    Q_OBJECT
public:
    static constexpr int DurationMs = 1900;

    struct Placement
    {
        QRect window;
        QPointF origin; // the chest, window coordinates
        double unit = 1.0;
    };
    // Pure: where the burst of a pet goes, kept on `area` (null: no clamp).
    static Placement placement(const QRect& pet, const QRect& area);

    // Nothing for an empty rectangle.
    static void play(const QRect& pet);
    // The burst in frames every 100 ms, over the pet's picture, saved as "<prefix>NN.png"; never shown.
    static void film(const QRect& pet, const QString& picturePath, const QString& prefix);

    void step() override;

private:
    struct Piece
    {
        double x = 0.0;
        double y = 0.0;
        double vx = 0.0; // px per step
        double vy = 0.0;
        double rotation = 0.0; // radians
        int age = 0;
        int life = 1;
        bool coin = false;
        bool dead = false;
    };

    explicit BoxBurst(const QRect& pet);
    void shown() override;
    void paintEffect(QPainter& painter) override;
    void start();
    void advance();
    void burst(int coins, int stars, double speed);
    void paintCoin(QPainter& painter, const Piece& piece, int alpha) const;

    QVector<Piece> m_pieces;
    QPointF m_origin;
    double m_unit;
    int m_elapsedMs = 0;
    int m_wave = 0;
};

} // namespace Desktop
