#include "platform/AutoStart.h"
#include "platform/Backends.h"
#include "platform/OpenWithEntry.h"
#include "tests/support/TestProfile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>

// The desktop backend's XDG entries, asked of it directly: the tests run on the simulated desktop.
class DesktopEntriesTest : public QObject
{
    Q_OBJECT

    static QString read(const QString& path)
    {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
    }

private slots:
    void autostartEntry_data()
    {
        QTest::addColumn<bool>("on");
        QTest::addColumn<QString>("program");
        QTest::addColumn<QString>("exec");   // the Exec value; empty when no entry is left
        QTest::newRow("plain") << true << "/usr/bin/mossbell" << "\"/usr/bin/mossbell\"";
        QTest::newRow("quote, dollar, backquote") << true << "/opt/my apps/mo\"ss$be`ll"
                                                  << "\"/opt/my apps/mo\\\\\"ss\\\\$be\\\\`ll\"";
        QTest::newRow("backslash") << true << "/opt/a\\b" << "\"/opt/a\\\\\\\\b\"";
        QTest::newRow("percent kept") << true << "/opt/100%/mossbell" << "\"/opt/100%/mossbell\"";
        QTest::newRow("line break") << true << "/opt/a\nHidden=true" << "";
        QTest::newRow("off") << false << "/usr/bin/mossbell" << "";
    }
    void autostartEntry()
    {
        QFETCH(bool, on);
        QFETCH(QString, program);
        QFETCH(QString, exec);
        Test::TestProfile profile;
        const QString path = Platform::AutoStart::desktopEntryPath();
        QCOMPARE(path, profile.root() + QStringLiteral("/.config/autostart/mossbell.desktop"));
        Platform::desktopAutoStart().applyDesktopEntry(true, QStringLiteral("/old/mossbell"));
        QVERIFY(QFileInfo::exists(path));

        Platform::desktopAutoStart().applyDesktopEntry(on, program);
        if (exec.isEmpty()) {
            QVERIFY(!QFileInfo::exists(path));
            return;
        }
        QCOMPARE(read(path), QStringLiteral("[Desktop Entry]\nType=Application\nName=mossbell\nExec=") + exec
                                 + QStringLiteral("\nX-GNOME-Autostart-enabled=true\n"));
    }

    void openWithEntryGoesToTheApplicationsFolder()
    {
        Test::TestProfile profile;
        const QString program = QStringLiteral("/opt/100%/mossbell");
        Platform::desktopOpenWith().writeEntry(program, QStringLiteral("添加"));
        const QString text = read(profile.root() + QStringLiteral("/.local/share/applications/mossbell-addapp.desktop"));
        QCOMPARE(text, Platform::openWithEntryText(program, QStringLiteral("添加")));
        QVERIFY(text.contains(QStringLiteral("Exec=\"/opt/100%%/mossbell\" --add-app %f\n")));
    }

    // The desktop's openers run the entry as they find it: xdg-open by its own reading of the Exec
    // line when no desktop is detected (no file manager: the entry is the handler for folders),
    // gio by the desktop entry rules. A stand-in program notes what it was given.
    void openersRunTheOpenWithEntry_data()
    {
        QTest::addColumn<QString>("opener");
        QTest::newRow("xdg-open") << "xdg-open";
        QTest::newRow("gio") << "gio";
    }
    void openersRunTheOpenWithEntry()
    {
        QFETCH(QString, opener);
        if (QStandardPaths::findExecutable(opener).isEmpty())
            QSKIP("the opener is not installed");
        Test::TestProfile profile;
        const QString program = profile.root() + QStringLiteral("/bin/mossbell");
        const QString noted = profile.root() + QStringLiteral("/given.txt");
        QVERIFY(QDir().mkpath(profile.root() + QStringLiteral("/bin")));
        QFile script(program);
        QVERIFY(script.open(QIODevice::WriteOnly));
        script.write(QStringLiteral("#!/bin/sh\nprintf '%s\\n' \"$@\" > '%1'\n").arg(noted).toUtf8());
        script.close();
        QVERIFY(script.setPermissions(script.permissions() | QFileDevice::ExeOwner));
        Platform::desktopOpenWith().writeEntry(program, QStringLiteral("添加到栗墩墩"));
        const QString applications = profile.root() + QStringLiteral("/.local/share/applications");
        const QString folder = profile.root() + QStringLiteral("/My Folder");
        QVERIFY(QDir().mkpath(folder));
        QVERIFY(QDir().mkpath(profile.root() + QStringLiteral("/.config")));
        QFile defaults(profile.root() + QStringLiteral("/.config/mimeapps.list"));
        QVERIFY(defaults.open(QIODevice::WriteOnly));
        defaults.write("[Default Applications]\ninode/directory=mossbell-addapp.desktop\n");
        defaults.close();

        QProcessEnvironment env;
        env.insert(QStringLiteral("PATH"), qEnvironmentVariable("PATH"));
        env.insert(QStringLiteral("HOME"), profile.root());
        env.insert(QStringLiteral("XDG_DATA_HOME"), profile.root() + QStringLiteral("/.local/share"));
        env.insert(QStringLiteral("XDG_CONFIG_HOME"), profile.root() + QStringLiteral("/.config"));
        env.insert(QStringLiteral("XDG_DATA_DIRS"), profile.root() + QStringLiteral("/none"));
        env.insert(QStringLiteral("DISPLAY"), QStringLiteral(":2147483"));
        QProcess run;
        run.setProcessEnvironment(env);
        if (opener == QLatin1String("gio"))
            run.start(opener, {QStringLiteral("launch"), applications + QStringLiteral("/mossbell-addapp.desktop"), folder});
        else
            run.start(opener, {folder});
        QVERIFY(run.waitForFinished(20000));
        QVERIFY2(run.exitStatus() == QProcess::NormalExit && run.exitCode() == 0,
                 qPrintable(QString::fromLocal8Bit(run.readAllStandardError())));
        QTRY_COMPARE(read(noted), QStringLiteral("--add-app\n%1\n").arg(folder));
    }
};

MB_TEST_MAIN(DesktopEntriesTest)
#include "DesktopEntriesTest.moc"
