#include "command/CommandHistory.h"

namespace Command {

CommandHistory* CommandHistory::instance()
{
    return Core::Singleton<CommandHistory>::resettable();
}

void CommandHistory::add(const QString& text)
{
    m_entries.prepend(text);
    while (m_entries.size() > MaxEntries)
        m_entries.removeLast();
}

} // namespace Command
