#pragma once

#include <QStringList>
#include <QtGlobal>

namespace Test {

// Collects the toolkit's debug and warning lines while it lives, then hands them on as before.
class MessageCatcher
{
public:
    MessageCatcher()
    {
        s_current = this;
        m_previous = qInstallMessageHandler(&MessageCatcher::handle);
    }
    ~MessageCatcher()
    {
        qInstallMessageHandler(m_previous);
        s_current = nullptr;
    }

    QStringList warnings;
    QStringList debugs;

    // Lines (of either kind) that contain `part`.
    QStringList matching(const QString& part) const
    {
        return (warnings + debugs).filter(part);
    }

private:
    static void handle(QtMsgType type, const QMessageLogContext& context, const QString& text)
    {
        if (type == QtWarningMsg)
            s_current->warnings.append(text);
        else if (type == QtDebugMsg)
            s_current->debugs.append(text);
        if (s_current->m_previous)
            s_current->m_previous(type, context, text);
    }

    QtMessageHandler m_previous = nullptr;
    static inline MessageCatcher* s_current = nullptr;
};

} // namespace Test
