#include "core/BubbleBackground.h"
#include "core/EnvironmentOverrides.h"

#include "core/FailureCode.h"
#include "core/FileIo.h"
#include "core/OutsideInput.h"
#include "core/SettingsKeys.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPainter>
#include <QStandardPaths>

namespace Core {

namespace {
constexpr int kMaxSourceSide = 512;

QString inBubbleHome(const char* name)
{
    const QString home = BubbleBackground::home();
    return home.isEmpty() ? QString() : home + QLatin1Char('/') + QLatin1String(name);
}
} // namespace

QString BubbleBackground::home()
{
    const QString env = Env::text(Env::BubbleHome);
    const QString base = env.isEmpty() ? QStandardPaths::writableLocation(QStandardPaths::AppDataLocation) : env;
    return base.isEmpty() ? QString() : base + QStringLiteral("/bubble");
}

QString BubbleBackground::imagePath()
{
    return inBubbleHome("bg.png");
}

QString BubbleBackground::sourceImagePath()
{
    return inBubbleHome("bg_src.png");
}

bool BubbleBackground::isOn() const
{
    const QString path = imagePath();
    return readKey(m_settings, Keys::bubbleBgImage) && !path.isEmpty() && QFileInfo::exists(path);
}

void BubbleBackground::setOn(bool on)
{
    writeKey(m_settings, Keys::bubbleBgImage, on);
}

bool BubbleBackground::import(const QString& picturePath, QString* error)
{
    const FailureCode fail(error);
    const QString folder = home();
    const QString source = sourceImagePath();
    if (folder.isEmpty() || source.isEmpty())
        return fail("home");
    QImage image = OutsideInput::loadPicture(picturePath);
    if (image.isNull())
        return fail("decode");
    if (image.width() > kMaxSourceSide || image.height() > kMaxSourceSide)
        image = image.scaled(kMaxSourceSide, kMaxSourceSide, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    if (!savePngReplacing(folder, source, image) || !rebuild())
        return fail("save");
    setOn(true);
    return true;
}

bool BubbleBackground::rebuild()
{
    const QString source = sourceImagePath();
    const QString composed = imagePath();
    if (source.isEmpty() || composed.isEmpty())
        return false;
    // A background made before the source file existed becomes the source.
    if (!QFileInfo::exists(source) && QFileInfo::exists(composed))
        QFile::copy(composed, source);
    if (!QFileInfo::exists(source))
        return false;
    const QImage picture = OutsideInput::loadPicture(source);
    if (picture.isNull())
        return false;

    QImage result(picture.size(), QImage::Format_ARGB32);
    result.fill(Qt::white);
    {
        QPainter painter(&result);
        painter.setOpacity(density() / 100.0);
        painter.drawImage(0, 0, picture);
    }
    if (!savePngReplacing(home(), composed, result))
        return false;
    int gray = averageGray(result);
    if (gray < 0)
        gray = 245;
    writeKey(m_settings, Keys::bubbleBgGray, gray);
    writeKey(m_settings, Keys::bubbleBgDark, gray <= 127);
    return true;
}

void BubbleBackground::clear()
{
    setOn(false);
    for (const QString& path : {imagePath(), sourceImagePath()}) {
        if (!path.isEmpty())
            QFile::remove(path);
    }
}

int BubbleBackground::density() const
{
    return readKey(m_settings, Keys::bubbleBgDensity);
}

bool BubbleBackground::setDensity(int density)
{
    writeKey(m_settings, Keys::bubbleBgDensity, density);
    return rebuild();
}

int BubbleBackground::averageGray(const QImage& image)
{
    if (image.isNull())
        return -1;
    const QImage argb = image.convertToFormat(QImage::Format_ARGB32);
    const int left = argb.width() / 5;
    const int top = argb.height() / 5;
    const int width = qMax(argb.width() * 3 / 5, 1);
    const int height = qMax(argb.height() * 3 / 5, 1);
    qint64 sum = 0;
    qint64 count = 0;
    for (int y = top; y < top + height; ++y) {
        const QRgb* line = reinterpret_cast<const QRgb*>(argb.constScanLine(y));
        for (int x = left; x < left + width; ++x) {
            const QRgb pixel = line[x];
            if (qAlpha(pixel) < 32)
                continue;
            sum += (qRed(pixel) * 11 + qGreen(pixel) * 16 + qBlue(pixel) * 5) / 32;
            ++count;
        }
    }
    return count == 0 ? -1 : int(sum / count);
}

bool BubbleBackground::savePngReplacing(const QString& folder, const QString& filePath, const QImage& image)
{
    return QDir().mkpath(folder) && FileIo::writeImage(filePath, image, "PNG", OutsideInput::kMaxPictureFileBytes);
}

} // namespace Core
