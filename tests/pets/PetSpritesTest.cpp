#include "animation/DragonBonesRenderer.h"
#include "animation/PetConfig.h"
#include "pets/PetSprites.h"
#include "tests/support/CharacterFolder.h"
#include "tests/support/FakePetView.h"
#include "tests/support/TestProfile.h"

#include <QDir>
#include <QSet>
#include <QTemporaryDir>

#include <memory>

using Desktop::PetAction;
using Desktop::PetClip;
using Desktop::PetConfig;
using Desktop::PetSprites;

namespace {
const QByteArray Actions = "\"idle_breath\": {\"anim\": \"idle\", \"loop\": true},"
                           "\"emotion_happy\": {\"anim\": \"happy\"}, \"interact_feed\": {\"anim\": \"feed\"}";
// Row 9 lies past the sheet's four rows: that variant has no frames.
const QByteArray PoolSprites =
    "\"idle_breath\": {\"row\": 0, \"count\": 4, \"fps\": 8,"
    "   \"variants\": [{\"row\": 1, \"count\": 2}, {\"row\": 9, \"count\": 2}]},"
    "\"emotion_happy\": {\"row\": 3, \"count\": 3},"
    "\"interact_feed\": {\"row\": 0, \"count\": 2, \"food_pop\": false,"
    "   \"variants\": [{\"row\": 1, \"count\": 2, \"food_pop\": true},"
    "                  {\"row\": 2, \"count\": 2, \"food_pop\": true}]}";
// A meal hiding the food in its own frames, a variant showing it at its own speed and chew, one at
// the record's speed; a happy moment without variants.
const QByteArray MealSprites =
    "\"idle_breath\": {\"row\": 0, \"count\": 2},"
    "\"emotion_happy\": {\"row\": 3, \"count\": 3, \"fps\": 6, \"food_pop\": false,"
    "   \"eat_loop\": [0, 1], \"eat_loop_ms\": 90},"
    "\"interact_feed\": {\"row\": 0, \"count\": 5, \"fps\": 5, \"food_pop\": false,"
    "   \"eat_loop\": [1, 3], \"eat_loop_ms\": 300,"
    "   \"variants\": [{\"row\": 1, \"count\": 4, \"fps\": 8, \"eat_loop\": [0, 2], \"eat_loop_ms\": 200},"
    "                  {\"row\": 2, \"count\": 2, \"food_pop\": false}]}";
} // namespace

// The sprite-variant pool on a fake window with a real renderer: which variant plays, and how long
// it plays, whether it shows the food and which frames chew.
class PetSpritesTest : public QObject
{
    Q_OBJECT

    QTemporaryDir m_workDir;
    QString m_savedDir;
    std::unique_ptr<Test::TestProfile> m_profile;
    std::unique_ptr<Test::FakePetView> m_view;
    std::unique_ptr<PetConfig> m_config;
    std::unique_ptr<Desktop::DragonBonesRenderer> m_renderer;
    std::unique_ptr<PetSprites> m_sprites;

    // Loads the character as the window does: its configuration, a renderer, then the pool.
    PetSprites& load(const QString& character, int growthFrame = -1)
    {
        m_renderer.reset();
        m_config.reset(PetConfig::load(character, nullptr));
        m_renderer = std::make_unique<Desktop::DragonBonesRenderer>(m_config.get(), nullptr);
        m_view->config = m_config.get();
        m_view->spriteRenderer = m_renderer.get();
        m_sprites->load(growthFrame);
        return *m_sprites;
    }
    bool logged(const QString& text) const { return m_profile->logText().contains(text); }

private slots:
    void initTestCase()
    {
        m_savedDir = QDir::currentPath();
        QDir::setCurrent(m_workDir.path());
        Test::writeCharacterFolder(m_workDir.path(), QStringLiteral("pool"), PoolSprites, Actions);
        Test::writeCharacterFolder(m_workDir.path(), QStringLiteral("meal"), MealSprites, Actions);
    }

    void cleanupTestCase() { QDir::setCurrent(m_savedDir); }

    void init()
    {
        m_profile = std::make_unique<Test::TestProfile>();
        m_view = std::make_unique<Test::FakePetView>();
        m_sprites = std::make_unique<PetSprites>(*m_view, nullptr);
    }

    void cleanup()
    {
        m_sprites.reset();
        m_renderer.reset();
        m_config.reset();
        m_view.reset();
        m_profile.reset();
    }

