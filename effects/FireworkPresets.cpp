#include "effects/FireworkPresets.h"

#include "core/EnvironmentOverrides.h"
#include "core/FileIo.h"
#include "core/Singleton.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <algorithm>
#include <cmath>

namespace Desktop {

namespace {

struct Registry
{
    bool loaded = false;
    QString directory;
    QStringList messages;
    QVector<FireworkPreset> presets;
};

Registry& registry()
{
    return *Core::Singleton<Registry>::resettable();
}

QString presetFolder()
{
    QStringList candidates;
    const QString forced = Env::text(Env::FireworkDir);
    if (!forced.isEmpty()) {
        candidates << forced;
    } else {
        const QString exe = QCoreApplication::applicationDirPath();
        candidates << exe + QStringLiteral("/resources/fireworks") << exe + QStringLiteral("/../resources/fireworks")
                   << exe + QStringLiteral("/../../resources/fireworks") << QStringLiteral("resources/fireworks");
    }
    for (const QString& candidate : candidates) {
        const QString cleaned = QDir::cleanPath(candidate);
        if (QFileInfo(cleaned).isDir())
            return cleaned;
    }
    return QString();
}

// Whole milliseconds of a number, held inside int so a huge value cannot overflow the cast.
int truncatedMs(double value)
{
    return int(std::clamp(value, -1e9, 1e9));
}

// A number, an array of one or more numbers (the first two count) or nothing usable.
bool readRange(const QJsonValue& value, double& low, double& high)
{
    if (value.isDouble()) {
        low = high = value.toDouble();
        return true;
    }
    const QJsonArray items = value.toArray();
    if (!value.isArray() || items.isEmpty())
        return false;
    low = items.at(0).toDouble();
    high = items.size() >= 2 ? items.at(1).toDouble() : low;
    return true;
}

bool readColour(const QJsonValue& value, QColor& colour)
{
    if (!value.isString())
        return false;
    QColor named;
    named.setNamedColor(value.toString());
    if (!named.isValid())
        return false;
    colour = named;
    return true;
}

void readNumber(const QJsonObject& object, const QString& key, double& field)
{
    const QJsonValue value = object.value(key);
    if (value.isDouble())
        field = value.toDouble();
}

void readBool(const QJsonObject& object, const QString& key, bool& field)
{
    const QJsonValue value = object.value(key);
    if (value.isBool())
        field = value.toBool();
}

FireworkLauncher readLauncher(const QJsonValue& value)
{
    FireworkLauncher launcher;
    if (!value.isObject())
        return launcher;
    const QJsonObject object = value.toObject();
    launcher.art = object.value(QStringLiteral("art")).toString().trimmed();
    readNumber(object, QStringLiteral("x"), launcher.x);
    readNumber(object, QStringLiteral("h"), launcher.h);
    launcher.anchorCharacter = object.value(QStringLiteral("anchor")).toString().trimmed() == QLatin1String("character");
    readNumber(object, QStringLiteral("tilt"), launcher.tilt);
    launcher.tilt = std::clamp(launcher.tilt, -80.0, 80.0);
    if (launcher.anchorCharacter) {
        launcher.x = std::clamp(launcher.x, -3.0, 3.0);
        launcher.h = std::clamp(launcher.h, 0.1, 4.0);
    } else {
        launcher.x = std::clamp(launcher.x, 0.0, 1.0);
        launcher.h = std::clamp(launcher.h, 0.02, 0.9);
    }
    launcher.enabled = !launcher.art.isEmpty();
    return launcher;
}

FireworkBurst readBurst(const QJsonValue& value)
{
    FireworkBurst burst;
    burst.valid = true;
    const QJsonObject object = value.toObject();
    const QJsonValue shape = object.value(QStringLiteral("shape"));
    if (shape.isString())
        burst.shape = shape.toString();
    burst.count = object.value(QStringLiteral("count")).toInt(burst.count);
    readRange(object.value(QStringLiteral("speed")), burst.speedMin, burst.speedMax);
    double lifeMin = burst.lifeMin;
    double lifeMax = burst.lifeMax;
    if (readRange(object.value(QStringLiteral("life")), lifeMin, lifeMax)) {
        burst.lifeMin = truncatedMs(lifeMin);
        burst.lifeMax = truncatedMs(lifeMax);
    }
    readRange(object.value(QStringLiteral("size")), burst.sizeMin, burst.sizeMax);
    readNumber(object, QStringLiteral("gravity"), burst.gravity);
    readNumber(object, QStringLiteral("drag"), burst.drag);
    readNumber(object, QStringLiteral("spread"), burst.spread);
    readNumber(object, QStringLiteral("twinkle"), burst.twinkle);
    readBool(object, QStringLiteral("biasDown"), burst.biasDown);
    readNumber(object, QStringLiteral("spawnRadius"), burst.spawnRadius);
    burst.spawnRadius = std::max(burst.spawnRadius, 0.0);
    readNumber(object, QStringLiteral("elong"), burst.elong);
    readNumber(object, QStringLiteral("spin"), burst.spin);
    burst.hasCone = readRange(object.value(QStringLiteral("cone")), burst.coneMin, burst.coneMax);
    for (const QJsonValue& piece : object.value(QStringLiteral("pieces")).toArray()) {
        static const QStringList names = {QStringLiteral("strip"), QStringLiteral("squiggle"), QStringLiteral("dot"),
                                          QStringLiteral("star")};
        const int kind = names.indexOf(piece.toString());
        if (piece.isString() && kind >= 0)
            burst.pieces.append(kind + 1);
    }

    burst.count = std::clamp(burst.count, 1, FireworkPresets::MaxCount);
    burst.lifeMin = std::max(burst.lifeMin, 1);
    burst.lifeMax = std::max(burst.lifeMax, burst.lifeMin);
    if (burst.sizeMin <= 0)
        burst.sizeMin = 1.0;
    burst.sizeMax = std::max(burst.sizeMax, burst.sizeMin);
    if (burst.drag <= 0 || burst.drag > 1)
        burst.drag = 1.0;
    if (burst.elong < 0.05)
        burst.elong = 1.0;
    burst.spin = std::clamp(burst.spin, -1.0, 1.0);
    if (burst.coneMin > burst.coneMax)
        std::swap(burst.coneMin, burst.coneMax);
    return burst;
}

// The entry, or the item's reason for failing.
QString readEvent(const QJsonObject& object, FireworkEvent& event)
{
    event.t = object.value(QStringLiteral("t")).toInt(0);
    event.burst = object.value(QStringLiteral("burst")).toString();
    if (event.burst.isEmpty())
        return QStringLiteral("event without 'burst'");
    event.isShell = object.value(QStringLiteral("type")).toString() == QLatin1String("shell");
    if (object.contains(QStringLiteral("x")))
        event.x = object.value(QStringLiteral("x")).toDouble(-1.0);
    if (object.contains(QStringLiteral("y")))
        event.y = object.value(QStringLiteral("y")).toDouble(-1.0);
    readNumber(object, QStringLiteral("shellSpeed"), event.shellSpeed);
    event.fuseMs = object.value(QStringLiteral("fuseMs")).toInt(event.fuseMs);
    event.sound = object.value(QStringLiteral("sound")).toString().trimmed();
    return QString();
}

// Reads one preset file; returns the reason it was rejected, empty when it was read.
QString readPresetFile(const QString& path, FireworkPreset& preset)
{
    const Core::FileIo::ReadResult file = Core::FileIo::readFile(path, FireworkPresets::MaxFileBytes);
    if (file.error == Core::FileIo::ReadError::TooLarge)
        return QStringLiteral("file too large");
    if (!file.ok())
        return QStringLiteral("cannot open");
    QByteArray bytes = file.data;
    if (bytes.startsWith("\xEF\xBB\xBF"))
        bytes.remove(0, 3);
    QJsonParseError error{};
    const QJsonDocument doc = QJsonDocument::fromJson(bytes, &error);
    if (error.error != QJsonParseError::NoError)
        return QStringLiteral("json: ") + error.errorString();
    if (!doc.isObject())
        return QStringLiteral("root is not an object");
    const QJsonObject root = doc.object();

    preset.id = root.value(QStringLiteral("id")).toString();
    if (preset.id.isEmpty())
        return QStringLiteral("missing 'id'");
    const QJsonValue name = root.value(QStringLiteral("name"));
    preset.name = name.isString() ? name.toString() : preset.id;
    preset.durationMs = std::clamp(root.value(QStringLiteral("durationMs")).toInt(preset.durationMs), 200,
                                   FireworkPresets::MaxDurationMs);
    readNumber(root, QStringLiteral("trail"), preset.trail);
    preset.trail = std::clamp(preset.trail, 0.0, 0.99);
    readBool(root, QStringLiteral("local"), preset.local);
    readColour(root.value(QStringLiteral("core")), preset.core);
    preset.launcher = readLauncher(root.value(QStringLiteral("launcher")));
    for (const QJsonValue& item : root.value(QStringLiteral("palette")).toArray()) {
        QColor colour;
        if (readColour(item, colour))
            preset.palette.append(colour);
    }
    if (preset.palette.isEmpty())
        preset.palette = {QColor(255, 214, 90), QColor(255, 166, 58), QColor(255, 120, 80), QColor(255, 235, 140)};

    const QJsonObject bursts = root.value(QStringLiteral("bursts")).toObject();
    for (auto it = bursts.constBegin(); it != bursts.constEnd(); ++it)
        preset.bursts.insert(it.key(), readBurst(it.value()));
    if (preset.bursts.isEmpty())
        return QStringLiteral("no bursts");

    const QJsonArray timeline = root.value(QStringLiteral("timeline")).toArray();
    if (timeline.size() > FireworkPresets::MaxTimeline)
        return QStringLiteral("timeline too long");
    for (int i = 0; i < timeline.size(); ++i) {
        FireworkEvent event;
        const QString reason = readEvent(timeline.at(i).toObject(), event);
        if (!reason.isEmpty())
            return QStringLiteral("timeline[%1]: %2").arg(i).arg(reason);
        if (!preset.bursts.contains(event.burst))
            return QStringLiteral("timeline[%1] references unknown burst '%2'").arg(i).arg(event.burst);
        preset.timeline.append(event);
    }
    if (preset.timeline.isEmpty())
        return QStringLiteral("empty timeline");
    preset.valid = true;
    return QString();
}

} // namespace

void FireworkPresets::ensureLoaded()
{
    Registry& reg = registry();
    if (reg.loaded)
        return;
    reg.loaded = true;
    reg.presets = builtInFireworkPresets();
    reg.messages.clear();
    reg.directory = presetFolder();
    if (reg.directory.isEmpty())
        return;
    const QDir folder(reg.directory);
    const QStringList files = folder.entryList({QStringLiteral("*.json")}, QDir::Files, QDir::Name);
    for (const QString& file : files) {
        FireworkPreset preset;
        const QString reason = readPresetFile(folder.filePath(file), preset);
        if (!reason.isEmpty()) {
            reg.messages.append(QStringLiteral("%1: %2").arg(file, reason));
            continue;
        }
        const auto same = std::find_if(reg.presets.begin(), reg.presets.end(),
                                       [&preset](const FireworkPreset& known) { return known.id == preset.id; });
        if (same != reg.presets.end())
            *same = preset;
        else
            reg.presets.append(preset);
    }
}

QStringList FireworkPresets::all()
{
    ensureLoaded();
    QStringList ids;
    for (const FireworkPreset& preset : registry().presets)
        ids.append(preset.id);
    return ids;
}

FireworkPreset FireworkPresets::find(const QString& id)
{
    ensureLoaded();
    for (const FireworkPreset& preset : registry().presets) {
        if (preset.id == id)
            return preset;
    }
    return FireworkPreset();
}

QStringList FireworkPresets::loadMessages()
{
    ensureLoaded();
    return registry().messages;
}

QString FireworkPresets::directory()
{
    ensureLoaded();
    return registry().directory;
}

} // namespace Desktop
