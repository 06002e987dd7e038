#include "pets/MicUsageProbe.h"
#include "platform/Microphone.h"
#include "tests/support/FakeClock.h"
#include "tests/support/TestProfile.h"

#include <QCoreApplication>

using Platform::Microphone::CaptureSession;
Q_DECLARE_METATYPE(QList<CaptureSession>)

class MicUsageProbeTest : public QObject
{
    Q_OBJECT
private slots:
    void init() { m_clock.advanceMs(5000); }   // past any answer kept from the previous case

    void displayName_data()
    {
        QTest::addColumn<QString>("identifier");
        QTest::addColumn<QString>("name");
        QTest::newRow("linux path") << "/usr/lib/zoom/zoom" << "zoom";
        QTest::newRow("windows style") << "{0.0.1}|\\Device\\Volume3\\Apps\\Meet.exe%b{00000000}" << "Meet.exe";
        QTest::newRow("later separator wins") << "C:\\a/b\\call.exe" << "call.exe";
        QTest::newRow("cut before %b") << "/opt/app/rec%b/x/y" << "rec";
        QTest::newRow("no separator") << "zoom" << "pid=4242";
        QTest::newRow("nothing after separator") << "/opt/app/" << "pid=4242";
        QTest::newRow("empty") << "" << "pid=4242";
    }
    void displayName()
    {
        QFETCH(QString, identifier);
        QFETCH(QString, name);
        QCOMPARE(MicUsageProbe::sessionDisplayName(identifier, 4242), name);
    }

    void firstActiveSessionOfAnotherProcess_data()
    {
        const qint64 self = QCoreApplication::applicationPid();
        QTest::addColumn<QList<CaptureSession>>("sessions");
        QTest::addColumn<QString>("user");
        QTest::newRow("nobody") << QList<CaptureSession>{} << "";
        QTest::newRow("only this process") << QList<CaptureSession>{{self, "/usr/bin/mossbell", true}} << "";
        QTest::newRow("own process skipped")
            << QList<CaptureSession>{{self, "/usr/bin/mossbell", true}, {77, "/usr/bin/obs", true}} << "obs";
        QTest::newRow("inactive skipped")
            << QList<CaptureSession>{{55, "/usr/bin/zoom", false}, {77, "/usr/bin/obs", true}} << "obs";
        QTest::newRow("inactive process is skipped even when it records elsewhere")
            << QList<CaptureSession>{{55, "/usr/bin/zoom", false}, {66, "/opt/x/teams", true}, {55, "/usr/bin/zoom", true}}
            << "teams";
        QTest::newRow("process id 0 skipped") << QList<CaptureSession>{{0, "/usr/bin/arecord", true}} << "";
        QTest::newRow("no name known") << QList<CaptureSession>{{91, "", true}} << "pid=91";
    }
    void firstActiveSessionOfAnotherProcess()
    {
        QFETCH(QList<CaptureSession>, sessions);
        QFETCH(QString, user);
        Platform::Microphone::simSetSessions(sessions);
        QCOMPARE(MicUsageProbe::otherMicUser(), user);
        QCOMPARE(MicUsageProbe::isMicInUse(), !user.isEmpty());
    }

    void answerIsKeptForASecond()
    {
        Platform::Microphone::simSetSessions({{77, "/usr/bin/obs", true}});
        const int before = Platform::Microphone::simQueryCount();
        QCOMPARE(MicUsageProbe::otherMicUser(), QStringLiteral("obs"));
        Platform::Microphone::simSetSessions({});
        m_clock.advanceMs(999);
        QCOMPARE(MicUsageProbe::otherMicUser(), QStringLiteral("obs"));
        QCOMPARE(Platform::Microphone::simQueryCount(), before + 1);
        m_clock.advanceMs(1);
        QCOMPARE(MicUsageProbe::otherMicUser(), QString());
        QCOMPARE(Platform::Microphone::simQueryCount(), before + 2);
    }

private:
    Test::FakeClock m_clock;
};

MB_TEST_MAIN(MicUsageProbeTest)
#include "MicUsageProbeTest.moc"
