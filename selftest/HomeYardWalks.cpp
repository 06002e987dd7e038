#include "selftest/LateWalks.h"

#include "animation/PetConfig.h"
#include "animation/SpriteSheetLoader.h"
#include "core/EnvironmentOverrides.h"
#include "core/Logger.h"
#include "pets/NestWidget.h"
#include "pets/YardWalker.h"
#include "selftest/SpikeSteps.h"
#include "ui/HomeScene.h"

#include <QPixmap>
#include <QStringList>

#include <algorithm>
#include <memory>

namespace {

// The live yard's rules; the walk fixes what the live yard draws at random, so each run films the same walk.
constexpr int FrameCount = 71;
constexpr int FrameMs = 40;
constexpr double WalkPxPerSecond = 45.5;
constexpr double RunPxPerSecond = 84.5;
constexpr double MinTargetDistance = 0.3;
constexpr double LineUpHeightFraction = 0.13;
constexpr double TargetFraction = 0.5;

QStringList idsOf(const char* variable)
{
    return QString::fromLocal8Bit(Env::bytes(variable)).split(QLatin1Char(','), Qt::SkipEmptyParts);
}

QString kindOf(const QString& id)
{
    std::unique_ptr<Desktop::PetConfig> config(Desktop::PetConfig::load(id, nullptr));
    return config ? config->kind() : QString();
}

QPixmap renderNest(const QVector<Desktop::HomeCharacter>& characters)
{
    Desktop::NestWidget nest;
    nest.setExpanded(true);
    nest.setHomeCharacters(characters);
    QPixmap picture(nest.size());
    picture.fill(Qt::transparent);
    nest.render(&picture, QPoint(0, 0), QRegion(), QWidget::DrawWindowBackground | QWidget::DrawChildren);
    return picture;
}

struct YardEntry
{
    GaitFrames gait;
    QVector<QPixmap> drawn;
    QVector<QPixmap> mirrored;
    QPixmap stand;
    Desktop::YardWalker walker;
    bool usable = false;
};

QString walkerState(int index, const YardEntry& entry)
{
    if (!entry.usable)
        return QStringLiteral("%1: -").arg(index);
    const Desktop::YardWalker& w = entry.walker;
    return QStringLiteral("%1: x=%2 %3 %4")
        .arg(index)
        .arg(w.x, 0, 'f', 3)
        .arg(w.moving ? QStringLiteral("walk") : QStringLiteral("stand"))
        .arg(w.facingRight ? QStringLiteral("->") : QStringLiteral("<-"));
}

QVector<QPixmap> pixmapsOf(const QVector<QImage>& images)
{
    QVector<QPixmap> out;
    for (const QImage& image : images)
        out.append(QPixmap::fromImage(image));
    return out;
}

} // namespace

void spikeHome(MainWindow*)
{
    const bool rest = Env::isSet(Env::HomeSpikeRest);
    QVector<Desktop::HomeCharacter> characters;
    for (const QString& id : idsOf(Env::HomeSpike)) {
        const QImage still = SpriteSheetLoader::loadStillFrame(id, -1);
        logInfo(LogCategory::SpikeHome,
                QStringLiteral("%1: %2").arg(id, still.isNull() ? QStringLiteral("NO FRAME")
                                                                : QStringLiteral("%1x%2").arg(still.width()).arg(
                                                                      still.height())));
        if (still.isNull())
            continue;
        Desktop::HomeCharacter character;
        character.frame = QPixmap::fromImage(still);
        character.scale = Desktop::characterScale(kindOf(id));
        if (rest) {
            const RestFrames frames = SpriteSheetLoader::loadRestFrames(id, still.size());
            logInfo(LogCategory::SpikeHome, QStringLiteral("rest %1: frames=%2 fps=%3 canvas=%4x%5 sameBox=%6")
                                                .arg(id)
                                                .arg(frames.frames.size())
                                                .arg(frames.fps)
                                                .arg(frames.canvas.width())
                                                .arg(frames.canvas.height())
                                                .arg(frames.canvas == still.size() ? 1 : 0));
            if (!frames.frames.isEmpty() && frames.fps > 0)
                character.frame = QPixmap::fromImage(frames.frames.first());
        }
        characters.append(character);
    }
    const QString path =
        SelfTest::outputPath(rest ? QStringLiteral("home_spike_rest.png") : QStringLiteral("home_spike.png"));
    const bool saved = renderNest(characters).save(path, "PNG");
    logInfo(LogCategory::SpikeHome, saved ? QStringLiteral("wrote %1 pets=%2").arg(path).arg(characters.size())
                                          : QStringLiteral("SAVE FAILED"));
}

