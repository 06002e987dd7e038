#include "companion/DailyContentLibrary.h"

#include "companion/CompanionTexts.h"
#include "core/ConfigManager.h"
#include "core/EnvironmentOverrides.h"
#include "core/FileIo.h"
#include "core/Logger.h"
#include "core/Singleton.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonParseError>

#include <optional>

namespace DailyContentLibrary {

namespace {
struct CategoryRow
{
    const char* id;
    const char* name;
    const char* packFile;
};

const CategoryRow kCategories[CategoryCount] = {
    {"CatRiddle", Texts::ContentCatRiddle, "riddles.json"},   {"CatHumor", Texts::ContentCatHumor, "humor.json"},
    {"CatMotive", Texts::ContentCatMotive, "motive.json"},    {"CatHeal", Texts::ContentCatHeal, "heal.json"},
    {"CatProverb", Texts::ContentCatProverb, "proverbs.json"}, {"CatTrivia", Texts::ContentCatTrivia, "trivia.json"},
    {"CatHealth", Texts::ContentCatHealth, "health.json"},    {"CatAsk", Texts::ContentCatAsk, "ask.json"},
    {"CatQuote", Texts::ContentCatQuote, "quotes.json"},      {"CatPoem", Texts::ContentCatPoem, "poems.json"},
    {"CatExplore", Texts::ContentCatOther, "explore.json"},
};

const QString& kLog = LogCategory::Content;

struct State
{
    bool loaded = false;
    QString programContentDir;
    QString packVersion;
    QList<DailyContentItem> items;
    QStringList loadErrors;
    QList<PackReport> packReports;
};

// The load, forgotten by a test reset so the next one reads the new profile's folders.
State& state()
{
    return *Core::Singleton<State>::resettable();
}

// Set by tests in place of the program's own folder; survives the reset of the load.
std::optional<QString>& programDirOverride()
{
    static std::optional<QString> dir;
    return dir;
}

QString itemKey(int category, const QString& text)
{
    return QString::number(category) + QChar(0x1F) + text;
}

// A value of another JSON type reads as an empty text.
QString stringMember(const QJsonObject& object, const char* key)
{
    return object.value(QLatin1String(key)).toString();
}

QString withSlash(const QString& dir)
{
    return dir.isEmpty() || dir.endsWith(QLatin1Char('/')) ? dir : dir + QLatin1Char('/');
}

QString findProgramContentDir()
{
    const QString appDir = programDirOverride().value_or(QCoreApplication::applicationDirPath());
    QStringList candidates;
    if (!appDir.isEmpty()) {
        candidates << appDir + QStringLiteral("/content") << appDir + QStringLiteral("/../content")
                   << appDir + QStringLiteral("/../../content");
    }
    candidates << QDir::current().absoluteFilePath(QStringLiteral("content"));
    for (const QString& candidate : qAsConst(candidates)) {
        if (QFileInfo(candidate).isDir())
            return withSlash(QDir::cleanPath(QFileInfo(candidate).absoluteFilePath()));
    }
    return {};
}

QStringList packNames(const QString& dir)
{
    if (dir.isEmpty())
        return {};
    return QDir(dir).entryList({QStringLiteral("*.json")}, QDir::Files | QDir::NoDotAndDotDot,
                               QDir::Name | QDir::IgnoreCase);
}

void load()
{
    State& s = state();
    s.loaded = true;
    s.items = builtinItems();
    QSet<QString> keys;
    for (const DailyContentItem& item : qAsConst(s.items))
        keys.insert(itemKey(item.category, item.text));
    s.programContentDir = findProgramContentDir();
    s.packReports.clear();

    const QString userDir = userContentDir();
    const QString userRoot = !userDir.isEmpty() && QFileInfo(userDir).isDir() ? withSlash(userDir) : QString();
    if (s.programContentDir.isEmpty() && userRoot.isEmpty()) {
        logInfo(kLog, QStringLiteral("no content dir; builtin fallback only (%1 items)").arg(s.items.size()));
        return;
    }

    QStringList names = packNames(s.programContentDir);
    for (const QString& name : packNames(userRoot)) {
        if (!names.contains(name))
            names.append(name);
    }
    std::sort(names.begin(), names.end());

    int external = 0;
    for (const QString& name : qAsConst(names)) {
        const QString userPath = userRoot.isEmpty() ? QString() : userRoot + name;
        const QString programPath = s.programContentDir.isEmpty() ? QString() : s.programContentDir + name;
        const bool userExists = !userPath.isEmpty() && QFileInfo(userPath).isFile();
        const bool programExists = !programPath.isEmpty() && QFileInfo(programPath).isFile();
        if (!userExists && !programExists)
            continue;

        PackReport report;
        report.file = name;
        QString chosen = programPath;
        if (userExists && programExists && !filesEqual(userPath, programPath)) {
            chosen = userPath;
            report.fromUser = report.shadowed = true;
        } else if (userExists && !programExists) {
            chosen = userPath;
            report.fromUser = report.userOnly = true;
        }

        const int errorsBefore = s.loadErrors.size();
        const int added = loadPack(chosen, name, keys, s.items, s.loadErrors);
        external += added;
        report.dir = withSlash(QFileInfo(chosen).absolutePath());
        if (added == 0 && s.loadErrors.size() > errorsBefore && report.fromUser && programExists) {
            report.fromUser = false;
            report.fellBack = true;
            report.dir = withSlash(QFileInfo(programPath).absolutePath());
            logWarning(kLog, QStringLiteral("user pack unreadable, using bundled: %1").arg(name));
            external += loadPack(programPath, name, keys, s.items, s.loadErrors);
        }
        s.packReports.append(report);
    }
    logInfo(kLog, QStringLiteral("loaded %1 external items (%2 files, %3 errors); bundled=%4 user=%5; total %6")
                      .arg(external)
                      .arg(names.size())
                      .arg(s.loadErrors.size())
                      .arg(s.programContentDir.isEmpty() ? QStringLiteral("-") : s.programContentDir,
                           userRoot.isEmpty() ? QStringLiteral("-") : userRoot)
                      .arg(s.items.size()));
}
} // namespace

const QList<DailyContentItem>& items()
{
    ensureLoaded();
    return state().items;
}

void ensureLoaded()
{
    if (!state().loaded)
        load();
}

QString categoryName(int category)
{
    if (category < 0 || category >= CatExplore)
        return QString::fromUtf8(Texts::ContentCatOther);
    return QString::fromUtf8(kCategories[category].name);
}

bool isNotRiddleOrJoke(int category)
{
    return category != CatRiddle && category != CatHumor;
}

QStringList loadErrors()
{
    ensureLoaded();
    return state().loadErrors;
}

QString programContentDir()
{
    ensureLoaded();
    return state().programContentDir;
}

QString packVersion()
{
    ensureLoaded();
    return state().packVersion;
}

QList<PackReport> packReports()
{
    ensureLoaded();
    return state().packReports;
}

QString userContentDir()
{
    const QString env = Env::text(Env::ContentDir).trimmed();
    if (!env.isEmpty())
        return QDir::cleanPath(QDir::current().absoluteFilePath(env));
    const QString data = Core::ConfigManager::instance()->dataDir();
    return data.isEmpty() ? QString() : QDir::cleanPath(data + QStringLiteral("/content"));
}

bool fileCategory(const QString& fileName, int& category)
{
    for (int c = 0; c < CategoryCount; ++c) {
        if (fileName == QLatin1String(kCategories[c].packFile)) {
            category = c;
            return true;
        }
    }
    return false;
}

int parseCategory(const QString& text, bool* ok)
{
    for (int c = 0; c < CategoryCount; ++c) {
        if (text == QLatin1String(kCategories[c].id)) {
            if (ok)
                *ok = true;
            return c;
        }
    }
    if (ok)
        *ok = false;
    return CatHumor;
}

bool filesEqual(const QString& a, const QString& b)
{
    const Core::FileIo::ReadResult first = Core::FileIo::readFile(a);
    const Core::FileIo::ReadResult second = Core::FileIo::readFile(b);
    return first.ok() && second.ok() && first.data == second.data;
}

int loadPack(const QString& path, const QString& fileName, QSet<QString>& keys, QList<DailyContentItem>& items,
             QStringList& errors)
{
    Core::FileIo::ReadResult read = Core::FileIo::readFile(path);
    if (!read.ok()) {
        errors.append(fileName);
        logWarning(kLog, QStringLiteral("cannot read pack: ") + fileName);
        return 0;
    }
    if (read.data.startsWith("\xEF\xBB\xBF"))
        read.data.remove(0, 3);
    QJsonParseError parseError;
    const QJsonDocument doc = QJsonDocument::fromJson(read.data, &parseError);
    if (parseError.error != QJsonParseError::NoError || !doc.isObject()) {
        errors.append(fileName);
        const QString reason = parseError.error != QJsonParseError::NoError ? parseError.errorString()
                                                                             : QStringLiteral("not an object");
        logWarning(kLog, QStringLiteral("bad json in %1: %2").arg(fileName, reason));
        return 0;
    }
    const QJsonObject pack = doc.object();
    const QJsonArray list = pack.value(QLatin1String("items")).toArray();
    if (list.isEmpty()) {
        errors.append(fileName);
        logWarning(kLog, QStringLiteral("pack has no items: ") + fileName);
        return 0;
    }

    const QString packCategoryText = stringMember(pack, "category").trimmed();
    bool known = false;
    int packCategory = parseCategory(packCategoryText, &known);
    if (!known) {
        packCategory = CatHumor;
        const bool named = fileCategory(fileName, packCategory);
        if (!packCategoryText.isEmpty() && !named) {
            logWarning(kLog, QStringLiteral("unknown category \"%1\" in %2; items fall back to CatHumor")
                                 .arg(packCategoryText, fileName));
        }
    }

    int count = 0;
    for (const QJsonValue& value : list) {
        if (!value.isObject())
            continue;
        const QJsonObject object = value.toObject();
        const QString text = stringMember(object, "text").trimmed();
        if (text.isEmpty())
            continue;
        bool own = false;
        const int ownCategory = parseCategory(stringMember(object, "category"), &own);
        const int category = own ? ownCategory : packCategory;
        const QString key = itemKey(category, text);
        if (keys.contains(key))
            continue;
        keys.insert(key);
        DailyContentItem item;
        item.text = text;
        item.answer = stringMember(object, "answer");
        item.title = stringMember(object, "title");
        item.note = stringMember(object, "note");
        item.category = category;
        if (category == CatPoem) {
            const QString author = stringMember(object, "author");
            item.tag = author.isEmpty() ? stringMember(object, "tag") : author;
        } else {
            item.tag = stringMember(object, "tag");
        }
        items.append(item);
        ++count;
    }

    const QString version = stringMember(pack, "version");
    if (!version.isEmpty() && version > state().packVersion)
        state().packVersion = version;
    return count;
}

void resetForTests(const QString& programDir)
{
    programDirOverride() = programDir;
    Core::Singleton<State>::reset();
}

void setItemsForTests(const QList<DailyContentItem>& list)
{
    ensureLoaded();
    state().items = list;
}

} // namespace DailyContentLibrary
