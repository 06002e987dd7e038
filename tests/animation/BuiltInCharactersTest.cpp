#include "animation/DragonBonesRenderer.h"
#include "animation/PetConfig.h"
#include "animation/SpriteSheetCache.h"
#include "animation/SpriteSheetLoader.h"
#include "tests/animation/MessageCatcher.h"
#include "tests/support/TestProfile.h"

#include <QDirIterator>
#include <QPainter>

#include <memory>

using namespace Desktop;

namespace {

const QStringList Roster{QStringLiteral("corgi"),           QStringLiteral("cat"),
                         QStringLiteral("red_panda"),       QStringLiteral("rabbit"),
                         QStringLiteral("hamster"),         QStringLiteral("fox"),
                         QStringLiteral("cactus"),          QStringLiteral("flaming_katy"),
                         QStringLiteral("phalaenopsis"),    QStringLiteral("flamingo_flower"),
                         QStringLiteral("mexican_snowball"), QStringLiteral("anime_girl"),
                         QStringLiteral("swordsman"),       QStringLiteral("limited_santa")};

// What the pet features play on an animal or a person.
const QStringList CreatureActions{
    QStringLiteral("idle_breath"),      QStringLiteral("idle_lookaround"),    QStringLiteral("idle_blink"),
    QStringLiteral("idle_lie"),         QStringLiteral("idle_sleep"),         QStringLiteral("sleep_start"),
    QStringLiteral("snooze_peek"),      QStringLiteral("scene_wakeup"),       QStringLiteral("scene_startup"),
    QStringLiteral("move_walk_loop"),   QStringLiteral("move_run_loop"),      QStringLiteral("move_run_up"),
    QStringLiteral("move_run_up_left"), QStringLiteral("move_run_down"),      QStringLiteral("move_run_down_left"),
    QStringLiteral("move_run_jump"),    QStringLiteral("interact_click"),     QStringLiteral("interact_hello"),
    QStringLiteral("interact_feed"),    QStringLiteral("interact_play"),      QStringLiteral("command_yes"),
    QStringLiteral("command_think"),    QStringLiteral("emotion_sad"),        QStringLiteral("explore_leave"),
    QStringLiteral("explore_return"),   QStringLiteral("explore_open")};

const QStringList PlantActions{QStringLiteral("idle_breath"),    QStringLiteral("interact_click"),
                               QStringLiteral("interact_feed"),  QStringLiteral("command_yes"),
                               QStringLiteral("command_think"),  QStringLiteral("emotion_sad"),
                               QStringLiteral("bloom")};

bool isPlant(const QString& id)
{
    return Roster.indexOf(id) >= 6 && Roster.indexOf(id) <= 10;
}

// Visible pixels of the picture and whether any pixel is see-through.
int visiblePixels(const QImage& image, bool* transparent)
{
    int visible = 0;
    *transparent = false;
    const QImage argb = image.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < argb.height(); ++y) {
        const QRgb* line = reinterpret_cast<const QRgb*>(argb.constScanLine(y));
        for (int x = 0; x < argb.width(); ++x) {
            visible += qAlpha(line[x]) > 8;
            *transparent = *transparent || qAlpha(line[x]) < 250;
        }
    }
    return visible;
}

} // namespace

class BuiltInCharactersTest : public QObject
{
    Q_OBJECT

    Test::TestProfile m_profile;

    std::unique_ptr<PetConfig> load(const QString& id, QStringList* warnings)
    {
        Test::MessageCatcher messages;
        std::unique_ptr<PetConfig> config(PetConfig::load(id, nullptr));
        *warnings = messages.warnings + messages.errors + messages.infos;
        return config;
    }

private slots:
    void everyCharacterLoadsWithoutAWarning_data()
    {
        QTest::addColumn<QString>("id");
        for (const QString& id : Roster)
            QTest::newRow(qPrintable(id)) << id;
    }

    void everyCharacterLoadsWithoutAWarning()
    {
        QFETCH(QString, id);
        QStringList warnings;
        const auto config = load(id, &warnings);
        QVERIFY2(config, qPrintable(id));
        QVERIFY2(warnings.isEmpty(), qPrintable(warnings.join(QLatin1Char('\n'))));
        QCOMPARE(config->petId(), id);
        QCOMPARE(config->kind(), isPlant(id) ? QStringLiteral("plant") : QStringLiteral("animal"));
        QVERIFY(!config->ambientLines().isEmpty());

        for (const QString& name : isPlant(id) ? PlantActions : CreatureActions) {
            const PetAction action = config->actionByName(name);
            QVERIFY2(config->hasAction(action) && config->sprites().contains(action), qPrintable(id + ' ' + name));
        }

        QStringList needIds;
        for (const NeedSpec& need : config->needs()) {
            needIds << need.id;
            QVERIFY2(!need.lowLine.isEmpty(), qPrintable(id + ' ' + need.id));
        }
        if (isPlant(id)) {
            QCOMPARE(needIds, (QStringList{QStringLiteral("water"), QStringLiteral("nutrient")}));
            QVERIFY(config->stageDirs().size() >= 3);
            QVERIFY(config->growth().frames >= 1 && config->growth().hoursPerFrame >= 1);
            QVERIFY(!config->canMove() && !config->canExplore());
        } else {
            QCOMPARE(needIds, (QStringList{QStringLiteral("satiety"), QStringLiteral("energy"), QStringLiteral("mood")}));
            // a meal can be shown with the food picture or with the character's own snack
            const SpriteActionSpec& feed = config->sprites().value(PetAction::InteractFeed);
            QVERIFY(feed.foodPop && feed.eatLoopLast > feed.eatLoopFirst && feed.eatLoopMs > 0);
            QCOMPARE(feed.variants.size(), 1);
            QVERIFY(!feed.variants.first().foodPop);
        }
    }

