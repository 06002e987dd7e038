// Without a sound server no sound player is made, and nothing looks for the server again until a
// sound setting changes or the user asks for a sound.
#include "animation/PetConfig.h"
#include "animation/SoundController.h"
#include "animation/SoundServer.h"
#include "core/ConfigManager.h"
#include "effects/AmbiencePlayer.h"
#include "effects/FireworkSound.h"
#include "effects/ReminderSound.h"
#include "tests/effects/EffectTestSupport.h"
#include "tests/effects/FakeVoices.h"
#include "tests/support/TestProfile.h"

#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>

#include <functional>
#include <memory>

using namespace Desktop;

namespace {

Core::ConfigManager* config()
{
    return Core::ConfigManager::instance();
}

// The seam's answer, and how often it was asked.
struct Server
{
    Server()
    {
        SoundServer::setProbe([this] {
            ++looks;
            return there;
        });
    }
    ~Server() { SoundServer::setProbe({}); }
    Server(const Server&) = delete;
    Server& operator=(const Server&) = delete;

    bool there = false;
    int looks = 0;
};

// A character whose one sound has a file.
std::unique_ptr<PetConfig> characterWithASound(const QTemporaryDir& dir)
{
    QFile(dir.filePath(QStringLiteral("eat.wav"))).open(QIODevice::WriteOnly);
    QFile file(dir.filePath(QStringLiteral("config.json")));
    file.open(QIODevice::WriteOnly);
    file.write(R"({"actions": {"idle_breath": {}}, "sounds": {"snd_eat": {"file": "eat.wav"}}})");
    file.close();
    return std::unique_ptr<PetConfig>(PetConfig::loadFile(file.fileName(), QStringLiteral("corgi"), nullptr));
}

// What the user does between two sounds.
using Change = std::function<void()>;

} // namespace

Q_DECLARE_METATYPE(Change)

class SoundServerTest : public QObject
{
    Q_OBJECT

private slots:
    // First: the chime is made once per process, so no other case may have made it yet.
    void timedSoundsWithoutAServerMakeNoPlayerAndLogOnce()
    {
        Test::TestProfile profile;
        config()->write(Core::Keys::reminderSoundEnabled, true);
        Test::FakeVoices voices;
        Server server;
        QTemporaryDir dir;
        const std::unique_ptr<PetConfig> character = characterWithASound(dir);
        QVERIFY(character);
        SoundController petSounds(character.get(), nullptr);
        QSignalSpy started(&petSounds, &SoundController::soundStarted);
        Test::LineCatcher soundLines(LogCategory::Sound);
        Test::LineCatcher reminderLines(LogCategory::ReminderSound);

        for (int i = 0; i < 5; ++i) {
            QVERIFY(!FireworkSound::ensureBank());
            QVERIFY(!FireworkSound::playCue(QStringLiteral("boom"), 1.0));
            bool done = false;
            FireworkSound::preloadNoteBank(2, &done);
            QVERIFY2(done, "a priming timer must not wait for a bank that cannot fill");
            ReminderSound::armChime();
            ReminderSound::instance()->playReminder();
            petSounds.play(PetSound::Eat);
        }
        QVERIFY(voices.voices.isEmpty());
        QCOMPARE(FireworkSound::voiceCount(), 0);
        QVERIFY(!ReminderSound::isChimeLoaded());
        QVERIFY(reminderLines.lines.filter(QStringLiteral("chime")).isEmpty());
        QCOMPARE(started.count(), 0);
        QCOMPARE(server.looks, 1);
        QCOMPARE(soundLines.lines.size(), 1);
        QVERIFY(soundLines.lines.first().startsWith(QStringLiteral("no sound server")));

        // A setting change with the server still missing costs one more look and line, no player.
        config()->write(Core::Keys::audioVolume, config()->read(Core::Keys::audioVolume) / 2);
        for (int i = 0; i < 3; ++i)
            QVERIFY(!FireworkSound::ensureBank());
        QCOMPARE(server.looks, 2);
        QCOMPARE(soundLines.lines.size(), 2);
        QVERIFY(voices.voices.isEmpty());
    }

    void aSettingChangeOrAnAskedSoundFindsTheServerBack_data()
    {
        QTest::addColumn<Change>("change");
        QTest::newRow("volume") << Change([] { config()->write(Core::Keys::audioVolume, 35); });
        QTest::newRow("reminder sound switched on") << Change([] {
            config()->write(Core::Keys::reminderSoundEnabled, true);
        });
        QTest::newRow("sound switched off and on") << Change([] {
            config()->write(Core::Keys::audioEnabled, false);
            AmbiencePlayer::instance()->applyAudioSettings();
            config()->write(Core::Keys::audioEnabled, true);
            AmbiencePlayer::instance()->applyAudioSettings();
        });
        QTest::newRow("reminder sound previewed") << Change([] {
            ReminderSound::instance()->preview(QString());
        });
    }
    void aSettingChangeOrAnAskedSoundFindsTheServerBack()
    {
        QFETCH(Change, change);
        Test::TestProfile profile;
        Test::FakeVoices voices;
        Server server;
        Test::LineCatcher soundLines(LogCategory::Sound);
        QVERIFY(!FireworkSound::ensureBank());
        QVERIFY(!FireworkSound::playCue(QStringLiteral("boom"), 1.0));
        QCOMPARE(server.looks, 1);

        server.there = true;
        QVERIFY(!FireworkSound::ensureBank());
        QCOMPARE(server.looks, 1);
        change();
        QVERIFY(FireworkSound::ensureBank());
        QCOMPARE(server.looks, 2);
        QCOMPARE(FireworkSound::voiceCount(), 19);
        QCOMPARE(soundLines.lines.size(), 2);
        QVERIFY(soundLines.lines.last().startsWith(QStringLiteral("sound server found")));
    }
};

MB_TEST_MAIN(SoundServerTest)
#include "SoundServerTest.moc"
