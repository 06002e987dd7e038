#include "animation/PetConfig.h"

#include "animation/PetConfigLog.h"

#include <QJsonArray>

#include <algorithm>

namespace Desktop {

namespace {

int readFps(const QJsonObject& entry, int fallback)
{
    const int fps = entry.value(QLatin1String("fps")).toInt(fallback);
    if (fps > kMaxFps)
        PetConfigLog::warning() << "fps over" << kMaxFps << "clamped:" << fps;
    return std::min(fps, kMaxFps);
}

// The eat-loop keys, shared by actions, variants and actionInf entries.
template<typename Record>
void readEatLoop(const QJsonObject& entry, Record& record)
{
    const int ms = entry.value(QLatin1String("eat_loop_ms")).toInt(0);
    if (ms >= 1 && ms <= 300000)
        record.eatLoopMs = ms;
    else if (ms != 0)
        PetConfigLog::warning() << "Bad eat_loop_ms (want 1..300000):" << ms;

    const QJsonArray loop = entry.value(QLatin1String("eat_loop")).toArray();
    if (loop.size() < 2)
        return;
    const int first = loop.at(0).toInt(-1);
    const int last = loop.at(1).toInt(-1);
    if (first >= 0 && last > first) {
        record.eatLoopFirst = first;
        record.eatLoopLast = last;
    } else {
        PetConfigLog::warning() << "Bad eat_loop (want [first,last], last>first, first>=0):" << first << last;
    }
}

// Sheet, cell size, row and frame files: the parts an action record and a variant share.
template<typename Record>
void readArt(const QJsonObject& entry, Record& record)
{
    if (entry.contains(QLatin1String("row"))) {
        record.row = entry.value(QLatin1String("row")).toInt(0);
        record.count = entry.value(QLatin1String("count")).toInt(1);
    }
    record.foodPop = entry.value(QLatin1String("food_pop")).toBool(true);
    readEatLoop(entry, record);
    record.sheet = entry.value(QLatin1String("sheet")).toString();
    record.frameWidth = entry.value(QLatin1String("frame_width")).toInt(0);
    record.frameHeight = entry.value(QLatin1String("frame_height")).toInt(0);
    for (const QJsonValue& frame : entry.value(QLatin1String("frames")).toArray())
        record.frames.append(frame.toString());
}

} // namespace

void PetConfig::readSprites(const QJsonObject& section)
{
    m_spriteDir = section.value(QLatin1String("dir")).toString();
    m_spriteSheet = section.value(QLatin1String("sheet")).toString();
    m_frameWidth = section.value(QLatin1String("frame_width")).toInt(0);
    m_frameHeight = section.value(QLatin1String("frame_height")).toInt(0);
    readStages(section);

    const QJsonObject actions = section.value(QLatin1String("actions")).toObject();
    for (auto it = actions.constBegin(); it != actions.constEnd(); ++it) {
        const PetAction action = actionByName(it.key());
        if (action == PetAction::None) {
            PetConfigLog::warning() << "Unknown sprite action:" << it.key();
            continue;
        }
        const QJsonObject entry = it.value().toObject();
        SpriteActionSpec spec;
        spec.fps = readFps(entry, 8);
        spec.loop = entry.value(QLatin1String("loop")).toBool(true);
        spec.holdLastFrame = entry.value(QLatin1String("hold_last_frame")).toBool(false);
        spec.resumeFrame = entry.value(QLatin1String("resume_frame")).toInt(-1);
        readArt(entry, spec);
        for (const QJsonValue& element : entry.value(QLatin1String("variants")).toArray()) {
            const QJsonObject variantEntry = element.toObject();
            SpriteVariant variant;
            variant.fps = readFps(variantEntry, 0);
            readArt(variantEntry, variant);
            if (variant.row >= 0 || !variant.frames.isEmpty())
                spec.variants.append(variant);
        }
        if (!spec.frames.isEmpty() || spec.row >= 0)
            m_sprites.insert(action, spec);
    }
}

void PetConfig::readActionInf(const QJsonObject& section)
{
    for (const QJsonValue& group : section) {
        const QJsonObject actions = group.toObject().value(QLatin1String("actions")).toObject();
        for (auto it = actions.constBegin(); it != actions.constEnd(); ++it) {
            const PetAction action = actionByName(it.key());
            if (action == PetAction::None)
                continue;
            const QJsonObject entry = it.value().toObject();
            const bool loops = entry.value(QLatin1String("next")).toString() == QLatin1String("loop");
            if (!m_sprites.contains(action)) {
                SpriteActionSpec spec;
                spec.row = entry.value(QLatin1String("row")).toInt(-1);
                spec.count = entry.value(QLatin1String("count")).toInt(0);
                spec.fps = readFps(entry, 8);
                spec.loop = loops;
                spec.holdLastFrame = entry.value(QLatin1String("hold_last_frame")).toBool(false);
                spec.resumeFrame = entry.value(QLatin1String("resume_frame")).toInt(-1);
                spec.foodPop = entry.value(QLatin1String("food_pop")).toBool(true);
                readEatLoop(entry, spec);
                m_sprites.insert(action, spec);
            }
            if (!m_actions.contains(action)) {
                ActionSpec spec;
                spec.anim = it.key();
                spec.loop = loops;
                spec.defaultFace = PetFace::Neutral;
                spec.transitionInMs = 100;
                m_actions.insert(action, spec);
            }
        }
    }
}

void PetConfig::readStages(const QJsonObject& section)
{
    QStringList dirs;
    for (const QJsonValue& element : section.value(QLatin1String("stage_dirs")).toArray()) {
        const QString dir = element.toString().trimmed();
        if (dir.isEmpty())
            PetConfigLog::warning() << "[PetConfig] stage_dirs entry empty, dropped";
        else
            dirs.append(dir);
    }
    if (dirs.size() < 2) {
        if (dirs.size() == 1)
            PetConfigLog::warning() << "[PetConfig] stage_dirs needs >= 2 entries, ignored:" << dirs;
        return;
    }
    QList<int> thresholds;
    for (const QJsonValue& element : section.value(QLatin1String("care_needed")).toArray())
        thresholds.append(element.toInt(0));
    const int expected = dirs.size() - 1;
    if (thresholds.size() != expected) {
        PetConfigLog::warning() << "[PetConfig] care_needed size" << thresholds.size() << "!= stage count" << expected
                                << "-> using" << std::min(int(thresholds.size()), expected);
        while (thresholds.size() > expected)
            thresholds.removeLast();
        while (thresholds.size() < expected)
            thresholds.append(thresholds.isEmpty() ? 1 : thresholds.last() + 1);
    }
    if (!std::is_sorted(thresholds.cbegin(), thresholds.cend())) {
        PetConfigLog::warning() << "[PetConfig] care_needed not ascending, sorting:" << thresholds;
        std::sort(thresholds.begin(), thresholds.end());
    }
    m_stageDirs = dirs;
    m_careNeeded = thresholds;
    PetConfigLog::debug() << "[PetConfig] stages:" << dirs.size() << "dirs=" << dirs.join(QLatin1Char(','))
                          << "care_needed=" << thresholds;
}

} // namespace Desktop
