#pragma once

#include "pets/PetServices.h"
#include "ui/HomeScene.h"

#include <QObject>
#include <QPixmap>
#include <QPoint>
#include <QPointer>
#include <QRect>
#include <QVector>
#include <QWidget>

class QTimer;

namespace Desktop {

class NestWidget;
class PetHousehold;
class PetMotion;
class PetView;

// The pet's home: the nest window beside it with its anchor and door, going home on its own or
// when asked, the rest inside, and a plant moved in and out.
class PetHome : public QObject, public PetHomeService
{
    Q_OBJECT
public:
    PetHome(PetView& view, PetHousehold& household, PetMotion& motion, QObject* parent);

    // ---- Where the home is
    NestWidget* nest() const override;
    WId nestWinId() const override;
    // Top-left of the expanded nest: the saved anchor, else one under the pet, saved at once.
    QPoint nestAnchor();
    // The window centre at which the pet stands in its door.
    QPoint doorPoint();
    // The visible nest's square on the screen; empty without one.
    QRect nestRect() override;
    static bool roomHasYard();

    // ---- The nest window
    // True while the companion is in sight or at home and the user has not hidden the home.
    bool nestWanted() const;
    void syncNest() override;
    void setNestExpanded(bool expanded) override;
    void setNestCharacters(const QVector<HomeCharacter>& characters) override;
    void setNestOccupied(bool occupied) override;
    void setNestPortrait(const QPixmap& portrait, int durationMs) override;
    void pauseNestPortrait(bool pause) override;
    void restackNest(WId after) override;
    bool nestHoldsCharacter() const override;
    void onSkinBackgroundChanged();
    // The window is going: no nest opens any more, and the one there closes.
    void close();

    // ---- Going home, resting, coming out
    // At home: hidden in the nest, or still walking in (`entering`).
    bool atHome() const override { return m_atHome; }
    bool entering() const { return m_entering; }
    bool settledAtHome() const override { return m_atHome && !m_entering; }
    // False when the pet cannot set off (no nest, the goto refused).
    bool goHome(bool userAsked) override;
    // The walk home ended: within 25 px of the door the pet goes in.
    void walkEnded(bool arrived);
    // The user dropped the pet: onto the visible nest it goes in.
    void dropped();
    void enterHome();
    // Goes in and rests 180 to 600 s before it may come out on its own.
    void enterHomeRest();
    void leaveHome();
    void settleHere();
    void movePlantInside() override;
    void movePlantOutside();
    void comeOutOfHome() override;

    // ---- The home timer: out again after the rest, or home on its own by the home mode
    void onHomeTimer();
    // How long until the timer fires; -1 while it does not run.
    int homeTimerLeftMs() const;

private:
    void ensureNest();
    void destroyNest();
    void initHomeTimer();
    void scheduleHome();
    void onHomeEntered();
    QPoint defaultAnchor() const;
    QPoint nestTopLeft();
    int distanceToDoor();

    PetView& m_view;
    PetHousehold& m_household;
    PetMotion& m_motion;
    QPointer<NestWidget> m_nest;
    bool m_atHome = false;
    bool m_entering = false;
    bool m_closed = false;
    QTimer* m_entryTimer = nullptr;
    QTimer* m_homeTimer = nullptr;
};

} // namespace Desktop
