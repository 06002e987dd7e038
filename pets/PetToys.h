#pragma once

#include "pets/PetServices.h"

#include <QObject>
#include <QPoint>
#include <QPointer>
#include <QString>

class QTimer;
class QWidget;

namespace Desktop {

class PaperPlaneOverlay;
class PetMotion;
class PetView;

// The pet's toys: the ball it plays with by itself, the cat wand it chases, the paper plane the
// user throws from it, the food-catching game played over it, and the toys from the bag.
class PetToys : public QObject, public PetToysService
{
    Q_OBJECT
public:
    PetToys(PetView& view, PetMotion& motion, QObject* parent);
    ~PetToys() override;

    // ---- The ball
    void startSelfPlayBall(bool userAsked);
    // The ball's play holds off the idle actions until it ends or its time is up.
    bool selfPlaying() const { return m_selfPlay; }
    void selfPlayEnded() { m_selfPlay = false; }

    // ---- The cat wand
    void startCatWand();
    void stopCatWand(const char* reason);
    bool catWandActive() const { return m_catWandUntilMs > 0; }
    // The wand's step, called by its timer and by tests.
    void onCatWandTick();
    // How long until the wand's next step; -1 while no wand is out.
    int catWandTickLeftMs() const;
    // Where the current chase runs to; only meaningful while `chasing()`.
    QPoint chaseTarget() const { return m_catWandChaseTarget; }
    bool chasing() const { return m_catWandChasing; }

    // ---- The paper plane
    void startPaperPlane() override;
    bool planeInAir() const { return !m_paperPlane.isNull(); }
    void onPaperPlaneLanded(const QPoint& landingGlobal);

    // ---- The food-catching game
    // A 30-second round over the pet; catches only cheer it up, nothing is eaten and no need or
    // point changes.
    void startCatchGame();
    bool catchGameRunning() const;

    // ---- Toys from the bag
    void useToy(const QString& toyId);

signals:
    // The wand's play ended: the window may save where the chase left the pet.
    void settled();

private:
    PetView& m_view;
    PetMotion& m_motion;

    bool m_selfPlay = false;
    QTimer* m_selfPlayTimer = nullptr;

    QTimer* m_catWandTimer = nullptr;
    // The play's times are on the monotonic clock; an end of 0 or less means no play.
    qint64 m_catWandUntilMs = 0;
    QPoint m_catWandCursor;
    qint64 m_catWandCursorMovedMs = 0;
    QPoint m_catWandChaseTarget;
    bool m_catWandChasing = false;
    qint64 m_catWandPounceUntilMs = 0;
    qint64 m_catWandRetargetMs = 0;

    QPointer<PaperPlaneOverlay> m_paperPlane;
    // Made on the first round through the opener app/ hands in, a child of the pet window, reused
    // for every round.
    QWidget* m_catchGame = nullptr;
};

} // namespace Desktop
