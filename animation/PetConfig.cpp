#include "animation/PetConfig.h"

#include "animation/PetConfigLog.h"
#include "core/FileIo.h"
#include "core/OutsideInput.h"
#include "core/ResourceFolders.h"

#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>

namespace Desktop {

namespace {

// A character's configuration is small; anything larger is not one.
constexpr qint64 kMaxConfigBytes = 4 * 1024 * 1024;

QStringList textList(const QJsonValue& value)
{
    QStringList texts;
    for (const QJsonValue& element : value.toArray())
        texts.append(element.toString());
    return texts;
}

// "*" matches everything, "prefix_*" every name starting with "prefix", anything else itself.
bool listMatches(const QStringList& patterns, const QString& name)
{
    for (const QString& pattern : patterns) {
        if (pattern == QLatin1String("*"))
            return true;
        if (pattern.endsWith(QLatin1String("_*"))) {
            if (name.startsWith(pattern.left(pattern.size() - 2)))
                return true;
        } else if (pattern == name) {
            return true;
        }
    }
    return false;
}

} // namespace

PetConfig::PetConfig(const QString& id, QObject* parent)
    : QObject(parent)
    , m_petId(id)
{
}

PetConfig* PetConfig::load(const QString& id, QObject* parent)
{
    const QString relative = QStringLiteral("resources/pets/%1/config.json").arg(id);
    // Ids come from settings and downloaded packages: never let one step out of resources/pets.
    if (!Core::OutsideInput::isValidId(id)) {
        PetConfigLog::warning() << "Failed to load pet config:" << relative;
        return nullptr;
    }
    const QString found = Core::ResourceFolders::findFile(relative);
    return loadFile(found.isEmpty() ? relative : found, id, parent);
}

PetConfig* PetConfig::loadFile(const QString& path, const QString& id, QObject* parent)
{
    auto* config = new PetConfig(id, parent);
    if (!config->parseFile(path)) {
        PetConfigLog::warning() << "Failed to load pet config:" << path;
        delete config;
        return nullptr;
    }
    emit config->configLoaded(id);
    return config;
}

bool PetConfig::namesCharacter(const QString& path)
{
    PetConfig config(QString(), nullptr);
    return config.parseFile(path) && !config.petId().trimmed().isEmpty();
}

bool PetConfig::parseFile(const QString& path)
{
    const Core::FileIo::ReadResult read = Core::FileIo::readFile(path, kMaxConfigBytes);
    if (!read.ok()) {
        PetConfigLog::warning() << "Cannot open pet config:" << path;
        return false;
    }
    m_baseDir = QFileInfo(path).absolutePath();
    const QJsonDocument doc = QJsonDocument::fromJson(read.data);
    if (!doc.isObject()) {
        PetConfigLog::warning() << "Invalid JSON in pet config:" << path;
        return false;
    }
    const QJsonObject root = doc.object();

    const QJsonObject pet = root.value(QLatin1String("pet")).toObject();
    m_petId = pet.value(QLatin1String("id")).toString(m_petId);
    m_name = pet.value(QLatin1String("name")).toString();
    m_version = pet.value(QLatin1String("version")).toString();
    m_kind = pet.value(QLatin1String("kind")).toString(QStringLiteral("animal"));

    // Before every section that names actions, so custom names are valid keys there.
    bindCustomActions(root.value(QLatin1String("customActions")));

    const QJsonObject spine = root.value(QLatin1String("spine")).toObject();
    m_skeletonPath = spine.value(QLatin1String("skeleton")).toString();
    m_atlasPath = spine.value(QLatin1String("atlas")).toString();
    m_scale = float(spine.value(QLatin1String("scale")).toDouble(0.5));

    auto section = [&root](const char* key) { return root.value(QLatin1String(key)).toObject(); };
    auto has = [&root](const char* key) { return root.contains(QLatin1String(key)); };
    if (has("actions"))
        readActions(section("actions"));
    if (has("faces"))
        readFaces(section("faces"));
    if (has("sounds"))
        readSounds(section("sounds"));
    if (has("compatibility"))
        readCompatibility(section("compatibility"));
    if (has("triggers"))
        readTriggers(section("triggers"));
    if (has("transitions"))
        readTransitions(section("transitions"));
    if (has("display"))
        readDisplay(section("display"));
    if (has("sprites"))
        readSprites(section("sprites"));
    if (has("capabilities"))
        readCapabilities(section("capabilities"));
    if (has("needs"))
        readNeeds(root.value(QLatin1String("needs")));
    if (has("lines"))
        readLines(section("lines"));
    if (has("growth"))
        readGrowth(section("growth"));
    if (has("care"))
        readCare(section("care"));
    const QJsonObject actionInf = section("actionInf");
    if (!actionInf.isEmpty())
        readActionInf(actionInf);
    return true;
}

PetAction PetConfig::actionByName(const QString& name) const
{
    const auto slot = m_customActionSlots.constFind(name);
    return slot != m_customActionSlots.constEnd() ? slot.value() : actionFromName(name);
}

void PetConfig::bindCustomActions(const QJsonValue& list)
{
    m_customActionNames.clear();
    m_customActionSlots.clear();
    for (const QJsonValue& element : list.toArray()) {
        const QString name = element.toString().trimmed();
        if (name.isEmpty())
            continue;
        if (m_customActionSlots.contains(name)) {
            PetConfigLog::warning() << "Duplicate customActions name, dropped:" << name;
        } else if (actionFromName(name) != PetAction::None) {
            PetConfigLog::warning() << "customActions name shadows a built-in action, dropped:" << name;
        } else if (m_customActionNames.size() >= kCustomActionSlots) {
            PetConfigLog::warning() << "customActions over limit" << kCustomActionSlots << "slots, dropped:" << name;
        } else {
            m_customActionSlots.insert(name, PetAction(int(PetAction::Custom0) + m_customActionNames.size()));
            m_customActionNames.append(name);
        }
    }
}

void PetConfig::readActions(const QJsonObject& section)
{
    for (auto it = section.constBegin(); it != section.constEnd(); ++it) {
        const PetAction action = actionByName(it.key());
        if (action == PetAction::None) {
            PetConfigLog::warning() << "Unknown action:" << it.key();
            continue;
        }
        const QJsonObject entry = it.value().toObject();
        ActionSpec spec;
        spec.anim = entry.value(QLatin1String("anim")).toString();
        spec.loop = entry.value(QLatin1String("loop")).toBool(false);
        const QString face = entry.value(QLatin1String("default_face")).toString();
        spec.defaultFace = faceFromName(face);
        if (!face.isEmpty() && face != QLatin1String("face_none") && spec.defaultFace == PetFace::None)
            PetConfigLog::warning() << "Unknown default_face" << face << "on action" << it.key();
        const QJsonValue sound = entry.value(QLatin1String("default_sound"));
        if (!sound.isUndefined() && !sound.isNull())
            spec.defaultSound = soundFromName(sound.toString());
        spec.transitionInMs = entry.value(QLatin1String("transition_in_ms")).toInt(200);
        spec.layer = entry.value(QLatin1String("layer")).toInt(0);
        m_actions.insert(action, spec);
    }
}

void PetConfig::readFaces(const QJsonObject& section)
{
    for (auto it = section.constBegin(); it != section.constEnd(); ++it) {
        const PetFace face = faceFromName(it.key());
        if (face == PetFace::None) {
            PetConfigLog::warning() << "Unknown face:" << it.key();
            continue;
        }
        const QJsonObject entry = it.value().toObject();
        FaceSpec spec;
        spec.attachment = entry.value(QLatin1String("attachment")).toString();
        spec.blendMs = entry.value(QLatin1String("blend_ms")).toInt(100);
        m_faces.insert(face, spec);
    }
}

void PetConfig::readSounds(const QJsonObject& section)
{
    for (auto it = section.constBegin(); it != section.constEnd(); ++it) {
        const PetSound sound = soundFromName(it.key());
        if (sound == PetSound::None) {
            PetConfigLog::warning() << "Unknown sound:" << it.key();
            continue;
        }
        const QJsonObject entry = it.value().toObject();
        SoundSpec spec;
        spec.file = entry.value(QLatin1String("file")).toString();
        spec.volume = float(entry.value(QLatin1String("volume")).toDouble(0.8));
        spec.loop = entry.value(QLatin1String("loop")).toBool(false);
        m_sounds.insert(sound, spec);
    }
}

void PetConfig::readCompatibility(const QJsonObject& section)
{
    for (auto it = section.constBegin(); it != section.constEnd(); ++it) {
        const PetFace face = faceFromName(it.key());
        if (face == PetFace::None)
            continue;
        const QJsonObject entry = it.value().toObject();
        // A face that only denies keeps no allow list, so it refuses only what it denies.
        if (entry.contains(QLatin1String("allow_actions")))
            m_allowActions.insert(face, textList(entry.value(QLatin1String("allow_actions"))));
        m_denyActions.insert(face, textList(entry.value(QLatin1String("deny_actions"))));
    }
}

bool PetConfig::isActionAllowed(PetFace face, PetAction action) const
{
    if (face == PetFace::Neutral || face == PetFace::None)
        return true;
    const auto allow = m_allowActions.constFind(face);
    const auto deny = m_denyActions.constFind(face);
    if (allow == m_allowActions.constEnd() && deny == m_denyActions.constEnd())
        return true;
    const QString name = petActionName(action);
    if (deny != m_denyActions.constEnd() && listMatches(deny.value(), name))
        return false;
    if (allow == m_allowActions.constEnd())
        return true;
    return listMatches(allow.value(), name);
}

void PetConfig::readDisplay(const QJsonObject& section)
{
    m_displayWidth = section.value(QLatin1String("width")).toInt(300);
    m_displayHeight = section.value(QLatin1String("height")).toInt(300);
    m_offsetX = section.value(QLatin1String("offset_x")).toInt(0);
    m_offsetY = section.value(QLatin1String("offset_y")).toInt(0);
    m_opacity = float(section.value(QLatin1String("opacity")).toDouble(1.0));
}

void PetConfig::readCapabilities(const QJsonObject& section)
{
    m_canMove = section.value(QLatin1String("move")).toBool(true);
    m_canExplore = section.value(QLatin1String("explore")).toBool(true);
    m_canPlayBall = section.value(QLatin1String("play_ball")).toBool(true);
    m_canSpeak = section.value(QLatin1String("speak")).toBool(true);
}

} // namespace Desktop
