#include "games/PlayShare.h"
#include "tests/support/FakeClock.h"
#include "tests/support/TestProfile.h"
#include "tests/support/TopLevelWindows.h"
#include "ui/PhotoCard.h"
#include "ui/ShareDialog.h"

#include <QDir>
#include <QLabel>
#include <QStandardPaths>

namespace {
const QString Title = QStringLiteral("舒尔特方格");
const QString Caption = QStringLiteral("栗墩墩 · 秀一秀留念");
const QString PhotoName = QStringLiteral("秀一秀_舒尔特方格_20240305_140709.png");

QDateTime photoTime()
{
    return QDateTime(QDate(2024, 3, 5), QTime(14, 7, 9));
}

// A result page stand-in with something on it.
QLabel* resultWidget()
{
    auto* label = new QLabel(QStringLiteral("用时 12.3 秒"));
    label->setAlignment(Qt::AlignCenter);
    label->setStyleSheet(QStringLiteral("background: #fffaf6; color: #e07830; font-size: 28px;"));
    label->resize(320, 240);
    return label;
}

QWidget* onlyDialog()
{
    const QList<QWidget*> shown = Test::visibleTopLevels(QStringLiteral("playShareDialog"));
    return shown.size() == 1 ? shown.first() : nullptr;
}

PosterSpec schulteSpec()
{
    PosterSpec spec;
    spec.title = Title;
    spec.bigValue = QStringLiteral("12.3 秒");
    spec.bigLabel = QStringLiteral("本次成绩");
    spec.rows = {{QStringLiteral("棋盘"), QStringLiteral("6 × 6")}, {QStringLiteral("最好成绩"), QStringLiteral("12.3 秒")}};
    spec.footer = QStringLiteral("第一局就是新纪录，开个好头");
    return spec;
}
} // namespace

class PlayShareTest : public QObject
{
    Q_OBJECT

private slots:
    void cleanup()
    {
        Test::deleteTopLevels(QStringLiteral("playShareDialog"));
        qunsetenv("MB_PLAYSHARE_OUT");
        qunsetenv("MB_PLAYSHARE_URL");
        qunsetenv("MB_EYECARE_SPIKE");
    }

    void photoGoesToThePicturesSubfolderAndIntoTheDialog()
    {
        Test::TestProfile profile;
        Test::FakeClock clock(photoTime());
        QScopedPointer<QLabel> page(resultWidget());
        const QString path = savePlayPhoto(nullptr, page.data(), Title, Caption);

        const QString folder =
            QStandardPaths::writableLocation(QStandardPaths::PicturesLocation) + QStringLiteral("/栗墩墩");
        QCOMPARE(path, folder + QLatin1Char('/') + PhotoName);
        const QImage saved(path);
        const QImage expected = paintPhotoCard(page->grab().toImage(), Title, Caption, ShareDialog::defaultShareLink(),
                                               480, 640);
        QCOMPARE(saved.size(), expected.size());
        QCOMPARE(saved.convertToFormat(QImage::Format_ARGB32), expected.convertToFormat(QImage::Format_ARGB32));
        QVERIFY(profile.logText().contains(QStringLiteral("[PlayShare] game photo saved: ") + path));

        QWidget* dialog = onlyDialog();
        QVERIFY(dialog);
        QCOMPARE(dialog->windowTitle(), QStringLiteral("已存到「图片/栗墩墩」"));
        QVERIFY(dialog->testAttribute(Qt::WA_DeleteOnClose));
        QVERIFY(profile.logText().contains(
            QStringLiteral("game photo card %1x%2").arg(expected.width()).arg(expected.height())));

        // More photos in the same second are kept beside the first, which stays as it was.
        page->setText(QStringLiteral("用时 9.8 秒"));
        const QString second = savePlayPhoto(nullptr, page.data(), Title, Caption);
        const QString third = savePlayPhoto(nullptr, page.data(), Title, Caption);
        QCOMPARE(second, folder + QStringLiteral("/秀一秀_舒尔特方格_20240305_140709_2.png"));
        QCOMPARE(third, folder + QStringLiteral("/秀一秀_舒尔特方格_20240305_140709_3.png"));
        QCOMPARE(QImage(path).convertToFormat(QImage::Format_ARGB32), expected.convertToFormat(QImage::Format_ARGB32));
        QVERIFY(QImage(second) != QImage(path));
        QCOMPARE(QDir(folder).entryList(QDir::Files).size(), 3);
    }

