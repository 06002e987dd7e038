#include "platform/AutoStart.h"
#include "platform/Backends.h"
#include "platform/OpenWithEntry.h"
#include "tests/support/TestProfile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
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
};

MB_TEST_MAIN(DesktopEntriesTest)
#include "DesktopEntriesTest.moc"
