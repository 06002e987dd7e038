// The shop, wallpaper and content walks run in this process on a throw-away profile, checked by
// their log lines, the pictures they leave and what the program does after them.
#include "companion/WallpaperCatalog.h"
#include "selftest/LateWalks.h"
#include "tests/support/TestProfile.h"
#include "ui/PanelBackgroundPainter.h"
#include "windows/ShopWindow.h"

#include <QDir>
#include <QImage>
#include <QRegularExpression>

namespace {

QStringList linesOf(const QString& log, const QString& category)
{
    QStringList lines;
    const QString tag = QStringLiteral("[%1] ").arg(category);
    // The log file ends its lines with CR LF.
    for (const QString& line : log.split(QStringLiteral("\r\n"))) {
        const int at = line.indexOf(tag);
        if (at >= 0)
            lines << line.mid(at + tag.size());
    }
    return lines;
}

} // namespace

class ShopWalksTest : public QObject
{
    Q_OBJECT

    std::unique_ptr<Test::TestProfile> m_profile;

    QString outDir() const { return m_profile->root() + QStringLiteral("/selftest-out"); }
    QStringList walkLines(const char* category) const
    {
        return linesOf(m_profile->logText(), QString::fromLatin1(category));
    }

    QString picture(const char* name, const QColor& colour) const
    {
        const QString path = m_profile->root() + QLatin1Char('/') + QLatin1String(name);
        QImage image(40, 30, QImage::Format_RGB32);
        image.fill(colour);
        image.save(path);
        return path;
    }

private slots:
    void init()
    {
        m_profile = std::make_unique<Test::TestProfile>();
        QDir().mkpath(outDir());
        QDir::setCurrent(m_profile->root());
    }

    void cleanup()
    {
        qunsetenv("MB_SHOP_SPIKE");
        qunsetenv("MB_SHOP_ITEM");
        qunsetenv("MB_WALLPAPER_SPIKE");
        qunsetenv("MB_USERWP_SPIKE");
        qunsetenv("MB_USERWP_DEL");
        m_profile.reset();
    }

