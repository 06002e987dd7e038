#include "animation/PetConfig.h"
#include "animation/SpriteSheetCache.h"
#include "animation/SpriteSheetLoader.h"
#include "tests/support/TestProfile.h"

#include <QDir>
#include <QFile>
#include <QPainter>
#include <QTemporaryDir>
#include <QThreadPool>

#include <memory>

using namespace Desktop;

namespace {

// A sheet of `columns` x `rows` cells; each cell is opaque in the colour (column * 40, row * 40, 200).
QImage sheet(int columns, int rows, const QSize& cell)
{
    QImage image(columns * cell.width(), rows * cell.height(), QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < columns; ++c)
            painter.fillRect(QRect(QPoint(c * cell.width(), r * cell.height()), cell).adjusted(2, 2, -2, -2),
                             QColor(c * 40, r * 40, 200));
    return image;
}

QImage box(const QSize& canvas, const QRect& visible)
{
    QImage image(canvas, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter(&image).fillRect(visible, Qt::darkGreen);
    return image;
}

QColor cellColour(const QImage& frame)
{
    return frame.pixelColor(frame.width() / 2, frame.height() / 2);
}

} // namespace

class SpriteSheetLoaderTest : public QObject
{
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> m_root;

    QString folder() const { return m_root->filePath(QStringLiteral("pets/corgi")); }

    void save(const QImage& image, const QString& name)
    {
        const QString path = QDir(folder()).filePath(name);
        QDir().mkpath(QFileInfo(path).absolutePath());
        QVERIFY(image.save(path, "PNG"));
    }

    std::unique_ptr<PetConfig> config(const QByteArray& json)
    {
        const QString path = QDir(folder()).filePath(QStringLiteral("config.json"));
        QFile file(path);
        file.open(QIODevice::WriteOnly | QIODevice::Truncate);
        file.write(json);
        file.close();
        return std::unique_ptr<PetConfig>(PetConfig::loadFile(path, QStringLiteral("corgi"), nullptr));
    }

private slots:
    void init()
    {
        m_root = std::make_unique<QTemporaryDir>();
        QDir().mkpath(folder());
    }

    void sheetRowsContinueOnTheNextRow()
    {
        save(sheet(4, 3, QSize(64, 64)), QStringLiteral("sheet.png"));
        auto c = config(R"({"actions": {"move_walk_loop": {}},
            "sprites": {"sheet": "sheet.png", "frame_width": 64, "frame_height": 64,
                        "actions": {"move_walk_loop": {"row": 1, "count": 6, "fps": 0}}}})");
        QList<QImage> frames;
        int fps = -1;
        QString source;
        QVERIFY(SpriteSheetLoader::loadActionFrames(*c, PetAction::MoveWalkLoop, &frames, &fps, &source));
        QList<QColor> seen;
        for (const QImage& frame : frames)
            seen << cellColour(frame);
        QCOMPARE(seen, QList<QColor>({QColor(0, 40, 200), QColor(40, 40, 200), QColor(80, 40, 200),
                                      QColor(120, 40, 200), QColor(0, 80, 200), QColor(40, 80, 200)}));
        QCOMPARE(frames.first().size(), QSize(64, 64));
        QCOMPARE(fps, 8);
        QCOMPARE(source, QFileInfo(QDir(folder()).filePath(QStringLiteral("sheet.png"))).canonicalFilePath());

