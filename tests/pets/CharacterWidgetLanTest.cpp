#include "command/CommandInput.h"
#include "command/ParsedCommand.h"
#include "core/ConfigManager.h"
#include "pets/CharacterWidget.h"
#include "pets/CompanionHub.h"
#include "pets/MainWindow.h"
#include "pets/PetsTexts.h"
#include "tests/support/CharacterFolder.h"
#include "tests/support/FakeClock.h"
#include "tests/support/TestProfile.h"

#include <QApplication>
#include <QBuffer>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QImageReader>
#include <QTemporaryDir>
#include <QTimer>

#include <memory>

using Desktop::CharacterWidget;
using Desktop::CompanionHub;

namespace {
const QByteArray Sprites = "\"idle_breath\": {\"row\": 0, \"count\": 2}";
const QByteArray Actions = "\"idle_breath\": {\"anim\": \"idle\", \"loop\": true}";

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

// LAN announcements from the pet: the LAN mode's rewriting, the send rule, and pictures for the
// network, with the LAN service recorded.
class CharacterWidgetLanTest : public QObject
{
    Q_OBJECT

    std::unique_ptr<Test::TestProfile> m_profile;
    std::unique_ptr<MainWindow> m_host;
    QTemporaryDir m_workDir;
    QString m_savedDir;
    QList<Sent> m_sent;

    CharacterWidget* pet()
    {
        m_host = std::make_unique<MainWindow>();
        CharacterWidget* w = CompanionHub::instance()->primaryWidget();
        w->loadPet(QStringLiteral("plain"));
        w->move(200, 200);
        w->show();
        return w;
    }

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

    static void sendText(CharacterWidget* w, const QString& text)
    {
        Command::ParsedCommand parsed;
        parsed.valid = true;
        parsed.action = QStringLiteral("lan_announce");
        parsed.params.insert(QStringLiteral("text"), text);
        w->handleIntent(parsed, text);
    }

    static void sendPicture(CharacterWidget* w, const QString& rest)
    {
        Command::ParsedCommand parsed;
        parsed.valid = true;
        parsed.action = QStringLiteral("lan_announce_image");
        parsed.params.insert(QStringLiteral("rest"), rest);
        w->handleIntent(parsed, rest);
    }

    static Core::ConfigManager* config() { return Core::ConfigManager::instance(); }
    static void setPoints(int points) { config()->adjustPoints(points - config()->pointsBalance()); }

private slots:
    void initTestCase()
    {
        m_savedDir = QDir::currentPath();
        QDir::setCurrent(m_workDir.path());
        Test::writeCharacterFolder(m_workDir.path(), QStringLiteral("plain"), Sprites, Actions);
        CharacterWidget::setLanSenderForTests(
            [this](const QString& text, const QByteArray& picture) { m_sent.append({text, picture}); });
    }

    void cleanupTestCase()
    {
        CharacterWidget::setLanSenderForTests({});
        QDir::setCurrent(m_savedDir);
    }

    void init()
    {
        m_profile = std::make_unique<Test::TestProfile>();
        m_sent.clear();
    }

    void cleanup()
    {
        m_host.reset();
        CompanionHub::resetInstance();
        m_profile.reset();
    }

    void lanModeRewrites_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("picture");
        QTest::newRow("quoted picture with a caption") << "\"@\" 看这个" << "看这个" << true;
        QTest::newRow("plain text") << "hello world" << "hello world" << false;
        QTest::newRow("picture command unchanged") << "发图片 @" << "" << true;
    }

    void lanModeRewrites()
    {
        QFETCH(QString, typed);
        QFETCH(QString, text);
        QFETCH(bool, picture);
        QImage small(8, 8, QImage::Format_RGB32);
        small.fill(Qt::blue);
        // A quoted path may hold blanks; a bare one ends at the first blank.
        const QString path = m_workDir.path() + (picture && typed.startsWith(QLatin1Char('"')) ? QStringLiteral("/a b.png")
                                                                                               : QStringLiteral("/c.png"));
        QVERIFY(small.save(path));
        CharacterWidget* w = pet();
        w->dispatchCommand(ModeLanAnnounce, typed.replace(QStringLiteral("@"), path));
        QCOMPARE(m_sent.size(), 1);
        QCOMPARE(m_sent.first().text, text);
        QCOMPARE(!m_sent.first().picture.isEmpty(), picture);
        if (picture) {
            QFile file(path);
            QVERIFY(file.open(QIODevice::ReadOnly));
            QCOMPARE(m_sent.first().picture, file.readAll());
        }
        QCOMPARE(w->bubbleText(), t(Texts::PetLanSent));
    }

