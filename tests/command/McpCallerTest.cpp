#include "command/McpCaller.h"
#include "platform/Backends.h"
#include "platform/SystemActions.h"
#include "tests/support/TestProfile.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>

namespace Sim = Platform::SystemActions;

namespace {
// Whether a process of this name runs (any user).
bool running(const QString& name)
{
    const QStringList entries = QDir(QStringLiteral("/proc")).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    for (const QString& pid : entries) {
        QFile comm(QStringLiteral("/proc/") + pid + QStringLiteral("/comm"));
        if (comm.open(QIODevice::ReadOnly) && comm.readAll().trimmed() == name.toUtf8())
            return true;
    }
    return false;
}

QString script(const QString& folder, const char* name, const QByteArray& body)
{
    const QString path = folder + QLatin1Char('/') + QString::fromLatin1(name);
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return {};
    file.write("#!/bin/sh\n" + body);
    file.close();
    file.setPermissions(file.permissions() | QFileDevice::ExeOwner);
    return path;
}
} // namespace

class McpCallerTest : public QObject
{
    Q_OBJECT
private slots:
    void placeholdersStayInsideTheirArgument()
    {
        const struct
        {
            const char* command;
            QVariantMap params;
            QStringList run;
        } cases[] = {
            {"{a} {b}", {{"a", 1}, {"b", 2}}, {"1", "2"}},
            {"prog  --name={a}   {a}", {{"a", "x y; rm -rf ~"}}, {"prog", "--name=x y; rm -rf ~", "x y; rm -rf ~"}},
            {"prog {missing} {a}", {{"a", "$(id)"}}, {"prog", "{missing}", "$(id)"}},
        };
        for (const auto& c : cases) {
            Sim::simClearRecords();
            MCP::McpCaller caller;
            QCOMPARE(caller.call(QString::fromLatin1(c.command), c.params), QStringLiteral("OK"));
            const Sim::SimRecord record = Sim::simRecords().value(0);
            QCOMPARE(QStringList{record.program} + record.arguments, c.run);
            QVERIFY(record.waited);
        }
        MCP::McpCaller caller;
        QCOMPARE(caller.call(QStringLiteral("   "), {}), QString());
    }

    // The real runner, with children the test starts.
    void answersOfRealChildren()
    {
        Test::TestProfile profile;
        const QString bin = profile.root();
        QVERIFY(QFile::copy(QStringLiteral("/bin/sleep"), bin + QStringLiteral("/mb-sleeper")));
        QFile(bin + QStringLiteral("/mb-sleeper")).setPermissions(QFileDevice::ReadOwner | QFileDevice::ExeOwner);
        MCP::McpCaller caller(Platform::desktopSystemActions());
        const auto call = [&caller](const QString& command) { return caller.call(command, {}); };

        QCOMPARE(call(QStringLiteral("echo word")), QStringLiteral("word\n"));
        QCOMPARE(call(QStringLiteral("echo")), QStringLiteral("OK"));
        QCOMPARE(call(script(bin, "blank", "printf '  \\n\\t\\n'\n")), QStringLiteral("OK"));
        QCOMPARE(call(QStringLiteral("false")), QString());
        QCOMPARE(call(script(bin, "crash", "echo partial\nkill -SEGV $$\n")), QString());
        QCOMPARE(call(QStringLiteral("mb-no-such-program")), QString());

        QElapsedTimer clock;
        clock.start();
        QCOMPARE(call(bin + QStringLiteral("/mb-sleeper 6")), QString());
        QVERIFY(clock.elapsed() >= MCP::McpCaller::TimeoutMs - 100);
        QVERIFY(clock.elapsed() < 6000);
        QVERIFY(!running(QStringLiteral("mb-sleeper")));
    }
};

MB_TEST_MAIN(McpCallerTest)
#include "McpCallerTest.moc"
