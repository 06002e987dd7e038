#include "core/OutsideInput.h"
#include "tests/support/TestProfile.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QtEndian>

using namespace Core::OutsideInput;

namespace {
QByteArray le32(quint32 v)
{
    QByteArray bytes(4, '\0');
    qToLittleEndian(v, bytes.data());
    return bytes;
}

QByteArray be32(quint32 v)
{
    QByteArray bytes(4, '\0');
    qToBigEndian(v, bytes.data());
    return bytes;
}

quint32 crc32(const QByteArray& bytes)
{
    quint32 crc = 0xffffffffu;
    for (const char byte : bytes) {
        crc ^= quint8(byte);
        for (int bit = 0; bit < 8; ++bit)
            crc = (crc >> 1) ^ (0xedb88320u & (0u - (crc & 1u)));
    }
    return ~crc;
}

// The signature and the header chunk alone (checksum right): enough for a reader to learn the size.
QByteArray pngHeader(quint32 width, quint32 height)
{
    const QByteArray chunk = QByteArray("IHDR") + be32(width) + be32(height) + QByteArray("\x08\x06\x00\x00\x00", 5);
    return QByteArray("\x89PNG\r\n\x1a\n", 8) + be32(13) + chunk + be32(crc32(chunk));
}

// File header and BITMAPINFOHEADER of a 24-bit picture with no pixels behind them.
QByteArray bmpHeader(quint32 width, quint32 height)
{
    return QByteArray("BM") + le32(54) + le32(0) + le32(54) + le32(40) + le32(width) + le32(height)
           + QByteArray("\x01\x00\x18\x00", 4) + le32(0) + le32(0) + le32(0) + le32(0) + le32(0) + le32(0);
}

QByteArray realPng(int width, int height)
{
    QImage image(width, height, QImage::Format_ARGB32);
    image.fill(Qt::red);
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return buffer.data();
}
} // namespace

class OutsideInputTest : public QObject
{
    Q_OBJECT

    static void makeLink(const QString& target, const QString& link)
    {
        QDir().mkpath(QFileInfo(link).absolutePath());
        QVERIFY(QFile::link(target, link));
    }
    static void touch(const QString& path)
    {
        QDir().mkpath(QFileInfo(path).absolutePath());
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
    }
    // "folder" with "inside" (a folder), "home" (a link to it), "away" (a link to "outside" beside
    // it), "stolen" (a link to a file there) and "gone" (a link to nothing there); "folder2" beside.
    static QString buildFolder(const Test::TestProfile& profile)
    {
        const QString folder = profile.root() + QStringLiteral("/folder");
        const QString outside = profile.root() + QStringLiteral("/outside");
        touch(folder + QStringLiteral("/inside/x.json"));
        touch(outside + QStringLiteral("/x.json"));
        touch(profile.root() + QStringLiteral("/folder2/x.json"));
        makeLink(folder + QStringLiteral("/inside"), folder + QStringLiteral("/home"));
        makeLink(outside, folder + QStringLiteral("/away"));
        makeLink(outside + QStringLiteral("/x.json"), folder + QStringLiteral("/stolen"));
        makeLink(outside + QStringLiteral("/none.json"), folder + QStringLiteral("/gone"));
        return folder;
    }

private slots:
    void ids_data()
    {
        QTest::addColumn<QString>("id");
        QTest::addColumn<bool>("valid");
        QTest::newRow("plain") << "owl_2.v-1" << true;
        QTest::newRow("128 characters") << QString(128, QLatin1Char('a')) << true;
        QTest::newRow("129 characters") << QString(129, QLatin1Char('a')) << false;
        QTest::newRow("empty") << "" << false;
        QTest::newRow("hidden") << ".owl" << false;
        QTest::newRow("parent") << ".." << false;
        QTest::newRow("slash") << "a/b" << false;
        QTest::newRow("backslash") << "a\\b" << false;
        QTest::newRow("space") << "a b" << false;
        QTest::newRow("trailing line break") << "owl\n" << false;
        QTest::newRow("not ASCII") << "猫头鹰" << false;
    }
    void ids()
    {
        QFETCH(QString, id);
        QFETCH(bool, valid);
        QCOMPARE(isValidId(id), valid);
    }

