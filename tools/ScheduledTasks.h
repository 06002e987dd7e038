#pragma once

// The step of start-up's 30-second task timer: runs the scheduled tasks of "tasks.json" that are due.
void scheduledTaskTick();
