#pragma once

#include <QObject>
#include <QPoint>

class QTimer;

namespace Desktop {

class PetHousehold;
class PetMotion;
class PetView;

// Where a pet window stands: its first place (the slot's saved spot, the hub's hint or the corner),
// the spot it saves once the user or an outing has left it somewhere, and its hiding behind a
// full-screen program.
class PetPlacement : public QObject
{
    Q_OBJECT
public:
    PetPlacement(PetView& view, PetHousehold& household, PetMotion& motion, QObject* parent);

    // The hub's spot for a window that has no saved position yet, set before the first show.
    void setHint(const QPoint& hint);
    // The window is shown; the first show places it.
    void shown();
    bool firstShowDue() const { return m_firstShow; }
    // A move the user made (a drag): the slot keeps the spot once the window has rested there. The
    // program's own moves (first placement, lining up, walking) keep the saved position unchanged.
    void moveByUser(const QPoint& topLeft);
    // Saves at once a position the user moved the window to and that waits for its delay, or one
    // a trip, run or goto has left unsaved (shutdown).
    void savePending();
    // Saves where a trip, run or goto has left the pet once the whole outing is over.
    void saveTripEnd();
    // A move of the user's waits for its delay.
    bool saveWaiting() const;

    // Hides the pet while a full-screen program is in front and brings it back after; called by the
    // window's status tick and by tests.
    void fullscreenCheck();
    static bool isForegroundFullscreen();

private:
    void save();
    void placeOnFirstShow();

    PetView& m_view;
    PetHousehold& m_household;
    PetMotion& m_motion;
    bool m_firstShow = true;
    bool m_hintSet = false;
    QPoint m_hint;
    QTimer* m_saveTimer = nullptr;
    // A trip, run or goto has moved the pet since its position was last saved.
    bool m_tripMoved = false;
};

} // namespace Desktop
