#pragma once

#include "command/ParsedCommand.h"

#include <QMetaType>
#include <QObject>
#include <QString>

// The outcome of one command: what the pet says and what happened.
struct ExecutionResult
{
    // Pending: the desktop answers later; the outcome comes through the executor's executionFinished.
    enum Status { Done = 0, Failed = 1, NeedsConfirmation = 2, NeedsInput = 3, Pending = 4 };
    int status = Done;
    QString message;   // the pet's line; empty only after a successful screenshot
    QString detail;    // what happened or what is asked, often "line: parameter"
};
Q_DECLARE_METATYPE(ExecutionResult)

namespace Command {

// Runs one resolved command as one system action on the calling (GUI) thread and words the
// outcome. Keeps nothing between calls; the pet makes one per command, and keeps one that answered
// Pending until its executionFinished has come.
class CommandExecutor : public QObject
{
    Q_OBJECT
public:
    explicit CommandExecutor(QObject* parent = nullptr);

    ExecutionResult execute(const ParsedCommand& command);

signals:
    void executionFinished(ExecutionResult result);

private:
    ExecutionResult openFolder(const QString& typed);
};

} // namespace Command
