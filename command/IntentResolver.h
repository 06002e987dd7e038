#pragma once

#include "command/ParsedCommand.h"

#include <QStringList>

namespace Command {

// Turns one line of text into a command; callers hold the parser through this.
class IntentResolver
{
public:
    virtual ~IntentResolver() = default;
    virtual ParsedCommand resolve(const QString& text) = 0;
    virtual QStringList suggest(const QString& text) = 0;
};

} // namespace Command
