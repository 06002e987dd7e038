#include "app/Application.h"
#include "core/EnvironmentOverrides.h"
#include "effects/DeleteShredFx.h"
#include "platform/PetWindowFlags.h"
#include "tests/effects/EffectTestSupport.h"
#include "tests/support/TestProfile.h"
#include "tests/support/TopLevelWindows.h"

#include <QApplication>
#include <QFile>
#include <QTemporaryDir>

#include <memory>

using Desktop::DeleteShredFx;

namespace {
const QString Text = QStringLiteral("/home/u/docs/a.txt");
const QPoint Middle(400, 300);

// The smallest rectangle of pixels with alpha above 8.
QRect visible(const QImage& premultiplied)
{
    const QImage image = premultiplied.convertToFormat(QImage::Format_ARGB32);
    QRect box;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (qAlpha(image.pixel(x, y)) > 8)
                box = box.united(QRect(x, y, 1, 1));
        }
    }
    return box;
}

// Dark, nearly opaque pixels: only the count's text is drawn so.
int darkPixels(const QImage& premultiplied, const QRect& area)
{
    const QImage image = premultiplied.convertToFormat(QImage::Format_ARGB32);
    int n = 0;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) {
            const QColor c = QColor::fromRgba(image.pixel(x, y));
            n += c.alpha() > 150 && c.red() < 140 && c.green() < 140 && c.blue() < 140;
        }
    }
    return n;
}

const QRect CountArea(160 + 30, 160 + 6, 50, 24);

// The count's text makes dozens of dark pixels; a dark edge or two of the scraps can fall
// in its place, and how many varies with the frame a loaded machine reaches.
bool noCount(const QImage& frame)
{
    return darkPixels(frame, CountArea) <= 4;
}

QPixmap square(int side, const QRect& content, const QColor& colour)
{
    QPixmap pixmap(side, side);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.fillRect(content, colour);
    return pixmap;
}
} // namespace

// The deleted file's icon crumpled and shredded.
class DeleteShredFxTest : public QObject
{
    Q_OBJECT

    std::unique_ptr<Test::TestProfile> m_profile;

private slots:
    void init() { m_profile = std::make_unique<Test::TestProfile>(); }
    void cleanup()
    {
        Test::deleteTopLevels(QStringLiteral("deleteShredFx"));
        qunsetenv(Env::DeleteFxDump);
        m_profile.reset();
    }

    void trimsToTheVisiblePart()
    {
        QCOMPARE(DeleteShredFx::trimToOpaque(square(256, QRect(100, 90, 40, 30), Qt::red)).size(), QSize(40, 30));
        QVERIFY(DeleteShredFx::trimToOpaque(square(64, QRect(), Qt::red)).isNull());
        QVERIFY(DeleteShredFx::trimToOpaque(QPixmap()).isNull());
        // Alpha 8 counts as transparent.
        QVERIFY(DeleteShredFx::trimToOpaque(square(32, QRect(0, 0, 32, 32), QColor(0, 0, 0, 8))).isNull());
    }

    void findsTheThemeIconOfTheFileType()
    {
        const QPixmap icon = DeleteShredFx::iconForPath(Text);
        QVERIFY(!icon.isNull());
        QVERIFY2(icon.width() >= 64, qPrintable(QString::number(icon.width())));
    }

    // Timeline: the icon alone, the scraps with the count, then nothing.
    void framesOverTime()
    {
        const QImage start = DeleteShredFx::renderOffscreen(Middle, Text, 1, 0);
        QCOMPARE(start.size(), QSize(320, 320));
        // The mesh cutting the icon wavers by up to 2 px at its border.
        const QRect icon = visible(start);
        QVERIFY2(qAbs(icon.width() - 96) <= 3, qPrintable(QString::number(icon.width())));
        QVERIFY(qAbs(icon.center().x() - 160) <= 1 && qAbs(icon.center().y() - 160) <= 1);
        QVERIFY(noCount(start));

        const QImage five = DeleteShredFx::renderOffscreen(Middle, Text, 5, 0);
        QVERIFY(darkPixels(five, CountArea) > 20);

        const QImage crumpled = DeleteShredFx::renderOffscreen(Middle, Text, 5, 300);
        QVERIFY(visible(crumpled).width() < icon.width());

        const QImage scraps = DeleteShredFx::renderOffscreen(Middle, Text, 5, 600);
        QVERIFY(darkPixels(scraps, CountArea) > 20);
        QVERIFY(visible(scraps).width() > 96);
        QVERIFY(noCount(DeleteShredFx::renderOffscreen(Middle, Text, 1, 600)));
        // The count is gone 260 ms after the burst at 512.
        QVERIFY(noCount(DeleteShredFx::renderOffscreen(Middle, Text, 5, 800)));

        QVERIFY(visible(DeleteShredFx::renderOffscreen(Middle, Text, 5, 1408)).isNull());
        QVERIFY(visible(DeleteShredFx::renderOffscreen(Middle, Text, 5, 5000)).isNull());

        Test::saveEffectPicture(start, QStringLiteral("shred-0000"));
        Test::saveEffectPicture(DeleteShredFx::renderOffscreen(Middle, Text, 5, 150), QStringLiteral("shred-0150"));
        Test::saveEffectPicture(crumpled, QStringLiteral("shred-0300"));
        Test::saveEffectPicture(scraps, QStringLiteral("shred-0600"));
    }

