#include "animation/PetNames.h"

#include <QMap>

namespace Desktop {

namespace {

const char* const kActionNames[] = {
    "idle_breath", "idle_lookaround", "idle_blink", "idle_stretch", "idle_sleep", "idle_lie", "idle_end",
    "idle_ear_twitch",
    "sleep_start", "sleep_end", "snooze_peek",
    "move_walk_start", "move_walk_end", "move_walk_loop",
    "move_run_start", "move_run_end", "move_run_loop", "move_run_jump", "move_run_up", "move_run_down",
    "move_run_up_left", "move_run_down_left",
    "move_jump_start", "move_jump_end", "move_crawl_start", "move_crawl_end", "move_end",
    "emotion_happy", "emotion_sad", "emotion_angry", "emotion_shy", "emotion_surprised", "emotion_confused",
    "emotion_proud",
    "interact_hello", "interact_follow", "interact_click", "interact_drag", "interact_feed", "interact_end",
    "interact_pet", "interact_tickle", "interact_play", "interact_hide",
    "command_yes", "command_no", "command_work", "command_done", "command_fail", "command_think",
    "command_listen",
    "scene_startup", "scene_shutdown", "scene_rain", "scene_night", "scene_morning", "scene_wakeup",
    "explore_leave", "explore_return", "explore_open",
    "custom_0", "custom_1", "custom_2", "custom_3", "custom_4", "custom_5", "custom_6", "custom_7",
};
static_assert(sizeof(kActionNames) / sizeof(kActionNames[0]) == int(PetAction::None), "one name per action");

const char* const kFaceNames[] = {
    "face_neutral", "face_happy", "face_sad", "face_angry", "face_surprised", "face_shy", "face_confused",
    "face_determined", "face_sleepy", "face_none",
};

const char* const kSoundNames[] = {
    "", "snd_happy", "snd_sad", "snd_angry", "snd_surprised", "snd_greet", "snd_eat", "snd_sleep", "snd_work",
    "snd_done", "snd_fail", "snd_laugh", "snd_cry", "snd_click", "snd_jump",
};

template<typename Enum, int N>
QMap<QString, Enum> reverseTable(const char* const (&names)[N])
{
    QMap<QString, Enum> table;
    for (int i = 0; i < N; ++i)
        table.insert(QString::fromLatin1(names[i]), Enum(i));
    return table;
}

template<typename Enum, int N>
QString nameOf(const char* const (&names)[N], Enum value, const char* outside)
{
    const int i = int(value);
    return QString::fromLatin1(i >= 0 && i < N ? names[i] : outside);
}

} // namespace

QString petActionName(PetAction action)
{
    return nameOf(kActionNames, action, "none");
}

QString petFaceName(PetFace face)
{
    return nameOf(kFaceNames, face, "face_none");
}

QString petSoundName(PetSound sound)
{
    return nameOf(kSoundNames, sound, "");
}

PetAction actionFromName(const QString& name)
{
    static const QMap<QString, PetAction> table = reverseTable<PetAction>(kActionNames);
    return table.value(name, PetAction::None);
}

PetFace faceFromName(const QString& name)
{
    static const QMap<QString, PetFace> table = reverseTable<PetFace>(kFaceNames);
    return table.value(name, PetFace::None);
}

PetSound soundFromName(const QString& name)
{
    static const QMap<QString, PetSound> table = reverseTable<PetSound>(kSoundNames);
    return table.value(name, PetSound::None);
}

bool inIdleGroup(PetAction a)
{
    switch (a) {
    case PetAction::IdleBreath:
    case PetAction::IdleLookaround:
    case PetAction::IdleBlink:
    case PetAction::IdleStretch:
    case PetAction::IdleSleep:
    case PetAction::IdleEnd:
    case PetAction::IdleEarTwitch:
    case PetAction::SleepStart:
    case PetAction::None:
        return true;
    default:
        return false;
    }
}

} // namespace Desktop