    void confinement_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("resolved");   // below the folder; empty when refused
        QTest::newRow("new file") << "a.json" << "a.json";
        QTest::newRow("existing file below") << "inside/x.json" << "inside/x.json";
        QTest::newRow("not yet made folders") << "new/deeper/a.json" << "new/deeper/a.json";
        QTest::newRow("doubled slash") << "inside//x.json" << "inside/x.json";
        QTest::newRow("link that stays inside") << "home/x.json" << "inside/x.json";
        QTest::newRow("empty") << "" << "";
        QTest::newRow("absolute") << "/etc/passwd" << "";
        QTest::newRow("parent") << ".." << "";
        QTest::newRow("up and out") << "../outside/x.json" << "";
        QTest::newRow("down, then up and out") << "inside/../../outside/x.json" << "";
        QTest::newRow("backslash") << "inside\\x.json" << "";
        QTest::newRow("link to a folder outside") << "away" << "";
        QTest::newRow("file through a link out") << "away/x.json" << "";
        QTest::newRow("new file through a link out") << "away/new.json" << "";
        QTest::newRow("new folders through a link out") << "away/new/deeper/a.json" << "";
        QTest::newRow("link to a file outside") << "stolen" << "";
        QTest::newRow("dangling link out") << "gone" << "";
    }
    void confinement()
    {
        QFETCH(QString, name);
        QFETCH(QString, resolved);
        Test::TestProfile profile;
        const QString folder = buildFolder(profile);
        const QString root = QFileInfo(folder).canonicalFilePath();

        const QString path = confinedPath(folder, name);
        QCOMPARE(path, resolved.isEmpty() ? QString() : root + QLatin1Char('/') + resolved);
        // Whatever is handed out and exists is inside by the other check too.
        if (QFileInfo::exists(path))
            QVERIFY(isInside(folder, path));
        QVERIFY(confinedPath(profile.root() + QStringLiteral("/no such folder"), QStringLiteral("a.json")).isEmpty());
    }

    void inside_data()
    {
        QTest::addColumn<QString>("path");   // below the profile
        QTest::addColumn<bool>("inside");
        QTest::newRow("file below") << "folder/inside/x.json" << true;
        QTest::newRow("the folder itself") << "folder" << true;
        QTest::newRow("link that stays inside") << "folder/home/x.json" << true;
        QTest::newRow("file through a link out") << "folder/away/x.json" << false;
        QTest::newRow("link to a file outside") << "folder/stolen" << false;
        QTest::newRow("dangling link out") << "folder/gone" << false;
        QTest::newRow("neighbour sharing the prefix") << "folder2/x.json" << false;
        QTest::newRow("missing") << "folder/none.json" << false;
    }
    void inside()
    {
        QFETCH(QString, path);
        QFETCH(bool, inside);
        Test::TestProfile profile;
        const QString folder = buildFolder(profile);

        QCOMPARE(isInside(folder, profile.root() + QLatin1Char('/') + path), inside);
    }

    void pictures_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QSize>("headerSize");   // invalid when the header tells none
        QTest::addColumn<QSize>("decoded");      // invalid when refused
        QTest::newRow("small PNG") << realPng(3, 2) << QSize(3, 2) << QSize(3, 2);
        QTest::newRow("PNG header, huge sides") << pngHeader(10'000, 10'000) << QSize(10'000, 10'000) << QSize();
        QTest::newRow("PNG header, sides fit, too many pixels")
            << pngHeader(8000, 8000) << QSize(8000, 8000) << QSize();
        QTest::newRow("PNG header, one side too long") << pngHeader(8193, 1) << QSize(8193, 1) << QSize();
        QTest::newRow("BMP header, huge sides") << bmpHeader(30'000, 30'000) << QSize(30'000, 30'000) << QSize();
        // Too large for the header reader to say, and no pixels for a fuller reader: not known, refused.
        QTest::newRow("PNG header, past the reader's limit") << pngHeader(100'000, 100'000) << QSize() << QSize();
        QTest::newRow("not a picture") << QByteArray("GIF? no, just text") << QSize() << QSize();
        QTest::newRow("nothing") << QByteArray() << QSize() << QSize();
    }
    void pictures()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QSize, headerSize);
        QFETCH(QSize, decoded);
        Test::TestProfile profile;
        QCOMPARE(pictureSize(bytes), headerSize);
        QCOMPARE(decodePicture(bytes).size(), decoded.isValid() ? decoded : QSize(0, 0));

        const QString path = profile.root() + QStringLiteral("/picture");
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        file.close();
        QCOMPARE(loadPicture(path).size(), decoded.isValid() ? decoded : QSize(0, 0));
        // A file past the read cap is refused whatever it holds.
        QVERIFY(loadPicture(path, bytes.size() - 1).isNull());
    }

    void pictureLimitsAreTheCallersToTighten()
    {
        const QByteArray png = realPng(10, 4);
        QVERIFY(decodePicture(png, 9).isNull());
        QVERIFY(decodePicture(png, 10, 39).isNull());
        QCOMPARE(decodePicture(png, 10, 40).size(), QSize(10, 4));
    }
};

MB_TEST_MAIN(OutsideInputTest)
#include "OutsideInputTest.moc"
