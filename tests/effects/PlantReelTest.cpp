#include "app/Application.h"
#include "core/ResourceFolders.h"
#include "effects/PlantReel.h"
#include "tests/effects/EffectTestSupport.h"
#include "tests/support/TestProfile.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QKeyEvent>
#include <QTimer>

#include <memory>

using Desktop::PlantReel;

namespace {
enum class Look { Discs, Smeared, Transparent };

QColor cellColour(int i)
{
    return QColor(40 + 20 * (i % 10), 200 - 5 * i, 60 + 6 * i);
}

// A plant in the per-user character folder: `frames` growth frames of `cell` px on a sheet of
// `columns` columns; each frame a disc of its own colour (frame `smeared` half transparent).
void writePlant(const QString& id, int frames, int columns, int cell = 96, Look look = Look::Discs, int smeared = -1,
                const QByteArray& sheetName = "sheet.png", int hours = 12)
{
    const QString folder = Core::ResourceFolders::downloadedRoot() + QStringLiteral("/pets/") + id;
    QDir().mkpath(folder);
    const int rows = (frames + columns - 1) / columns;
    QImage sheet(columns * cell, rows * cell, QImage::Format_ARGB32);
    sheet.fill(Qt::transparent);
    if (look != Look::Transparent) {
        QPainter painter(&sheet);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        for (int i = 0; i < frames; ++i) {
            QColor colour = cellColour(i);
            if (i == smeared)
                colour.setAlpha(140);
            painter.setBrush(colour);
            painter.drawEllipse(QRect((i % columns) * cell + cell / 8, (i / columns) * cell + cell / 8, cell * 3 / 4, cell * 3 / 4));
        }
    }
    sheet.save(folder + QStringLiteral("/sheet.png"));
    QFile config(folder + QStringLiteral("/config.json"));
    config.open(QIODevice::WriteOnly);
    config.write("{\"pet\": {\"id\": \"" + id.toUtf8() + "\", \"name\": \"" + QString::fromUtf8("小芽").toUtf8()
                 + "\"}, \"display\": {\"width\": " + QByteArray::number(cell) + ", \"height\": " + QByteArray::number(cell)
                 + "}, \"sprites\": {\"sheet\": \"" + sheetName + "\", \"frame_width\": " + QByteArray::number(cell)
                 + ", \"frame_height\": " + QByteArray::number(cell) + "}, \"growth\": {\"row\": 0, \"frames\": "
                 + QByteArray::number(frames) + ", \"hours_per_frame\": " + QByteArray::number(hours) + "}}");
}

void key(QWidget* widget, Qt::Key k)
{
    QTest::keyClick(widget, k);
}
} // namespace

// Stepping through a plant's growth frames.
class PlantReelTest : public QObject
{
    Q_OBJECT

    std::unique_ptr<Test::TestProfile> m_profile;

private slots:
    void init() { m_profile = std::make_unique<Test::TestProfile>(); }
    void cleanup() { m_profile.reset(); }

    void opensAGrowthReel()
    {
        writePlant(QStringLiteral("sprout"), 10, 4);
        Test::LineCatcher log(LogCategory::PlantReel);
        std::unique_ptr<PlantReel> reel(PlantReel::open(QStringLiteral("sprout"), 1200));
        QVERIFY(reel);
        QCOMPARE(log.lines.size(), 3);
        QVERIFY2(log.lines.at(0).startsWith(QStringLiteral("id=sprout frames=10 96x96 interval=1200ms median=0.0")),
                 qPrintable(log.lines.at(0)));
        QCOMPARE(log.lines.at(1), QStringLiteral("suspicious frames: none"));
        QCOMPARE(log.lines.at(2), QStringLiteral("frame 1/10 day=0"));
        QCOMPARE(reel->windowTitle(), QString::fromUtf8("生长回放 · 小芽"));
        QCOMPARE(reel->zoom(), 3.125);
        QCOMPARE(reel->size(), QSize(324, 374));
        QVERIFY(reel->isPlaying());
        QVERIFY(!reel->testAttribute(Qt::WA_DeleteOnClose));

        // Ten frames on four columns come from three sheet rows: the last is the second of the third.
        reel->show();
        key(reel.get(), Qt::Key_End);
        QCOMPARE(log.lines.last(), QStringLiteral("frame 10/10 day=4"));
        const QImage shown = reel->grab().toImage();
        QCOMPARE(QColor(shown.pixel(162, 150)), cellColour(9));
        key(reel.get(), Qt::Key_Escape);
        QVERIFY(!reel->isVisible());
    }

