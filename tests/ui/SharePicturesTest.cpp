#include "tests/support/TestProfile.h"
#include "ui/DownloadPoster.h"
#include "ui/PhotoCard.h"
#include "ui/QrCode.h"
#include "ui/QuotePoster.h"
#include "ui/SharePoster.h"

#include <QDir>
#include <QFontMetrics>
#include <QPainter>
#include <qrcodegen.hpp>

namespace {

const QString Link = QStringLiteral("http://127.0.0.1:5000/download?ref=AB12CD");

bool isDark(QRgb c)
{
    return qGray(c) < 60;
}

// How many pixels of `rect` are far from `background`.
int inkIn(const QImage& image, const QRect& rect, QRgb background)
{
    int ink = 0;
    for (int y = rect.top(); y <= rect.bottom(); ++y) {
        for (int x = rect.left(); x <= rect.right(); ++x) {
            const QRgb c = image.pixel(x, y);
            if (qAbs(qRed(c) - qRed(background)) + qAbs(qGreen(c) - qGreen(background))
                    + qAbs(qBlue(c) - qBlue(background)) > 60)
                ++ink;
        }
    }
    return ink;
}

int darkIn(const QImage& image, const QRect& rect)
{
    int dark = 0;
    for (int y = rect.top(); y <= rect.bottom(); ++y)
        for (int x = rect.left(); x <= rect.right(); ++x)
            dark += isDark(image.pixel(x, y)) ? 1 : 0;
    return dark;
}

// A stand-in photo: sky, meadow and the logo as the pet.
QImage samplePhoto(const QSize& size)
{
    QImage photo(size, QImage::Format_ARGB32);
    QPainter p(&photo);
    QLinearGradient sky(0, 0, 0, size.height());
    sky.setColorAt(0, QColor(0x9fd3ff));
    sky.setColorAt(0.6, QColor(0xdff1ff));
    sky.setColorAt(0.6001, QColor(0x8fd27a));
    sky.setColorAt(1, QColor(0x5fae4e));
    p.fillRect(photo.rect(), sky);
    const QImage pet = QImage(QStringLiteral(":/icons/tray.png"))
                           .scaled(size * 0.6, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    p.drawImage((size.width() - pet.width()) / 2, size.height() - pet.height() - size.height() / 12, pet);
    return photo;
}

QString longChinese(int n)
{
    const QString unit = QStringLiteral("春风十里不如你，愿你被这个世界温柔以待。");
    QString s;
    while (s.size() < n)
        s += unit;
    return s.left(n);
}

PosterSpec sampleSpec(int rows)
{
    PosterSpec spec;
    spec.title = QStringLiteral("我的积累 · 陪伴");
    spec.bigValue = QStringLiteral("128 天");
    spec.bigLabel = QStringLiteral("栗墩墩已经陪你这么久啦");
    const QStringList labels{"累计喂食", "互动次数", "完成待办", "专注时长", "连续打卡", "收藏句子", "小游戏", "探险", "日记"};
    for (int i = 0; i < rows; ++i)
        spec.rows.append({labels.at(i % labels.size()), QString::number(10 * (i + 1)) + QStringLiteral(" 次")});
    spec.footer = QStringLiteral("每一天的小小陪伴，都是最温暖的积累。谢谢你一直在。");
    return spec;
}

// Written where a developer can look at them; the build folder, never the user's profile.
void keep(const QImage& image, const QString& name)
{
    const QString dir = qEnvironmentVariable("MB_BINARY_DIR");
    if (dir.isEmpty())
        return;
    QDir().mkpath(dir + QStringLiteral("/pictures"));
    image.save(dir + QStringLiteral("/pictures/") + name + QStringLiteral(".png"));
}

} // namespace

class SharePicturesTest : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { m_profile.reset(new Test::TestProfile); }
    void cleanupTestCase() { m_profile.reset(); }

