// The speech-bubble keys and the bubble background picture: import, composition over white at the
// chosen density, and its brightness, from which the bubbles pick readable text colours.
#include "core/ConfigManager.h"
#include "core/EnvironmentOverrides.h"

#include "core/FileIo.h"
#include "core/OutsideInput.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPainter>
#include <QStandardPaths>

namespace Core {

namespace {
const QString kBgImage = QStringLiteral("Bubble/BgImage");
const QString kDensity = QStringLiteral("Bubble/BgDensity");
const QString kGray = QStringLiteral("Bubble/BgGray");
const QString kDark = QStringLiteral("Bubble/BgDark");
const QString kFont = QStringLiteral("Bubble/FontFamily");
const QString kTextColor = QStringLiteral("Bubble/TextColor");

constexpr int kMaxSourceSide = 512;

QString inBubbleHome(const QString& home, const char* name)
{
    return home.isEmpty() ? QString() : home + QLatin1Char('/') + QLatin1String(name);
}
} // namespace

QString ConfigManager::bubbleHome() const
{
    const QString env = Env::text(Env::BubbleHome);
    const QString base = env.isEmpty() ? QStandardPaths::writableLocation(QStandardPaths::AppDataLocation) : env;
    return base.isEmpty() ? QString() : base + QStringLiteral("/bubble");
}

QString ConfigManager::bubbleBgImagePath() const
{
    return inBubbleHome(bubbleHome(), "bg.png");
}

QString ConfigManager::bubbleSourceImagePath() const
{
    return inBubbleHome(bubbleHome(), "bg_src.png");
}

bool ConfigManager::bubbleBgImage() const
{
    const QString path = bubbleBgImagePath();
    return m_settings->value(kBgImage, false).toBool() && !path.isEmpty() && QFileInfo::exists(path);
}

void ConfigManager::setBubbleBgImage(bool on)
{
    m_settings->setValue(kBgImage, on);
}

bool ConfigManager::importBubbleBackground(const QString& picturePath, QString* error)
{
    if (error)
        error->clear();
    auto fail = [error](const char* code) {
        if (error)
            *error = QString::fromLatin1(code);
        return false;
    };
    const QString home = bubbleHome();
    const QString source = bubbleSourceImagePath();
    if (home.isEmpty() || source.isEmpty())
        return fail("home");
    QImage image = OutsideInput::loadPicture(picturePath);
    if (image.isNull())
        return fail("decode");
    if (image.width() > kMaxSourceSide || image.height() > kMaxSourceSide)
        image = image.scaled(kMaxSourceSide, kMaxSourceSide, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    if (!savePngReplacing(home, source, image) || !rebuildBubbleBackground())
        return fail("save");
    setBubbleBgImage(true);
    return true;
}

bool ConfigManager::rebuildBubbleBackground()
{
    const QString source = bubbleSourceImagePath();
    const QString composed = bubbleBgImagePath();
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
        painter.setOpacity(bubbleBgDensity() / 100.0);
        painter.drawImage(0, 0, picture);
    }
    if (!savePngReplacing(bubbleHome(), composed, result))
        return false;
    int gray = averageGray(result);
    if (gray < 0)
        gray = 245;
    m_settings->setValue(kGray, gray);
    m_settings->setValue(kDark, gray <= 127);
    return true;
}

void ConfigManager::clearBubbleBackground()
{
    setBubbleBgImage(false);
    for (const QString& path : {bubbleBgImagePath(), bubbleSourceImagePath()}) {
        if (!path.isEmpty())
            QFile::remove(path);
    }
}

int ConfigManager::bubbleBgDensity() const
{
    return qBound(0, m_settings->value(kDensity, 70).toInt(), 100);
}

bool ConfigManager::setBubbleBgDensity(int density)
{
    m_settings->setValue(kDensity, qBound(0, density, 100));
    return rebuildBubbleBackground();
}

int ConfigManager::bubbleBgGray() const
{
    return m_settings->value(kGray, 245).toInt();
}

bool ConfigManager::bubbleBgDark() const
{
    return m_settings->value(kDark, false).toBool();
}

QString ConfigManager::bubbleFontFamily() const
{
    return m_settings->value(kFont, QStringLiteral("Microsoft YaHei")).toString();
}

void ConfigManager::setBubbleFontFamily(const QString& family)
{
    if (!family.isEmpty())
        m_settings->setValue(kFont, family);
}

QString ConfigManager::bubbleTextColor() const
{
    return m_settings->value(kTextColor).toString();
}

void ConfigManager::setBubbleTextColor(const QString& color)
{
    if (color.isEmpty())
        m_settings->remove(kTextColor);
    else
        m_settings->setValue(kTextColor, color);
}

int ConfigManager::averageGray(const QImage& image)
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

bool ConfigManager::savePngReplacing(const QString& folder, const QString& filePath, const QImage& image)
{
    if (!QDir().mkpath(folder))
        return false;
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    if (!image.save(&buffer, "PNG"))
        return false;
    return FileIo::writeFileAtomic(filePath, bytes);
}

} // namespace Core