    // A built-in plant keeps its sheets in the sprite folder its configuration names.
    void opensASheetOfTheSpriteFolder()
    {
        Test::LineCatcher log(LogCategory::PlantReel);
        std::unique_ptr<PlantReel> reel(PlantReel::open(QStringLiteral("cactus"), 1200));
        QVERIFY2(reel, qPrintable(log.lines.join(QLatin1Char('\n'))));
        QVERIFY(log.lines.at(0).startsWith(QStringLiteral("id=cactus frames=6 ")));
    }

    void intervalIsBounded_data()
    {
        QTest::addColumn<int>("argument");
        QTest::addColumn<int>("interval");
        QTest::newRow("50 ms") << 50 << 200;
        QTest::newRow("60 s") << 60000 << 10000;
    }
    void intervalIsBounded()
    {
        QFETCH(int, argument);
        QFETCH(int, interval);
        writePlant(QStringLiteral("sprout"), 4, 4);
        std::unique_ptr<PlantReel> reel(PlantReel::open(QStringLiteral("sprout"), argument));
        QVERIFY(reel);
        QCOMPARE(reel->interval(), interval);
        QCOMPARE(reel->findChild<QTimer*>()->interval(), interval);
    }

    void zoomFollowsTheFrameSize_data()
    {
        QTest::addColumn<int>("cell");
        QTest::addColumn<double>("zoom");
        QTest::addColumn<QSize>("window");
        QTest::newRow("300 px") << 300 << 1.0 << QSize(324, 374);
        QTest::newRow("20 px") << 20 << 5.0 << QSize(200, 234);
    }
    void zoomFollowsTheFrameSize()
    {
        QFETCH(int, cell);
        QFETCH(double, zoom);
        QFETCH(QSize, window);
        writePlant(QStringLiteral("sprout"), 2, 2, cell);
        std::unique_ptr<PlantReel> reel(PlantReel::open(QStringLiteral("sprout"), 1200));
        QVERIFY(reel);
        QCOMPARE(reel->zoom(), zoom);
        QCOMPARE(reel->size(), window);
        key(reel.get(), Qt::Key_Plus);
        QCOMPARE(reel->zoom(), std::min(zoom + 0.5, 6.0));
    }

    void flagsASmearedFrame()
    {
        writePlant(QStringLiteral("sprout"), 8, 4, 96, Look::Smeared, 3);
        Test::LineCatcher log(LogCategory::PlantReel);
        std::unique_ptr<PlantReel> reel(PlantReel::open(QStringLiteral("sprout"), 1200));
        QVERIFY(reel);
        QCOMPARE(log.lines.at(1), QStringLiteral("suspicious frames: 3"));
        for (int i = 0; i < 3; ++i)
            key(reel.get(), Qt::Key_Right);
        QVERIFY(!reel->isPlaying());
        QCOMPARE(log.lines.last(), QStringLiteral("frame 4/8 day=1 SUSPECT"));
        key(reel.get(), Qt::Key_Left);
        key(reel.get(), Qt::Key_Right);
        key(reel.get(), Qt::Key_Left);
        QCOMPARE(log.lines.last(), QStringLiteral("frame 3/8 day=1"));

        // The picture at frame 2 (third frame): status, finding and help lines under it.
        reel->show();
        QVERIFY(QTest::qWaitForWindowExposed(reel.get()));
        const QImage shown = reel->grab().toImage();
        Test::saveEffectPicture(shown, QStringLiteral("plant-reel-frame-2"));
        QCOMPARE(QColor(shown.pixel(162, 150)), cellColour(2));
        // The flagged frame's red mark on the bar, three eighths along it.
        const int barTop = reel->height() - 34;
        QCOMPARE(QColor(shown.pixel(12 + 3 * 300 / 8 + 10, barTop + 7)), QColor(220, 60, 60));
    }

