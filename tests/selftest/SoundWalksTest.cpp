// The sound and reminder-sound walks run by the real executable under xvfb-run. Only what does not
// depend on hearing is checked: the lines a person at the speakers answers are left to them.
#include "effects/FireworkPresets.h"
#include "effects/FireworkSound.h"
#include "tests/support/TestProfile.h"
#include "tests/support/WalkRunner.h"

#include <QImage>
#include <QRegularExpression>
#include <QSettings>
#include <QStandardPaths>

class SoundWalksTest : public QObject
{
    Q_OBJECT

    Test::WalkRunner m_runner;

private slots:
    void initTestCase()
    {
        for (const char* tool : {"xvfb-run", "setsid", "xauth"}) {
            if (QStandardPaths::findExecutable(QLatin1String(tool)).isEmpty())
                QSKIP("xvfb-run, setsid or xauth is not installed");
        }
        QVERIFY(m_runner.isValid());
    }

    void cuesOfEveryPreset()
    {
        const auto result = m_runner.run({{QStringLiteral("MB_SOUND_CUES"), QString()}});
        QVERIFY(result.exited);
        QCOMPARE(result.exitCode, 0);
        Desktop::FireworkPresets::ensureLoaded();
        const QStringList ids = Desktop::FireworkPresets::all();
        QVERIFY(ids.size() >= 6);
        for (const QString& id : ids) {
            const int cues = Desktop::FireworkSound::scheduleForPreset(Desktop::FireworkPresets::find(id)).size();
            const QString escaped = QRegularExpression::escape(id);
            const QRegularExpression countLine(
                QStringLiteral("\\[SpikeSnd\\] CUES %1 count=%2\r?\n").arg(escaped).arg(cues));
            QVERIFY2(result.log.contains(countLine), qPrintable(id));
            const QRegularExpression cueLine(
                QStringLiteral("CUE %1 \\d+ t=\\d+ name=\\w+ gain=\\d\\.\\d{3} ev=-?\\d+\r?\n").arg(escaped));
            QCOMPARE(result.log.count(cueLine), cues);
        }
    }

    void probeOfTheBankFiles()
    {
        const auto result = m_runner.run({{QStringLiteral("MB_SOUND_PROBE"), QStringLiteral("1")}});
        QCOMPARE(result.exitCode, 0);
        QVERIFY(result.log.contains(QStringLiteral("[SpikeSnd] PROBE soundDir=/")));
        for (const char* name : {"boom", "whistle", "crackle", "crackle_b", "crackle_c", "pop"}) {
            const QRegularExpression line(
                QStringLiteral("PROBE %1 exists=1 bytes=[1-9]\\d*\r?\n").arg(QLatin1String(name)));
            QVERIFY2(result.log.contains(line), name);
        }
    }

    void gateRestoresTheSettings()
    {
        QDir().mkpath(QFileInfo(m_runner.iniPath()).absolutePath());
        Test::PlantedSettings(m_runner.iniPath())
            .set(Core::Keys::reminderSoundEnabled, false)
            .set(Core::Keys::reminderSoundFile, QStringLiteral("mine.wav"));
        const auto result = m_runner.run({{QStringLiteral("MB_REMSOUND_SPIKE"), QStringLiteral("gate")}});
        QVERIFY(result.exited);
        QCOMPARE(result.exitCode, 0);
        QVERIFY(result.log.contains(
            QStringLiteral("mode=gate audioEnabled=1 audioVolume=80 soundEnabled=0 file=mine.wav")));
        const int first = result.log.indexOf(QStringLiteral("SoundEnabled=true -> playReminder()"));
        const int second = result.log.indexOf(QStringLiteral("SoundEnabled=false -> playReminder()"));
        QVERIFY(first >= 0 && second > first);
        QVERIFY(result.log.indexOf(QStringLiteral("skip: reminder sound switched off"), second) > second);
        QVERIFY(result.log.contains(QStringLiteral("gate: 原值已写回")));
        QSettings ini(m_runner.iniPath(), QSettings::IniFormat);
        QCOMPARE(ini.value(QStringLiteral("Reminder/SoundEnabled")).toBool(), false);
        QCOMPARE(ini.value(QStringLiteral("Reminder/SoundFile")).toString(), QStringLiteral("mine.wav"));
    }

    void reminderPagePicture()
    {
        const auto result = m_runner.run({{QStringLiteral("MB_REMSOUND_SPIKE"), QStringLiteral("ui")}});
        QCOMPARE(result.exitCode, 0);
        QVERIFY2(result.log.contains(QStringLiteral("saved selftest-out/settings_tab3.png ok=1")),
                 qPrintable(result.log));
        QCOMPARE(QImage(m_runner.outDir() + QStringLiteral("/settings_tab3.png")).size(), QSize(900, 640));
    }
};

MB_TEST_MAIN(SoundWalksTest)
#include "SoundWalksTest.moc"
