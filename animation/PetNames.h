#pragma once

#include <QMetaType>
#include <QString>

// The fixed names of every action, face and sound a character can have. Configuration files use
// the names; the pet window, the renderer and the controllers pass the values around.
namespace Desktop {

enum class PetAction : int {
    IdleBreath, IdleLookaround, IdleBlink, IdleStretch, IdleSleep, IdleLie, IdleEnd, IdleEarTwitch,
    SleepStart, SleepEnd, SnoozePeek,
    MoveWalkStart, MoveWalkEnd, MoveWalkLoop,
    MoveRunStart, MoveRunEnd, MoveRunLoop, MoveRunJump, MoveRunUp, MoveRunDown, MoveRunUpLeft, MoveRunDownLeft,
    MoveJumpStart, MoveJumpEnd, MoveCrawlStart, MoveCrawlEnd, MoveEnd,
    EmotionHappy, EmotionSad, EmotionAngry, EmotionShy, EmotionSurprised, EmotionConfused, EmotionProud,
    InteractHello, InteractFollow, InteractClick, InteractDrag, InteractFeed, InteractEnd, InteractPet,
    InteractTickle, InteractPlay, InteractHide,
    CommandYes, CommandNo, CommandWork, CommandDone, CommandFail, CommandThink, CommandListen,
    SceneStartup, SceneShutdown, SceneRain, SceneNight, SceneMorning, SceneWakeup,
    ExploreLeave, ExploreReturn, ExploreOpen,
    Custom0, Custom1, Custom2, Custom3, Custom4, Custom5, Custom6, Custom7,
    None // no action: the result of every failed lookup
};

enum class PetFace : int {
    Neutral, Happy, Sad, Angry, Surprised, Shy, Confused, Determined, Sleepy,
    None // no face: the result of every failed lookup
};

enum class PetSound : int {
    None, // no sound: the result of every failed lookup
    Happy, Sad, Angry, Surprised, Greet, Eat, Sleep, Work, Done, Fail, Laugh, Cry, Click, Jump
};

constexpr int kCustomActionSlots = 8;

// Value to name; anything outside the tables gives "none", "face_none" and "" respectively.
QString petActionName(PetAction action);
QString petFaceName(PetFace face);
QString petSoundName(PetSound sound);

// Name to value, exact and case-sensitive (the statics of PetConfig forward here).
PetAction actionFromName(const QString& name);
PetFace faceFromName(const QString& name);
PetSound soundFromName(const QString& name);

// The idle group: the actions a pet rests in, whose frames stay decoded for good.
bool inIdleGroup(PetAction action);

} // namespace Desktop

Q_DECLARE_METATYPE(Desktop::PetAction)
Q_DECLARE_METATYPE(Desktop::PetFace)
Q_DECLARE_METATYPE(Desktop::PetSound)