    void pathLikeTextAsksForAPicture()
    {
        CharacterWidget* w = pet();
        QString title;
        QTimer poll;
        connect(&poll, &QTimer::timeout, [&title] {
            if (auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget())) {
                title = dialog->windowTitle();
                dialog->reject();
            }
        });
        poll.start(20);
        w->dispatchCommand(ModeLanAnnounce, QStringLiteral("docs/plan 明天"));
        QCOMPARE(title, t(Texts::PetLanPickTitle));
        QVERIFY(m_sent.isEmpty());
    }

    void threeFreeThenCharged()
    {
        Test::FakeClock clock;
        CharacterWidget* w = pet();
        QImage small(8, 8, QImage::Format_RGB32);
        small.fill(Qt::green);
        const QString picture = m_workDir.path() + QStringLiteral("/small.png");
        QVERIFY(small.save(picture));
        setPoints(100);
        for (int free = 1; free <= 3; ++free) {
            sendText(w, QStringLiteral("公告 %1").arg(free));
            QCOMPARE(w->bubbleText(), t(Texts::PetLanSent));
            clock.advanceMs(40000);
        }
        QCOMPARE(config()->pointsBalance(), 100);
        sendText(w, QStringLiteral("第四条"));
        QCOMPARE(w->bubbleText(), t("已发送~ 消耗 5 积分"));
        QCOMPARE(config()->pointsBalance(), 95);
        clock.advanceMs(40000);
        sendPicture(w, picture);
        QCOMPARE(w->bubbleText(), t("已发送~ 消耗 10 积分"));
        QCOMPARE(config()->pointsBalance(), 85);
        clock.advanceMs(40000);
        setPoints(3);
        sendText(w, QStringLiteral("没钱也发"));
        QCOMPARE(w->bubbleText(), t(Texts::PetLanUnpaid));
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
        CharacterWidget* w = pet();
        config()->incrementLanAnnounceCount();
        config()->incrementLanAnnounceCount();
        config()->incrementLanAnnounceCount();
        setPoints(50);
        sendText(w, QStringLiteral("第一条"));
        const qint64 last = w->m_lastLanSendMs;
        clock.advanceMs(afterMs);
        config()->write(Core::Keys::lanAnnounceEnabled, enabled);
        sendText(w, text.trimmed());
        QCOMPARE(w->bubbleText(), answer);
        QCOMPARE(m_sent.size(), 1);
        QCOMPARE(config()->lanAnnounceCountToday(), 4);
        QCOMPARE(config()->pointsBalance(), 45);
        QCOMPARE(w->m_lastLanSendMs, last);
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
        QVERIFY(CharacterWidget::prepareLanImage(path).isEmpty());
        CharacterWidget* w = pet();
        sendPicture(w, path);
        QCOMPARE(w->bubbleText(), t(Texts::PetLanBadPicture));
        QVERIFY(m_sent.isEmpty());
        QCOMPARE(config()->lanAnnounceCountToday(), 0);
    }

    void picturesWithinTwentyMiBGoUnchanged()
    {
        const QByteArray png = noisePng(2000, 2000);
        QVERIFY(png.size() > 11'000'000 && png.size() < 20 * 1024 * 1024);
        QCOMPARE(CharacterWidget::prepareLanImage(fixture(QStringLiteral("twelve.png"), png)), png);
    }

    void largerPicturesAreReencoded()
    {
        const QByteArray png = noisePng(3000, 2900);
        QVERIFY(png.size() > 25'000'000);
        const QByteArray small = CharacterWidget::prepareLanImage(fixture(QStringLiteral("large.png"), png));
        QVERIFY(!small.isEmpty());
        QVERIFY(small.size() <= 153600);
        QBuffer buffer;
        buffer.setData(small);
        QImageReader reader(&buffer);
        QCOMPARE(reader.format(), QByteArray("jpeg"));
        QVERIFY(std::max(reader.size().width(), reader.size().height()) <= 800);
    }
};

MB_TEST_MAIN(CharacterWidgetLanTest)
#include "CharacterWidgetLanTest.moc"
