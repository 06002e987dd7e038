#include "companion/WallpaperCatalog.h"

#include "companion/CompanionTexts.h"
#include "companion/UserWallpapers.h"
#include "core/FileIo.h"
#include "core/Logger.h"
#include "core/ResourceFolders.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonParseError>

namespace {

const QString& kCategory = LogCategory::Wallpaper;

void addScheme(WallpaperList& list, const char* id, const char* name, QColor top, QColor bottom, QColor accent,
               int texture)
{
    auto def = std::make_unique<WallpaperDef>();
    def->id = QString::fromUtf8(id);
    def->name = QString::fromUtf8(name);
    def->top = top;
    def->bottom = bottom;
    def->accent = accent;
    def->texture = texture;
    list.push_back(std::move(def));
}

void addBuiltIns(WallpaperList& list)
{
    addScheme(list, "mist_green", Texts::WallpaperMistGreen, QColor(238, 245, 240), QColor(221, 233, 226),
              QColor(127, 174, 154), 1);
    addScheme(list, "warm_sand", Texts::WallpaperWarmSand, QColor(253, 247, 238), QColor(245, 232, 214),
              QColor(217, 160, 94), 3);
    addScheme(list, "rain_blue", Texts::WallpaperRainBlue, QColor(239, 244, 251), QColor(223, 232, 245),
              QColor(127, 159, 198), 2);
    addScheme(list, "dusk_rose", Texts::WallpaperDuskRose, QColor(253, 242, 243), QColor(247, 225, 229),
              QColor(207, 144, 156), 0);
    addScheme(list, "ink_paper", Texts::WallpaperInkPaper, QColor(247, 246, 242), QColor(234, 232, 225),
              QColor(143, 139, 128), 1);
}

std::unique_ptr<WallpaperDef> manifestEntry(const QJsonObject& object, const QString& id)
{
    const QString name = object.value(QStringLiteral("name")).toString(id);
    const QString file = object.value(QStringLiteral("file"))
                             .toString(QStringLiteral("resources/wallpapers/") + id + QStringLiteral(".png"));
    auto def = std::make_unique<WallpaperDef>(pictureWallpaper(id, name, file));
    def->top = parseManifestColor(object.value(QStringLiteral("top")), def->top);
    def->bottom = parseManifestColor(object.value(QStringLiteral("bottom")), def->bottom);
    def->accent = parseManifestColor(object.value(QStringLiteral("accent")), def->accent);
    def->focus = qBound(0.0, object.value(QStringLiteral("focus")).toDouble(0.5), 1.0);
    def->points = qMax(0, object.value(QStringLiteral("points")).toInt(0));
    def->preview =
        object.value(QStringLiteral("preview")).toString(QStringLiteral(":/wallpapers/") + id + QStringLiteral(".jpg"));
    return def;
}

void addManifestEntries(WallpaperList& list)
{
    const QByteArray bytes = readResourceFile(QStringLiteral("resources/wallpapers/manifest.json"));
    if (bytes.isEmpty())
        return;
    QJsonParseError error;
    const QJsonDocument doc = QJsonDocument::fromJson(bytes, &error);
    if (error.error != QJsonParseError::NoError || !doc.isObject()) {
        const QString reason = error.error != QJsonParseError::NoError ? error.errorString()
                                                                        : QStringLiteral("not an object");
        logWarning(kCategory, QStringLiteral("manifest.json parse error: %1").arg(reason));
        return;
    }
    const QJsonArray entries = doc.object().value(QStringLiteral("wallpapers")).toArray();
    for (const QJsonValue& value : entries) {
        const QJsonObject object = value.toObject();
        const QString id = object.value(QStringLiteral("id")).toString();
        if (id.isEmpty())
            continue;
        if (wallpaperListHasId(list, id)) {
            logWarning(kCategory, QStringLiteral("manifest id repeated, skipped: %1").arg(id));
            continue;
        }
        list.push_back(manifestEntry(object, id));
    }
}

struct CurrentList
{
    WallpaperList entries;
    QList<const WallpaperDef*> pointers;

    void replace(WallpaperList fresh)
    {
        pointers.clear();
        entries = std::move(fresh);
        for (const auto& def : entries)
            pointers.append(def.get());
    }
};

CurrentList& current()
{
    static CurrentList list = [] {
        CurrentList built;
        built.replace(WallpaperCatalog::buildAll());
        return built;
    }();
    return list;
}

} // namespace

QByteArray readResourceFile(const QString& relativePath)
{
    for (const QString& candidate : Core::ResourceFolders::candidates(relativePath)) {
        const Core::FileIo::ReadResult read = Core::FileIo::readFile(candidate);
        if (read.ok() && !read.data.isEmpty())
            return read.data;
    }
    return {};
}

QColor parseManifestColor(const QJsonValue& value, const QColor& fallback)
{
    if (!value.isString())
        return fallback;
    QColor color;
    color.setNamedColor(value.toString());
    return color.isValid() ? color : fallback;
}

namespace WallpaperCatalog {

QList<const WallpaperDef*> all()
{
    return current().pointers;
}

const WallpaperDef* find(const QString& id)
{
    if (id.isEmpty())
        return nullptr;
    for (const WallpaperDef* def : current().pointers) {
        if (def->id == id)
            return def;
    }
    return nullptr;
}

void reload()
{
    current().replace(buildAll());
}

WallpaperList buildAll()
{
    WallpaperList list;
    addBuiltIns(list);
    addManifestEntries(list);
    loadUserWallpapers(list);
    return list;
}

bool addUserWallpaper(const QString& sourcePath, QString* newId, QString* error)
{
    if (!importUserWallpaper(sourcePath, newId, error))
        return false;
    reload();
    return true;
}

bool removeUserWallpaper(const QString& id)
{
    if (!deleteUserWallpaper(id))
        return false;
    reload();
    return true;
}

int userWallpaperCount()
{
    return readUserIndex().size();
}

int maxUserWallpapers()
{
    return kMaxUserWallpapers;
}

namespace {
int& storedPictures()
{
    static int count = 0;
    return count;
}
} // namespace

void notePictureStored()
{
    ++storedPictures();
}

int pictureGeneration()
{
    return storedPictures();
}

} // namespace WallpaperCatalog
