#include "announce/LanWire.h"
#include "tests/support/TestProfile.h"

#include <QtTest>

using namespace Core::LanWire;

Q_DECLARE_METATYPE(std::optional<QString>)

namespace {
QByteArray bytes(const char* text)
{
    return QByteArray(text);
}

QByteArray picture(int size)
{
    QByteArray data(size, Qt::Uninitialized);
    for (int i = 0; i < size; ++i)
        data[i] = char((i * 7 + i / 251) & 0xFF);
    return data;
}

QByteArray payloadOf(const QByteArray& datagram)
{
    return parsePart(datagram)->payload;
}
} // namespace

class LanWireTest : public QObject
{
    Q_OBJECT
private slots:
    void kindsByTag_data()
    {
        QTest::addColumn<QByteArray>("datagram");
        QTest::addColumn<int>("kind");
        QTest::newRow("offer") << bytes("LANA1T|x|5000|10|1|") << int(Kind::Offer);
        QTest::newRow("part") << bytes("LANA1I|x|1|1|0|ab") << int(Kind::Part);
        QTest::newRow("text") << bytes("LANA1|x|1|hi") << int(Kind::Text);
        QTest::newRow("no prefix") << bytes("XLANA1|x|1|hi") << int(Kind::None);
        QTest::newRow("tag cut short") << bytes("LANA1") << int(Kind::None);
        QTest::newRow("other version") << bytes("LANA2|x|1|hi") << int(Kind::None);
        QTest::newRow("2048 bytes") << QByteArray("LANA1|x|1|") + QByteArray(2038, 'a') << int(Kind::Text);
        QTest::newRow("2049 bytes") << QByteArray("LANA1|x|1|") + QByteArray(2039, 'a') << int(Kind::None);
    }
    void kindsByTag()
    {
        QFETCH(QByteArray, datagram);
        QFETCH(int, kind);
        QCOMPARE(int(kindOf(datagram)), kind);
    }

    void textsParse_data()
    {
        QTest::addColumn<QByteArray>("datagram");
        QTest::addColumn<std::optional<QString>>("text");
        QTest::newRow("separator in the text") << bytes("LANA1|id|1700000000000|a|b") << std::optional<QString>("a|b");
        QTest::newRow("empty text") << bytes("LANA1|id|1700000000000|") << std::optional<QString>("");
        QTest::newRow("line breaks") << bytes("LANA1|id|1|x\ny") << std::optional<QString>("x\ny");
        QTest::newRow("empty id") << bytes("LANA1||1700000000000|hi") << std::optional<QString>();
        QTest::newRow("empty time") << bytes("LANA1|id||hi") << std::optional<QString>();
        QTest::newRow("nothing after the id") << bytes("LANA1|id") << std::optional<QString>();
        QTest::newRow("id of 128 bytes") << "LANA1|" + QByteArray(128, 'i') + "|1|hi" << std::optional<QString>("hi");
        QTest::newRow("id of 129 bytes") << "LANA1|" + QByteArray(129, 'i') + "|1|hi" << std::optional<QString>();
        QTest::newRow("text cut to 200") << "LANA1|id|1|" + QByteArray(300, 'z')
                                         << std::optional<QString>(QString(200, QLatin1Char('z')));
    }
    void textsParse()
    {
        QFETCH(QByteArray, datagram);
        QFETCH(std::optional<QString>, text);
        const std::optional<TextMessage> message = parseText(datagram);
        QCOMPARE(message.has_value(), text.has_value());
        if (text)
            QCOMPARE(message->text, *text);
    }

    void textsBuildAndRoundTrip()
    {
        const QString id = QStringLiteral("{0b5e1c2a-0000-4000-8000-000000000001}");
        QCOMPARE(buildText(id, 1700000000123, QStringLiteral("开会|啦")),
                 QByteArray("LANA1|{0b5e1c2a-0000-4000-8000-000000000001}|1700000000123|") + QStringLiteral("开会|啦").toUtf8());
        // A character outside the Basic Multilingual Plane counts two.
        QString emoji;
        for (int i = 0; i < 101; ++i)
            emoji += QString::fromUtf8("😀");
        const std::optional<TextMessage> back = parseText(buildText(id, 1, emoji));
        QCOMPARE(back->id, id);
        QCOMPARE(back->text, emoji.left(200));
        QCOMPARE(back->text.size(), 200);
    }

    void captionsAreCut()
    {
        QCOMPARE(captionBytes(QString()), QByteArray());
        const QString chinese(200, QChar(0x4F60));
        QCOMPARE(chinese.toUtf8().size(), 600);
        QCOMPARE(captionBytes(chinese), chinese.toUtf8().left(500));
        QCOMPARE(captionBytes(QString(201, QLatin1Char('a'))), QByteArray(200, 'a'));
    }

