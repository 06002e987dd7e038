#include "platform/Backends.h"
#include "platform/desktop/MicrophoneDesktop.h"
#include "tests/support/TestProfile.h"

#include <QFile>
#include <QTemporaryDir>

class MicrophoneTest : public QObject
{
    Q_OBJECT
private slots:
    void soundServerListing()
    {
        // `pactl list source-outputs` in the C locale: a recording browser, a corked recorder and
        // a stream whose process cannot be looked up.
        const QString listing = QStringLiteral(
            "Source Output #12\n"
            "\tDriver: protocol-native.c\n"
            "\tOwner Module: 10\n"
            "\tClient: 40\n"
            "\tSource: 1\n"
            "\tCorked: no\n"
            "\tMute: no\n"
            "\tProperties:\n"
            "\t\tmedia.name = \"WebRTC = voice\"\n"
            "\t\tapplication.name = \"Firefox\"\n"
            "\t\tapplication.process.id = \"3101\"\n"
            "\t\tapplication.process.binary = \"firefox-esr\"\n"
            "\n"
            "Source Output #13\n"
            "\tCorked: yes\n"
            "\tProperties:\n"
            "\t\tapplication.process.id = \"3202\"\n"
            "\t\tapplication.process.binary = \"audacity\"\n"
            "\n"
            "Source Output #14\n"
            "\tCorked: no\n"
            "\tProperties:\n"
            "\t\tapplication.process.id = \"999\"\n"
            "\t\tapplication.process.binary = \"zoom\"\n");
        const auto exeOf = [](qint64 pid) -> QString {
            return pid == 3101 ? QStringLiteral("/usr/lib/firefox-esr/firefox-esr") : QString();
        };
        const auto sessions = Platform::Microphone::parseSourceOutputs(listing, exeOf);
        QCOMPARE(sessions.size(), 3);
        QCOMPARE(sessions.at(0).processId, 3101);
        QCOMPARE(sessions.at(0).identifier, QStringLiteral("/usr/lib/firefox-esr/firefox-esr"));
        QVERIFY(sessions.at(0).active);
        QVERIFY(!sessions.at(1).active);
        QCOMPARE(sessions.at(1).identifier, QStringLiteral("audacity"));
        QCOMPARE(sessions.at(2).identifier, QStringLiteral("zoom"));
        QVERIFY(sessions.at(2).active);
        QVERIFY(Platform::Microphone::parseSourceOutputs(QStringLiteral("Connection failure: Connection refused\n"),
                                                         exeOf).isEmpty());
    }

    void theStreamsAreListedOnlyAfterASourceOutputEvent()
    {
        // A stand-in pactl: `subscribe` reports what the test writes into a fifo-like file, `list`
        // counts its calls and reports one recording stream.
        QTemporaryDir bin;
        const QString events = bin.filePath(QStringLiteral("events"));
        const QString calls = bin.filePath(QStringLiteral("calls"));
        QFile script(bin.filePath(QStringLiteral("pactl")));
        QVERIFY(script.open(QIODevice::WriteOnly));
        script.write("#!/bin/sh\n"
                     "if [ \"$1\" = subscribe ]; then touch '" + events.toUtf8() + "'; exec tail -f '" + events.toUtf8() + "'; fi\n"
                     "echo x >> '" + calls.toUtf8() + "'\n"
                     "printf 'Source Output #3\\n\\tCorked: no\\n\\tProperties:\\n"
                     "\\t\\tapplication.process.id = \"999999\"\\n\\t\\tapplication.process.binary = \"zoom\"\\n'\n");
        script.close();
        script.setPermissions(script.permissions() | QFileDevice::ExeOwner);
        qputenv("PATH", bin.path().toUtf8() + ':' + qgetenv("PATH"));
        const auto listings = [&calls] {
            QFile f(calls);
            return f.open(QIODevice::ReadOnly) ? int(f.readAll().count('\n')) : 0;
        };

        Platform::MicrophoneBackend& mic = Platform::desktopMicrophone();
        QCOMPARE(mic.captureSessions().value(0).identifier, QStringLiteral("zoom"));
        QCOMPARE(listings(), 1);
        for (int i = 0; i < 3; ++i)
            QCOMPARE(mic.captureSessions().size(), 1);
        QCOMPARE(listings(), 1);

        QTRY_VERIFY(QFile::exists(events));
        QFile feed(events);
        QVERIFY(feed.open(QIODevice::Append));
        feed.write("Event 'change' on sink #1\n");
        feed.flush();
        // A sink event must not list again: give the watcher time to react if it would.
        QTest::qWait(300);
        mic.captureSessions();
        QCOMPARE(listings(), 1);
        feed.write("Event 'remove' on source-output #3\n");
        feed.flush();
        QTRY_COMPARE_WITH_TIMEOUT((mic.captureSessions(), listings()), 2, 3000);
    }
};

MB_TEST_MAIN(MicrophoneTest)
#include "MicrophoneTest.moc"
