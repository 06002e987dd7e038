// Prints what a character costs: loading its sheets, the first play of each action, one frame step,
// one paint, and the memory of one and of three pets showing it.
// `animation_bench [character-id]`: a built-in character; without one, a generated character whose
// actions share one sheet, and the first plays of every built-in character (one sheet per action).
#include "animation/AnimationController.h"
#include "animation/DragonBonesRenderer.h"
#include "animation/PetConfig.h"
#include "animation/SpriteSheetCache.h"
#include "animation/SpriteSheetLoader.h"
#include "core/ResourceFolders.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPainter>
#include <QTemporaryDir>
#include <QThreadPool>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <vector>

using namespace Desktop;

namespace {

constexpr int kActions = 30;
constexpr int kFramesPerAction = 8;
constexpr int kCell = 160;

long statusKiB(const char* key)
{
    QFile status(QStringLiteral("/proc/self/status"));
    status.open(QIODevice::ReadOnly);
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith(key))
            return line.mid(int(qstrlen(key))).trimmed().split(' ').first().toLong();
    return -1;
}

// One sheet row per action, each cell a shape on transparency, and a config that names them.
QString writeCharacter(const QString& root)
{
    const QString folder = root + QStringLiteral("/pets/bench");
    QDir().mkpath(folder);
    QImage sheet(kFramesPerAction * kCell, kActions * kCell, QImage::Format_ARGB32);
    sheet.fill(Qt::transparent);
    QPainter painter(&sheet);
    painter.setRenderHint(QPainter::Antialiasing);
    for (int r = 0; r < kActions; ++r)
        for (int c = 0; c < kFramesPerAction; ++c) {
            painter.setBrush(QColor::fromHsv((r * 12 + c * 5) % 360, 160, 220));
            painter.drawEllipse(QRect(c * kCell + 20 + c * 2, r * kCell + 30, kCell - 40, kCell - 50));
        }
    painter.end();
    sheet.save(folder + QStringLiteral("/sheet.png"), "PNG");

    QJsonObject actions, sprites;
    for (int r = 0; r < kActions; ++r) {
        const QString name = petActionName(PetAction(r));
        actions.insert(name, QJsonObject{{QStringLiteral("loop"), true}});
        sprites.insert(name, QJsonObject{{QStringLiteral("row"), r}, {QStringLiteral("count"), kFramesPerAction}});
    }
    const QJsonObject spriteSection{{QStringLiteral("sheet"), QStringLiteral("sheet.png")},
                                    {QStringLiteral("frame_width"), kCell},
                                    {QStringLiteral("frame_height"), kCell},
                                    {QStringLiteral("actions"), sprites}};
    const QJsonObject config{{QStringLiteral("actions"), actions}, {QStringLiteral("sprites"), spriteSection}};
    QFile file(folder + QStringLiteral("/config.json"));
    file.open(QIODevice::WriteOnly);
    file.write(QJsonDocument(config).toJson());
    return folder + QStringLiteral("/config.json");
}

// What a pet window holds of its character: configuration, renderer with every action's frames,
// the controller, and its hold on the shared art.
struct Pet
{
    std::unique_ptr<PetConfig> config;
    std::shared_ptr<CharacterArt> art;
    std::unique_ptr<DragonBonesRenderer> renderer;
    std::unique_ptr<AnimationController> controller;
};

// `configPath` empty: the character `id` from resources/pets beside the program.
Pet loadPet(const QString& configPath, const QString& id)
{
    Pet pet;
    pet.config.reset(configPath.isEmpty() ? PetConfig::load(id, nullptr)
                                          : PetConfig::loadFile(configPath, id, nullptr));
    if (!pet.config)
        return pet;
    const PetConfig& config = *pet.config;
    pet.art = SpriteSheetCache::instance().art(config.baseDir());
    pet.renderer = std::make_unique<DragonBonesRenderer>(pet.config.get(), nullptr);
    pet.controller = std::make_unique<AnimationController>(pet.config.get(), nullptr);
    const QStringList roots = SpriteSheetLoader::searchRoots(config);
    // As the pet window loads: the sheets' headers now, the pixels when an action first plays.
    for (auto it = config.sprites().constBegin(); it != config.sprites().constEnd(); ++it) {
        const QString sheet =
            it->row >= 0 ? pet.art->resolve(roots, it->sheet.isEmpty() ? config.spriteSheet() : it->sheet) : QString();
        const QSize cell(it->frameWidth >= 1 ? it->frameWidth : config.frameWidth(),
                         it->frameHeight >= 1 ? it->frameHeight : config.frameHeight());
        QStringList pictures;
        for (const QString& name : it->frames)
            pictures.append(pet.art->resolve(roots, name));
        const SpriteFrames frames = pet.art->frames(sheet, cell, it->row, it->startColumn, it->count, pictures);
        // The resting loop decodes ahead, on a worker thread.
        if (it.key() == PetAction::IdleBreath)
            frames.decodeAhead();
        pet.renderer->addActionFrames(it.key(), frames);
    }
    pet.controller->play(PetAction::IdleBreath);
    return pet;
}

