#pragma once

#include <QObject>
#include <QString>
#include <QVariantMap>

namespace Platform {
class SystemActionsBackend;
}

namespace MCP {

// Runs one command and waits for its answer, so that a system action can tell success from failure.
// The command is an argument list written as a template: split at blanks first, then each "{key}"
// replaced inside its argument by the value's text, so no value can add an argument or a command.
class McpCaller : public QObject
{
    Q_OBJECT
public:
    static constexpr int TimeoutMs = 5000;

    explicit McpCaller(QObject* parent = nullptr);
    // Runs through the given backend rather than the one MB_PLATFORM chose.
    explicit McpCaller(Platform::SystemActionsBackend& backend, QObject* parent = nullptr);

    // Standard output when it holds more than white space, "OK" when it holds none; empty when the
    // program did not start, was still running after TimeoutMs (it is killed), crashed or exited
    // with another code than 0.
    QString call(const QString& command, const QVariantMap& params);

private:
    Platform::SystemActionsBackend* m_backend = nullptr;
};

} // namespace MCP