        // An action the configuration does not declare has no frames, even with a sprite record.
        auto undeclared = config(R"({"sprites": {"sheet": "sheet.png", "frame_width": 64, "frame_height": 64,
                                     "actions": {"move_walk_loop": {"row": 1, "count": 6}}}})");
        QVERIFY(!SpriteSheetLoader::loadActionFrames(*undeclared, PetAction::MoveWalkLoop, &frames, &fps));
        QCOMPARE(fps, 0);
    }

    void idleFrameStaysOnItsRowThenFallsBackToFiles()
    {
        save(sheet(4, 3, QSize(64, 64)), QStringLiteral("sheet.png"));
        save(box(QSize(30, 30), QRect(5, 5, 10, 10)), QStringLiteral("still.png"));
        auto c = config(R"({"sprites": {"sheet": "sheet.png", "frame_width": 64, "frame_height": 64,
            "actions": {"idle_breath": {"row": 1, "count": 6, "frames": ["still.png"]}}}})");
        QCOMPARE(cellColour(SpriteSheetLoader::loadIdleFrame(*c, 2)), QColor(80, 40, 200));
        QCOMPARE(cellColour(SpriteSheetLoader::loadIdleFrame(*c, -4)), QColor(0, 40, 200));
        QCOMPARE(SpriteSheetLoader::loadIdleFrame(*c, 5).size(), QSize(30, 30));
    }

    void frameFilesSkipTheMissingOnes()
    {
        save(box(QSize(20, 20), QRect(0, 0, 5, 5)), QStringLiteral("f1.png"));
        save(box(QSize(20, 20), QRect(0, 0, 5, 5)), QStringLiteral("f3.png"));
        auto c = config(R"({"actions": {"idle_lie": {}},
            "sprites": {"actions": {"idle_lie": {"frames": ["f1.png", "f2.png", "f3.png"], "fps": 5}}}})");
        QList<QImage> frames;
        int fps = 0;
        QString source;
        QVERIFY(SpriteSheetLoader::loadActionFrames(*c, PetAction::IdleLie, &frames, &fps, &source));
        QCOMPARE(frames.size(), 2);
        QCOMPARE(fps, 5);
        QVERIFY(source.endsWith(QLatin1String("/f1.png")));
    }

    void aSheetInASubFolderIsFoundByItsBareNameInASearchRoot()
    {
        save(sheet(2, 1, QSize(16, 16)), QStringLiteral("art/sheet.png"));
        auto c = config(R"({"actions": {"idle_breath": {}},
            "sprites": {"dir": "art", "frame_width": 16, "frame_height": 16,
                        "actions": {"idle_breath": {"row": 0, "count": 2, "sheet": "other/place/sheet.png"}}}})");
        QList<QImage> frames;
        QVERIFY(SpriteSheetLoader::loadActionFrames(*c, PetAction::IdleBreath, &frames));
        QCOMPARE(frames.size(), 2);
    }

    void namesOutsideThePackageLoadNothing_data()
    {
        QTest::addColumn<QString>("name");
        QTest::newRow("parent") << "../x.png";
        QTest::newRow("absolute") << "ABSOLUTE";
        QTest::newRow("link out") << "link.png";
    }
    void namesOutsideThePackageLoadNothing()
    {
        QFETCH(QString, name);
        Test::TestProfile profile;
        const QString outside = m_root->filePath(QStringLiteral("pets/x.png"));
        QVERIFY(box(QSize(10, 10), QRect(2, 2, 3, 3)).save(outside, "PNG"));
        QFile::link(outside, QDir(folder()).filePath(QStringLiteral("link.png")));
        if (name == QLatin1String("ABSOLUTE"))
            name = outside;
        auto c = config(QStringLiteral(R"({"actions": {"idle_lie": {}},
            "sprites": {"sheet": "%1", "frame_width": 4, "frame_height": 4, "actions": {
                "idle_lie": {"frames": ["%1"], "row": 0, "count": 2}, "idle_breath": {"sheet": "%1", "row": 0}}}})")
                            .arg(name)
                            .toUtf8());
        QList<QImage> frames;
        QVERIFY(!SpriteSheetLoader::loadActionFrames(*c, PetAction::IdleLie, &frames));
        QVERIFY(SpriteSheetLoader::loadIdleFrame(*c, 0).isNull());
        const QString log = profile.logText();
        QVERIFY2(log.contains(QStringLiteral("[Sprite] file name not inside the character folder, skipped: ") + name)
                     || log.contains(QStringLiteral("[Sprite] file resolves outside the character folder, skipped: ")
                                     + name),
                 qPrintable(log));
    }

    void stillFrames()
    {
        Test::TestProfile profile;
        QImage opaque(40, 40, QImage::Format_RGB32);
        opaque.fill(Qt::gray);
        save(opaque, QStringLiteral("opaque.png"));
        QImage dot = box(QSize(40, 40), QRect());
        dot.setPixelColor(10, 20, Qt::black);
        save(dot, QStringLiteral("dot.png"));
        save(box(QSize(40, 40), QRect()), QStringLiteral("empty.png"));

        auto still = [this](const char* file) {
            auto c = config(QStringLiteral(R"({"sprites": {"actions": {"idle_breath": {"frames": ["%1"]}}}})")
                                .arg(QLatin1String(file))
                                .toUtf8());
            return SpriteSheetLoader::loadStillFrame(*c, 0);
        };
        QVERIFY(still("opaque.png").isNull());
        QCOMPARE(profile.logText().count(
                     QStringLiteral("[Sprite] frame has no transparent pixel, treated as no art (corgi)")),
                 1);
        QCOMPARE(still("dot.png").size(), QSize(1, 1));
        QVERIFY(still("empty.png").isNull());
        QCOMPARE(profile.logText().count(QStringLiteral("no transparent pixel")), 1);
    }

    void restFramesStandBottomCentred()
    {
        save(box(QSize(60, 60), QRect(10, 20, 40, 30)), QStringLiteral("lie1.png"));
        save(box(QSize(60, 60), QRect(15, 20, 35, 30)), QStringLiteral("lie2.png"));
        save(box(QSize(500, 500), QRect(0, 0, 400, 240)), QStringLiteral("big.png"));
        auto c = config(R"({"actions": {"idle_lie": {}},
            "sprites": {"actions": {"idle_lie": {"frames": ["lie1.png", "lie2.png"]}}}})");
        const RestFrames rest = SpriteSheetLoader::loadRestFrames(*c, QSize(100, 80));
        QCOMPARE(rest.count, 2);
        QCOMPARE(rest.action, QStringLiteral("idle_lie"));
        QCOMPARE(rest.canvas, QSize(100, 80));
        const QImage first = rest.frames.at(0);
        QCOMPARE(first.size(), QSize(100, 80));
        // The shared box is 40 x 30, centred across and standing on the bottom edge.
        QCOMPARE(SpriteSheetLoader::contentRect({first}), QRect(30, 50, 40, 30));
        QCOMPARE(SpriteSheetLoader::contentRect({rest.frames.at(1)}), QRect(35, 50, 35, 30));

        auto large = config(R"({"actions": {"idle_lie": {}},
            "sprites": {"actions": {"idle_lie": {"frames": ["big.png"]}}}})");
        const RestFrames halved = SpriteSheetLoader::loadRestFrames(*large, QSize(200, 120));
        QCOMPARE(SpriteSheetLoader::contentRect({halved.frames.at(0)}), QRect(0, 0, 200, 120));
        QCOMPARE(SpriteSheetLoader::loadRestFrames(*large, QSize()).count, 0);
    }

    void gaitFramesShareTheStillsHeight()
    {
        save(box(QSize(200, 100), QRect(10, 30, 120, 60)), QStringLiteral("walk.png"));
        auto c = config(R"({"actions": {"move_run_loop": {}},
            "sprites": {"actions": {"move_run_loop": {"frames": ["walk.png", "walk.png"], "fps": 12}}}})");
        const QImage still = box(QSize(100, 120), QRect(5, 10, 80, 100));
        const GaitFrames gait = SpriteSheetLoader::loadGaitFrames(*c, still);
        QCOMPARE(gait.action, QStringLiteral("move_run_loop"));
        QVERIFY(!gait.walking);
        QCOMPARE(gait.size, QSize(200, 100));
        QCOMPARE(gait.count, 2);
        QCOMPARE(gait.fps, 12);
        QCOMPARE(gait.right.size(), 2);
        QCOMPARE(gait.left.size(), 2);
        QCOMPARE(SpriteSheetLoader::contentRect({gait.right.at(0)}).width(), 200);
        QCOMPARE(SpriteSheetLoader::contentRect({gait.still}), QRect(60, 0, 80, 100));

        const GaitFrames none = SpriteSheetLoader::loadGaitFrames(*c, QImage());
        QVERIFY(none.right.isEmpty());
        QCOMPARE(none.action, QStringLiteral("move_run_loop"));
    }

    void framesKeepThePicturesPalette_data()
    {
        QTest::addColumn<QImage::Format>("saved");
        QTest::addColumn<QImage::Format>("kept");
        QTest::newRow("paletted") << QImage::Format_Indexed8 << QImage::Format_Indexed8;
        QTest::newRow("two colours") << QImage::Format_Mono << QImage::Format_Indexed8;
        QTest::newRow("true colour") << QImage::Format_ARGB32 << QImage::Format_ARGB32_Premultiplied;
    }
    void framesKeepThePicturesPalette()
    {
        QFETCH(QImage::Format, saved);
        QFETCH(QImage::Format, kept);
        // Two 16 px cells: the left one solid, the right one see-through around a 4 px square.
        const QRgb blue = qRgb(0, 40, 200);
        QImage picture(32, 16, QImage::Format_ARGB32);
        picture.fill(Qt::transparent);
        QPainter painter(&picture);
        painter.fillRect(0, 0, 16, 16, QColor(blue));
        painter.fillRect(22, 6, 4, 4, QColor(blue));
        painter.end();
        if (saved != QImage::Format_ARGB32)
            picture = picture.convertToFormat(saved, {qRgba(0, 0, 0, 0), blue});
        save(picture, QStringLiteral("sheet.png"));
        QCOMPARE(QImage(QDir(folder()).filePath(QStringLiteral("sheet.png"))).format(), saved);

        auto art = SpriteSheetCache::instance().art(folder());
        const QString path = art->resolve({}, QStringLiteral("sheet.png"));
        const QList<QImage> cells = art->cells(path, QSize(16, 16), 0, 0, 2);
        QCOMPARE(cells.size(), 2);
        QCOMPARE(cells.at(0).format(), kept);
        QCOMPARE(cells.at(0).pixelColor(8, 8), QColor(blue));
        QCOMPARE(cells.at(1).pixelColor(8, 8), QColor(blue));
        QCOMPARE(cells.at(1).pixelColor(2, 2).alpha(), 0);
        // Views into the one decoded sheet, not copies of it.
        const QImage sheet = art->picture(path);
        QCOMPARE(sheet.format(), kept);
        QVERIFY(cells.at(0).constBits() == sheet.constBits());
        QVERIFY(cells.at(1).constBits() == sheet.constBits() + 16 * sheet.depth() / 8);
    }

    void decodedArtIsSharedPerFolder()
    {
        save(sheet(2, 1, QSize(16, 16)), QStringLiteral("sheet.png"));
        auto first = SpriteSheetCache::instance().art(folder());
        auto second = SpriteSheetCache::instance().art(folder() + QStringLiteral("/"));
        QCOMPARE(first.get(), second.get());
        const QString path = first->resolve({}, QStringLiteral("sheet.png"));
        const QList<QImage> a = first->cells(path, QSize(16, 16), 0, 0, 2);
        const QList<QImage> b = second->cells(path, QSize(16, 16), 0, 0, 2);
        QCOMPARE(a.size(), 2);
        QCOMPARE(a.at(1).cacheKey(), b.at(1).cacheKey());
        first.reset();
        second.reset();
        // Frames outlive the art they were cut from.
        QCOMPARE(a.at(1).pixelColor(8, 8), QColor(40, 0, 200));
        // Once nobody holds the art it is gone; the next request decodes afresh.
        auto third = SpriteSheetCache::instance().art(folder());
        QVERIFY(third->cells(path, QSize(16, 16), 0, 0, 2).at(1).cacheKey() != a.at(1).cacheKey());
    }

    void lazyFramesDecodeOnUseAndFreeOnRelease()
    {
        save(sheet(3, 1, QSize(16, 16)), QStringLiteral("sheet.png"));
        auto art = SpriteSheetCache::instance().art(folder());
        const QString path = art->resolve({}, QStringLiteral("sheet.png"));
        const SpriteFrames frames = art->frames(path, QSize(16, 16), 0, 0, 5, {});
        // The header alone says how many cells fit; nothing is decoded yet.
        QCOMPARE(frames.size(), 3);
        QCOMPARE(art->decodedPixels(), 0);
        QCOMPARE(cellColour(frames.frame(2)), QColor(80, 0, 200));
        // Only each cell's visible 12 x 12 pixels are held; the sheet is gone.
        QCOMPARE(art->decodedPixels(), 3 * 12 * 12);
        const QImage kept = frames.frame(1);
        frames.release();
        QCOMPARE(art->decodedPixels(), 0);
        QCOMPARE(frames.frame(1), kept);
    }

    void framesDecodedAheadNeedTheFileNoMore()
    {
        save(sheet(3, 1, QSize(16, 16)), QStringLiteral("sheet.png"));
        save(box(QSize(16, 16), QRect(4, 4, 8, 8)), QStringLiteral("extra.png"));
        auto art = SpriteSheetCache::instance().art(folder());
        const QString path = art->resolve({}, QStringLiteral("sheet.png"));
        const QString extra = art->resolve({}, QStringLiteral("extra.png"));
        const SpriteFrames frames = art->frames(path, QSize(16, 16), 0, 0, 3, {extra});
        frames.decodeAhead();
        QThreadPool::globalInstance()->waitForDone();
        // Decoded on the worker: the first use takes those pixels instead of reading the files.
        QVERIFY(QFile::remove(path));
        QVERIFY(QFile::remove(extra));
        QCOMPARE(art->decodedPixels(), 0);
        QCOMPARE(frames.pieces().size(), 4);
        QCOMPARE(cellColour(frames.frame(2)), QColor(80, 0, 200));
        QCOMPARE(frames.frame(3).pixelColor(8, 8), QColor(Qt::darkGreen));
        QCOMPARE(art->decodedPixels(), 3 * 12 * 12 + 8 * 8);
        // Released, they decode from the files again, which are gone now.
        frames.release();
        QVERIFY(frames.pieces().isEmpty());
    }

    void framesKeepTheirVisiblePixelsAndDrawAsCut()
    {
        // A paletted sheet: a small patch off centre, a cell filled edge to edge, an empty cell, and
        // a corner pixel of the faintest alpha that still counts as drawn.
        QImage drawn(64, 16, QImage::Format_ARGB32);
        drawn.fill(Qt::transparent);
        QPainter painter(&drawn);
        painter.fillRect(QRect(9, 2, 5, 6), QColor(200, 40, 40));
        painter.fillRect(QRect(16, 0, 16, 16), QColor(20, 120, 20, 160));
        painter.end();
        drawn.setPixelColor(63, 15, QColor(0, 0, 255, 1));
        const QImage paletted = drawn.convertToFormat(QImage::Format_Indexed8, Qt::ThresholdDither);
        save(paletted, QStringLiteral("paletted.png"));
        auto art = SpriteSheetCache::instance().art(folder());
        const SpriteFrames frames =
            art->frames(art->resolve({}, QStringLiteral("paletted.png")), QSize(16, 16), 0, 0, 4, {});
        QCOMPARE(frames.pieces().size(), 4);
        const QList<QSize> kept{QSize(5, 6), QSize(16, 16), QSize(1, 1), QSize(1, 1)};
        for (int i = 0; i < 4; ++i) {
            QCOMPARE(frames.pieces().at(i).picture.size(), kept.at(i));
            QCOMPARE(frames.frame(i),
                     paletted.copy(i * 16, 0, 16, 16).convertToFormat(QImage::Format_ARGB32_Premultiplied));
        }
    }

    void releaseDropsADecodeAheadNotYetUsed()
    {
        save(sheet(3, 1, QSize(16, 16)), QStringLiteral("sheet.png"));
        auto art = SpriteSheetCache::instance().art(folder());
        const QString path = art->resolve({}, QStringLiteral("sheet.png"));
        const SpriteFrames frames = art->frames(path, QSize(16, 16), 0, 0, 3, {});
        frames.decodeAhead();
        QThreadPool::globalInstance()->waitForDone();
        frames.release();
        // The early decode went with the release: the first use reads the file, which is gone.
        QVERIFY(QFile::remove(path));
        QVERIFY(frames.pieces().isEmpty());
    }
};

MB_TEST_MAIN(SpriteSheetLoaderTest)
#include "SpriteSheetLoaderTest.moc"
