#include "command/ParsedCommand.h"
#include "core/ConfigManager.h"
#include "pets/PetLan.h"
#include "pets/PetsTexts.h"
#include "tests/support/FakeClock.h"
#include "tests/support/FakePetView.h"
#include "tests/support/TestProfile.h"

#include <QBuffer>
#include <QFile>
#include <QImage>
#include <QImageReader>
#include <QTemporaryDir>

#include <algorithm>
#include <memory>

using Desktop::PetLan;

namespace {
QString t(const char* utf8)
{
    return QString::fromUtf8(utf8);
}

struct Sent
{
    QString text;
    QByteArray picture;
};

// Noise does not compress: the PNG holds about three bytes a pixel.
QByteArray noisePng(int width, int height)
{
    QImage image(width, height, QImage::Format_RGB32);
    quint32 state = 12345;
    for (int y = 0; y < height; ++y) {
        auto* line = reinterpret_cast<quint32*>(image.scanLine(y));
        for (int x = 0; x < width; ++x) {
            state = state * 1664525u + 1013904223u;
            line[x] = 0xff000000u | (state >> 8);
        }
    }
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG", 0);
    return bytes;
}

quint32 crc32(const QByteArray& data)
{
    quint32 crc = 0xffffffffu;
    for (char c : data) {
        crc ^= quint8(c);
        for (int bit = 0; bit < 8; ++bit)
            crc = (crc >> 1) ^ (0xedb88320u & (0u - (crc & 1u)));
    }
    return ~crc;
}

void putBigEndian(QByteArray& bytes, int at, quint32 value)
{
    for (int i = 0; i < 4; ++i)
        bytes[at + i] = char(value >> (24 - 8 * i));
}

// A small PNG whose header claims the given size.
QByteArray pngClaiming(quint32 width, quint32 height)
{
    QImage image(2, 2, QImage::Format_RGB32);
    image.fill(Qt::red);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    // Signature (8), length (4), "IHDR" (4), then width and height; the chunk's CRC follows its 13 bytes.
    putBigEndian(bytes, 16, width);
    putBigEndian(bytes, 20, height);
    putBigEndian(bytes, 29, crc32(bytes.mid(12, 17)));
    return bytes;
}
} // namespace

// LAN announcements from a fake pet window: the send rule, the LAN mode's command, and pictures for
// the network, with the LAN service recorded.
class PetLanTest : public QObject
{
    Q_OBJECT

    std::unique_ptr<Test::TestProfile> m_profile;
    std::unique_ptr<Test::FakePetView> m_view;
    std::unique_ptr<PetLan> m_lan;
    QTemporaryDir m_workDir;
    QList<Sent> m_sent;

    QString fixture(const QString& name, const QByteArray& bytes) const
    {
        const QString path = m_workDir.path() + QLatin1Char('/') + name;
        QFile file(path);
        if (!file.exists()) {
            file.open(QIODevice::WriteOnly);
            file.write(bytes);
        }
        return path;
    }

    void sendText(const QString& text)
    {
        Command::ParsedCommand parsed;
        parsed.valid = true;
        parsed.action = QStringLiteral("lan_announce");
        parsed.params.insert(QStringLiteral("text"), text);
        m_lan->announce(parsed);
    }

    void sendPicture(const QString& rest)
    {
        Command::ParsedCommand parsed;
        parsed.valid = true;
        parsed.action = QStringLiteral("lan_announce_image");
        parsed.params.insert(QStringLiteral("rest"), rest);
        m_lan->announce(parsed);
    }

    // The last answer the pet gave; empty when none.
    QString lastAnswer() const { return m_view->results.isEmpty() ? QString() : m_view->results.last().first; }

    static Core::ConfigManager* config() { return Core::ConfigManager::instance(); }
    static void setPoints(int points) { config()->adjustPoints(points - config()->pointsBalance()); }

private slots:
    void initTestCase()
    {
        PetLan::setSenderForTests(
            [this](const QString& text, const QByteArray& picture) { m_sent.append({text, picture}); });
    }

    void cleanupTestCase() { PetLan::setSenderForTests({}); }

    void init()
    {
        m_profile = std::make_unique<Test::TestProfile>();
        m_view = std::make_unique<Test::FakePetView>();
        m_lan = std::make_unique<PetLan>(*m_view, nullptr);
        m_sent.clear();
    }

    void cleanup()
    {
        m_lan.reset();
        m_view.reset();
        m_profile.reset();
    }