void spikeYard(MainWindow*)
{
    const int side = Desktop::NestWidget::openSize();
    const QStringList ids = idsOf(Env::YardSpike);
    QVector<Desktop::HomeCharacter> characters;
    QVector<YardEntry> entries;
    for (int i = 0; i < ids.size(); ++i) {
        const QString& id = ids.at(i);
        const QImage still = SpriteSheetLoader::loadStillFrame(id, -1);
        const QString kind = kindOf(id);
        YardEntry entry;
        entry.gait = SpriteSheetLoader::loadGaitFrames(id, still);
        const GaitFrames& g = entry.gait;
        logInfo(LogCategory::SpikeYard,
                QStringLiteral("%1 kind=%2 idle=%3x%4 action=%5 walkArt=%6 raw=%7 fps=%8 box=%9x%10 sheet=%11")
                    .arg(id, kind.isEmpty() ? QStringLiteral("-") : kind)
                    .arg(still.width())
                    .arg(still.height())
                    .arg(g.action.isEmpty() ? QStringLiteral("none") : g.action)
                    .arg(g.walking ? QStringLiteral("yes") : QStringLiteral("no"))
                    .arg(g.count)
                    .arg(g.fps)
                    .arg(g.size.width())
                    .arg(g.size.height())
                    .arg(g.source.isEmpty() ? QStringLiteral("(none)") : g.source));
        entry.usable = !g.right.isEmpty() && g.fps > 0;
        entry.drawn = pixmapsOf(g.right);
        entry.mirrored = pixmapsOf(g.left);
        entry.stand = QPixmap::fromImage(g.still);
        Desktop::HomeCharacter character;
        character.frame = entry.usable ? entry.stand : QPixmap::fromImage(still);
        character.scale = Desktop::characterScale(kind);
        character.slotId = i;
        characters.append(character);
        entries.append(entry);
    }

    const QVector<QRect> rects = Desktop::lineUpCharacters(characters, side, LineUpHeightFraction);
    for (int i = 0; i < entries.size(); ++i) {
        YardEntry& entry = entries[i];
        if (!entry.usable)
            continue;
        Desktop::YardWalker& w = entry.walker;
        const double lo = i < rects.size() && rects[i].width() > 0 ? rects[i].width() / (2.0 * side) : 0.0;
        w.slot = i;
        w.min = lo;
        w.max = 1.0 - lo;
        w.frameCount = entry.drawn.size();
        w.fps = Desktop::yardFrameRate(entry.gait.fps);
        w.speed = (entry.gait.walking ? WalkPxPerSecond : RunPxPerSecond) / side;
        w.x = w.target = std::max(std::min(w.min, w.max), std::min(0.5, std::max(w.min, w.max)));
        logInfo(LogCategory::SpikeYard, QStringLiteral("  walk range %1..%2 speed=%3/s frames=%4 @%5fps")
                                            .arg(w.min, 0, 'f', 3)
                                            .arg(w.max, 0, 'f', 3)
                                            .arg(w.speed, 0, 'f', 3)
                                            .arg(w.frameCount)
                                            .arg(w.fps));
    }

    for (int f = 0; f < FrameCount; ++f) {
        const qint64 t = qint64(FrameMs) * f;
        QVector<Desktop::HomeCharacter> frame = characters;
        for (int i = 0; i < entries.size(); ++i) {
            const YardEntry& entry = entries.at(i);
            if (!entry.usable)
                continue;
            frame[i].frame = entry.stand;
            const Desktop::YardWalker& w = entry.walker;
            if (!w.moving)
                continue;
            const QVector<QPixmap>& set = w.facingRight ? entry.mirrored : entry.drawn;
            if (!set.isEmpty())
                frame[i].frame = set.at(w.frame % set.size());
            frame[i].centerFrac = w.x;
        }
        const QString path = SelfTest::outputPath(QStringLiteral("yard_%1.png").arg(f, 2, 10, QLatin1Char('0')));
        if (!renderNest(frame).save(path, "PNG"))
            logInfo(LogCategory::SpikeYard, QStringLiteral("SAVE FAILED %1").arg(path));
        if (f % 4 == 0 || f == FrameCount - 1) {
            QStringList states;
            for (int i = 0; i < entries.size(); ++i)
                states << walkerState(i, entries.at(i));
            logInfo(LogCategory::SpikeYard,
                    QStringLiteral("t=%1s %2").arg(t / 1000.0, 0, 'f', 2).arg(states.join(QStringLiteral(" | "))));
        }
        for (YardEntry& entry : entries) {
            if (entry.usable)
                Desktop::stepYardWalker(entry.walker, FrameMs, t, 0, MinTargetDistance, TargetFraction);
        }
    }
    logInfo(LogCategory::SpikeYard, QStringLiteral("wrote %1 .. yard_%2.png (pets=%3)")
                                        .arg(SelfTest::outputPath(QStringLiteral("yard_00.png")))
                                        .arg(FrameCount - 1)
                                        .arg(ids.size()));
}
