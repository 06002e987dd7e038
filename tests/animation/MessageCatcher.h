#pragma once

#include "core/Logger.h"

#include <QStringList>

namespace Test {

// Collects the lines of the toolkit and of the character reader while it lives, by level; they still
// reach the log as before.
class MessageCatcher
{
public:
    MessageCatcher()
    {
        m_previous = Logger::instance().setObserver([this](int level, const QString& category, const QString& text) {
            if (catches(category)) {
                if (level == LogWarning)
                    warnings.append(text);
                else if (level == LogDebug)
                    debugs.append(text);
                else if (level == LogInfo)
                    infos.append(text);
                else if (level == LogError)
                    errors.append(text);
            }
            if (m_previous)
                m_previous(level, category, text);
        });
    }
    ~MessageCatcher() { Logger::instance().setObserver(m_previous); }
    MessageCatcher(const MessageCatcher&) = delete;
    MessageCatcher& operator=(const MessageCatcher&) = delete;

    QStringList warnings;
    QStringList debugs;
    QStringList infos;
    QStringList errors;

    // Lines (of either kind) that contain `part`.
    QStringList matching(const QString& part) const
    {
        return (warnings + debugs).filter(part);
    }

private:
    static bool catches(const QString& category)
    {
        return category == QLatin1String("Qt") || category.startsWith(QLatin1String("Qt/"))
               || category == LogCategory::PetConfig;
    }

    Logger::Observer m_previous;
};

} // namespace Test
