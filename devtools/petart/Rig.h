#pragma once

#include "Pose.h"

#include <QColor>
#include <QPainter>
#include <QSizeF>

// Draws one kind of figure in its own unit space (x to the right, y down, the figure facing left).
class Rig
{
public:
    virtual ~Rig() = default;
    virtual QSizeF units() const = 0;
    virtual double groundY() const = 0;
    virtual double groundX() const { return units().width() / 2; }
    virtual double shadowRadius() const = 0;
    // Centre that rotations of the whole figure turn about.
    virtual QPointF pivot() const = 0;
    // How much of a pose's whole-body rotation the figure takes: an upright figure only leans.
    virtual double leanFactor() const { return 1.0; }
    virtual void draw(QPainter& p, const Pose& pose) const = 0;
};

enum class SnackKind { Bone, Fish, Apple, Carrot, Seed, Berry, RiceBall, Candied, Cookie };
void drawSnack(QPainter& p, SnackKind kind, const QPointF& c, double size, double bitten);

// Animals: a chibi four-legged body in three-quarter view facing left.
enum class EarKind { Pointed, Cat, Round, Long, Tiny, Fox };
enum class TailKind { Stub, Thin, Ringed, Puff, None, Brush };
enum class MuzzleKind { Dog, Cat, Bunny, Hamster, Fox, Panda };

struct AnimalLook
{
    QColor fur, belly, mask, earInner, nose, legs, accent;
    QColor stripes;        // tabby stripes; invalid: none
    QColor tailRings;      // rings of a ringed tail; invalid: the stripes' colour
    QColor iris;
    EarKind ears = EarKind::Pointed;
    TailKind tail = TailKind::Stub;
    MuzzleKind muzzle = MuzzleKind::Dog;
    double bodyLength = 1.0;
    double legLength = 1.0;
    double headSize = 1.0;
    double earSize = 1.0;
    double tailSize = 1.0;
    double roundness = 0.0; // hamster: body and head melt into one round shape
    bool collarBell = false;
    bool bow = false;
    bool scarf = false;
    SnackKind snack = SnackKind::Bone;
};

class AnimalRig : public Rig
{
public:
    explicit AnimalRig(const AnimalLook& look) : m_look(look) {}
    QSizeF units() const override { return {100, 100}; }
    double groundY() const override { return 90; }
    double shadowRadius() const override { return 30; }
    QPointF pivot() const override { return {52, 66}; }
    void draw(QPainter& p, const Pose& pose) const override;

private:
    void drawHead(QPainter& p, const Pose& pose, const QPointF& c) const;
    void drawEar(QPainter& p, const Pose& pose, const QPointF& base, double angle, bool far) const;
    void drawTail(QPainter& p, const Pose& pose, const QPointF& root) const;
    AnimalLook m_look;
};

// People: a chibi figure standing in three-quarter view facing left.
enum class HairKind { TwinTails, TopKnot, SantaHat };

struct PersonLook
{
    QColor skin, hair, hairShade, outfit, outfitTrim, outfitShade, shoes, iris, accent;
    HairKind hair_ = HairKind::TwinTails;
    bool sword = false;
    bool beard = false;
    bool skirt = false;
    SnackKind snack = SnackKind::RiceBall;
};

class PersonRig : public Rig
{
public:
    explicit PersonRig(const PersonLook& look) : m_look(look) {}
    QSizeF units() const override { return {100, 130}; }
    double groundY() const override { return 122; }
    double shadowRadius() const override { return 24; }
    QPointF pivot() const override { return {50, 90}; }
    double leanFactor() const override { return 0.45; }
    void draw(QPainter& p, const Pose& pose) const override;

private:
    void drawHead(QPainter& p, const Pose& pose, const QPointF& c) const;
    // tails: the long hair that falls behind the body; otherwise the hair behind the face
    void drawHairBack(QPainter& p, const Pose& pose, const QPointF& c, bool tails) const;
    void drawHairFront(QPainter& p, const Pose& pose, const QPointF& c) const;
    void cuff(QPainter& p, const QPointF& from, const QPointF& hand, bool far) const;
    // walking and running: the figure turned into profile, facing left
    void drawStride(QPainter& p, const Pose& pose) const;
    // trail: degrees the hair and the hat's tip stream back
    void drawProfileHead(QPainter& p, const Pose& pose, const QPointF& c, double trail) const;
    // angle: degrees of the scabbard below the horizontal, running back from the hilt
    void drawSword(QPainter& p, const QPointF& at, double angle) const;
    PersonLook m_look;
};
