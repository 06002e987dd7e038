#pragma once

#include "animation/PetNames.h"

#include <QPoint>
#include <QString>

class QWidget;

namespace Desktop {

// What the parts of a pet window (naps, ground food) may ask of it. One view for all of them: they
// share the playback and the busy states, and a part that needs less simply calls less. The window
// implements it; tests hand a part a fake.
class PetView
{
public:
    virtual ~PetView() = default;

    // The window the part's own windows stand beside; also its size, place and visibility.
    virtual QWidget* petWindow() = 0;

    // ---- The character and what it plays
    virtual bool hasCharacter() const = 0;
    // PetAction::None while nothing plays.
    virtual PetAction currentAction() const = 0;
    virtual void play(PetAction action, int variantHint = 0) = 0;
    virtual void stopAction() = 0;
    virtual bool hasArt(PetAction action) const = 0;
    // The frame an action goes on from after an interruption; 0 when it starts over.
    virtual int resumeFrame(PetAction action) const = 0;
    virtual void setResumeFrame(PetAction action, int frame) = 0;

    // ---- Needs and the moments that keep the pet where it is
    virtual int needLevel(const QString& key, int fallback) const = 0;
    // The pet lies down when it is too hungry; a meal ends that rest.
    virtual bool lowSatietyRest() const = 0;
    virtual bool sceneBusy() const = 0;

    // ---- Going to a spot
    // Shown and not hidden by the hot key or a full-screen program.
    virtual bool inSight() const = 0;
    // In sight, standing on the desktop: not running, exploring or chasing the cat wand.
    virtual bool freeToGo() const = 0;
    // Runs the window's centre to `centre`; false when the run was refused.
    virtual bool runTo(const QPoint& centre) = 0;
    virtual void wakeForUserAction() = 0;
    // Where the pet's feet are, as a fraction of the window height.
    virtual double footLineRatio() const = 0;

    // ---- Moving about: runs, walks and trips
    // The character's config lets it move.
    virtual bool mayMove() const = 0;
    // Why the pet should not start a move of its own now; null when nothing blocks.
    virtual const char* busyReason(bool ignoreAction) const = 0;
    // Out on an explore trip, or not yet home from one.
    virtual bool exploring() const = 0;
    // Another program uses the microphone: the pet keeps to its corner.
    virtual bool cornerMode() const = 0;
    virtual bool catWandActive() const = 0;
    // The sprite faces right while mirrored.
    virtual void setMirrored(bool mirrored) = 0;
    // One play of the action's sprite row in ms; 0 when its record does not tell.
    virtual int spriteClipMs(PetAction action) const = 0;
};

} // namespace Desktop
