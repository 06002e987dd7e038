#pragma once

#include <QString>

// One pomodoro task: a name with its focus and break minutes. The four built-ins ("d1" to "d4")
// are never written to pomodoro_presets.json and never deleted.
struct PomodoroPreset
{
    QString id;
    QString name;
    int workMin = 25;
    int breakMin = 5;
    bool builtin = false;
};