    void spawnClampsToTheScreenAndDrawsAtItsCentre_data()
    {
        QTest::addColumn<QPoint>("at");
        QTest::addColumn<QString>("line");
        QTest::newRow("middle") << Middle << "shred 320x320 at 240,140 icon=%1 count=1";
        QTest::newRow("top left corner") << QPoint(0, 0) << "shred 320x320 at 0,0 icon=%1 count=1";
        QTest::newRow("bottom right corner") << QPoint(799, 599) << "shred 320x320 at 480,280 icon=%1 count=1";
    }
    void spawnClampsToTheScreenAndDrawsAtItsCentre()
    {
        QFETCH(QPoint, at);
        QFETCH(QString, line);
        Test::LineCatcher log(LogCategory::DeleteFx);
        DeleteShredFx::spawn(at, Text, 1);
        const QList<QWidget*> windows = Test::visibleTopLevels(QStringLiteral("deleteShredFx"));
        QCOMPARE(windows.size(), 1);
        auto* fx = qobject_cast<DeleteShredFx*>(windows.first());
        QCOMPARE(log.lines, QStringList(line.arg(DeleteShredFx::iconForPath(Text).width())));
        QCOMPARE(Platform::simEffectWindowStyles(fx), QList<quint32>{0x080800A0});
        const QRect icon = visible(fx->grab().toImage());
        QVERIFY(qAbs(icon.center().x() - 160) <= 1 && qAbs(icon.center().y() - 160) <= 1);
    }

    // Without an icon the ball still grows and bursts; the window ends after its last scrap.
    void noIconStillBursts()
    {
        Test::LineCatcher log(LogCategory::DeleteFx);
        DeleteShredFx::spawnWithIcon(Middle, QPixmap(), 0);
        QCOMPARE(log.lines, QStringList(QStringLiteral("shred 320x320 at 240,140 icon=0 count=0")));
        auto* fx = qobject_cast<DeleteShredFx*>(Test::visibleTopLevels(QStringLiteral("deleteShredFx")).value(0));
        QVERIFY(fx);
        QVERIFY(visible(fx->grab().toImage()).isNull());
        int steps = 0;
        while (steps < 20) {
            fx->step();
            ++steps;
        }
        QVERIFY(!visible(fx->grab().toImage()).isNull()); // the ball
        while (steps < 38) {
            fx->step();
            ++steps;
        }
        const QImage burst = fx->grab().toImage();
        QVERIFY(visible(burst).width() > 60);
        QVERIFY(noCount(burst));
        // The last scrap dies between 976 and 1408 ms.
        while (fx->isVisible() && steps < 200) {
            fx->step();
            ++steps;
        }
        QVERIFY2(steps >= 61 && steps <= 88, qPrintable(QString::number(steps)));
    }

    void dumpsTheIcon()
    {
        QTemporaryDir dir;
        const QString dump = dir.filePath(QStringLiteral("icon.png"));
        qputenv(Env::DeleteFxDump, dump.toLocal8Bit());
        Test::LineCatcher log(LogCategory::DeleteFx);
        DeleteShredFx::spawn(Middle, Text, 1);
        const QImage saved(dump);
        QVERIFY(!saved.isNull());
        QCOMPARE(saved.size(), DeleteShredFx::iconForPath(Text).size());
        QVERIFY2(log.lines.value(0).startsWith(QStringLiteral("icon dump %1 %2x%3 opaque=")
                                                   .arg(dump).arg(saved.width()).arg(saved.height())),
                 qPrintable(log.lines.value(0)));
        QVERIFY(log.lines.value(1).startsWith(QStringLiteral("shred ")));
        // No icon, nothing to dump.
        QFile::remove(dump);
        DeleteShredFx::spawnWithIcon(Middle, QPixmap(), 1);
        QVERIFY(!QFile::exists(dump));
    }
};

MB_TEST_MAIN(DeleteShredFxTest)
#include "DeleteShredFxTest.moc"
