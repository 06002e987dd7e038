#pragma once

#include "animation/PetNames.h"
#include "animation/SpriteFrames.h"

#include <QImage>
#include <QList>
#include <QMap>
#include <QObject>
#include <QPair>
#include <QRect>

class QPainter;

namespace Desktop {

class PetConfig;

// Turns a character's sprite frames into pixels: holds the frames of each action, runs the frame
// clock that picks the frame to show, and draws it. Subclasses that load and draw their own art
// implement the virtual interface; the sprite path below needs none of it.
class PetRenderer : public QObject
{
    Q_OBJECT
public:
    PetRenderer(const PetConfig* config, QObject* parent);
    ~PetRenderer() override;

    virtual bool initialize() = 0;
    virtual void update(float deltaSeconds) = 0;
    virtual void render(QPainter* painter, const QRectF& target) = 0;
    virtual bool isLoaded() const = 0;
    virtual bool loadData() = 0;
    virtual void cleanup() = 0;
    virtual const QImage& snapshot() const;

    void addActionFrames(PetAction action, const QList<QImage>& frames);
    void addActionFrames(PetAction action, const SpriteFrames& frames);
    void setActionFrames(PetAction action, const QList<QImage>& frames, int fps);
    void setActionFrames(PetAction action, const SpriteFrames& frames, int fps);
    // The action's frames as held (sharing their decoded pixels); empty when it has none.
    SpriteFrames frames(PetAction action) const { return m_frames.value(action); }
    void setStillPixmap(const QImage& picture);
    bool hasFrames(PetAction action) const;
    void setMirrored(bool mirrored);
    void setLoopWindow(PetAction action, int first, int last);
    void clearLoopWindow(PetAction action);
    void setHoldLastFrame(PetAction action, bool hold);
    void setResumeFrame(PetAction action, int frame);

    // Selects the action to play; the same action again changes nothing but the blend values. A
    // change decodes the new action's frames now, before the paint that shows the first of them,
    // and starts the frame clock afresh: a clip plays whole however long the clock stood still.
    void playSprite(PetAction action, float blendProgress, bool blending);
    // The time since the last step does not play: the next step counts from now. For a picture
    // nobody could see (a hidden window), which takes up where it was left.
    void restartClock();
    // One step of the frame clock, measured on the monotonic clock. A step is cut to 500 ms beyond
    // `restedMs`, the time the caller chose to let pass without a step.
    void advanceSprite(qint64 restedMs = 0);
    // Milliseconds from the last step until the clock next changes the picture or ends the
    // sequence; -1 when it never will without a change of action (held, still, no frames).
    qint64 msToNextFrame() const;
    // The same wait, with the picture held until the next multiple of its frame length on the
    // monotonic clock: pets playing at one rate then change their pictures at the same moments,
    // and the program, the X server and a compositor wake once for all of them, not once per pet.
    qint64 msToNextBeat();
    void drawSprite(QPainter* painter, const QRect& target);

    PetAction currentAction() const { return m_currentAction; }
    int frameIndex() const { return m_frameIndex; }
    bool isHeld() const { return m_held; }
    bool isMirrored() const { return m_mirrored; }
    float breathPhase() const { return m_breathPhase; }

signals:
    void dataLoaded();
    void dataFailed(const QString& error);
    void frameSequenceEnded(Desktop::PetAction action);

protected:
    const PetConfig* m_config;

private:
    int frameDurationMs(PetAction action) const;
    bool loops(PetAction action) const;
    const FramePiece* pictureToDraw() const;

    FramePiece m_still;
    QMap<PetAction, SpriteFrames> m_frames;
    QMap<PetAction, int> m_fpsOverrides;
    QMap<PetAction, bool> m_holdLast;
    bool m_held = false;
    bool m_mirrored = false;
    int m_frameIndex = 0;
    bool m_warned = false;
    PetAction m_resumeAction = PetAction::None;
    int m_resumeFrame = 0;
    QMap<PetAction, QPair<int, int>> m_loopWindows;
    bool m_ticked = false;
    qint64 m_lastTickMs = 0;
    qint64 m_accumulatedMs = 0;
    float m_breathPhase = 0.0f;
    PetAction m_currentAction = PetAction::IdleBreath;
    bool m_blending = false;
    float m_blendProgress = 1.0f;
};

} // namespace Desktop