    void variantPool()
    {
        PetSprites& sprites = load(QStringLiteral("pool"));
        QCOMPARE(sprites.variantCount(PetAction::IdleBreath), 2);
        QCOMPARE(sprites.variantCount(PetAction::EmotionHappy), 0);
        QCOMPARE(sprites.variantFrames(PetAction::InteractFeed).size(), 3);
        QVERIFY(logged(QStringLiteral("sprite variant empty, skipped: idle_breath")));
        QVERIFY(logged(QStringLiteral("sprite variant pool: idle_breath x2")));
        QVERIFY(logged(QStringLiteral("sprite variant pool: interact_feed x3")));
        QVERIFY(!sprites.pick(PetAction::EmotionHappy, 0));

        for (int round = 0; round < 8; ++round) {
            QVERIFY(sprites.pick(PetAction::InteractFeed, 2));
            QCOMPARE(sprites.currentVariant(PetAction::InteractFeed), 1);
            QVERIFY(sprites.pick(PetAction::InteractFeed, 1));
            QCOMPARE(sprites.currentVariant(PetAction::InteractFeed), 0);
        }
        QSet<int> seen;
        for (int round = 0; round < 64 && seen.size() < 3; ++round) {
            sprites.pick(PetAction::InteractFeed, 0);
            seen.insert(sprites.currentVariant(PetAction::InteractFeed));
        }
        QCOMPARE(seen.size(), 3);
        QCOMPARE(m_renderer->frames(PetAction::InteractFeed).size(), 2);
    }

    void clipOfTheVariantOnShow_data()
    {
        QTest::addColumn<int>("action");
        QTest::addColumn<int>("hint");
        QTest::addColumn<int>("variant");
        QTest::addColumn<int>("durationMs");
        QTest::addColumn<bool>("showsFood");
        QTest::addColumn<int>("loopFirst");
        QTest::addColumn<int>("loopLast");
        QTest::addColumn<int>("loopMs");
        const int feed = int(PetAction::InteractFeed);
        QTest::newRow("own frames hide the food") << feed << 1 << 0 << 1000 << false << 1 << 3 << 300;
        QTest::newRow("a variant shows it, at its own speed") << feed << 2 << 1 << 500 << true << 0 << 2 << 200;
        QTest::newRow("no variant plays: the record tells")
            << int(PetAction::EmotionHappy) << 0 << 0 << 500 << false << 0 << 1 << 90;
        QTest::newRow("no record: nothing to wait for, food shown")
            << int(PetAction::IdleLie) << 0 << 0 << 0 << true << -1 << -1 << 0;
    }

    void clipOfTheVariantOnShow()
    {
        QFETCH(int, action);
        QFETCH(int, hint);
        PetSprites& sprites = load(QStringLiteral("meal"));
        sprites.pick(PetAction(action), hint);
        const PetClip clip = sprites.clip(PetAction(action));
        QTEST(clip.variant, "variant");
        QTEST(clip.durationMs, "durationMs");
        QTEST(clip.showsFood, "showsFood");
        QTEST(clip.eatLoopFirst, "loopFirst");
        QTEST(clip.eatLoopLast, "loopLast");
        QTEST(clip.eatLoopMs, "loopMs");
        QCOMPARE(sprites.clipDurationMs(PetAction(action)), clip.durationMs);
        QCOMPARE(sprites.showsFood(PetAction(action)), clip.showsFood);
    }

    // A variant without a speed of its own plays at the record's; a reload starts from the own frames.
    void variantSpeedAndReload()
    {
        PetSprites& sprites = load(QStringLiteral("meal"));
        for (int round = 0; round < 64 && sprites.currentVariant(PetAction::InteractFeed) != 2; ++round)
            sprites.pick(PetAction::InteractFeed, 0);
        QCOMPARE(sprites.currentVariant(PetAction::InteractFeed), 2);
        QCOMPARE(sprites.clipDurationMs(PetAction::InteractFeed), 400);
        QVERIFY(logged(QStringLiteral("variant 2/2 for interact_feed (2f @5fps)")));
        sprites.clear();
        load(QStringLiteral("meal"));
        QCOMPARE(sprites.currentVariant(PetAction::InteractFeed), 0);
        QCOMPARE(sprites.clipDurationMs(PetAction::InteractFeed), 1000);
    }

    void aPlantRestsOnItsGrowthFrame()
    {
        load(QStringLiteral("meal"), 3);
        QCOMPARE(m_config->sprites().value(PetAction::IdleBreath).startColumn, 3);
        QCOMPARE(m_config->sprites().value(PetAction::IdleBreath).count, 1);
        QCOMPARE(m_renderer->frames(PetAction::IdleBreath).size(), 1);
    }
};

MB_TEST_MAIN(PetSpritesTest)
#include "PetSpritesTest.moc"
