#include "tools/ScheduledTasks.h"

void scheduledTaskTick()
{
    // The task runner comes with the tools window; until then no task can be due.
}
