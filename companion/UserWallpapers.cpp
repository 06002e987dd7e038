#include "companion/UserWallpapers.h"

#include "core/Clock.h"
#include "core/EnvironmentOverrides.h"
#include "core/FailureCode.h"
#include "core/FileIo.h"
#include "core/OutsideInput.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QJsonDocument>
#include <QJsonObject>
#include <QStandardPaths>

namespace {

const QSize kPictureSize(1600, 1000);

QString displayName(const QString& sourcePath, const QString& id)
{
    const QString name = QFileInfo(sourcePath).completeBaseName().trimmed();
    if (name.isEmpty())
        return id;
    return name.size() >= 17 ? name.left(16) : name;
}

// Scaled to cover the wallpaper size, the middle band kept.
QImage coverCrop(const QImage& source)
{
    const QImage scaled = source.scaled(kPictureSize, Qt::KeepAspectRatioByExpanding, Qt::SmoothTransformation);
    return scaled.copy((scaled.width() - kPictureSize.width()) / 2, (scaled.height() - kPictureSize.height()) / 2,
                       kPictureSize.width(), kPictureSize.height());
}

bool indexHasId(const QJsonArray& index, const QString& id)
{
    for (const QJsonValue& value : index) {
        if (value.toObject().value(QStringLiteral("id")).toString() == id)
            return true;
    }
    return false;
}

// Ids are import times in milliseconds; two imports within one millisecond take the next free one,
// so a second picture never overwrites the first.
QString newUserId(const QString& folder, const QJsonArray& index)
{
    qint64 ms = Core::Clock::now().toMSecsSinceEpoch();
    for (;; ++ms) {
        const QString id = QStringLiteral("user_") + QString::number(ms);
        if (!indexHasId(index, id) && !QFileInfo::exists(folder + QLatin1Char('/') + id + QStringLiteral(".jpg")))
            return id;
    }
}

} // namespace

QString userWallpaperDir()
{
    const QString env = Env::text(Env::WallpaperHome);
    const QString base = env.isEmpty() ? QStandardPaths::writableLocation(QStandardPaths::AppDataLocation) : env;
    if (base.isEmpty())
        return {};
    const QString dir = base + QStringLiteral("/wallpapers");
    QDir().mkpath(dir);
    return dir;
}

QString userIndexPath()
{
    const QString dir = userWallpaperDir();
    return dir.isEmpty() ? QString() : dir + QStringLiteral("/manifest.json");
}

QJsonArray readUserIndex()
{
    const QString path = userIndexPath();
    if (path.isEmpty())
        return {};
    // A damaged index (or one that is not an object) is set aside and reads as empty; the next import
    // starts a new one.
    return Core::FileIo::readJson(path, Core::FileIo::JsonShape::Object)
        .doc.object()
        .value(QStringLiteral("wallpapers"))
        .toArray();
}

bool writeUserIndex(const QJsonArray& entries)
{
    const QString path = userIndexPath();
    if (path.isEmpty())
        return false;
    QJsonObject root;
    root.insert(QStringLiteral("wallpapers"), entries);
    return Core::FileIo::writeJson(path, QJsonDocument(root), Core::FileIo::kDefaultMaxBytes);
}

void loadUserWallpapers(WallpaperList& list)
{
    for (const QJsonValue& value : readUserIndex()) {
        const QJsonObject entry = value.toObject();
        const QString id = entry.value(QStringLiteral("id")).toString();
        const QString file = entry.value(QStringLiteral("file")).toString();
        if (id.isEmpty() || file.isEmpty() || wallpaperListHasId(list, id) || !QFileInfo::exists(file))
            continue;
        auto def = std::make_unique<WallpaperDef>(
            pictureWallpaper(id, entry.value(QStringLiteral("name")).toString(id), file));
        def->user = true;
        list.push_back(std::move(def));
    }
}

bool importUserWallpaper(const QString& sourcePath, QString* newId, QString* error)
{
    if (newId)
        newId->clear();
    const Core::FailureCode fail(error);

    const QString folder = userWallpaperDir();
    if (folder.isEmpty())
        return fail("home");
    QJsonArray index = readUserIndex();
    if (index.size() >= kMaxUserWallpapers)
        return fail("limit");
    const QImage source = Core::OutsideInput::loadPicture(sourcePath);
    if (source.isNull())
        return fail("load");

    const QString id = newUserId(folder, index);
    const QString path = folder + QLatin1Char('/') + id + QStringLiteral(".jpg");
    if (!Core::FileIo::writeImage(path, coverCrop(source), "JPG", Core::FileIo::kDefaultMaxBytes, 85))
        return fail("save");

    QJsonObject entry;
    entry.insert(QStringLiteral("id"), id);
    entry.insert(QStringLiteral("name"), displayName(sourcePath, id));
    entry.insert(QStringLiteral("file"), path);
    index.append(entry);
    if (!writeUserIndex(index)) {
        QFile::remove(path);
        return fail("write");
    }
    if (newId)
        *newId = id;
    return true;
}

bool deleteUserWallpaper(const QString& id)
{
    QJsonArray kept;
    QString file;
    bool matched = false;
    for (const QJsonValue& value : readUserIndex()) {
        const QJsonObject entry = value.toObject();
        if (entry.value(QStringLiteral("id")).toString() == id) {
            matched = true;
            file = entry.value(QStringLiteral("file")).toString();
        } else {
            kept.append(entry);
        }
    }
    if (!matched || file.isEmpty())
        return false;
    if (!writeUserIndex(kept))
        return false;
    // Only a picture inside the wallpaper folder is ever deleted, whatever the index says.
    const QString folder = QFileInfo(userWallpaperDir()).canonicalFilePath();
    const QString holder = QFileInfo(QFileInfo(file).absolutePath()).canonicalFilePath();
    if (!folder.isEmpty() && folder == holder)
        QFile::remove(file);
    return true;
}
