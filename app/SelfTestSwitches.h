#pragma once

#include <QList>
#include <QPoint>
#include <QString>

class FuncWindow;
class MainWindow;

// Where start-up gives the developer self-test walks their chance, each armed by one environment
// variable: the early switches replace the normal run, the task-window and late switches add a
// delayed walk to it. With no switch set none of this has any effect.
namespace SelfTestSwitches {

enum class EarlyOutcome { None, ReturnZero, EventLoop };

// Tests the early switches in their order and runs the first that holds.
EarlyOutcome runEarly();
// The name of the early switch that would run, empty when none holds.
QString earlySwitchThatHolds();

// Creates the tools window for MB_TASK_WIN_SPIKE=1 and schedules its walk; null otherwise.
FuncWindow* runTaskWindow();

// Schedules the walk of every late switch that holds on the host; returns how many were scheduled.
int scheduleLate(MainWindow* host);

struct LateWalk
{
    QString name;
    int delayMs = 0;
};
// The late switches that hold, in the order they are scheduled.
QList<LateWalk> lateWalksThatHold();

struct FeedFxValues
{
    bool full = false;
    int count = 1;
    double scale = 0.5;
    QString label;
};
FeedFxValues parseFeedFx(const QString& value);

struct DeleteFxValues
{
    QString kind;
    int count = 1;
    QPoint at{-1, -1};
};
DeleteFxValues parseDeleteFx(const QString& kind, const QString& count, const QString& at);

// Renders the shred film into `folder`; returns the number of frames saved.
int renderShredFilm(const QString& folder, const DeleteFxValues& values);

} // namespace SelfTestSwitches