    // Every declared action plays through the renderer and draws a see-through picture of the character.
    void everyActionPlaysWithFrames_data() { everyCharacterLoadsWithoutAWarning_data(); }

    void everyActionPlaysWithFrames()
    {
        QFETCH(QString, id);
        QStringList warnings;
        const auto config = load(id, &warnings);
        QVERIFY(config);
        DragonBonesRenderer renderer(config.get(), nullptr);
        for (auto it = config->sprites().cbegin(); it != config->sprites().cend(); ++it) {
            QList<QImage> frames;
            int fps = 0;
            QVERIFY2(SpriteSheetLoader::loadActionFrames(*config, it.key(), &frames, &fps),
                     qPrintable(id + ' ' + petActionName(it.key())));
            QCOMPARE(frames.size(), it->count);
            for (int i = 0; i < frames.size(); ++i) {
                bool transparent = false;
                const QImage& frame = frames[i];
                // The built-in art is paletted and stays 8-bit in memory.
                QCOMPARE(frame.format(), QImage::Format_Indexed8);
                QVERIFY2(visiblePixels(frame, &transparent) > frame.width() * frame.height() / 50 && transparent,
                         qPrintable(QStringLiteral("%1 %2 frame %3").arg(id, petActionName(it.key())).arg(i)));
            }
            renderer.addActionFrames(it.key(), frames);
        }
        for (auto it = config->sprites().cbegin(); it != config->sprites().cend(); ++it) {
            const QString what = id + ' ' + petActionName(it.key());
            QVERIFY2(renderer.hasFrames(it.key()), qPrintable(what));
            renderer.playSprite(it.key(), 1.0f, false);
            renderer.advanceSprite();
            QImage image(config->displayWidth(), config->displayHeight(), QImage::Format_ARGB32_Premultiplied);
            image.fill(Qt::transparent);
            QPainter painter(&image);
            renderer.drawSprite(&painter, image.rect());
            painter.end();
            bool transparent = false;
            QVERIFY2(visiblePixels(image, &transparent) > image.width() * image.height() / 50, qPrintable(what));
            QVERIFY2(transparent, qPrintable(what));
        }
        const GaitFrames gait = SpriteSheetLoader::loadGaitFrames(*config, SpriteSheetLoader::loadStillFrame(*config, 0));
        QCOMPARE(gait.count > 0, !isPlant(id));
        QCOMPARE(SpriteSheetLoader::loadRestFrames(*config, QSize(120, 120)).count > 0, !isPlant(id));
    }

    // A plant shows the art of its growth stage: every stage folder holds every sheet the configuration names.
    void everyPlantStageHasItsArt_data()
    {
        QTest::addColumn<QString>("id");
        for (const QString& id : Roster)
            if (isPlant(id))
                QTest::newRow(qPrintable(id)) << id;
    }

    void everyPlantStageHasItsArt()
    {
        QFETCH(QString, id);
        QStringList warnings;
        const auto config = load(id, &warnings);
        QVERIFY(config);
        const auto art = SpriteSheetCache::instance().art(config->baseDir());
        for (const QString& stage : config->stageDirs()) {
            const QStringList roots{config->baseDir() + QLatin1Char('/') + stage};
            for (const SpriteActionSpec& record : config->sprites()) {
                const QString path = art->resolve(roots, record.sheet);
                QVERIFY2(path.contains(stage), qPrintable(stage + ' ' + record.sheet));
                const QList<QImage> cells = art->cells(path, QSize(config->frameWidth(), config->frameHeight()),
                                                        record.row, 0, record.count);
                QCOMPARE(cells.size(), record.count);
            }
        }
        // the growth frames of the idle row are the plant at each age
        QCOMPARE(config->sprites().value(PetAction::IdleBreath).count, config->growth().frames);
    }

    void theLibraryPictureAndTheFolderSize()
    {
        const QString resources = qEnvironmentVariable("MB_SOURCE_DIR") + QStringLiteral("/resources");
        const QImage corgi(resources + QStringLiteral("/characters/corgi.png"));
        QVERIFY(!corgi.isNull() && corgi.hasAlphaChannel());
        qint64 bytes = 0;
        QDirIterator files(resources + QStringLiteral("/pets"), QDir::Files, QDirIterator::Subdirectories);
        while (files.hasNext()) {
            files.next();
            bytes += files.fileInfo().size();
        }
        QVERIFY2(bytes > 0 && bytes < 25LL * 1024 * 1024, qPrintable(QString::number(bytes)));
    }
};

MB_TEST_MAIN(BuiltInCharactersTest)
#include "BuiltInCharactersTest.moc"
