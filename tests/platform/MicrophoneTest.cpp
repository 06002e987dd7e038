#include "platform/desktop/MicrophoneDesktop.h"
#include "tests/support/TestProfile.h"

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
};

MB_TEST_MAIN(MicrophoneTest)
#include "MicrophoneTest.moc"
