#include "command/McpCaller.h"

#include "platform/SystemActions.h"

namespace MCP {

McpCaller::McpCaller(QObject* parent)
    : QObject(parent)
{
}

McpCaller::McpCaller(Platform::SystemActionsBackend& backend, QObject* parent)
    : QObject(parent)
    , m_backend(&backend)
{
}

QString McpCaller::call(const QString& command, const QVariantMap& params)
{
    QStringList arguments = command.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    for (QString& argument : arguments) {
        for (auto it = params.cbegin(); it != params.cend(); ++it)
            argument.replace(QLatin1Char('{') + it.key() + QLatin1Char('}'), it.value().toString());
    }
    if (arguments.isEmpty())
        return {};
    const QString program = arguments.takeFirst();
    const QString operation = QStringLiteral("call");
    const Platform::SystemActions::RunResult result =
        m_backend ? m_backend->run(operation, program, arguments, TimeoutMs)
                  : Platform::SystemActions::run(operation, program, arguments, TimeoutMs);
    if (!result.ok)
        return {};
    const QString output = QString::fromUtf8(result.output);
    return output.trimmed().isEmpty() ? QStringLiteral("OK") : output;
}

} // namespace MCP