    void qrImageHasExactlyTheRequestedSize_data()
    {
        QTest::addColumn<int>("size");
        QTest::addColumn<int>("margin");
        for (int size : {360, 240, 200, 160, 37, 10, 1})
            QTest::addRow("size %d", size) << size << 4;
        QTest::newRow("no margin") << 100 << 0;
    }
    void qrImageHasExactlyTheRequestedSize()
    {
        QFETCH(int, size);
        QFETCH(int, margin);
        const QImage qr = makeQrImage(Link, size, margin);
        QCOMPARE(qr.size(), QSize(size, size));
        QCOMPARE(qr.format(), QImage::Format_ARGB32);
    }

    void qrImageIsModuleExactWhenTheSizeFitsTheGrid()
    {
        const auto symbol = qrcodegen::QrCode::encodeText(Link.toUtf8().constData(), qrcodegen::QrCode::Ecc::MEDIUM);
        const int n = symbol.getSize(), margin = 4, module = 5;
        const int size = (n + 2 * margin) * module;
        const QImage qr = makeQrImage(Link, size, margin);
        QCOMPARE(qr.size(), QSize(size, size));
        for (int y = 0; y < size; ++y) {
            for (int x = 0; x < size; ++x) {
                const int mx = x / module - margin, my = y / module - margin;
                const bool dark = mx >= 0 && my >= 0 && mx < n && my < n && symbol.getModule(mx, my);
                const QRgb expected = dark ? qRgba(0, 0, 0, 255) : qRgba(255, 255, 255, 255);
                if (qr.pixel(x, y) != expected)
                    QFAIL(qPrintable(QStringLiteral("pixel %1,%2").arg(x).arg(y)));
            }
        }
        // The finder pattern starts right inside the white border.
        QVERIFY(isDark(qr.pixel(margin * module, margin * module)));
        QVERIFY(!isDark(qr.pixel(margin * module - 1, margin * module - 1)));
    }

