#pragma once

#include "core/Singleton.h"

#include <QObject>
#include <QStringList>

namespace Command {

// What the user entered in the command boxes while the program runs, newest first, and the last
// command that ran successfully. Kept in memory only.
class CommandHistory : public QObject
{
    Q_OBJECT
public:
    static constexpr int MaxEntries = 1000;

    static CommandHistory* instance();

    // Stored as given: no trimming, and an equal earlier entry stays.
    void add(const QString& text);
    QStringList entries() const { return m_entries; }
    QString lastCommand() const { return m_lastCommand; }
    void setLastCommand(const QString& text) { m_lastCommand = text; }
    void clear() { m_entries.clear(); }

private:
    friend class Core::Singleton<CommandHistory>;
    CommandHistory() = default;

    QStringList m_entries;
    QString m_lastCommand;
};

} // namespace Command