    void partsLayOutThePicture()
    {
        const QString id = QStringLiteral("pic");
        // No caption: part 0 is two zero bytes and 1,198 picture bytes, so 1,198 bytes make one part.
        const QByteArray one = picture(1198);
        const QList<QByteArray> single = buildParts(id, 5, QByteArray(), one);
        QCOMPARE(single.size(), 1);
        QVERIFY(single.first().startsWith("LANA1I|pic|5|1|0|"));
        QCOMPARE(payloadOf(single.first()), QByteArray(2, '\0') + one);
        QCOMPARE(buildParts(id, 5, QByteArray(), picture(1199)).size(), 2);

        // The longest caption leaves 698 picture bytes in part 0.
        const QByteArray caption = captionBytes(QString(200, QChar(0x4F60)));
        const QByteArray image = picture(5000);
        const QList<QByteArray> parts = buildParts(id, 5, caption, image);
        QCOMPARE(parts.size(), partCount(500, 5000));
        QCOMPARE(parts.size(), 1 + (5000 - 698 + 1199) / 1200);
        const QByteArray first = payloadOf(parts.first());
        QCOMPARE(first.size(), 1200);
        QCOMPARE(first.left(2), QByteArray("\x01\xF4", 2));
        QCOMPARE(first.mid(2, 500), caption);
        const std::optional<FirstPart> split = splitFirstPart(first);
        QCOMPARE(split->caption, QString::fromUtf8(caption));
        QByteArray whole = split->picture;
        for (int i = 1; i < parts.size(); ++i) {
            QVERIFY(payloadOf(parts.at(i)).size() <= PartBytes);
            whole += payloadOf(parts.at(i));
        }
        QCOMPARE(whole, image);

        QCOMPARE(partCount(0, MaxPartsPictureBytes), 129);
        QCOMPARE(buildParts(id, 5, QByteArray(), picture(int(MaxPartsPictureBytes))).size() * 6, 774);
    }

    void partsParse_data()
    {
        QTest::addColumn<QByteArray>("datagram");
        QTest::addColumn<bool>("kept");
        QTest::newRow("first of two") << bytes("LANA1I|p|1|2|0|\x00\x00xy") << true;
        QTest::newRow("last of 4800") << bytes("LANA1I|p|1|4800|4799|z") << true;
        QTest::newRow("empty payload") << bytes("LANA1I|p|1|2|1|") << true;
        QTest::newRow("total 0") << bytes("LANA1I|p|1|0|0|z") << false;
        QTest::newRow("total 4801") << bytes("LANA1I|p|1|4801|0|z") << false;
        QTest::newRow("total no number") << bytes("LANA1I|p|1|many|0|z") << false;
        QTest::newRow("index = total") << bytes("LANA1I|p|1|3|3|z") << false;
        QTest::newRow("negative index") << bytes("LANA1I|p|1|3|-1|z") << false;
        QTest::newRow("empty id") << bytes("LANA1I||1|3|0|z") << false;
        QTest::newRow("empty time") << bytes("LANA1I|p||3|0|z") << false;
        QTest::newRow("empty index") << bytes("LANA1I|p|1|3||z") << false;
        QTest::newRow("no index separator") << bytes("LANA1I|p|1|3|0") << false;
        QTest::newRow("payload 1200") << "LANA1I|p|1|3|1|" + QByteArray(1200, 'q') << true;
        QTest::newRow("payload 1201") << "LANA1I|p|1|3|1|" + QByteArray(1201, 'q') << false;
    }
    void partsParse()
    {
        QFETCH(QByteArray, datagram);
        QFETCH(bool, kept);
        QCOMPARE(parsePart(datagram).has_value(), kept);
    }

    void firstPartsSplit()
    {
        QCOMPARE(splitFirstPart(QByteArray("\x00\x00pic", 5))->caption, QString());
        QCOMPARE(splitFirstPart(QByteArray("\x00\x00pic", 5))->picture, QByteArray("pic"));
        QCOMPARE(splitFirstPart(QByteArray("\x00\x02hi", 4))->caption, QStringLiteral("hi"));
        QCOMPARE(splitFirstPart(QByteArray("\x00\x02hi", 4))->picture, QByteArray());
        // A length that passes the payload is never stored.
        QVERIFY(!splitFirstPart(QByteArray("\x00\x03hi", 4)));
        QVERIFY(!splitFirstPart(QByteArray("\x00", 1)));
        QVERIFY(!splitFirstPart(QByteArray()));
    }

