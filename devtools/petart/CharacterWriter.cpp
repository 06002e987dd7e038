#include "CharacterWriter.h"

#include "Ink.h"
#include "Palette.h"

#include <QCryptographicHash>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QJsonArray>
#include <QJsonObject>
#include <QImageWriter>
#include <QJsonDocument>
#include <QSaveFile>

namespace {

const QString SpriteDir = QStringLiteral("sprites");

// Plants grow through three stages, each with its own art folder, and two growth frames per stage of time.
constexpr int Stages = 3;
constexpr char kConfigVersion[] = "1.0";
constexpr int FramesPerStage = 2;

// Overall growth 0..1 of a stage's art at a point 0..1 of the plant's time line.
double stageGrowth(int stage, double age) { return (stage + 0.25 + 0.75 * age) / Stages; }

QJsonObject spriteRecord(const ActionClip& clip, const QString& sheet)
{
    QJsonObject o;
    o.insert(QStringLiteral("sheet"), sheet);
    o.insert(QStringLiteral("row"), 0);
    o.insert(QStringLiteral("count"), clip.frames);
    o.insert(QStringLiteral("fps"), clip.fps);
    o.insert(QStringLiteral("loop"), clip.loop);
    if (clip.holdLast)
        o.insert(QStringLiteral("hold_last_frame"), true);
    if (clip.resumeFrame >= 0)
        o.insert(QStringLiteral("resume_frame"), clip.resumeFrame);
    if (!clip.foodPop)
        o.insert(QStringLiteral("food_pop"), false);
    if (clip.eatFirst >= 0) {
        o.insert(QStringLiteral("eat_loop"), QJsonArray{clip.eatFirst, clip.eatLast});
        o.insert(QStringLiteral("eat_loop_ms"), clip.eatMs);
    }
    return o;
}

int sampleIndex(const ActionClip& clip)
{
    if (clip.holdLast || clip.name == QLatin1String("sleep_start"))
        return clip.frames - 1;
    if (clip.eatFirst >= 0)
        return (clip.eatFirst + clip.eatLast) / 2;
    return clip.frames / 2;
}

QString sheetName(const QString& id, const QString& suffix)
{
    return id + QLatin1Char('_') + suffix + QStringLiteral(".png");
}

} // namespace

QImage CharacterWriter::renderFrame(const Rig& rig, const Pose& pose, const QSize& cell)
{
    QImage img(cell, QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::transparent);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    const double s = cell.width() / rig.units().width();
    p.scale(s, s);
    Ink::setPixelScale(s);
    p.setOpacity(pose.opacity);
    // whole-pixel moves keep a still outline from shimmering between frames
    const double offsetX = Ink::snap(pose.offsetX), lift = Ink::snap(pose.lift);
    Ink::groundShadow(p, QPointF(rig.groundX() + offsetX, rig.groundY()), rig.shadowRadius() * pose.scale, lift);
    p.translate(offsetX, -lift);
    const QPointF ground(rig.groundX(), rig.groundY());
    p.translate(ground);
    p.scale(pose.squashX * pose.scale, pose.squashY * pose.scale);
    p.translate(-ground);
    const QPointF pivot = rig.pivot();
    p.translate(pivot);
    p.rotate(-pose.rot * rig.leanFactor());
    p.translate(-pivot);
    rig.draw(p, pose);
    p.end();
    return img;
}

QImage CharacterWriter::renderClip(const Rig& rig, const ActionClip& clip, const QSize& cell, QImage* sample)
{
    QImage sheet(cell.width() * clip.frames, cell.height(), QImage::Format_ARGB32_Premultiplied);
    sheet.fill(Qt::transparent);
    QPainter p(&sheet);
    const int pick = sampleIndex(clip);
    for (int i = 0; i < clip.frames; ++i) {
        const QImage frame = renderFrame(rig, clip.pose(i, clip.frames), cell);
        p.drawImage(i * cell.width(), 0, frame);
        if (sample && i == pick)
            *sample = frame;
    }
    p.end();
    return sheet;
}

bool CharacterWriter::saveSheet(const QImage& sheet, const QString& path)
{
    QImageWriter w(path, "png");
    w.setQuality(0); // smallest file; the pixels are lossless either way
    if (!w.write(Palette::quantize(sheet))) {
        m_error = QStringLiteral("cannot write %1: %2").arg(path, w.errorString());
        return false;
    }
    return true;
}

bool CharacterWriter::write(const CharacterDef& def, QVector<Sample>* samples)
{
    QDir folder(m_petsDir + QLatin1Char('/') + def.id);
    if (folder.exists() && !folder.removeRecursively()) {
        m_error = QStringLiteral("cannot clear %1").arg(folder.path());
        return false;
    }
    if (!QDir().mkpath(folder.filePath(SpriteDir))) {
        m_error = QStringLiteral("cannot create %1").arg(folder.filePath(SpriteDir));
        return false;
    }
    const bool written = def.plant ? writePlant(def, samples) : writeCreature(def, samples);
    return written && writeManifest(def);
}