// The first play of each of a pet's actions: its sheet read, decoded and cut on the GUI thread.
struct FirstPlays
{
    int actions = 0;
    double totalMs = 0;
    double slowestMs = 0;
    QString slowest;

    double meanMs() const { return totalMs / std::max(1, actions); }
    void add(double ms, const QString& name)
    {
        ++actions;
        totalMs += ms;
        if (ms > slowestMs) {
            slowestMs = ms;
            slowest = name;
        }
    }
};

// The resting loop's sheet was decoded ahead, off the GUI thread, while the program went on; the
// caller waits for that first.
FirstPlays playEachActionOnce(const Pet& pet)
{
    FirstPlays plays;
    QElapsedTimer timer;
    for (auto it = pet.config->sprites().constBegin(); it != pet.config->sprites().constEnd(); ++it) {
        timer.restart();
        pet.renderer->frames(it.key()).pieces();
        plays.add(timer.nsecsElapsed() / 1e6, petActionName(it.key()));
    }
    return plays;
}

// The characters that ship beside the program (not downloaded ones), by id.
QStringList builtInCharacters()
{
    const QString downloaded = Core::ResourceFolders::downloadedRoot();
    for (const QString& folder : Core::ResourceFolders::candidates(QStringLiteral("resources/pets"))) {
        if (folder.startsWith(downloaded) || !QFileInfo(folder).isDir())
            continue;
        QStringList ids;
        for (const QString& id : QDir(folder).entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name)) {
            if (QFileInfo(folder + QLatin1Char('/') + id + QStringLiteral("/config.json")).isFile())
                ids.append(id);
        }
        return ids;
    }
    return {};
}

// Each built-in character on its own, as the first pet of that character: one row per character and
// one over all of them.
void printBuiltInFirstPlays()
{
    FirstPlays all;
    QStringList rows;
    for (const QString& id : builtInCharacters()) {
        const Pet pet = loadPet(QString(), id);
        if (!pet.config)
            continue;
        QThreadPool::globalInstance()->waitForDone();
        const FirstPlays plays = playEachActionOnce(pet);
        rows.append(QStringLiteral("  %1: %2 actions, mean %3 ms, slowest %4 ms (%5)")
                        .arg(id)
                        .arg(plays.actions)
                        .arg(plays.meanMs(), 0, 'f', 2)
                        .arg(plays.slowestMs, 0, 'f', 2)
                        .arg(plays.slowest));
        all.actions += plays.actions;
        all.totalMs += plays.totalMs;
        if (plays.slowestMs > all.slowestMs) {
            all.slowestMs = plays.slowestMs;
            all.slowest = id + QLatin1Char(' ') + plays.slowest;
        }
    }
    std::printf("first play of an action, built-in characters (each action's own sheet): mean %.2f ms over %d "
                "actions of %d characters, slowest %.2f ms (%s); a frame at 60 per second is 16.7 ms\n",
                all.meanMs(), all.actions, int(rows.size()), all.slowestMs, qPrintable(all.slowest));
    for (const QString& row : qAsConst(rows))
        std::printf("%s\n", qPrintable(row));
}