    void allTransparentFlagsNothing()
    {
        writePlant(QStringLiteral("sprout"), 4, 4, 96, Look::Transparent);
        Test::LineCatcher log(LogCategory::PlantReel);
        std::unique_ptr<PlantReel> reel(PlantReel::open(QStringLiteral("sprout"), 1200));
        QVERIFY(reel);
        QCOMPARE(log.lines.at(0), QStringLiteral("id=sprout frames=4 96x96 interval=1200ms median=0.00"));
        QCOMPARE(log.lines.at(1), QStringLiteral("suspicious frames: none"));
        QCOMPARE(PlantReel::partialAlphaRatio(QImage()), -1.0f);
    }

    void stepsThroughThirtyDays()
    {
        writePlant(QStringLiteral("sprout"), 30, 6, 24);
        Test::LineCatcher log(LogCategory::PlantReel);
        std::unique_ptr<PlantReel> reel(PlantReel::open(QStringLiteral("sprout"), 1200));
        QVERIFY(reel);
        key(reel.get(), Qt::Key_Left);
        QCOMPARE(log.lines.last(), QStringLiteral("frame 1/30 day=0"));
        key(reel.get(), Qt::Key_Right);
        QCOMPARE(log.lines.last(), QStringLiteral("frame 2/30 day=0"));
        key(reel.get(), Qt::Key_End);
        QCOMPARE(log.lines.last(), QStringLiteral("frame 30/30 day=14"));
        key(reel.get(), Qt::Key_Right);
        QCOMPARE(reel->currentFrame(), 29);
        // The timer's advance wraps round; Space resumes it.
        key(reel.get(), Qt::Key_Space);
        QVERIFY(reel->isPlaying());
        QTimer* timer = reel->findChild<QTimer*>();
        QVERIFY(timer->isActive());
        // At full speed the frames race round: wait for the logged wrap, not a sample that lands on it.
        const int linesBefore = log.lines.size();
        timer->start(0);
        QTRY_VERIFY(log.lines.mid(linesBefore).contains(QStringLiteral("frame 1/30 day=0")));
        timer->start(60000);
        // A click 6 px left of the bar selects the first frame, one at its end the last.
        key(reel.get(), Qt::Key_End);
        const int barY = reel->height() - 34 + 7;
        QTest::mouseClick(reel.get(), Qt::LeftButton, {}, QPoint(12 - 6, barY));
        QCOMPARE(reel->currentFrame(), 0);
        QVERIFY(reel->isPlaying());
        QTest::mouseClick(reel.get(), Qt::LeftButton, {}, QPoint(reel->width() - 13, barY));
        QCOMPARE(reel->currentFrame(), 29);
    }

    void failures_data()
    {
        QTest::addColumn<QString>("id");
        QTest::addColumn<QString>("action");
        QTest::addColumn<QString>("line");
        QTest::newRow("no character") << "nobody" << "" << "no config for 'nobody'";
        QTest::newRow("no such action") << "sprout" << "dance_wild" << "'sprout' has no action 'dance_wild'";
        QTest::newRow("climbing sheet name") << "evil" << "" << "sheet not found for 'evil': ../x.png";
        QTest::newRow("no growth axis") << "flat" << "" << "'flat' has no growth axis (frames=0 hours=0)";
    }
    void failures()
    {
        QFETCH(QString, id);
        QFETCH(QString, action);
        QFETCH(QString, line);
        writePlant(QStringLiteral("sprout"), 4, 4);
        writePlant(QStringLiteral("evil"), 4, 4, 96, Look::Discs, -1, "../x.png");
        writePlant(QStringLiteral("flat"), 4, 4, 96, Look::Discs, -1, "sheet.png", 0);
        // A sheet beside the character folders that the climbing name would reach.
        QFile::copy(Core::ResourceFolders::downloadedRoot() + QStringLiteral("/pets/sprout/sheet.png"),
                    Core::ResourceFolders::downloadedRoot() + QStringLiteral("/pets/x.png"));
        Test::LineCatcher log(LogCategory::PlantReel);
        QVERIFY(!PlantReel::open(id, 1200, nullptr, action));
        QCOMPARE(log.lines.last(), line);
    }
};

MB_TEST_MAIN(PlantReelTest)
#include "PlantReelTest.moc"