bool CharacterWriter::writeManifest(const CharacterDef& def)
{
    const QString dir = m_petsDir + QLatin1Char('/') + def.id;
    QStringList names;
    QDirIterator it(dir, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext())
        names << QDir(dir).relativeFilePath(it.next());
    names.removeAll(QStringLiteral("manifest.json"));
    names.sort();
    QJsonArray files;
    for (const QString& name : names) {
        QFile f(dir + QLatin1Char('/') + name);
        QCryptographicHash hash(QCryptographicHash::Sha256);
        if (!f.open(QIODevice::ReadOnly) || !hash.addData(&f)) {
            m_error = QStringLiteral("cannot read %1").arg(f.fileName());
            return false;
        }
        files.append(QJsonObject{{QStringLiteral("path"), name},
                                 {QStringLiteral("size"), double(f.size())},
                                 {QStringLiteral("sha256"), QString::fromLatin1(hash.result().toHex())}});
    }
    // The shipped folder counts as an installed package of the version its configuration names.
    const QJsonObject manifest{{QStringLiteral("manifest_version"), 1},
                               {QStringLiteral("id"), def.id},
                               {QStringLiteral("version"), QString::fromLatin1(kConfigVersion)},
                               {QStringLiteral("files"), files}};
    QSaveFile out(dir + QStringLiteral("/manifest.json"));
    if (!out.open(QIODevice::WriteOnly) || out.write(QJsonDocument(manifest).toJson(QJsonDocument::Indented)) < 0 ||
        !out.commit()) {
        m_error = QStringLiteral("cannot write %1").arg(out.fileName());
        return false;
    }
    return true;
}

bool CharacterWriter::writeCreature(const CharacterDef& def, QVector<Sample>* samples)
{
    const QString dir = m_petsDir + QLatin1Char('/') + def.id + QLatin1Char('/') + SpriteDir + QLatin1Char('/');
    QJsonObject actions, spriteActions;
    for (const ActionClip& clip : Actions::creatureClips()) {
        QImage sample;
        const QString file = sheetName(def.id, clip.sheetSuffix);
        if (!saveSheet(renderClip(*def.rig, clip, def.cell, &sample), dir + file))
            return false;
        actions.insert(clip.name, QJsonObject{{QStringLiteral("loop"), clip.loop}});
        QJsonObject record = spriteRecord(clip, file);
        if (clip.name == QLatin1String("interact_feed")) {
            const ActionClip& snack = Actions::feedSnackVariant();
            QImage snackSample;
            const QString snackFile = sheetName(def.id, snack.sheetSuffix);
            if (!saveSheet(renderClip(*def.rig, snack, def.cell, &snackSample), dir + snackFile))
                return false;
            QJsonObject variant = spriteRecord(snack, snackFile);
            variant.remove(QStringLiteral("loop"));
            record.insert(QStringLiteral("variants"), QJsonArray{variant});
            if (samples)
                samples->append({clip.name + QStringLiteral(" (snack)"), snackSample});
        }
        spriteActions.insert(clip.name, record);
        if (samples)
            samples->append({clip.name, sample});
    }
    QJsonObject sprites{{QStringLiteral("dir"), SpriteDir},
                        {QStringLiteral("frame_width"), def.cell.width()},
                        {QStringLiteral("frame_height"), def.cell.height()},
                        {QStringLiteral("actions"), spriteActions}};
    return writeConfig(def, QJsonObject{{QStringLiteral("actions"), actions}, {QStringLiteral("sprites"), sprites}});
}