// The mean time of clearing a premultiplied canvas of `size` and drawing the renderer's frame into it.
double drawMicroseconds(DragonBonesRenderer& renderer, const QSize& size)
{
    QImage target(size, QImage::Format_ARGB32_Premultiplied);
    constexpr int kDraws = 2000;
    QElapsedTimer timer;
    timer.start();
    for (int i = 0; i < kDraws; ++i) {
        target.fill(Qt::transparent);
        QPainter painter(&target);
        renderer.drawSprite(&painter, target.rect());
    }
    return double(timer.nsecsElapsed()) / kDraws / 1000.0;
}

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    // With a character id: that built-in character; without: a generated one.
    const QString id = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("bench");
    QTemporaryDir dir;
    const QString configPath = argc > 1 ? QString() : writeCharacter(dir.path());
    const long baseRss = statusKiB("VmRSS:");
    if (argc > 1)
        std::printf("character: %s\n", qPrintable(id));
    else
        std::printf("character: generated, %d actions x %d frames of %dx%d px (sheet %d x %d px, %.1f MiB decoded)\n",
                    kActions, kFramesPerAction, kCell, kCell, kFramesPerAction * kCell, kActions * kCell,
                    kFramesPerAction * kCell * kActions * kCell * 4 / 1048576.0);
    std::printf("process before any pet: RSS %ld KiB\n", baseRss);

    QElapsedTimer timer;
    timer.start();
    std::vector<Pet> pets;
    pets.push_back(loadPet(configPath, id));
    if (!pets.front().config) {
        std::printf("no configuration for %s\n", qPrintable(id));
        return 1;
    }
    const double firstLoadMs = timer.nsecsElapsed() / 1e6;
    const long oneRss = statusKiB("VmRSS:");
    const long onePeak = statusKiB("VmHWM:");

    timer.restart();
    pets.push_back(loadPet(configPath, id));
    pets.push_back(loadPet(configPath, id));
    const double sharedLoadMs = timer.nsecsElapsed() / 1e6 / 2;
    const long threeRss = statusKiB("VmRSS:");
    const long threePeak = statusKiB("VmHWM:");

    std::printf("load, first pet of the character (configuration and the headers of %d actions' sheets): %.2f ms\n",
                int(pets.front().config->sprites().size()), firstLoadMs);
    std::printf("load, each further pet of the same character (shared art): %.3f ms\n", sharedLoadMs);

    // First play of each action: its sheet read, decoded and cut, which must stay below one frame.
    timer.restart();
    QThreadPool::globalInstance()->waitForDone();
    std::printf("decode ahead of the resting loop on a worker thread: done %.2f ms after the load\n",
                timer.nsecsElapsed() / 1e6);
    const FirstPlays plays = playEachActionOnce(pets.front());
    std::printf("first play of an action, %s: mean %.2f ms, slowest %.2f ms (%s); a frame at 60 per second is "
                "16.7 ms\n",
                argc > 1 ? "this character's sheets"
                         : "one sheet shared by every action (generated character: each first play decodes it all)",
                plays.meanMs(), plays.slowestMs, qPrintable(plays.slowest));
    const long decodedRss = statusKiB("VmRSS:");
    std::printf("memory, one pet with every action played once: RSS %ld KiB (+%ld over the bare process)\n",
                decodedRss, decodedRss - baseRss);

    DragonBonesRenderer& renderer = *pets.front().renderer;
    renderer.playSprite(PetAction::MoveWalkLoop, 1.0f, false);
    constexpr int kSteps = 200000;
    timer.restart();
    for (int i = 0; i < kSteps; ++i) {
        pets.front().controller->tick();
        renderer.playSprite(pets.front().controller->currentAction(), 1.0f, false);
        renderer.advanceSprite();
    }
    std::printf("frame step (controller tick + playSprite + advanceSprite): %.1f ns\n",
                double(timer.nsecsElapsed()) / kSteps);

    std::printf("drawing one frame into 300x300 px (clear + scale + blit): %.1f us\n",
                drawMicroseconds(renderer, QSize(300, 300)));
    // What a pet window's paint does: the frame into a translucent window of the display size.
    const QSize window(pets.front().config->displayWidth(), pets.front().config->displayHeight());
    std::printf("one paint of the pet window, %dx%d px: %.1f us\n", window.width(), window.height(),
                drawMicroseconds(renderer, window));

    std::printf("memory, one pet: RSS %ld KiB (+%ld over the bare process), peak %ld KiB\n", oneRss, oneRss - baseRss,
                onePeak);
    std::printf("memory, three pets of that character: RSS %ld KiB (+%ld), peak %ld KiB\n", threeRss,
                threeRss - baseRss, threePeak);
    if (argc <= 1) {
        pets.clear();
        printBuiltInFirstPlays();
    }
    return 0;
}
