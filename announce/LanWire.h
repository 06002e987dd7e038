#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

#include <optional>

// The LAN peers' wire formats, built and read without a socket. Three datagram kinds, each an ASCII
// tag followed by "|"-separated fields: a text, a numbered part of a picture, and the offer of a
// picture for a TCP pull, whose request and reply lines live here too. Everything read is outside
// input: sizes and counts are checked, and texts and captions come out cut to MaxTextChars.
namespace Core::LanWire {

inline constexpr char TextTag[] = "LANA1|";
inline constexpr char PartTag[] = "LANA1I|";
inline constexpr char OfferTag[] = "LANA1T|";

constexpr int MaxTextChars = 200;         // UTF-16 code units, sent and received
constexpr int MaxCaptionBytes = 500;      // a caption's UTF-8 on the wire
constexpr int PartBytes = 1200;           // payload of one part
constexpr int MaxParts = 4800;
constexpr qint64 MaxPartsPictureBytes = 153'600;  // larger pictures go by TCP only
constexpr qint64 MaxPictureBytes = 20'971'520;
// The largest datagram this program sends is about 1,300 bytes; anything far beyond is not ours.
constexpr int MaxDatagramBytes = 2048;
constexpr int MaxIdBytes = 128;
constexpr int MaxRequestBytes = 127;
constexpr int MaxReplyHeaderBytes = 256;
constexpr quint16 MinOfferPort = 1024;

enum class Kind { None, Text, Part, Offer };

// The kind by tag ("LANA1T|", then "LANA1I|", then "LANA1|"); None for an oversized datagram.
Kind kindOf(const QByteArray& datagram);

struct TextMessage
{
    QString id;
    QString text;
};
QByteArray buildText(const QString& id, qint64 timeMs, const QString& text);
std::optional<TextMessage> parseText(const QByteArray& datagram);

// A caption as it travels: its first MaxTextChars characters in UTF-8, cut to MaxCaptionBytes (the
// cut may fall inside a character).
QByteArray captionBytes(const QString& caption);
// How many parts a picture of `pictureSize` bytes takes behind a caption of `captionLength` bytes.
int partCount(int captionLength, qint64 pictureSize);
// Part 0 carries the caption's length (16-bit big-endian), the caption and the first picture bytes.
QList<QByteArray> buildParts(const QString& id, qint64 timeMs, const QByteArray& caption, const QByteArray& picture);

struct Part
{
    QString id;
    int total = 0;
    int index = 0;
    QByteArray payload;
};
// Nothing unless `total` is 1 to MaxParts, the index lies below it and the payload fits a part.
std::optional<Part> parsePart(const QByteArray& datagram);

struct FirstPart
{
    QString caption;
    QByteArray picture;
};
// Nothing when the payload cannot hold the caption length it announces.
std::optional<FirstPart> splitFirstPart(const QByteArray& payload);

struct Offer
{
    QString id;
    quint16 port = 0;
    qint64 size = 0;
};
QByteArray buildOffer(const QString& id, quint16 port, qint64 size, qint64 timeMs);
// Nothing unless the port is at least MinOfferPort and the size 1 to MaxPictureBytes.
std::optional<Offer> parseOffer(const QByteArray& datagram);

// The request line once it is complete (up to its newline, or MaxRequestBytes without one), trimmed.
std::optional<QByteArray> requestLine(const QByteArray& received);

QByteArray replyHeader(qint64 pictureSize, int captionLength);
struct ReplyHeader
{
    qint64 imageSize = 0;
    int textLen = 0;
    int headerLen = 0;
};
enum class HeaderStatus { Incomplete, Bad, Ok };
HeaderStatus parseReplyHeader(const QByteArray& received, ReplyHeader* header);

// A peer's text or id made fit for one log line: CR and LF escaped, cut to MaxTextChars.
QString logText(const QString& text);

} // namespace Core::LanWire
