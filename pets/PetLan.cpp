#include "pets/PetLan.h"

#include "announce/LanAnnounceManager.h"
#include "command/ParsedCommand.h"
#include "core/Clock.h"
#include "core/ConfigManager.h"
#include "core/FileIo.h"
#include "core/Logger.h"
#include "core/OutsideInput.h"
#include "core/Texts.h"
#include "pets/PetView.h"
#include "pets/PetsTexts.h"

#include <QBuffer>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QImageReader>
#include <QImageWriter>
#include <QPainter>
#include <QUrl>

#include <array>
#include <limits>

namespace Desktop {

namespace {
constexpr qint64 LanSpacingMs = 40000;
constexpr int LanFreePerDay = 3;
constexpr int LanTextCharge = 5;
constexpr int LanPictureCharge = 10;
constexpr qint64 LanRawMaxBytes = 20 * 1024 * 1024;
// A larger file is decoded and re-encoded; beyond this it is not read at all.
constexpr qint64 LanReadMaxBytes = 256 * 1024 * 1024;
constexpr qint64 LanMaxPixels = 50'000'000;
constexpr int LanSmallBytes = 153600;

struct JpegStep
{
    int side;
    int quality;
};
constexpr std::array<JpegStep, 4> JpegLadder{{{800, 80}, {640, 74}, {480, 66}, {360, 58}}};

PetLan::Sender& lanSender()
{
    static PetLan::Sender sender;
    return sender;
}

void sendToLan(const QString& text, const QByteArray& picture)
{
    if (lanSender())
        lanSender()(text, picture);
    else if (picture.isEmpty())
        Core::LanAnnounceManager::instance()->sendText(text);
    else
        Core::LanAnnounceManager::instance()->sendImage(text, picture);
}

bool startsWithAny(const QString& text, std::initializer_list<const char*> words)
{
    for (const char* w : words) {
        if (text.startsWith(QString::fromUtf8(w)))
            return true;
    }
    return false;
}

bool isImageSuffix(const QString& path)
{
    static const QStringList suffixes{QStringLiteral("png"), QStringLiteral("jpg"), QStringLiteral("jpeg"),
                                      QStringLiteral("bmp"), QStringLiteral("gif"), QStringLiteral("webp")};
    return suffixes.contains(QFileInfo(path).suffix().toLower());
}

// A LAN text split into a picture path and a caption: a quoted path, else up to the first blank.
QPair<QString, QString> pathAndCaption(const QString& t)
{
    if (t.startsWith(QLatin1Char('"'))) {
        const int close = t.indexOf(QLatin1Char('"'), 2);
        if (close >= 2)
            return {t.mid(1, close - 1), t.mid(close + 1).trimmed()};
        return {t.mid(1), QString()};
    }
    const int blank = t.indexOf(QLatin1Char(' '), 1);
    if (blank >= 1)
        return {t.left(blank), t.mid(blank + 1).trimmed()};
    return {t, QString()};
}

// The header must name an allowed picture format whose size is known and within the limit.
bool isAllowedPicture(const QByteArray& bytes)
{
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    static const QList<QByteArray> formats{"png", "jpeg", "jpg", "bmp", "gif", "webp"};
    if (!formats.contains(QImageReader::imageFormat(&buffer)))
        return false;
    const QSize size = Core::OutsideInput::pictureSize(bytes);
    return size.isValid() && qint64(size.width()) * size.height() <= LanMaxPixels;
}

// A file path from a typed text: a "file://" URL becomes its local path.
QString localPathOf(const QString& text)
{
    if (text.startsWith(QLatin1String("file://"))) {
        const QUrl url(text);
        if (url.isLocalFile())
            return url.toLocalFile();
    }
    return text;
}

// An existing file with a picture suffix.
bool isImageFile(const QString& path)
{
    const QString local = localPathOf(path);
    return !local.isEmpty() && QFileInfo::exists(local) && isImageSuffix(local);
}
} // namespace

PetLan::PetLan(PetView& view, QObject* parent)
    : QObject(parent)
    , m_view(view)
{
}

void PetLan::setSenderForTests(Sender sender)
{
    lanSender() = std::move(sender);
}

QByteArray PetLan::prepareImage(const QString& path)
{
    if (!isImageSuffix(path))
        return {};
    const Core::FileIo::ReadResult read = Core::FileIo::readFile(path, LanReadMaxBytes);
    if (!read.ok() || read.data.isEmpty() || !isAllowedPicture(read.data))
        return {};
    if (read.data.size() <= LanRawMaxBytes)
        return read.data;
    QImage image = Core::OutsideInput::decodePicture(read.data, std::numeric_limits<int>::max(), LanMaxPixels);
    if (image.isNull())
        return {};
    if (image.hasAlphaChannel()) {
        QImage flat(image.size(), QImage::Format_RGB32);
        flat.fill(Qt::white);
        QPainter painter(&flat);
        painter.drawImage(0, 0, image);
        painter.end();
        image = flat;
    }
    const int longest = std::max(image.width(), image.height());
    for (const JpegStep& step : JpegLadder) {
        const QImage scaled =
            step.side < longest ? image.scaled(image.width() * step.side / longest, image.height() * step.side / longest,
                                               Qt::KeepAspectRatio, Qt::SmoothTransformation)
                                : image;
        QByteArray encoded;
        QBuffer buffer(&encoded);
        buffer.open(QIODevice::WriteOnly);
        QImageWriter writer(&buffer, "JPEG");
        writer.setQuality(step.quality);
        if (writer.write(scaled) && encoded.size() <= LanSmallBytes)
            return encoded;
    }
    return {};
}

QString PetLan::modeCommand(const QString& typed)
{
    const QString t = typed.trimmed();
    if (t.isEmpty() || startsWithAny(t, {"发图", "发图片", "发照片", "发张图"}))
        return t;
    const auto [path, caption] = pathAndCaption(t);
    if (isImageFile(path))
        return QStringLiteral("发图 \"%1\" %2").arg(path, caption);
    const QString lower = path.toLower();
    if (lower.contains(QLatin1Char('\\')) || lower.contains(QLatin1Char('/')) || isImageSuffix(lower))
        return QStringLiteral("发图 ") + t;
    return QStringLiteral("发公告 ") + t;
}

void PetLan::announce(const Command::ParsedCommand& parsed)
{
    if (parsed.action == QLatin1String("lan_announce")) {
        send(parsed.params.value(QStringLiteral("text")).toString().trimmed(), QString());
        return;
    }
    const auto [typed, caption] = pathAndCaption(parsed.params.value(QStringLiteral("rest")).toString().trimmed());
    QString path = localPathOf(typed);
    if (path.isEmpty() || !QFileInfo::exists(path)) {
        path = QFileDialog::getOpenFileName(nullptr, QString::fromUtf8(Texts::PetLanPickTitle), QDir::homePath(),
                                            QString::fromUtf8(Texts::PetLanPickFilter));
        if (path.isEmpty())
            return;
    }
    send(caption, path);
}

void PetLan::send(const QString& text, const QString& picturePath)
{
    const bool picture = !picturePath.isEmpty();
    if (!picture && text.isEmpty()) {
        m_view.showResult(QString::fromUtf8(Texts::PetLanEmpty), false);
        return;
    }
    Core::ConfigManager* config = Core::ConfigManager::instance();
    if (!config->read(Core::Keys::lanAnnounceEnabled)) {
        m_view.showResult(QString::fromUtf8(Texts::PetLanOff), false);
        return;
    }
    const qint64 now = Core::Clock::elapsedMs();
    if (m_lastSendMs > 0 && now - m_lastSendMs < LanSpacingMs) {
        m_view.showResult(QString::fromUtf8(Texts::PetLanTooFast), false);
        return;
    }
    QByteArray bytes;
    if (picture) {
        bytes = prepareImage(picturePath);
        if (bytes.isEmpty()) {
            logInfo(LogCategory::LanAnnounce, QStringLiteral("picture refused: ") + picturePath);
            m_view.showResult(QString::fromUtf8(Texts::PetLanBadPicture), false);
            return;
        }
    }
    QString message = QString::fromUtf8(Texts::PetLanSent);
    if (config->lanAnnounceCountToday() >= LanFreePerDay) {
        const int charge = picture ? LanPictureCharge : LanTextCharge;
        message = config->spendPoints(charge) ? QString::fromUtf8(Texts::PetLanPaid).arg(charge)
                                              : QString::fromUtf8(Texts::PetLanUnpaid);
    }
    config->incrementLanAnnounceCount();
    m_lastSendMs = std::max<qint64>(now, 1);
    sendToLan(text, bytes);
    m_view.play(PetAction::CommandYes);
    m_view.showResult(message, true);
}

} // namespace Desktop