    void qrImageIsNullWhenNothingCanBeEncoded_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("size");
        QTest::newRow("empty text") << QString() << 240;
        QTest::newRow("size 0") << Link << 0;
        QTest::newRow("negative size") << Link << -5;
        QTest::newRow("beyond version 40") << QString(3000, QLatin1Char('x')) << 240;
    }
    void qrImageIsNullWhenNothingCanBeEncoded()
    {
        QFETCH(QString, text);
        QFETCH(int, size);
        QVERIFY(makeQrImage(text, size, 4).isNull());
    }

    void sharePosterCanvasIsAlwaysDoubleSize_data()
    {
        QTest::addColumn<int>("rows");
        QTest::addColumn<QString>("link");
        QTest::newRow("no rows, link") << 0 << Link;
        QTest::newRow("six rows, link") << 6 << Link;
        QTest::newRow("nine rows, no link") << 9 << QString();
        QTest::newRow("code too long for a QR symbol") << 3 << QString(3000, QLatin1Char('x'));
    }
    void sharePosterCanvasIsAlwaysDoubleSize()
    {
        QFETCH(int, rows);
        QFETCH(QString, link);
        const QImage poster = paintSharePoster(sampleSpec(rows), link, 480, 720);
        QCOMPARE(poster.size(), QSize(960, 1440));
        QCOMPARE(poster.format(), QImage::Format_ARGB32);
        // The logo comes from the built-in resources.
        QVERIFY(inkIn(poster, QRect(440, 68, 80, 80), qRgb(255, 255, 255)) > 1000);
        const QRect qrArea(360, 1120, 240, 240);
        if (link == Link)
            QVERIFY(darkIn(poster, qrArea) > 5000);
        else
            QCOMPARE(darkIn(poster, qrArea), 0);
    }

    void sharePosterDrawsAtMostEightRows()
    {
        // Row 9 would start at 544 + 8 * 54; nothing is drawn between the rows' end and the footer.
        PosterSpec spec = sampleSpec(9);
        spec.footer.clear();
        const QImage poster = paintSharePoster(spec, Link, 480, 720);
        QVERIFY(inkIn(poster, QRect(96, 544 + 7 * 54, 360, 54), qRgb(255, 255, 255)) > 0);
        QCOMPARE(inkIn(poster, QRect(0, 544 + 8 * 54, 960, 1096 - (544 + 8 * 54)), qRgb(255, 255, 255)), 0);
    }

    void sharePosterWithoutLinkMovesTheFooterDown()
    {
        const QImage poster = paintSharePoster(sampleSpec(3), QString(), 480, 720);
        QVERIFY(inkIn(poster, QRect(80, 1328, 800, 40), qRgb(255, 255, 255)) > 100);
        QCOMPARE(inkIn(poster, QRect(0, 1100, 960, 200), qRgb(255, 255, 255)), 0);
    }

    void quoteShrinksThenShortens_data()
    {
        QTest::addColumn<int>("length");
        QTest::newRow("short") << 12;
        QTest::newRow("medium") << 160;
        QTest::newRow("long") << 240;
        QTest::newRow("far too long") << 2000;
    }
    void quoteShrinksThenShortens()
    {
        QFETCH(int, length);
        const QRect box(112, 350, 736, 660);
        const QString quote = longChinese(length);
        const QuoteFit fit = fitQuote(quote, box);
        const auto fits = [&](int px, const QString& text) {
            QFont f(QStringLiteral("Microsoft YaHei"));
            f.setPixelSize(px);
            return QFontMetrics(f).boundingRect(box, Qt::AlignCenter | Qt::TextWordWrap, text).height()
                   <= box.height();
        };
        QVERIFY(fit.pixelSize >= 40 && fit.pixelSize <= 64 && fit.pixelSize % 4 == 0);
        QVERIFY(fits(fit.pixelSize, fit.text));
        if (fit.pixelSize < 64)
            QVERIFY(!fits(fit.pixelSize + 4, quote));   // the largest size that fits is used
        if (fit.text == quote)
            return;
        QCOMPARE(fit.pixelSize, 40);
        QVERIFY(fit.text.endsWith(QChar(0x2026)));
        const QString kept = fit.text.chopped(1);
        QVERIFY(quote.startsWith(kept));
        QVERIFY(!fits(40, quote.left(kept.size() + 1) + QChar(0x2026)));   // one more character would not fit
    }

    void quoteAtEveryStepOfTheShrink()
    {
        // The texts at which the quote needs each smaller size: the sizes run 64, 60, ... 40.
        QSet<int> sizes;
        for (int n = 10; n <= 400; n += 10)
            sizes.insert(fitQuote(longChinese(n), QRect(112, 350, 736, 660)).pixelSize);
        QVERIFY(sizes.contains(64));
        QVERIFY(sizes.contains(48));
        QVERIFY(sizes.contains(40));
    }

    void postersWithoutLinkShowTheNotice_data()
    {
        QTest::addColumn<bool>("download");
        QTest::newRow("download poster") << true;
        QTest::newRow("quote poster") << false;
    }
    void postersWithoutLinkShowTheNotice()
    {
        QFETCH(bool, download);
        const auto paint = [&](const QString& link) {
            return download ? paintDownloadPoster(link, 480, 720)
                            : paintQuotePoster(longChinese(30), QStringLiteral("诗词"), link, 480, 720);
        };
        const QImage without = paint(QString());
        const QImage with = paint(Link);
        QCOMPARE(without.size(), QSize(960, 1440));
        QCOMPARE(with.size(), QSize(960, 1440));
        const QRect noticeBand(0, 1440 - 120, 960, 36);
        QVERIFY(inkIn(without, noticeBand, qRgb(255, 255, 255)) > 200);
        const QRect qrArea = download ? QRect(300, 980, 360, 360) : QRect(380, 1164, 200, 200);
        QCOMPARE(darkIn(without, qrArea), 0);
        QVERIFY(darkIn(with, qrArea) > 5000);
    }

    void photoCardHeightFollowsTheLink_data()
    {
        QTest::addColumn<QString>("link");
        QTest::addColumn<QSize>("photo");
        QTest::addColumn<QSize>("expected");
        QTest::newRow("link") << Link << QSize(400, 300) << QSize(960, 1440);
        QTest::newRow("no link") << QString() << QSize(400, 300) << QSize(960, 1280);
        QTest::newRow("null photo, link") << Link << QSize() << QSize(960, 1440);
    }
    void photoCardHeightFollowsTheLink()
    {
        QFETCH(QString, link);
        QFETCH(QSize, photo);
        QFETCH(QSize, expected);
        const QImage card = paintPhotoCard(photo.isValid() ? samplePhoto(photo) : QImage(),
                                           QStringLiteral("糯糯一家"), QStringLiteral("2026 · 春节全家福"), link, 480, 640);
        QCOMPARE(card.size(), expected);
    }

    void smallPhotosGrowWithoutLimitOnlyOnThePhotoCard()
    {
        // A 50 x 50 red photo fills the 760-wide frame area on the photo card, 150 x 150 on the
        // check-in card.
        QImage red(50, 50, QImage::Format_ARGB32);
        red.fill(Qt::red);
        const QImage card = paintPhotoCard(red, QString(), QString(), QString(), 480, 640);
        QCOMPARE(card.pixel(110, 600), qRgb(255, 0, 0));
        QCOMPARE(card.pixel(850, 600), qRgb(255, 0, 0));
        const QImage checkIn = paintPetPhotoCard(red, QString(), false, 480, 640);
        QCOMPARE(checkIn.pixel(480, 592), qRgb(255, 0, 0));
        QCOMPARE(checkIn.pixel(480 - 74, 592), qRgb(255, 0, 0));
        QVERIFY(checkIn.pixel(480 - 110, 592) != qRgb(255, 0, 0));
    }

    void picturesForALookByEye()
    {
        const QImage poster = paintSharePoster(sampleSpec(5), Link, 480, 720);
        const QImage quote = paintQuotePoster(QStringLiteral("人生如逆旅，我亦是行人。"), QStringLiteral("苏轼"), Link, 480, 720);
        const QImage download = paintDownloadPoster(Link, 480, 720);
        const QImage downloadOffline = paintDownloadPoster(QString(), 480, 720);
        const QImage photo = paintPhotoCard(samplePhoto(QSize(600, 450)), QStringLiteral("糯糯一家"),
                                            QStringLiteral("2026 · 春节全家福"), Link, 480, 640);
        const QImage photoNoLink = paintPhotoCard(samplePhoto(QSize(600, 450)), QStringLiteral("糯糯一家"),
                                                  QStringLiteral("2026 · 春节全家福"), QString(), 480, 640);
        const QImage premium = paintPetPhotoCard(samplePhoto(QSize(300, 300)), QStringLiteral("黄金蛋挞"), true, 480, 640);
        const QImage plain = paintPetPhotoCard(samplePhoto(QSize(300, 300)), QStringLiteral("小饼干"), false, 480, 640);
        for (const QImage* image : {&poster, &quote, &download, &downloadOffline, &photo, &photoNoLink, &premium, &plain})
            QVERIFY(!image->isNull());
        keep(poster, QStringLiteral("share-poster"));
        keep(quote, QStringLiteral("quote-poster"));
        keep(download, QStringLiteral("download-poster"));
        keep(downloadOffline, QStringLiteral("download-poster-offline"));
        keep(photo, QStringLiteral("photo-card"));
        keep(photoNoLink, QStringLiteral("photo-card-no-link"));
        keep(premium, QStringLiteral("check-in-premium"));
        keep(plain, QStringLiteral("check-in-plain"));
    }

private:
    QScopedPointer<Test::TestProfile> m_profile;
};

MB_TEST_MAIN(SharePicturesTest)
#include "SharePicturesTest.moc"