    void offersParse_data()
    {
        QTest::addColumn<QByteArray>("datagram");
        QTest::addColumn<bool>("kept");
        QTest::newRow("built") << buildOffer(QStringLiteral("o"), 40000, 20'971'520, 1) << true;
        QTest::newRow("time not examined") << bytes("LANA1T|o|40000|10|") << true;
        QTest::newRow("port 0") << bytes("LANA1T|o|0|10|1|") << false;
        QTest::newRow("port 1023") << bytes("LANA1T|o|1023|10|1|") << false;
        QTest::newRow("port 1024") << bytes("LANA1T|o|1024|10|1|") << true;
        QTest::newRow("port past 16 bits") << bytes("LANA1T|o|65536|10|1|") << false;
        QTest::newRow("size 0") << bytes("LANA1T|o|40000|0|1|") << false;
        QTest::newRow("size 20971521") << bytes("LANA1T|o|40000|20971521|1|") << false;
        QTest::newRow("no separator after the size") << bytes("LANA1T|o|40000|10") << false;
        QTest::newRow("empty id") << bytes("LANA1T||40000|10|1|") << false;
    }
    void offersParse()
    {
        QFETCH(QByteArray, datagram);
        QFETCH(bool, kept);
        QCOMPARE(parseOffer(datagram).has_value(), kept);
    }

    void offersRoundTrip()
    {
        const QByteArray offer = buildOffer(QStringLiteral("{id}"), 41234, 153601, 1700000000000);
        QCOMPARE(offer, QByteArray("LANA1T|{id}|41234|153601|1700000000000|"));
        const std::optional<Offer> back = parseOffer(offer);
        QCOMPARE(back->id, QStringLiteral("{id}"));
        QCOMPARE(back->port, quint16(41234));
        QCOMPARE(back->size, 153601);
    }

    void requestLines_data()
    {
        QTest::addColumn<QByteArray>("received");
        QTest::addColumn<std::optional<QString>>("line");
        QTest::newRow("half an id") << bytes("{abc") << std::optional<QString>();
        QTest::newRow("whole line") << bytes("{abc}\n") << std::optional<QString>("{abc}");
        QTest::newRow("blank line") << bytes(" \n") << std::optional<QString>("");
        QTest::newRow("127 bytes, no newline") << QByteArray(127, 'r') << std::optional<QString>(QString(127, 'r'));
        QTest::newRow("126 bytes, no newline") << QByteArray(126, 'r') << std::optional<QString>();
    }
    void requestLines()
    {
        QFETCH(QByteArray, received);
        QFETCH(std::optional<QString>, line);
        const std::optional<QByteArray> got = requestLine(received);
        QCOMPARE(got.has_value(), line.has_value());
        if (line)
            QCOMPARE(QString::fromUtf8(*got), *line);
    }

    void replyHeaders_data()
    {
        QTest::addColumn<QByteArray>("received");
        QTest::addColumn<int>("status");
        QTest::addColumn<qint64>("size");
        QTest::addColumn<int>("textLen");
        QTest::addColumn<int>("headerLen");
        const int ok = int(HeaderStatus::Ok), bad = int(HeaderStatus::Bad), wait = int(HeaderStatus::Incomplete);
        QTest::newRow("built") << replyHeader(20'971'520, 500) + "tail" << ok << qint64(20'971'520) << 500 << 16;
        QTest::newRow("caption length 0") << bytes("OK 5 0\nhello") << ok << qint64(5) << 0 << 7;
        QTest::newRow("size past 20 MiB") << bytes("OK 20971521 0\n") << bad << qint64(0) << 0 << 0;
        QTest::newRow("size 0") << bytes("OK 0 0\n") << bad << qint64(0) << 0 << 0;
        QTest::newRow("caption 501") << bytes("OK 5 501\n") << bad << qint64(0) << 0 << 0;
        QTest::newRow("ERR") << bytes("ERR\n") << bad << qint64(0) << 0 << 0;
        QTest::newRow("not OK") << bytes("ok 5 0\n") << bad << qint64(0) << 0 << 0;
        QTest::newRow("two fields") << bytes("OK 5\n") << bad << qint64(0) << 0 << 0;
        QTest::newRow("no number") << bytes("OK five 0\n") << bad << qint64(0) << 0 << 0;
        QTest::newRow("not yet") << bytes("OK 5") << wait << qint64(0) << 0 << 0;
        QTest::newRow("256 bytes, no newline") << QByteArray(256, 'h') << wait << qint64(0) << 0 << 0;
        QTest::newRow("257 bytes, no newline") << QByteArray(257, 'h') << bad << qint64(0) << 0 << 0;
    }
    void replyHeaders()
    {
        QFETCH(QByteArray, received);
        QFETCH(int, status);
        QFETCH(qint64, size);
        QFETCH(int, textLen);
        QFETCH(int, headerLen);
        ReplyHeader header;
        QCOMPARE(int(parseReplyHeader(received, &header)), status);
        if (status == int(HeaderStatus::Ok)) {
            QCOMPARE(header.imageSize, size);
            QCOMPARE(header.textLen, textLen);
            QCOMPARE(header.headerLen, headerLen);
        }
    }

    void logTextStaysOnOneLine()
    {
        QCOMPARE(logText(QStringLiteral("a\r\nforged line")), QStringLiteral("a\\r\\nforged line"));
        QCOMPARE(logText(QString(300, QLatin1Char('c'))), QString(200, QLatin1Char('c')));
    }
};

MB_TEST_MAIN(LanWireTest)
#include "LanWireTest.moc"