    void modeCommand_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("command");
        QTest::newRow("empty") << "  " << "";
        QTest::newRow("picture command unchanged") << " 发照片 a.png " << "发照片 a.png";
        QTest::newRow("existing picture, quoted") << "\"@\" 看这个" << "发图 \"@\" 看这个";
        QTest::newRow("path that is not there") << "docs/plan 明天" << "发图 docs/plan 明天";
        QTest::newRow("picture suffix") << "x.JPG" << "发图 x.JPG";
        QTest::newRow("plain text") << "hello world" << "发公告 hello world";
    }

    void modeCommand()
    {
        QFETCH(QString, typed);
        QFETCH(QString, command);
        const QString path = m_workDir.path() + QStringLiteral("/a b.png");
        QImage small(8, 8, QImage::Format_RGB32);
        small.fill(Qt::blue);
        QVERIFY(small.save(path));
        QCOMPARE(PetLan::modeCommand(typed.replace(QStringLiteral("@"), path)),
                 command.replace(QStringLiteral("@"), path));
    }

    void threeFreeThenCharged()
    {
        Test::FakeClock clock;
        QImage small(8, 8, QImage::Format_RGB32);
        small.fill(Qt::green);
        const QString picture = m_workDir.path() + QStringLiteral("/small.png");
        QVERIFY(small.save(picture));
        setPoints(100);
        for (int free = 1; free <= 3; ++free) {
            sendText(QStringLiteral("公告 %1").arg(free));
            QCOMPARE(lastAnswer(), t(Texts::PetLanSent));
            clock.advanceMs(40000);
        }
        QCOMPARE(config()->pointsBalance(), 100);
        sendText(QStringLiteral("第四条"));
        QCOMPARE(lastAnswer(), t("已发送~ 消耗 5 积分"));
        QCOMPARE(config()->pointsBalance(), 95);
        clock.advanceMs(40000);
        sendPicture(picture);
        QCOMPARE(lastAnswer(), t("已发送~ 消耗 10 积分"));
        QCOMPARE(config()->pointsBalance(), 85);
        clock.advanceMs(40000);
        setPoints(3);
        sendText(QStringLiteral("没钱也发"));
        QCOMPARE(lastAnswer(), t(Texts::PetLanUnpaid));
        QCOMPARE(config()->pointsBalance(), 3);
        QCOMPARE(m_sent.size(), 6);
        QCOMPARE(config()->lanAnnounceCountToday(), 6);
    }

    void refusalsChangeNothing_data()
    {
        QTest::addColumn<bool>("enabled");
        QTest::addColumn<QString>("text");
        QTest::addColumn<qint64>("afterMs");
        QTest::addColumn<QString>("answer");
        QTest::newRow("39 s after the last") << true << "再来" << qint64(39000) << t(Texts::PetLanTooFast);
        QTest::newRow("switched off") << false << "再来" << qint64(60000) << t(Texts::PetLanOff);
        QTest::newRow("empty") << true << "  " << qint64(60000) << t(Texts::PetLanEmpty);
    }

    void refusalsChangeNothing()
    {
        QFETCH(bool, enabled);
        QFETCH(QString, text);
        QFETCH(qint64, afterMs);
        QFETCH(QString, answer);
        Test::FakeClock clock;
        config()->incrementLanAnnounceCount();
        config()->incrementLanAnnounceCount();
        config()->incrementLanAnnounceCount();
        setPoints(50);
        sendText(QStringLiteral("第一条"));
        clock.advanceMs(afterMs);
        config()->write(Core::Keys::lanAnnounceEnabled, enabled);
        sendText(text.trimmed());
        QCOMPARE(lastAnswer(), answer);
        QCOMPARE(m_sent.size(), 1);
        QCOMPARE(config()->lanAnnounceCountToday(), 4);
        QCOMPARE(config()->pointsBalance(), 45);
        // The refusal keeps the spacing from the last send: 40 s after it the next one goes.
        clock.advanceMs(std::max<qint64>(0, 40000 - afterMs));
        config()->write(Core::Keys::lanAnnounceEnabled, true);
        sendText(QStringLiteral("第二条"));
        QCOMPARE(m_sent.size(), 2);
    }

    void onlyPicturesGoOut_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QByteArray>("bytes");
        QTest::newRow("text named png") << "x.png" << QByteArray("just some notes\n");
        QTest::newRow("picture without a picture suffix") << "photo.txt" << noisePng(4, 4);
        QTest::newRow("header over 50 million pixels") << "huge.png" << pngClaiming(10000, 6000);
    }

    void onlyPicturesGoOut()
    {
        QFETCH(QString, name);
        QFETCH(QByteArray, bytes);
        const QString path = fixture(name, bytes);
        QVERIFY(PetLan::prepareImage(path).isEmpty());
        sendPicture(path);
        QCOMPARE(lastAnswer(), t(Texts::PetLanBadPicture));
        QVERIFY(m_sent.isEmpty());
        QCOMPARE(config()->lanAnnounceCountToday(), 0);
    }

    void picturesWithinTwentyMiBGoUnchanged()
    {
        const QByteArray png = noisePng(2000, 2000);
        QVERIFY(png.size() > 11'000'000 && png.size() < 20 * 1024 * 1024);
        QCOMPARE(PetLan::prepareImage(fixture(QStringLiteral("twelve.png"), png)), png);
    }

    void largerPicturesAreReencoded()
    {
        const QByteArray png = noisePng(3000, 2900);
        QVERIFY(png.size() > 25'000'000);
        const QByteArray small = PetLan::prepareImage(fixture(QStringLiteral("large.png"), png));
        QVERIFY(!small.isEmpty());
        QVERIFY(small.size() <= 153600);
        QBuffer buffer;
        buffer.setData(small);
        QImageReader reader(&buffer);
        QCOMPARE(reader.format(), QByteArray("jpeg"));
        QVERIFY(std::max(reader.size().width(), reader.size().height()) <= 800);
    }
};

MB_TEST_MAIN(PetLanTest)
#include "PetLanTest.moc"
