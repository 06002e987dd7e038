#include "games/PlayShare.h"

#include "core/Clock.h"
#include "core/EnvironmentOverrides.h"
#include "core/FileIo.h"
#include "core/LogCategories.h"
#include "core/Logger.h"
#include "core/Texts.h"
#include "games/EyeCareSpike.h"
#include "games/GamesTexts.h"
#include "ui/PhotoCard.h"
#include "ui/ShareDialog.h"

#include <QDir>
#include <QStandardPaths>
#include <QWidget>

namespace {
constexpr int PhotoWidth = 480;
constexpr int PhotoHeight = 640;
constexpr int PosterWidth = 480;
constexpr int PosterHeight = 720;

// The user's pictures folder (else the data folder) with the program's own subfolder; empty when
// the system names neither.
QString photoFolder()
{
    const QString out = playShareOutDir();
    if (!out.isEmpty())
        return out;
    const QString sub = QString::fromUtf8(Texts::AppName);
    QString base = QStandardPaths::writableLocation(QStandardPaths::PicturesLocation);
    if (base.isEmpty())
        base = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    return base.isEmpty() ? QString() : QDir(base).filePath(sub);
}

void showInDialog(const QImage& picture, const QString& title, const QString& link, QWidget* parent)
{
    ShareDialog::showNew(picture, title, link, parent)->setObjectName(QStringLiteral("playShareDialog"));
}
} // namespace

QString playShareOutDir()
{
    return Env::text(Env::PlayShareOut);
}

QString playShareLink()
{
    const QString url = Env::text(Env::PlayShareUrl);
    return url.isEmpty() ? ShareDialog::defaultShareLink() : url;
}

QString savePlayPhoto(QWidget* parent, QWidget* widget, const QString& title, const QString& caption)
{
    if (!widget)
        return {};
    const QImage photo = widget->grab(widget->rect()).toImage();
    if (photo.isNull())
        return {};
    const QString link = playShareLink();
    const QImage card = paintPhotoCard(photo, title, caption, link, PhotoWidth, PhotoHeight);
    if (card.isNull())
        return {};

    QString saved;
    const QString folder = photoFolder();
    if (!folder.isEmpty() && QDir().mkpath(folder)) {
        const QString name = QStringLiteral("%1_%2_%3.png")
                                 .arg(QString::fromUtf8(Texts::PlayPhotoPrefix), title,
                                      Core::Clock::now().toString(QStringLiteral("yyyyMMdd_HHmmss")));
        const QString path = Core::FileIo::untakenPath(QDir(folder).filePath(name));
        if (Core::FileIo::writeImage(path, card, "PNG", Core::FileIo::kNotReadBack)) {
            saved = path;
            logInfo(LogCategory::PlayShare, QStringLiteral("game photo saved: %1").arg(path));
        } else {
            logWarning(LogCategory::PlayShare, QStringLiteral("game photo save failed: %1").arg(path));
        }
    }
    if (isEyeCareSpike())
        return saved;

    showInDialog(card, QString::fromUtf8(saved.isEmpty() ? Texts::PlayPhotoCaption : Texts::PlayPhotoSaved), link,
                 parent);
    logInfo(LogCategory::PlayShare, QStringLiteral("game photo card %1x%2").arg(card.width()).arg(card.height()));
    return saved;
}

void sharePlayPoster(QWidget* parent, const PosterSpec& spec)
{
    PosterSpec poster = spec;
    poster.title = QString::fromUtf8(Texts::PlayPosterTitle).arg(spec.title);
    const QString link = playShareLink();
    const QImage picture = paintSharePoster(poster, link, PosterWidth, PosterHeight);
    if (picture.isNull())
        return;
    if (isEyeCareSpike()) {
        playShareProbeDump(picture, QStringLiteral("playshare_poster_%1").arg(spec.title));
        return;
    }
    showInDialog(picture, poster.title, link, parent);
}

QString playShareProbeDump(const QImage& image, const QString& name)
{
    const QString folder = playShareOutDir();
    if (image.isNull() || folder.isEmpty() || !QDir().mkpath(folder))
        return {};
    const QString path = QDir(folder).filePath(name + QStringLiteral(".png"));
    if (!Core::FileIo::writeImage(path, image, "PNG", Core::FileIo::kNotReadBack)) {
        logWarning(LogCategory::PlayShare, QStringLiteral("probe dump failed: %1").arg(path));
        return {};
    }
    logInfo(LogCategory::PlayShare,
            QStringLiteral("probe dump %1x%2 -> %3").arg(image.width()).arg(image.height()).arg(path));
    return path;
}
