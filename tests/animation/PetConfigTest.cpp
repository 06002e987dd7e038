#include "animation/PetConfig.h"
#include "tests/animation/MessageCatcher.h"
#include "tests/support/FakeClock.h"
#include "tests/support/TestProfile.h"

#include <QFile>
#include <QTemporaryDir>

#include <memory>

using namespace Desktop;

class PetConfigTest : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;

    std::unique_ptr<PetConfig> parse(const QByteArray& json, const QString& id = QStringLiteral("corgi"))
    {
        const QString path = m_dir.filePath(QStringLiteral("config.json"));
        QFile file(path);
        file.open(QIODevice::WriteOnly | QIODevice::Truncate);
        file.write(json);
        file.close();
        return std::unique_ptr<PetConfig>(PetConfig::loadFile(path, id, nullptr));
    }

private slots:
    void nameTables_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("value");
        QTest::newRow("idle_breath") << "idle_breath" << 0;
        QTest::newRow("sleep_start") << "sleep_start" << 8;
        QTest::newRow("move_run_loop") << "move_run_loop" << 16;
        QTest::newRow("command_listen") << "command_listen" << 50;
        QTest::newRow("explore_open") << "explore_open" << 59;
        QTest::newRow("custom_5") << "custom_5" << 65;
        QTest::newRow("custom_7") << "custom_7" << 67;
        QTest::newRow("none") << "none" << 68;
        QTest::newRow("capital") << "Idle_breath" << 68;
        QTest::newRow("leading blank") << " idle_breath" << 68;
        QTest::newRow("empty") << "" << 68;
    }
    void nameTables()
    {
        QFETCH(QString, name);
        QFETCH(int, value);
        QCOMPARE(int(PetConfig::actionFromName(name)), value);
        if (value != 68)
            QCOMPARE(petActionName(PetAction(value)), name);
    }

    void valuesOutsideTheTablesHaveTheNoneNames()
    {
        QCOMPARE(petActionName(PetAction(68)), QStringLiteral("none"));
        QCOMPARE(petActionName(PetAction(69)), QStringLiteral("none"));
        QCOMPARE(petActionName(PetAction(-1)), QStringLiteral("none"));
        QCOMPARE(petFaceName(PetFace(12)), QStringLiteral("face_none"));
        QCOMPARE(int(PetConfig::faceFromName(QString())), 9);
        QCOMPARE(int(PetConfig::faceFromName(QStringLiteral("face_sleepy"))), 8);
        QCOMPARE(int(PetConfig::soundFromName(QString())), 0);
        QCOMPARE(int(PetConfig::soundFromName(QStringLiteral("snd_boom"))), 0);
        QCOMPARE(int(PetConfig::soundFromName(QStringLiteral("snd_jump"))), 14);
        QCOMPARE(petSoundName(PetSound(15)), QString());
        QCOMPARE(petSoundName(PetSound::Eat), QStringLiteral("snd_eat"));
    }

    void customActionsBindToSlotsInOrder()
    {
        Test::MessageCatcher messages;
        auto config = parse(R"({"customActions": ["wave", " wave ", "idle_blink", "", 7, "dance"],
                                "actions": {"dance": {}, "custom_5": {}}})");
        QVERIFY(config);
        QCOMPARE(config->customActionNames(), QStringList({"wave", "dance"}));
        QCOMPARE(int(config->actionByName(QStringLiteral("wave"))), 60);
        QCOMPARE(int(config->actionByName(QStringLiteral("dance"))), 61);
        QCOMPARE(int(config->actionByName(QStringLiteral("custom_5"))), 65);
        QVERIFY(config->hasAction(PetAction::Custom1));
        QVERIFY(config->hasAction(PetAction::Custom5));
        QCOMPARE(messages.warnings, QStringList({R"(Duplicate customActions name, dropped: "wave")",
                                                 R"(customActions name shadows a built-in action, dropped: "idle_blink")"}));

        auto plain = parse(R"({"actions": {"dance": {}}})");
        QCOMPARE(int(plain->actionByName(QStringLiteral("dance"))), 68);
        QVERIFY(plain->actions().isEmpty());
        QVERIFY(messages.warnings.contains(R"(Unknown action: "dance")"));
    }

    void customActionsOverTheLimitAreDropped()
    {
        Test::MessageCatcher messages;
        auto config = parse(R"({"customActions": ["a","b","c","d","e","f","g","h","i","j"]})");
        QCOMPARE(config->customActionNames().size(), 8);
        QCOMPARE(int(config->actionByName(QStringLiteral("h"))), 67);
        QCOMPARE(int(config->actionByName(QStringLiteral("i"))), 68);
        QCOMPARE(messages.warnings, QStringList({R"(customActions over limit 8 slots, dropped: "i")",
                                                 R"(customActions over limit 8 slots, dropped: "j")"}));
    }

    void emptyObjectGivesEveryDefault()
    {
        auto config = parse("{}", QStringLiteral("fox"));
        QVERIFY(config);
        QCOMPARE(config->petId(), QStringLiteral("fox"));
        QCOMPARE(config->kind(), QStringLiteral("animal"));
        QCOMPARE(config->displayWidth(), 300);
        QCOMPARE(config->displayHeight(), 300);
        QCOMPARE(config->opacity(), 1.0f);
        QCOMPARE(config->scale(), 0.5f);
        QVERIFY(config->canMove() && config->canExplore() && config->canPlayBall() && config->canSpeak());
        QCOMPARE(config->needs().size(), 3);
        QCOMPARE(config->needs().at(1).label, QStringLiteral("精力"));
        QCOMPARE(config->transitionDefaultMs(), 200);
        QCOMPARE(config->growth().bloomFrame, -1);
        QCOMPARE(config->rimFrac(), 0.72);
        QCOMPARE(config->baseDir(), m_dir.path());
    }

    void wrongTypesReadAsDefaults()
    {
        auto config = parse(R"({"pet": {"id": 5, "kind": ["plant"]},
                                "display": {"width": "400", "height": 180, "opacity": "x"},
                                "capabilities": {"move": "no", "speak": false},
                                "actions": {"idle_breath": {"loop": 1, "transition_in_ms": "9", "default_sound": 3}}})");
        QCOMPARE(config->petId(), QStringLiteral("corgi"));
        QCOMPARE(config->kind(), QStringLiteral("animal"));
        QCOMPARE(config->displayWidth(), 300);
        QCOMPARE(config->displayHeight(), 180);
        QCOMPARE(config->opacity(), 1.0f);
        QVERIFY(config->canMove());
        QVERIFY(!config->canSpeak());
        const ActionSpec spec = config->actions().value(PetAction::IdleBreath);
        QVERIFY(!spec.loop);
        QCOMPARE(spec.transitionInMs, 200);
        QCOMPARE(spec.defaultSound, PetSound::None);
    }

    void petIdAndNameComeFromThePetSection()
    {
        const QString path = m_dir.filePath(QStringLiteral("config.json"));
        QFile file(path);
        file.open(QIODevice::WriteOnly | QIODevice::Truncate);
        file.write(R"({"pet": {"id": "other", "name": "小狗"}})");
        file.close();
        auto config = std::unique_ptr<PetConfig>(PetConfig::loadFile(path, QStringLiteral("corgi"), nullptr));
        QCOMPARE(config->petId(), QStringLiteral("other"));
        QCOMPARE(config->name(), QStringLiteral("小狗"));
    }

    void unreadableOrNonObjectFilesFail_data()
    {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<QString>("first");
        QTest::newRow("array") << QByteArray("[1, 2]") << "Invalid JSON in pet config:";
        QTest::newRow("syntax") << QByteArray("{\"pet\": ") << "Invalid JSON in pet config:";
    }
    void unreadableOrNonObjectFilesFail()
    {
        QFETCH(QByteArray, json);
        QFETCH(QString, first);
        Test::MessageCatcher messages;
        QVERIFY(!parse(json));
        QCOMPARE(messages.warnings.size(), 2);
        QVERIFY(messages.warnings.at(0).startsWith(first));
        QVERIFY(messages.warnings.at(1).startsWith(QStringLiteral("Failed to load pet config:")));
    }

    void missingCharacterFailsWithBothWarnings()
    {
        Test::MessageCatcher messages;
        QVERIFY(!PetConfig::load(QStringLiteral("no_such_character_here"), nullptr));
        QCOMPARE(messages.warnings.size(), 2);
        QVERIFY(messages.warnings.at(0).startsWith(QStringLiteral("Cannot open pet config:")));
        QVERIFY(messages.warnings.at(1).startsWith(QStringLiteral("Failed to load pet config:")));
        QVERIFY(!PetConfig::load(QStringLiteral("../../etc"), nullptr));
    }

    void actionFacesAndSounds()
    {
        Test::MessageCatcher messages;
        auto config = parse(R"({
            "actions": {"idle_breath": {"default_face": "face_none", "default_sound": null},
                        "emotion_happy": {"default_face": "face_joy", "default_sound": "snd_boom"},
                        "interact_feed": {"default_face": "face_happy", "default_sound": "snd_eat", "loop": true}},
            "faces": {"face_none": {}, "face_happy": {"blend_ms": 0}, "grin": {}},
            "sounds": {"snd_eat": {"file": "eat.wav", "volume": 0.25}, "snd_boom": {}}})");
        QCOMPARE(config->actions().value(PetAction::IdleBreath).defaultFace, PetFace::None);
        QCOMPARE(config->actions().value(PetAction::EmotionHappy).defaultFace, PetFace::None);
        QCOMPARE(config->actions().value(PetAction::EmotionHappy).defaultSound, PetSound::None);
        const ActionSpec feed = config->actions().value(PetAction::InteractFeed);
        QCOMPARE(feed.defaultFace, PetFace::Happy);
        QCOMPARE(feed.defaultSound, PetSound::Eat);
        QVERIFY(feed.loop);
        QVERIFY(config->hasFace(PetFace::Happy));
        QCOMPARE(config->faces().value(PetFace::Happy).blendMs, 0);
        QCOMPARE(config->faces().size(), 1);
        QCOMPARE(config->sounds().value(PetSound::Eat).volume, 0.25f);
        QCOMPARE(config->sounds().size(), 1);
        QCOMPARE(messages.warnings,
                 QStringList({R"(Unknown default_face "face_joy" on action "emotion_happy")",
                              R"(Unknown face: "face_none")", R"(Unknown face: "grin")",
                              R"(Unknown sound: "snd_boom")"}));
    }

    void compatibilityRule_data()
    {
        QTest::addColumn<int>("face");
        QTest::addColumn<int>("action");
        QTest::addColumn<bool>("allowed");
        QTest::newRow("sleepy idle_blink") << int(PetFace::Sleepy) << int(PetAction::IdleBlink) << true;
        QTest::newRow("sleepy sleep_start") << int(PetFace::Sleepy) << int(PetAction::SleepStart) << true;
        QTest::newRow("sleepy walk") << int(PetFace::Sleepy) << int(PetAction::MoveWalkLoop) << false;
        QTest::newRow("happy walk") << int(PetFace::Happy) << int(PetAction::MoveWalkLoop) << true;
        QTest::newRow("neutral walk") << int(PetFace::Neutral) << int(PetAction::MoveWalkLoop) << true;
        QTest::newRow("angry everything denied") << int(PetFace::Angry) << int(PetAction::IdleBreath) << false;
        QTest::newRow("sad deny-only refuses its pattern") << int(PetFace::Sad) << int(PetAction::EmotionHappy) << false;
        QTest::newRow("sad deny-only allows the rest") << int(PetFace::Sad) << int(PetAction::IdleBreath) << true;
    }
    void compatibilityRule()
    {
        QFETCH(int, face);
        QFETCH(int, action);
        QFETCH(bool, allowed);
        auto config = parse(R"({"compatibility": {
            "face_sleepy": {"allow_actions": ["idle_*", "sleep_start"]},
            "face_angry": {"deny_actions": ["*"]},
            "face_sad": {"deny_actions": ["emotion_happy"]},
            "face_unknown": {"deny_actions": ["*"]}}})");
        QCOMPARE(config->isActionAllowed(PetFace(face), PetAction(action)), allowed);
    }

    void spriteRecords()
    {
        Test::MessageCatcher messages;
        auto config = parse(R"({"customActions": ["dance"], "sprites": {
            "dir": "art", "sheet": "art/sheet.png", "frame_width": 64, "frame_height": 48,
            "actions": {
              "idle_breath": {"fps": 12, "loop": false},
              "idle_blink": {"row": 0},
              "dance": {"row": 3, "count": 4, "sheet": "dance.png", "hold_last_frame": true, "resume_frame": 2},
              "idle_sleep": {"frames": ["a.png", 5, "c.png"]},
              "interact_feed": {"row": 1, "count": 6, "food_pop": false, "eat_loop": [3, 7], "eat_loop_ms": 2500,
                "variants": [{"frames": ["v.png"]}, {"fps": 4}, {"row": 2, "sheet": "v2.png", "fps": 10}]},
              "wiggle": {"row": 1}}}})");
        QCOMPARE(config->spriteDir(), QStringLiteral("art"));
        QCOMPARE(config->spriteSheet(), QStringLiteral("art/sheet.png"));
        QCOMPARE(config->frameWidth(), 64);
        QCOMPARE(config->frameHeight(), 48);
        QVERIFY(!config->sprites().contains(PetAction::IdleBreath));
        QCOMPARE(config->sprites().value(PetAction::IdleBlink).count, 1);
        const SpriteActionSpec dance = config->sprites().value(PetAction::Custom0);
        QCOMPARE(dance.row, 3);
        QCOMPARE(dance.count, 4);
        QCOMPARE(dance.sheet, QStringLiteral("dance.png"));
        QVERIFY(dance.holdLastFrame);
        QCOMPARE(dance.resumeFrame, 2);
        QCOMPARE(config->sprites().value(PetAction::IdleSleep).frames, QStringList({"a.png", "", "c.png"}));
        QCOMPARE(config->sprites().value(PetAction::IdleSleep).row, -1);
        const SpriteActionSpec feed = config->sprites().value(PetAction::InteractFeed);
        QVERIFY(!feed.foodPop);
        QCOMPARE(feed.eatLoopFirst, 3);
        QCOMPARE(feed.eatLoopLast, 7);
        QCOMPARE(feed.eatLoopMs, 2500);
        QCOMPARE(feed.variants.size(), 2);
        QCOMPARE(feed.variants.at(0).frames, QStringList({"v.png"}));
        QCOMPARE(feed.variants.at(0).row, -1);
        QCOMPARE(feed.variants.at(1).row, 2);
        QCOMPARE(feed.variants.at(1).count, 1);
        QCOMPARE(feed.variants.at(1).fps, 10);
        QCOMPARE(messages.warnings, QStringList({R"(Unknown sprite action: "wiggle")"}));
    }

    void eatLoopLimits_data()
    {
        QTest::addColumn<QByteArray>("keys");
        QTest::addColumn<int>("ms");
        QTest::addColumn<int>("first");
        QTest::addColumn<int>("last");
        QTest::addColumn<QString>("warning");
        QTest::newRow("ms max") << QByteArray(R"("eat_loop_ms": 300000)") << 300000 << -1 << -1 << "";
        QTest::newRow("ms over") << QByteArray(R"("eat_loop_ms": 300001)") << 0 << -1 << -1
                                 << "Bad eat_loop_ms (want 1..300000): 300001";
        QTest::newRow("ms negative") << QByteArray(R"("eat_loop_ms": -5)") << 0 << -1 << -1
                                     << "Bad eat_loop_ms (want 1..300000): -5";
        QTest::newRow("ms zero") << QByteArray(R"("eat_loop_ms": 0)") << 0 << -1 << -1 << "";
        QTest::newRow("loop equal") << QByteArray(R"("eat_loop": [5, 5])") << 0 << -1 << -1
                                    << "Bad eat_loop (want [first,last], last>first, first>=0): 5 5";
        QTest::newRow("loop good") << QByteArray(R"("eat_loop": [3, 7, 9])") << 0 << 3 << 7 << "";
        QTest::newRow("loop single") << QByteArray(R"("eat_loop": [3])") << 0 << -1 << -1 << "";
    }
    void eatLoopLimits()
    {
        QFETCH(QByteArray, keys);
        QFETCH(int, ms);
        QFETCH(int, first);
        QFETCH(int, last);
        QFETCH(QString, warning);
        Test::MessageCatcher messages;
        auto config = parse(R"({"sprites": {"actions": {"interact_feed": {"row": 0, )" + keys + "}}}}");
        const SpriteActionSpec spec = config->sprites().value(PetAction::InteractFeed);
        QCOMPARE(spec.eatLoopMs, ms);
        QCOMPARE(spec.eatLoopFirst, first);
        QCOMPARE(spec.eatLoopLast, last);
        QCOMPARE(messages.warnings, warning.isEmpty() ? QStringList() : QStringList({warning}));
    }

    void frameRateIsClampedToTheFrameTick_data()
    {
        QTest::addColumn<QByteArray>("fps");
        QTest::addColumn<int>("expected");
        QTest::newRow("1e9") << QByteArray("1e9") << kMaxFps;
        QTest::newRow("one past the tick") << QByteArray::number(kMaxFps + 1) << kMaxFps;
        QTest::newRow("at the tick") << QByteArray::number(kMaxFps) << kMaxFps;
        QTest::newRow("usual") << QByteArray("12") << 12;
    }
    void frameRateIsClampedToTheFrameTick()
    {
        QFETCH(QByteArray, fps);
        QFETCH(int, expected);
        Test::MessageCatcher messages;
        auto config = parse(R"({"sprites": {"actions": {"idle_breath": {"row": 0, "fps": )" + fps
                            + R"(, "variants": [{"row": 1, "fps": )" + fps + R"(}]}}},
                              "actionInf": {"b": {"actions": {"idle_blink": {"row": 2, "fps": )" + fps + "}}}}}");
        QVERIFY(config);
        const SpriteActionSpec breath = config->sprites().value(PetAction::IdleBreath);
        QCOMPARE(breath.fps, expected);
        QCOMPARE(breath.variants.value(0).fps, expected);
        QCOMPARE(config->sprites().value(PetAction::IdleBlink).fps, expected);
        QCOMPARE(messages.warnings.size(), fps.toDouble() > kMaxFps ? 3 : 0);
    }

    void actionInfFillsOnlyUndeclaredActions()
    {
        auto config = parse(R"({
            "sprites": {"actions": {"idle_breath": {"row": 0, "count": 4, "fps": 6}}},
            "actionInf": {"b": {"actions": {"idle_breath": {"row": 5, "next": "loop"},
                                            "move_walk_loop": {"row": 2, "count": 8, "next": "loop"},
                                            "interact_click": {"next": "idle"}, "nonsense": {"row": 1}}},
                          "c": {"actions": {"move_walk_loop": {"row": 9}}}}})");
        QCOMPARE(config->sprites().value(PetAction::IdleBreath).row, 0);
        QCOMPARE(config->sprites().value(PetAction::IdleBreath).fps, 6);
        const ActionSpec breath = config->actions().value(PetAction::IdleBreath);
        QVERIFY(breath.loop);
        QCOMPARE(breath.defaultFace, PetFace::Neutral);
        QCOMPARE(breath.transitionInMs, 100);
        QCOMPARE(breath.anim, QStringLiteral("idle_breath"));
        QCOMPARE(config->sprites().value(PetAction::MoveWalkLoop).row, 2);
        QVERIFY(config->sprites().value(PetAction::MoveWalkLoop).loop);
        QCOMPARE(config->sprites().value(PetAction::InteractClick).row, -1);
        QVERIFY(!config->sprites().value(PetAction::InteractClick).loop);
        QVERIFY(!config->actions().value(PetAction::InteractClick).loop);
    }

    void triggersAndTransitions()
    {
        auto config = parse(R"({"customActions": ["dance"],
            "triggers": {"idle_blink": {"type": "timer", "interval_ms": 4000},
                         "idle_lookaround": {"type": "timer", "interval_ms": [2000, 9000]},
                         "idle_stretch": {"type": "timer", "interval_ms": [2000]},
                         "idle_lie": {"type": "timer", "cooldown_ms": 50},
                         "emotion_happy": {"type": "random"},
                         "scene_night": {"type": "time_range"},
                         "scene_rain": {"type": "event", "event_name": "rain"},
                         "dance": {"type": "random", "chance": 0.5},
                         "unknown_one": {"type": "timer"}},
            "transitions": {"default_ms": 150, "overrides": {
                "idle_breath->move_walk_start": 50, "idle_breath -> emotion_sad": 10, "a->b->c": 5,
                "dance->idle_breath": 0}}})");
        const auto& t = config->triggers();
        QCOMPARE(t.size(), 8);
        QCOMPARE(t.value(PetAction::IdleBlink).intervalMinMs, 4000);
        QCOMPARE(t.value(PetAction::IdleBlink).intervalMaxMs, 4000);
        QCOMPARE(t.value(PetAction::IdleLookaround).intervalMaxMs, 9000);
        QCOMPARE(t.value(PetAction::IdleStretch).intervalMinMs, 2000);
        QCOMPARE(t.value(PetAction::IdleStretch).intervalMaxMs, 5000);
        QCOMPARE(t.value(PetAction::IdleLie).intervalMinMs, 3000);
        QCOMPARE(t.value(PetAction::IdleLie).cooldownMs, 50);
        QCOMPARE(t.value(PetAction::EmotionHappy).chance, 0.1f);
        QCOMPARE(t.value(PetAction::SceneNight).startHour, 0);
        QCOMPARE(t.value(PetAction::SceneRain).eventName, QStringLiteral("rain"));
        QCOMPARE(t.value(PetAction::Custom0).chance, 0.5f);
        QCOMPARE(config->transitionMs(PetAction::IdleBreath, PetAction::MoveWalkStart), 50);
        QCOMPARE(config->transitionMs(PetAction::MoveWalkStart, PetAction::IdleBreath), 150);
        QCOMPARE(config->transitionMs(PetAction::IdleBreath, PetAction::EmotionSad), 150);
        QCOMPARE(config->transitionMs(PetAction::Custom0, PetAction::IdleBreath), 0);
        QCOMPARE(config->transitionOverrides().size(), 2);
    }

    void linesAndCare()
    {
        Test::MessageCatcher messages;
        auto config = parse(R"({"lines": {"ambient": ["  ", 3, " 今天真好 "]},
            "care": {"rim_frac": 1.5, "water_hit_frac": 0, "fertilize_top_frac": 1.6, "water_top_frac": "x"}})");
        QCOMPARE(config->ambientLines(), QStringList({QStringLiteral("今天真好")}));
        QCOMPARE(config->rimFrac(), 1.5);
        QCOMPARE(config->waterHitFrac(), 0.5);
        QCOMPARE(config->fertilizeTopFrac(), 0.55);
        QCOMPARE(config->waterTopFrac(), 0.95);
        QCOMPARE(messages.warnings, QStringList({"[PetConfig] care.water_hit_frac out of range: 0 -> falling back to 0.5",
                                                 "[PetConfig] care.fertilize_top_frac out of range: 1.6 -> falling back to 0.55"}));
        QCOMPARE(messages.matching(QStringLiteral("[PetConfig] lines: ambient=")).size(), 1);
    }

    void needsAreCappedAndRepaired()
    {
        Test::MessageCatcher messages;
        auto config = parse(R"({"needs": [
            {"id": "satiety", "initial": 150}, {"id": "Satiety", "initial": -3, "label": " 饱 "},
            {"id": "satiety "}, {"id": "food/treat"}, {"label": "no id"}, 7,
            {"id": "n3", "decay_per_hour": 30, "low_line": " 饿了 "}, {"id": "n4"}, {"id": "n5"}, {"id": "n6"},
            {"id": "n7"}, {"id": "n8"}, {"id": "n9"}]})");
        const QList<NeedSpec> needs = config->needs();
        QCOMPARE(needs.size(), 8);
        QCOMPARE(needs.at(0).initial, 100);
        QCOMPARE(needs.at(0).label, QStringLiteral("satiety"));
        QCOMPARE(needs.at(1).initial, 0);
        QCOMPARE(needs.at(1).label, QStringLiteral("饱"));
        QCOMPARE(needs.at(2).decayPerHour, 30.0);
        QCOMPARE(needs.at(2).lowLine, QStringLiteral("饿了"));
        QCOMPARE(needs.at(7).id, QStringLiteral("n8"));
        QCOMPARE(messages.warnings,
                 QStringList({R"([PetConfig] duplicate need id, dropped: "satiety")",
                              R"([PetConfig] needs id contains a path separator, dropped: "food/treat")",
                              "[PetConfig] needs entry without id, dropped", "[PetConfig] needs entry without id, dropped",
                              R"([PetConfig] more than 8 needs, dropped: "n9")"}));
        QCOMPARE(messages.matching(QStringLiteral("[PetConfig] needs dims:")).value(0),
                 QStringLiteral("[PetConfig] needs dims: satiety,Satiety,n3,n4,n5,n6,n7,n8 | per-minute decay: "
                                "satiety=1.000/min Satiety=1.000/min n3=0.500/min n4=1.000/min n5=1.000/min "
                                "n6=1.000/min n7=1.000/min n8=1.000/min"));
    }

    void needsThatParseToNothingKeepTheDefaults()
    {
        Test::MessageCatcher messages;
        auto config = parse(R"({"needs": [{"id": ""}, {"id": "a\\b"}]})");
        QCOMPARE(config->needs().size(), 3);
        QCOMPARE(config->needs().at(0).id, QStringLiteral("satiety"));
        QCOMPARE(messages.warnings.last(), QStringLiteral("[PetConfig] needs parsed to nothing, keeping defaults"));
    }

    void stageFoldersAndThresholds_data()
    {
        QTest::addColumn<QByteArray>("keys");
        QTest::addColumn<QStringList>("dirs");
        QTest::addColumn<QList<int>>("care");
        QTest::addColumn<QStringList>("warnings");
        QTest::newRow("too few thresholds")
            << QByteArray(R"("stage_dirs": ["s1", "s2", "s3"], "care_needed": [5])") << QStringList({"s1", "s2", "s3"})
            << QList<int>({5, 6}) << QStringList({"[PetConfig] care_needed size 1 != stage count 2 -> using 1"});
        QTest::newRow("unsorted") << QByteArray(R"("stage_dirs": ["s1", "s2", "s3"], "care_needed": [9, 4])")
                                  << QStringList({"s1", "s2", "s3"}) << QList<int>({4, 9})
                                  << QStringList({"[PetConfig] care_needed not ascending, sorting: (9, 4)"});
        QTest::newRow("surplus and none") << QByteArray(R"("stage_dirs": ["s1", "s2"], "care_needed": [3, 1, 2])")
                                          << QStringList({"s1", "s2"}) << QList<int>({3})
                                          << QStringList({"[PetConfig] care_needed size 3 != stage count 1 -> using 1"});
        QTest::newRow("missing thresholds") << QByteArray(R"("stage_dirs": ["s1", "s2", "s3"])")
                                            << QStringList({"s1", "s2", "s3"}) << QList<int>({1, 2})
                                            << QStringList({"[PetConfig] care_needed size 0 != stage count 2 -> using 0"});
        QTest::newRow("one folder") << QByteArray(R"("stage_dirs": ["s1"], "care_needed": [3])") << QStringList()
                                    << QList<int>()
                                    << QStringList({R"([PetConfig] stage_dirs needs >= 2 entries, ignored: ("s1"))"});
        QTest::newRow("one folder and an empty one")
            << QByteArray(R"("stage_dirs": [" ", "s1"])") << QStringList() << QList<int>()
            << QStringList({"[PetConfig] stage_dirs entry empty, dropped",
                            R"([PetConfig] stage_dirs needs >= 2 entries, ignored: ("s1"))"});
    }
    void stageFoldersAndThresholds()
    {
        QFETCH(QByteArray, keys);
        QFETCH(QStringList, dirs);
        QFETCH(QList<int>, care);
        QFETCH(QStringList, warnings);
        Test::MessageCatcher messages;
        auto config = parse(R"({"sprites": {)" + keys + "}}");
        QCOMPARE(config->stageDirs(), dirs);
        QCOMPARE(config->careNeeded(), care);
        QCOMPARE(messages.warnings, warnings);
    }

    void growthStageForCareCounts()
    {
        auto config = parse(R"({"sprites": {"stage_dirs": ["a", "b", "c"], "care_needed": [4, 9]}})");
        QCOMPARE(config->growthStageForFrame(0), 1);
        QCOMPARE(config->growthStageForFrame(4), 2);
        QCOMPARE(config->growthStageForFrame(9), 3);
        QCOMPARE(config->growthStageForFrame(100), 3);
        QCOMPARE(parse("{}")->growthStageForFrame(50), 1);
    }

    void growthSectionAndFrames()
    {
        Test::FakeClock clock;
        auto config = parse(R"({"growth": {"frames": 10, "hours_per_frame": 12, "row": -2,
                                "days_per_fertilize": -1, "bloom_frame": 10}})");
        const GrowthSpec g = config->growth();
        QCOMPARE(g.row, 0);
        QCOMPARE(g.daysPerFertilize, 0.0);
        QCOMPARE(g.bloomFrame, -1);
        const QDateTime now = Core::Clock::now();
        QCOMPARE(growthFrameIndex(g, now.addSecs(-30 * 3600), 0.5), 3);
        QCOMPARE(growthFrameIndex(g, now.addDays(-365), 0.0), 9);
        QCOMPARE(growthFrameIndex(g, now.addDays(2), 0.0), 0);
        QCOMPARE(growthFrameIndex(g, QDateTime(), 0.0), -1);

        QCOMPARE(parse(R"({"growth": {"frames": 10, "hours_per_frame": 12, "bloom_frame": 9}})")->growth().bloomFrame, 9);
        const GrowthSpec off = parse(R"({"growth": {"frames": 10, "hours_per_frame": 0, "row": 3}})")->growth();
        QCOMPARE(off.row, 0);
        QCOMPARE(growthFrameIndex(off, now, 0.0), -1);
    }
};

MB_TEST_MAIN(PetConfigTest)
#include "PetConfigTest.moc"