    void shopLayoutThenTheShopOpensAgain()
    {
        qputenv("MB_SHOP_SPIKE", "1");
        qputenv("MB_SHOP_ITEM", "0");
        spikeShop(nullptr);
        const QStringList lines = walkLines("SpikeShop");
        QVERIFY2(!lines.isEmpty() && lines.first().contains(QRegularExpression(
                                         QStringLiteral("^list \\d+x\\d+ items=\\d+ iconSize=86x70 first=\\S+/"))),
                 qPrintable(lines.join(QLatin1Char('\n'))));
        const QStringList rows = lines.filter(QRegularExpression(QStringLiteral("^\\[\\d+\\] \"")));
        QVERIFY(!rows.isEmpty());
        for (const QString& row : rows)
            QVERIFY2(row.endsWith(QStringLiteral(" ok")), qPrintable(row));
        QCOMPARE(lines.filter(QStringLiteral("   textRect=")).size(), rows.size());
        const QString firstText = rows.first().section(QLatin1Char('"'), 1, 1);
        QVERIFY(lines.contains(QStringLiteral("click \"%1\" priceLabel/btn 见 PNG").arg(firstText)));
        QCOMPARE(lines.last(), QStringLiteral("wrote selftest-out/shop_spike.png 760x480"));
        QCOMPARE(QImage(outDir() + QStringLiteral("/shop_spike.png")).size(), QSize(760, 480));

        // The walk's hidden window leaves the one-shop guard, so the shop shows again.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        ShopWindow::showShop();
        QVERIFY(ShopWindow::current());
        QVERIFY(ShopWindow::current()->isVisible());
        ShopWindow::current()->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    void skinGalleryThenTheStoredSkinAgain()
    {
        m_profile->plant().set(Core::Keys::wallpaper, QStringLiteral("warm_sand"));
        qputenv("MB_WALLPAPER_SPIKE", "none,mist_green,");
        spikeWallpaper(nullptr);
        const QStringList lines = walkLines("SpikeWallpaper");
        QCOMPARE(lines.filter(QStringLiteral("lookup ")),
                 (QStringList{QStringLiteral("lookup none -> NULL"), QStringLiteral("lookup mist_green -> mist_green")}));
        QCOMPARE(lines.filter(QStringLiteral("rendered ")),
                 (QStringList{QStringLiteral("rendered none"), QStringLiteral("rendered mist_green")}));
        QCOMPARE(lines.filter(QRegularExpression(QStringLiteral("^settings size=\\d+x\\d+ hint=\\d+x\\d+$"))).size(), 2);
        const QDir folder(outDir() + QStringLiteral("/wallpaper_spike"));
        QCOMPARE(folder.entryList({QStringLiteral("*.png")}, QDir::Files, QDir::Name),
                 (QStringList{QStringLiteral("mist_green_func.png"), QStringLiteral("mist_green_settings.png"),
                              QStringLiteral("mist_green_stats.png"), QStringLiteral("none_func.png"),
                              QStringLiteral("none_settings.png"), QStringLiteral("none_stats.png")}));
        // The plain and the skinned tools window differ in their background.
        const QImage plain(folder.filePath(QStringLiteral("none_func.png")));
        const QImage skinned(folder.filePath(QStringLiteral("mist_green_func.png")));
        QCOMPARE(plain.size(), skinned.size());
        QVERIFY(plain.pixel(plain.width() / 2, plain.height() - 40) != skinned.pixel(plain.width() / 2, plain.height() - 40));

        QVERIFY(!qEnvironmentVariableIsSet("MB_WALLPAPER_SPIKE"));
        QVERIFY(currentPanelSkin());
        QCOMPARE(currentPanelSkin()->id, QStringLiteral("warm_sand"));
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    void ownWallpaperImportLimitAndDelete()
    {
        qputenv("MB_USERWP_SPIKE", picture("mine.png", Qt::darkCyan).toLocal8Bit());
        spikeUserWallpaper(nullptr);
        const QString first = walkLines("SpikeWallpaper").value(0);
        const QRegularExpression imported(QStringLiteral("^import .*mine\\.png -> ok=1 id=(user_\\d+) err= count=1$"));
        const QRegularExpressionMatch match = imported.match(first);
        QVERIFY2(match.hasMatch(), qPrintable(first));
        const QString id = match.captured(1);

        qputenv("MB_USERWP_DEL", id.toLocal8Bit());
        spikeUserWallpaperDelete(nullptr);
        QCOMPARE(walkLines("SpikeWallpaper").last(), QStringLiteral("delete %1 -> ok=1 count=0").arg(id));
        spikeUserWallpaperDelete(nullptr);
        QCOMPARE(walkLines("SpikeWallpaper").last(), QStringLiteral("delete %1 -> ok=0 count=0").arg(id));

        while (WallpaperCatalog::userWallpaperCount() < WallpaperCatalog::maxUserWallpapers())
            QVERIFY(WallpaperCatalog::addUserWallpaper(picture("more.png", Qt::darkRed)));
        QCOMPARE(WallpaperCatalog::userWallpaperCount(), 8);
        spikeUserWallpaper(nullptr);
        QVERIFY(walkLines("SpikeWallpaper").last().endsWith(QStringLiteral(" -> ok=0 id= err=limit count=8")));
        qputenv("MB_USERWP_SPIKE", "no-such-file.png");
        spikeUserWallpaper(nullptr);
        QVERIFY(walkLines("SpikeWallpaper").last().startsWith(QStringLiteral("import no-such-file.png -> ok=0 id= err=")));
    }

    // Without a downloaded catalogue every icon and food picture comes from beside the program.
    void shopArtWithAnEmptyCatalogue()
    {
        spikeArt(nullptr);
        const QStringList lines = walkLines("SpikeArt");
        QVERIFY(lines.first().startsWith(QStringLiteral("catalog entries=0 MB_ART_DIR=")));
        const QStringList pictures = lines.mid(1, lines.size() - 2);
        for (const QString& line : pictures)
            QVERIFY2(line.endsWith(QStringLiteral("  OK")), qPrintable(line));
        QVERIFY(pictures.filter(QStringLiteral(":/icons/toy_")).size() > 0);
        QVERIFY(pictures.filter(QStringLiteral(":/products/food_")).size() > 0);
        QCOMPARE(lines.last(), QStringLiteral("total=%1 ok=%1 bad=0").arg(pictures.size()));
    }

    void contentPacksReported()
    {
        spikeContent(nullptr);
        const QStringList lines = walkLines("SpikeContent");
        QVERIFY2(lines.size() >= 3, qPrintable(lines.join(QLatin1Char('\n'))));
        QVERIFY(lines.at(0).startsWith(QStringLiteral("bundled=")));
        QVERIFY(lines.at(1).contains(QRegularExpression(QStringLiteral("^user=.* exists=[01]$"))));
        for (const QString& report : lines.mid(2, lines.size() - 3))
            QVERIFY(report.contains(QRegularExpression(
                QStringLiteral("^\\S+ fromUser=[01] shadowed=[01] userOnly=[01] fellBack=[01] dir="))));
        QVERIFY(lines.last().contains(QRegularExpression(QStringLiteral("^total items=\\d+ packVersion=\\S+ errors=\\[\\]$"))));
    }
};

MB_TEST_MAIN(ShopWalksTest)
#include "ShopWalksTest.moc"