bool CharacterWriter::writePlant(const CharacterDef& def, QVector<Sample>* samples)
{
    const QString base = m_petsDir + QLatin1Char('/') + def.id + QLatin1Char('/');
    QJsonArray stageDirs;
    QJsonObject actions, spriteActions;
    const int growthFrames = Stages * FramesPerStage;
    actions.insert(QStringLiteral("idle_breath"), QJsonObject{{QStringLiteral("loop"), true}});
    for (int stage = 0; stage < Stages; ++stage) {
        const QString stageDir = SpriteDir + QStringLiteral("/stage%1").arg(stage + 1);
        stageDirs.append(stageDir);
        if (!QDir().mkpath(base + stageDir)) {
            m_error = QStringLiteral("cannot create %1").arg(base + stageDir);
            return false;
        }
        // Every stage folder holds the whole growth row, so any growth frame can show with any stage's art;
        // the frames of other stages are drawn as this stage would look at that age.
        QImage growth(def.cell.width() * growthFrames, def.cell.height(), QImage::Format_ARGB32_Premultiplied);
        growth.fill(Qt::transparent);
        QPainter gp(&growth);
        for (int f = 0; f < growthFrames; ++f) {
            PlantRig rig(*def.plant, stageGrowth(stage, double(f) / (growthFrames - 1)));
            gp.drawImage(f * def.cell.width(), 0, renderFrame(rig, Pose(), def.cell));
        }
        gp.end();
        const QString growthFile = sheetName(def.id, QStringLiteral("growth"));
        if (!saveSheet(growth, base + stageDir + QLatin1Char('/') + growthFile))
            return false;
        if (samples)
            samples->append({QStringLiteral("stage %1").arg(stage + 1),
                             growth.copy(def.cell.width() * (stage * FramesPerStage + 1), 0, def.cell.width(),
                                         def.cell.height())});
        const PlantRig stageRig(*def.plant, stageGrowth(stage, 0.6));
        for (const ActionClip& clip : Actions::plantClips()) {
            QImage sample;
            const QString file = sheetName(def.id, clip.sheetSuffix);
            if (!saveSheet(renderClip(stageRig, clip, def.cell, &sample), base + stageDir + QLatin1Char('/') + file))
                return false;
            if (stage == 0) {
                actions.insert(clip.name, QJsonObject{{QStringLiteral("loop"), clip.loop}});
                spriteActions.insert(clip.name, spriteRecord(clip, file));
            }
            if (samples && stage == Stages - 1)
                samples->append({clip.name, sample});
        }
    }
    spriteActions.insert(QStringLiteral("idle_breath"),
                         QJsonObject{{QStringLiteral("sheet"), sheetName(def.id, QStringLiteral("growth"))},
                                     {QStringLiteral("row"), 0},
                                     {QStringLiteral("count"), growthFrames},
                                     {QStringLiteral("fps"), 1},
                                     {QStringLiteral("loop"), true}});
    QJsonObject sprites{{QStringLiteral("dir"), stageDirs.first()},
                        {QStringLiteral("frame_width"), def.cell.width()},
                        {QStringLiteral("frame_height"), def.cell.height()},
                        {QStringLiteral("stage_dirs"), stageDirs},
                        {QStringLiteral("care_needed"), QJsonArray{4, 10}},
                        {QStringLiteral("actions"), spriteActions}};
    QJsonObject growth{{QStringLiteral("row"), 0},
                       {QStringLiteral("frames"), growthFrames},
                       {QStringLiteral("hours_per_frame"), 24},
                       {QStringLiteral("days_per_fertilize"), 0.5},
                       {QStringLiteral("bloom_frame"), growthFrames - 1}};
    QJsonObject care{{QStringLiteral("rim_frac"), 0.72},
                     {QStringLiteral("water_hit_frac"), 0.5},
                     {QStringLiteral("fertilize_top_frac"), 0.55},
                     {QStringLiteral("water_top_frac"), 0.95}};
    return writeConfig(def, QJsonObject{{QStringLiteral("customActions"), QJsonArray{QStringLiteral("bloom")}},
                                        {QStringLiteral("actions"), actions},
                                        {QStringLiteral("sprites"), sprites},
                                        {QStringLiteral("growth"), growth},
                                        {QStringLiteral("care"), care}});
}

bool CharacterWriter::writeConfig(const CharacterDef& def, const QJsonObject& extra)
{
    QJsonObject root = extra;
    root.insert(QStringLiteral("pet"), QJsonObject{{QStringLiteral("id"), def.id},
                                                   {QStringLiteral("name"), def.name},
                                                   {QStringLiteral("version"), QString::fromLatin1(kConfigVersion)},
                                                   {QStringLiteral("kind"), def.plant ? QStringLiteral("plant")
                                                                                      : QStringLiteral("animal")}});
    root.insert(QStringLiteral("display"), QJsonObject{{QStringLiteral("width"), def.display.width()},
                                                       {QStringLiteral("height"), def.display.height()}});
    root.insert(QStringLiteral("capabilities"), def.capabilities);
    root.insert(QStringLiteral("needs"), def.needs);
    if (!def.triggers.isEmpty())
        root.insert(QStringLiteral("triggers"), def.triggers);
    root.insert(QStringLiteral("transitions"), def.transitions);
    root.insert(QStringLiteral("lines"), QJsonObject{{QStringLiteral("ambient"), QJsonArray::fromStringList(def.lines)}});
    const QString path = m_petsDir + QLatin1Char('/') + def.id + QStringLiteral("/config.json");
    QSaveFile f(path);
    if (!f.open(QIODevice::WriteOnly) || f.write(QJsonDocument(root).toJson(QJsonDocument::Indented)) < 0 ||
        !f.commit()) {
        m_error = QStringLiteral("cannot write %1").arg(path);
        return false;
    }
    return true;
}
