#pragma once

#include <QString>

class QWidget;

// Asks before a timed shutdown (flag set) or restart, for either task tick; true only when the user
// confirmed. The box waits in an event loop of its own until it is answered.
bool confirmTaskPower(QWidget* parent, bool shutdown, const QString& description);
