#include "announce/LanWire.h"

#include <algorithm>

namespace Core::LanWire {

namespace {
constexpr char Separator = '|';

// Reads the field that starts at `pos` up to its separator; it must be there and not empty. Moves
// `pos` past the separator.
std::optional<QByteArray> field(const QByteArray& data, int& pos)
{
    const int end = data.indexOf(Separator, pos);
    if (end <= pos)
        return std::nullopt;
    QByteArray value = data.mid(pos, end - pos);
    pos = end + 1;
    return value;
}

std::optional<QString> idField(const QByteArray& data, int& pos)
{
    const std::optional<QByteArray> id = field(data, pos);
    if (!id || id->size() > MaxIdBytes)
        return std::nullopt;
    return QString::fromUtf8(*id);
}

bool startsWith(const QByteArray& data, const char* tag)
{
    return data.startsWith(tag);
}
} // namespace

Kind kindOf(const QByteArray& datagram)
{
    if (datagram.size() > MaxDatagramBytes)
        return Kind::None;
    if (startsWith(datagram, OfferTag))
        return Kind::Offer;
    if (startsWith(datagram, PartTag))
        return Kind::Part;
    if (startsWith(datagram, TextTag))
        return Kind::Text;
    return Kind::None;
}

QByteArray buildText(const QString& id, qint64 timeMs, const QString& text)
{
    return (QLatin1String(TextTag) + id + QLatin1Char(Separator) + QString::number(timeMs) + QLatin1Char(Separator)
            + text.left(MaxTextChars))
        .toUtf8();
}

std::optional<TextMessage> parseText(const QByteArray& datagram)
{
    int pos = int(qstrlen(TextTag));
    const std::optional<QString> id = idField(datagram, pos);
    if (!id || !field(datagram, pos))
        return std::nullopt;
    return TextMessage{*id, QString::fromUtf8(datagram.mid(pos)).left(MaxTextChars)};
}

QByteArray captionBytes(const QString& caption)
{
    return caption.left(MaxTextChars).toUtf8().left(MaxCaptionBytes);
}

namespace {
qint64 firstPartRoom(int captionLength)
{
    return std::max(1, std::min(PartBytes - 2 - captionLength, PartBytes));
}
} // namespace

int partCount(int captionLength, qint64 pictureSize)
{
    const qint64 room = firstPartRoom(captionLength);
    if (pictureSize <= room)
        return 1;
    return int(1 + (pictureSize - room + PartBytes - 1) / PartBytes);
}

QList<QByteArray> buildParts(const QString& id, qint64 timeMs, const QByteArray& caption, const QByteArray& picture)
{
    const int length = int(caption.size());
    const qint64 room = firstPartRoom(length);
    const int total = partCount(length, picture.size());
    const QByteArray head = (QLatin1String(PartTag) + id + QLatin1Char(Separator) + QString::number(timeMs)
                             + QLatin1Char(Separator) + QString::number(total) + QLatin1Char(Separator))
                                .toUtf8();
    QList<QByteArray> parts;
    parts.reserve(total);
    for (int index = 0; index < total; ++index) {
        QByteArray datagram = head + QByteArray::number(index) + Separator;
        if (index == 0) {
            datagram.append(char((length >> 8) & 0xFF));
            datagram.append(char(length & 0xFF));
            datagram.append(caption);
            datagram.append(picture.left(int(room)));
        } else {
            datagram.append(picture.mid(int(room + qint64(index - 1) * PartBytes), PartBytes));
        }
        parts.append(datagram);
    }
    return parts;
}

std::optional<Part> parsePart(const QByteArray& datagram)
{
    int pos = int(qstrlen(PartTag));
    const std::optional<QString> id = idField(datagram, pos);
    if (!id || !field(datagram, pos))
        return std::nullopt;
    const std::optional<QByteArray> total = field(datagram, pos);
    if (!total)
        return std::nullopt;
    const std::optional<QByteArray> index = field(datagram, pos);
    if (!index || datagram.size() - pos > PartBytes)
        return std::nullopt;
    // A field that is no number reads as 0.
    const int count = total->toInt();
    const int at = index->toInt();
    if (count < 1 || count > MaxParts || at < 0 || at >= count)
        return std::nullopt;
    return Part{*id, count, at, datagram.mid(pos)};
}

std::optional<FirstPart> splitFirstPart(const QByteArray& payload)
{
    if (payload.size() < 2)
        return std::nullopt;
    const int length = (uchar(payload.at(0)) << 8) | uchar(payload.at(1));
    if (2 + length > payload.size())
        return std::nullopt;
    return FirstPart{QString::fromUtf8(payload.mid(2, length)).left(MaxTextChars), payload.mid(2 + length)};
}

QByteArray buildOffer(const QString& id, quint16 port, qint64 size, qint64 timeMs)
{
    return (QLatin1String(OfferTag) + id + QLatin1Char(Separator) + QString::number(port) + QLatin1Char(Separator)
            + QString::number(size) + QLatin1Char(Separator) + QString::number(timeMs) + QLatin1Char(Separator))
        .toUtf8();
}

std::optional<Offer> parseOffer(const QByteArray& datagram)
{
    int pos = int(qstrlen(OfferTag));
    const std::optional<QString> id = idField(datagram, pos);
    if (!id)
        return std::nullopt;
    const std::optional<QByteArray> port = field(datagram, pos);
    if (!port)
        return std::nullopt;
    const std::optional<QByteArray> size = field(datagram, pos);
    if (!size)
        return std::nullopt;
    const quint16 number = port->toUShort();
    const qint64 bytes = size->toLongLong();
    // Ports below 1024 belong to system services, never to a peer's picture server.
    if (number < MinOfferPort || bytes < 1 || bytes > MaxPictureBytes)
        return std::nullopt;
    return Offer{*id, number, bytes};
}

std::optional<QByteArray> requestLine(const QByteArray& received)
{
    const int newline = received.indexOf('\n');
    if (newline >= 0 && newline < MaxRequestBytes)
        return received.left(newline + 1).trimmed();
    if (received.size() >= MaxRequestBytes)
        return received.left(MaxRequestBytes).trimmed();
    return std::nullopt;
}

QByteArray replyHeader(qint64 pictureSize, int captionLength)
{
    return "OK " + QByteArray::number(pictureSize) + ' ' + QByteArray::number(captionLength) + '\n';
}

HeaderStatus parseReplyHeader(const QByteArray& received, ReplyHeader* header)
{
    const int newline = received.indexOf('\n');
    if (newline < 0)
        return received.size() > MaxReplyHeaderBytes ? HeaderStatus::Bad : HeaderStatus::Incomplete;
    const QList<QByteArray> fields = received.left(newline).trimmed().split(' ');
    if (fields.size() < 3 || fields.at(0) != "OK")
        return HeaderStatus::Bad;
    bool sizeOk = false, lengthOk = false;
    const qint64 size = fields.at(1).toLongLong(&sizeOk);
    const int length = fields.at(2).toInt(&lengthOk);
    if (!sizeOk || !lengthOk || size < 1 || size > MaxPictureBytes || length < 0 || length > MaxCaptionBytes)
        return HeaderStatus::Bad;
    *header = ReplyHeader{size, length, newline + 1};
    return HeaderStatus::Ok;
}

QString logText(const QString& text)
{
    QString line = text.left(MaxTextChars);
    line.replace(QLatin1Char('\r'), QLatin1String("\\r"));
    line.replace(QLatin1Char('\n'), QLatin1String("\\n"));
    return line;
}

} // namespace Core::LanWire