    void outFolderAndLinkOverridesReachPhotoAndPoster()
    {
        Test::TestProfile profile;
        Test::FakeClock clock(photoTime());
        const QString out = profile.root() + QStringLiteral("/shots");
        const QString link = QStringLiteral("http://example.test/play?x=1");
        qputenv("MB_PLAYSHARE_OUT", out.toUtf8());
        qputenv("MB_PLAYSHARE_URL", link.toUtf8());
        QCOMPARE(playShareLink(), link);

        QScopedPointer<QLabel> page(resultWidget());
        QCOMPARE(savePlayPhoto(nullptr, page.data(), Title, Caption), out + QLatin1Char('/') + PhotoName);
        const QImage expected = paintPhotoCard(page->grab().toImage(), Title, Caption, link, 480, 640);
        QCOMPARE(QImage(out + QLatin1Char('/') + PhotoName).convertToFormat(QImage::Format_ARGB32),
                 expected.convertToFormat(QImage::Format_ARGB32));
        QWidget* dialog = onlyDialog();
        QVERIFY(dialog);
        QCOMPARE(dialog->windowTitle(), QStringLiteral("已存到「图片/栗墩墩」"));
        delete dialog;

        sharePlayPoster(nullptr, schulteSpec());
        dialog = onlyDialog();
        QVERIFY(dialog);
        QCOMPARE(dialog->windowTitle(), QStringLiteral("我的秀一秀 · 舒尔特方格"));
        QVERIFY(!QFile::exists(out + QStringLiteral("/playshare_poster_舒尔特方格.png")));

        qunsetenv("MB_PLAYSHARE_URL");
        QCOMPARE(playShareLink(), ShareDialog::defaultShareLink());
    }

    void eyeCareSelfTestWritesThePosterInsteadOfShowingIt()
    {
        qputenv("MB_EYECARE_SPIKE", "1");
        Test::TestProfile profile;
        const QString link = QStringLiteral("http://example.test/p");
        qputenv("MB_PLAYSHARE_URL", link.toUtf8());

        // Without an out folder the poster goes nowhere.
        sharePlayPoster(nullptr, schulteSpec());
        QVERIFY(!onlyDialog());
        QVERIFY(!profile.logText().contains(QStringLiteral("probe dump")));

        const QString out = profile.root() + QStringLiteral("/dumps");
        qputenv("MB_PLAYSHARE_OUT", out.toUtf8());
        sharePlayPoster(nullptr, schulteSpec());
        QVERIFY(!onlyDialog());
        const QString path = out + QStringLiteral("/playshare_poster_舒尔特方格.png");
        PosterSpec titled = schulteSpec();
        titled.title = QStringLiteral("我的秀一秀 · 舒尔特方格");
        const QImage expected = paintSharePoster(titled, link, 480, 720);
        QCOMPARE(QImage(path).convertToFormat(QImage::Format_ARGB32), expected.convertToFormat(QImage::Format_ARGB32));
        QVERIFY(profile.logText().contains(
            QStringLiteral("probe dump %1x%2 -> %3").arg(expected.width()).arg(expected.height()).arg(path)));

        // The photo is saved and returned, with no dialog either.
        QScopedPointer<QLabel> page(resultWidget());
        QVERIFY(!savePlayPhoto(nullptr, page.data(), Title, Caption).isEmpty());
        QVERIFY(!onlyDialog());
    }

    void nothingToPictureGivesNoFileAndNoDialog()
    {
        Test::TestProfile profile;
        const QString out = profile.root() + QStringLiteral("/none");
        qputenv("MB_PLAYSHARE_OUT", out.toUtf8());
        QWidget empty;
        empty.resize(0, 0);
        QCOMPARE(savePlayPhoto(nullptr, &empty, Title, Caption), QString());
        QCOMPARE(savePlayPhoto(nullptr, nullptr, Title, Caption), QString());
        QVERIFY(!onlyDialog());
        QVERIFY(QDir(out).entryList(QDir::Files).isEmpty());
        QCOMPARE(playShareProbeDump(QImage(), QStringLiteral("x")), QString());
    }

    void unsavablePhotoIsStillShownUnderTheKeepsakeTitle()
    {
        Test::TestProfile profile;
        // A file where the folder should be: the folder cannot be made, so nothing is saved or logged.
        const QString blocker = profile.root() + QStringLiteral("/blocked");
        QFile file(blocker);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.close();
        qputenv("MB_PLAYSHARE_OUT", blocker.toUtf8());
        QScopedPointer<QLabel> page(resultWidget());
        QCOMPARE(savePlayPhoto(nullptr, page.data(), Title, Caption), QString());
        QWidget* dialog = onlyDialog();
        QVERIFY(dialog);
        QCOMPARE(dialog->windowTitle(), Caption);
        QVERIFY(!profile.logText().contains(QStringLiteral("game photo save")));
    }
};

MB_TEST_MAIN(PlayShareTest)
#include "PlayShareTest.moc"
