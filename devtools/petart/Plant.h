#pragma once

#include "Rig.h"

// Potted plants: a pot with a face and the plant growing out of it.
enum class PlantKind { Cactus, Kalanchoe, Orchid, Anthurium, Echeveria };

struct PlantLook
{
    PlantKind kind = PlantKind::Cactus;
    QColor pot, potRim, leaf, flower, flowerCentre;
};

class PlantRig : public Rig
{
public:
    // growth runs from 0 (a seedling) to 1 (fully grown, in bloom)
    PlantRig(const PlantLook& look, double growth) : m_look(look), m_growth(growth) {}
    QSizeF units() const override { return {100, 120}; }
    double groundY() const override { return 114; }
    double shadowRadius() const override { return 26; }
    QPointF pivot() const override { return {50, 114}; }
    void draw(QPainter& p, const Pose& pose) const override;

private:
    void drawPot(QPainter& p, const Pose& pose) const;
    void drawCactus(QPainter& p, const Pose& pose, double g, double bloom) const;
    void drawKalanchoe(QPainter& p, const Pose& pose, double g, double bloom) const;
    void drawOrchid(QPainter& p, const Pose& pose, double g, double bloom) const;
    void drawAnthurium(QPainter& p, const Pose& pose, double g, double bloom) const;
    void drawEcheveria(QPainter& p, const Pose& pose, double g, double bloom) const;
    PlantLook m_look;
    double m_growth;
};
