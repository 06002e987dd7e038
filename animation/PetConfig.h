#pragma once

#include "animation/PetNames.h"
#include "companion/NeedSpec.h"

#include <QDateTime>
#include <QJsonObject>
#include <QList>
#include <QMap>
#include <QObject>
#include <QPair>
#include <QString>
#include <QStringList>

namespace Desktop {

struct ActionSpec
{
    QString anim;
    bool loop = false;
    PetFace defaultFace = PetFace::None;
    PetSound defaultSound = PetSound::None;
    int transitionInMs = 200;
    int layer = 0;
};

struct FaceSpec
{
    QString attachment;
    int blendMs = 100;
};

struct SoundSpec
{
    QString file;
    float volume = 0.8f;
    bool loop = false;
};

// Alternative art of an action; the loop, hold and resume settings of its action apply.
struct SpriteVariant
{
    QString sheet;
    int row = -1;
    int count = 0;
    int fps = 0; // 0: the file gave none
    int frameWidth = 0;
    int frameHeight = 0;
    QStringList frames;
    bool foodPop = true;
    int eatLoopFirst = -1;
    int eatLoopLast = -1;
    int eatLoopMs = 0;
};

// Where the frames of one action are (a sheet row, or single frame files) and how they play.
struct SpriteActionSpec
{
    QStringList frames;
    int fps = 8;
    bool loop = true;
    int row = -1; // -1: no sheet row
    int count = 0;
    int startColumn = 0;
    int resumeFrame = -1;
    QString sheet;
    int frameWidth = 0;
    int frameHeight = 0;
    bool holdLastFrame = false;
    bool foodPop = true;
    int eatLoopFirst = -1;
    int eatLoopLast = -1;
    int eatLoopMs = 0;
    QList<SpriteVariant> variants;
};

struct TriggerSpec
{
    QString type; // "timer", "random", "time_range", "event"
    int intervalMinMs = 0;
    int intervalMaxMs = 0;
    float chance = 0.0f;
    int startHour = 0;
    int endHour = 0;
    QString eventName;
    int cooldownMs = 0;
};

struct GrowthSpec
{
    int row = 0;
    int frames = 0;
    int hoursPerFrame = 0;
    double daysPerFertilize = 0.0;
    int bloomFrame = -1;
};

// The growth frame a plant shows now; -1 when growth is off or the planting time is not valid.
int growthFrameIndex(const GrowthSpec& growth, const QDateTime& plantedAt, double bonusDays);

// The pet window steps its frames every 16 ms: a character asking for a faster frame rate gets this
// one, since faster frames would only be skipped.
constexpr int kMaxFps = 1000 / 16;

// One character's config.json, read leniently: every key is optional, a missing or mistyped key
// reads as its default, bad entries are reported and dropped or repaired. Immutable once loaded.
class PetConfig : public QObject
{
    Q_OBJECT
public:
    // The configuration of character `id` from resources/pets, a downloaded package in the per-user
    // data folder before the one beside the program; null when no readable file was found.
    static PetConfig* load(const QString& id, QObject* parent);
    // The same from a given file (character packages, tests).
    static PetConfig* loadFile(const QString& path, const QString& id, QObject* parent);

    bool parseFile(const QString& path);
    // Whether a file is a character's configuration at all: the reader takes it and its "pet" object
    // names the character (a package must pass this before it replaces one).
    static bool namesCharacter(const QString& path);

    static PetAction actionFromName(const QString& name) { return Desktop::actionFromName(name); }
    static PetFace faceFromName(const QString& name) { return Desktop::faceFromName(name); }
    static PetSound soundFromName(const QString& name) { return Desktop::soundFromName(name); }
    // A character's own custom names first, then the built-in names.
    PetAction actionByName(const QString& name) const;

    bool hasAction(PetAction action) const { return m_actions.contains(action); }
    bool hasFace(PetFace face) const { return m_faces.contains(face); }
    bool hasSound(PetSound sound) const { return m_sounds.contains(sound); }
    bool isActionAllowed(PetFace face, PetAction action) const;
    int transitionMs(PetAction from, PetAction to) const;
    int growthStageForFrame(int careCount) const;

