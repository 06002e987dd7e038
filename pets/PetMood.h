#pragma once

#include <QObject>

class QButtonGroup;
class QTimer;
class QWidget;

namespace Desktop {

class PetView;

// The pet's mood: the panel on which the user picks one of twenty moods and gets an answer to it,
// and the pet's own moments now and then: a happy line or a game with the ball when it is well, a
// tired line when it is worn out, and after the third of those a nap.
class PetMood : public QObject
{
    Q_OBJECT
public:
    PetMood(PetView& view, QObject* parent);
    // The panel goes with the pet.
    ~PetMood() override;

    void showPanel();
    void hidePanel();
    // Levels 1..20; the panel's buttons call it.
    void onPicked(int level);
    // The panel, made when it first opens; null before.
    QWidget* panel() const { return m_panel; }

    // Sets the next moment 20 to 50 s from now.
    void scheduleMoment();
    // One moment: a line, a play or nothing, by the needs; then the next is set.
    void moment();

private:
    void buildPanel();
    bool canSelfPlay() const;

    PetView& m_view;
    QWidget* m_panel = nullptr;
    QButtonGroup* m_group = nullptr;
    QTimer* m_panelTimer = nullptr;
    QTimer* m_momentTimer = nullptr;
    qint64 m_nextSelfPlayMs = 0; // monotonic
    int m_tiredLineCount = 0;
};

} // namespace Desktop
