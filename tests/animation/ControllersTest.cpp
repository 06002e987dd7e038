#include "animation/AnimationController.h"
#include "animation/FaceController.h"
#include "animation/PetConfig.h"
#include "animation/SoundController.h"
#include "tests/animation/MessageCatcher.h"
#include "tests/support/FakeClock.h"
#include "tests/support/TestProfile.h"

#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>

#include <memory>

using namespace Desktop;

class ControllersTest : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;
    std::unique_ptr<PetConfig> m_config;

private slots:
    void initTestCase()
    {
        qRegisterMetaType<Desktop::PetAction>();
        qRegisterMetaType<Desktop::PetFace>();
        qRegisterMetaType<Desktop::PetSound>();
        QFile wav(m_dir.filePath(QStringLiteral("eat.wav")));
        wav.open(QIODevice::WriteOnly);
        wav.write(QByteArray(64, '\0'));
        wav.close();
        const QString path = m_dir.filePath(QStringLiteral("config.json"));
        QFile file(path);
        file.open(QIODevice::WriteOnly);
        file.write(R"({
            "actions": {"idle_breath": {}, "emotion_happy": {}, "emotion_sad": {}, "emotion_shy": {},
                        "interact_click": {"default_sound": "snd_eat"}, "interact_pet": {}, "command_work": {},
                        "command_yes": {}, "scene_rain": {}, "move_walk_loop": {"default_sound": "snd_jump"}},
            "transitions": {"default_ms": 200, "overrides": {"idle_breath->emotion_sad": 0}},
            "faces": {"face_happy": {"blend_ms": 100}, "face_shy": {"blend_ms": 0}},
            "sounds": {"snd_eat": {"file": "eat.wav", "volume": 0.25}, "snd_jump": {"file": "gone.wav"},
                       "snd_laugh": {"file": "../eat.wav"}}})");
        file.close();
        m_config.reset(PetConfig::loadFile(path, QStringLiteral("corgi"), nullptr));
        QVERIFY(m_config);
    }

    void lowerRanksAreDroppedWithOneLinePerPair()
    {
        Test::TestProfile profile;
        Test::FakeClock clock;
        AnimationController controller(m_config.get(), nullptr);
        controller.play(PetAction::CommandWork);
        controller.play(PetAction::InteractClick);
        controller.play(PetAction::InteractClick);
        controller.play(PetAction::EmotionSad);
        controller.play(PetAction::InteractClick);
        QCOMPARE(controller.currentAction(), PetAction::CommandWork);
        const QString log = profile.logText();
        QCOMPARE(log.count(QStringLiteral("[Anim] drop interact_click (p3) while command_work (p4) plays")), 2);
        QCOMPARE(log.count(QStringLiteral("[Anim] drop emotion_sad (p2) while command_work (p4) plays")), 1);

        controller.stop();
        controller.play(PetAction::EmotionShy);
        controller.play(PetAction::SceneRain);
        QCOMPARE(controller.currentAction(), PetAction::EmotionShy);
        controller.play(PetAction::InteractPet);
        controller.play(PetAction::CommandYes);
        QCOMPARE(controller.currentAction(), PetAction::CommandYes);
    }

    void interruptingStartsABlendThatEndsOnTime()
    {
        Test::FakeClock clock;
        AnimationController controller(m_config.get(), nullptr);
        QSignalSpy started(&controller, &AnimationController::actionStarted);
        QSignalSpy interrupted(&controller, &AnimationController::actionInterrupted);
        controller.play(PetAction::IdleBreath);
        QVERIFY(!controller.isBlending());
        QVERIFY(!controller.isTicking());

        controller.play(PetAction::EmotionHappy);
        QCOMPARE(interrupted.count(), 1);
        QCOMPARE(interrupted.at(0).at(0).value<PetAction>(), PetAction::IdleBreath);
        QCOMPARE(interrupted.at(0).at(1).value<PetAction>(), PetAction::EmotionHappy);
        QCOMPARE(started.last().at(0).value<PetAction>(), PetAction::EmotionHappy);
        QVERIFY(controller.isBlending());
        QVERIFY(controller.isTicking());
        int ticks = 0;
        while (controller.isBlending() && ticks < 100) {
            clock.advanceMs(16);
            controller.tick();
            ++ticks;
        }
        QCOMPARE(ticks, 13);
        QCOMPARE(controller.blendProgress(), 1.0f);
        QVERIFY(!controller.isTicking());

        // Same action again while settled: restarted without an interruption.
        controller.play(PetAction::EmotionHappy);
        QCOMPARE(interrupted.count(), 1);
        QCOMPARE(started.count(), 3);
        QVERIFY(!controller.isBlending());
    }

    void edgesOfPlayAndStop()
    {
        Test::FakeClock clock;
        AnimationController controller(m_config.get(), nullptr);
        QSignalSpy started(&controller, &AnimationController::actionStarted);
        QSignalSpy finished(&controller, &AnimationController::actionFinished);
        QSignalSpy interrupted(&controller, &AnimationController::actionInterrupted);
        controller.stop();
        QCOMPARE(finished.count(), 0);
        controller.play(PetAction::IdleLie); // not defined
        controller.play(PetAction::None);
        QCOMPARE(started.count(), 0);

        controller.play(PetAction::IdleBreath);
        controller.play(PetAction::EmotionSad); // a 0 ms override ends on the next tick
        clock.advanceMs(1);
        controller.tick();
        QVERIFY(!controller.isBlending());

        controller.play(PetAction::EmotionHappy);
        controller.play(PetAction::EmotionHappy); // during its blend: interrupted by itself, no blend
        QCOMPARE(interrupted.last().at(0).value<PetAction>(), PetAction::EmotionHappy);
        QCOMPARE(interrupted.last().at(1).value<PetAction>(), PetAction::EmotionHappy);
        QVERIFY(!controller.isBlending());

        controller.play(PetAction::CommandWork);
        controller.stop();
        QCOMPARE(finished.count(), 1);
        QCOMPARE(controller.currentAction(), PetAction::None);
        QVERIFY(!controller.isTicking());
        controller.play(PetAction::IdleBreath);
        QCOMPARE(controller.currentAction(), PetAction::IdleBreath);
        QVERIFY(!controller.isBlending());
    }

    void faceSwitches()
    {
        Test::FakeClock clock;
        Test::MessageCatcher messages;
        FaceController faces(m_config.get(), nullptr);
        QSignalSpy changed(&faces, &FaceController::faceChanged);
        faces.setFace(PetFace::Sad);
        QCOMPARE(messages.warnings, QStringList({R"(Face not configured: "face_sad")"}));
        QCOMPARE(faces.targetFace(), PetFace::Neutral);

        faces.setFace(PetFace::Happy);
        int ticks = 0;
        while (faces.isBlending() && ticks < 100) {
            clock.advanceMs(16);
            faces.tick();
            ++ticks;
        }
        QCOMPARE(ticks, 7);
        QCOMPARE(faces.currentFace(), PetFace::Happy);
        QCOMPARE(changed.count(), 1);
        faces.setFace(PetFace::Happy);
        QVERIFY(!faces.isBlending());

        faces.setFace(PetFace::Shy);
        faces.tick();
        faces.tick();
        QCOMPARE(changed.count(), 2);
        QCOMPARE(faces.currentFace(), PetFace::Shy);
        faces.setFace(PetFace::None);
        QCOMPARE(faces.targetFace(), PetFace::Shy);
    }

    void volumeMapping_data()
    {
        QTest::addColumn<float>("volume");
        QTest::addColumn<int>("player");
        QTest::newRow("0.8") << 0.8f << 80;
        QTest::newRow("0.25") << 0.25f << 25;
        QTest::newRow("0.0") << 0.0f << 0;
        QTest::newRow("1.5") << 1.5f << 150;
        QTest::newRow("half rounds up") << 0.125f << 13;
    }
    void volumeMapping()
    {
        QFETCH(float, volume);
        QFETCH(int, player);
        QCOMPARE(SoundController::playerVolume(volume), player);
    }

    void soundsPlayOnlyConfiguredFilesInsideTheFolder()
    {
        Test::TestProfile profile;
        Test::MessageCatcher messages;
        SoundController sounds(m_config.get(), nullptr);
        QSignalSpy started(&sounds, &SoundController::soundStarted);

        sounds.playForAction(PetAction::IdleBreath);
        sounds.play(PetSound::None);
        QVERIFY(messages.warnings.isEmpty() && messages.debugs.filter(QStringLiteral("Sound")).isEmpty());

        sounds.play(PetSound::Cry);
        QCOMPARE(messages.debugs.filter(QStringLiteral("Sound")), QStringList({R"(Sound not configured: "snd_cry")"}));

        sounds.playForAction(PetAction::MoveWalkLoop);
        sounds.play(PetSound::Laugh);
        QCOMPARE(messages.warnings, QStringList({R"(Sound file not found: "gone.wav")",
                                                 R"(Sound file not found: "../eat.wav")"}));
        QVERIFY(profile.logText().contains(QStringLiteral("[Sound] file name not inside the character folder, skipped: ../eat.wav")));
        QCOMPARE(started.count(), 0);

        sounds.playForAction(PetAction::InteractClick);
        QCOMPARE(started.count(), 1);
        QCOMPARE(sounds.currentSound(), PetSound::Eat);
    }
};

MB_TEST_MAIN(ControllersTest)
#include "ControllersTest.moc"