    const QString& petId() const { return m_petId; }
    const QString& name() const { return m_name; }
    const QString& version() const { return m_version; }
    const QString& kind() const { return m_kind; }
    const QString& baseDir() const { return m_baseDir; }
    bool canMove() const { return m_canMove; }
    bool canExplore() const { return m_canExplore; }
    bool canPlayBall() const { return m_canPlayBall; }
    bool canSpeak() const { return m_canSpeak; }
    const QList<NeedSpec>& needs() const { return m_needs; }
    const QStringList& ambientLines() const { return m_ambientLines; }
    const QString& skeletonPath() const { return m_skeletonPath; }
    const QString& atlasPath() const { return m_atlasPath; }
    float scale() const { return m_scale; }
    const QMap<PetAction, ActionSpec>& actions() const { return m_actions; }
    const QMap<PetFace, FaceSpec>& faces() const { return m_faces; }
    const QMap<PetSound, SoundSpec>& sounds() const { return m_sounds; }
    const QMap<PetAction, TriggerSpec>& triggers() const { return m_triggers; }
    const QStringList& customActionNames() const { return m_customActionNames; }
    const QMap<QString, PetAction>& customActionSlots() const { return m_customActionSlots; }
    int transitionDefaultMs() const { return m_transitionDefaultMs; }
    const QMap<QPair<PetAction, PetAction>, int>& transitionOverrides() const { return m_transitionOverrides; }
    const QMap<PetFace, QStringList>& allowActions() const { return m_allowActions; }
    const QMap<PetFace, QStringList>& denyActions() const { return m_denyActions; }
    const QMap<PetAction, SpriteActionSpec>& sprites() const { return m_sprites; }
    // The pet window points the sprite folder at its growth stage's folder and narrows a plant's
    // idle record to the cell of its growth frame.
    void setSpriteDir(const QString& dir) { m_spriteDir = dir; }
    void setSpriteRecord(PetAction action, const SpriteActionSpec& record) { m_sprites.insert(action, record); }
    const QString& spriteDir() const { return m_spriteDir; }
    const QString& spriteSheet() const { return m_spriteSheet; }
    int frameWidth() const { return m_frameWidth; }
    int frameHeight() const { return m_frameHeight; }
    const QStringList& stageDirs() const { return m_stageDirs; }
    const QList<int>& careNeeded() const { return m_careNeeded; }
    const GrowthSpec& growth() const { return m_growth; }
    double rimFrac() const { return m_rimFrac; }
    double waterHitFrac() const { return m_waterHitFrac; }
    double fertilizeTopFrac() const { return m_fertilizeTopFrac; }
    double waterTopFrac() const { return m_waterTopFrac; }
    int displayWidth() const { return m_displayWidth; }
    int displayHeight() const { return m_displayHeight; }
    int offsetX() const { return m_offsetX; }
    int offsetY() const { return m_offsetY; }
    float opacity() const { return m_opacity; }

signals:
    void configLoaded(const QString& petId);

private:
    explicit PetConfig(const QString& id, QObject* parent);

    void bindCustomActions(const QJsonValue& list);
    void readActions(const QJsonObject& section);
    void readFaces(const QJsonObject& section);
    void readSounds(const QJsonObject& section);
    void readCompatibility(const QJsonObject& section);
    void readTriggers(const QJsonObject& section);
    void readTransitions(const QJsonObject& section);
    void readDisplay(const QJsonObject& section);
    void readSprites(const QJsonObject& section);
    void readStages(const QJsonObject& section);
    void readCapabilities(const QJsonObject& section);
    void readNeeds(const QJsonValue& section);
    void readLines(const QJsonObject& section);
    void readGrowth(const QJsonObject& section);
    void readCare(const QJsonObject& section);
    void readActionInf(const QJsonObject& section);

    QString m_petId;
    QString m_name;
    QString m_version;
    QString m_kind = QStringLiteral("animal");
    QString m_baseDir;
    bool m_canMove = true;
    bool m_canExplore = true;
    bool m_canPlayBall = true;
    bool m_canSpeak = true;
    QList<NeedSpec> m_needs = defaultNeedSpecs();
    QStringList m_ambientLines;
    QString m_skeletonPath;
    QString m_atlasPath;
    float m_scale = 0.5f;
    QMap<PetAction, ActionSpec> m_actions;
    QMap<PetFace, FaceSpec> m_faces;
    QMap<PetSound, SoundSpec> m_sounds;
    QMap<PetAction, TriggerSpec> m_triggers;
    QStringList m_customActionNames;
    QMap<QString, PetAction> m_customActionSlots;
    int m_transitionDefaultMs = 200;
    QMap<QPair<PetAction, PetAction>, int> m_transitionOverrides;
    QMap<PetFace, QStringList> m_allowActions;
    QMap<PetFace, QStringList> m_denyActions;
    QMap<PetAction, SpriteActionSpec> m_sprites;
    QString m_spriteDir;
    QString m_spriteSheet;
    int m_frameWidth = 0;
    int m_frameHeight = 0;
    QStringList m_stageDirs;
    QList<int> m_careNeeded;
    GrowthSpec m_growth;
    double m_rimFrac = 0.72;
    double m_waterHitFrac = 0.5;
    double m_fertilizeTopFrac = 0.55;
    double m_waterTopFrac = 0.95;
    int m_displayWidth = 300;
    int m_displayHeight = 300;
    int m_offsetX = 0;
    int m_offsetY = 0;
    float m_opacity = 1.0f;
};

} // namespace Desktop
