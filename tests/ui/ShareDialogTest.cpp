#include "core/ConfigManager.h"
#include "core/ServerAddress.h"
#include "tests/support/TestProfile.h"
#include "ui/ShareDialog.h"
#include "ui/SharePoster.h"

#include <QClipboard>
#include <QLabel>
#include <QPushButton>
#include <QTimer>

namespace {

QPushButton* button(const ShareDialog& dialog, const char* text)
{
    for (auto* b : dialog.findChildren<QPushButton*>()) {
        if (b->text() == QString::fromUtf8(text))
            return b;
    }
    return nullptr;
}

QLabel* previewLabel(const ShareDialog& dialog)
{
    for (auto* label : dialog.findChildren<QLabel*>()) {
        if (label->size() == QSize(240, 360))
            return label;
    }
    return nullptr;
}

// Fires the button's pending feedback timers at once instead of waiting 1500 ms.
void expireFeedback(QPushButton* b)
{
    const auto timers = b->findChildren<QTimer*>();
    QVERIFY(!timers.isEmpty());
    for (QTimer* t : timers) {
        QCOMPARE(t->interval(), 1500);
        QVERIFY(t->isActive() && t->isSingleShot());
        QMetaObject::invokeMethod(t, "timeout");
    }
}

} // namespace

class ShareDialogTest : public QObject
{
    Q_OBJECT
private slots:
    void init() { m_profile.reset(new Test::TestProfile); }
    void cleanup()
    {
        m_profile.reset();
        ServerAddress::instance().setServerBaseUrl(QString());
    }

    void defaultLink_data()
    {
        QTest::addColumn<QString>("base");
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("link");
        QTest::newRow("with code") << "http://127.0.0.1:5000" << "AB12CD" << "http://127.0.0.1:5000/download?ref=AB12CD";
        QTest::newRow("without code") << "http://127.0.0.1:5000/" << "" << "http://127.0.0.1:5000/download";
        QTest::newRow("no server") << "" << "AB12CD" << "";
        QTest::newRow("code cannot add parameters") << "http://h" << "a&b=c #d" << "http://h/download?ref=a%26b%3Dc%20%23d";
    }
    void defaultLink()
    {
        QFETCH(QString, base);
        QFETCH(QString, code);
        QFETCH(QString, link);
        ServerAddress::instance().setServerBaseUrl(base);
        Core::ConfigManager::instance()->setStored(Core::Keys::myInviteCode, code);
        QCOMPARE(ShareDialog::defaultShareLink(), link);
    }

    void windowIsFixedWithoutHelpButton()
    {
        ShareDialog dialog;
        QCOMPARE(dialog.windowTitle(), QStringLiteral("分享给朋友"));
        QCOMPARE(dialog.minimumSize(), QSize(400, 500));
        QCOMPARE(dialog.maximumSize(), QSize(400, 500));
        QVERIFY(!(dialog.windowFlags() & Qt::WindowContextHelpButtonHint));
    }

    void copyPosterPutsTheFullPictureOnTheClipboard()
    {
        ServerAddress::instance().setServerBaseUrl(QStringLiteral("http://127.0.0.1:5000"));
        const QImage poster = paintSharePoster(PosterSpec{QStringLiteral("我的秀一秀"), QStringLiteral("2048"),
                                                          QStringLiteral("最高分"), {}, QString()},
                                               ShareDialog::defaultShareLink(), 480, 720);
        ShareDialog dialog(poster, QStringLiteral("我的秀一秀"), ShareDialog::defaultShareLink());
        QCOMPARE(dialog.windowTitle(), QStringLiteral("我的秀一秀"));
        QCOMPARE(previewLabel(dialog)->pixmap(Qt::ReturnByValue).size(), QSize(240, 360));

        QPushButton* copy = button(dialog, "复制海报");
        QVERIFY(copy);
        QTest::mouseClick(copy, Qt::LeftButton);
        QCOMPARE(QApplication::clipboard()->image().size(), QSize(960, 1440));
        QCOMPARE(copy->text(), QStringLiteral("已复制"));
        QTest::mouseClick(copy, Qt::LeftButton);   // a second press starts its own timer
        expireFeedback(copy);
        QCOMPARE(copy->text(), QStringLiteral("复制海报"));
    }

    void copyLinkPutsTheLinkOnTheClipboard()
    {
        ServerAddress::instance().setServerBaseUrl(QStringLiteral("http://127.0.0.1:5000"));
        ShareDialog dialog;
        QPushButton* copy = button(dialog, "复制下载链接");
        QTest::mouseClick(copy, Qt::LeftButton);
        QCOMPARE(QApplication::clipboard()->text(), QStringLiteral("http://127.0.0.1:5000/download"));
        QCOMPARE(copy->text(), QStringLiteral("链接已复制"));
        expireFeedback(copy);
        QCOMPARE(copy->text(), QStringLiteral("复制下载链接"));
    }

    void missingLinkAndPictureDoNothing()
    {
        QApplication::clipboard()->setText(QStringLiteral("before"));
        ShareDialog dialog(QImage(), QStringLiteral("美食打卡"), QString());
        QPushButton* copyPoster = button(dialog, "复制海报");
        QPushButton* copyLink = button(dialog, "复制下载链接");
        QTest::mouseClick(copyPoster, Qt::LeftButton);
        QTest::mouseClick(copyLink, Qt::LeftButton);
        QCOMPARE(QApplication::clipboard()->text(), QStringLiteral("before"));
        QCOMPARE(copyPoster->text(), QStringLiteral("复制海报"));
        QCOMPARE(copyLink->text(), QStringLiteral("复制下载链接"));
        QVERIFY(previewLabel(dialog)->pixmap(Qt::ReturnByValue).isNull());
    }

    void shorterCardIsPreviewedCentred()
    {
        QImage card(960, 1280, QImage::Format_ARGB32);
        card.fill(Qt::white);
        ShareDialog dialog(card, QStringLiteral("我的全家福"), QString());
        QCOMPARE(previewLabel(dialog)->pixmap(Qt::ReturnByValue).size(), QSize(240, 320));
        QVERIFY(previewLabel(dialog)->alignment() & Qt::AlignCenter);
    }

    void offlineDefaultFormShowsTheNoticePoster()
    {
        ShareDialog dialog;
        QPushButton* copy = button(dialog, "复制海报");
        QTest::mouseClick(copy, Qt::LeftButton);
        const QImage onClipboard = QApplication::clipboard()->image();
        QCOMPARE(onClipboard.size(), QSize(960, 1440));
        // No QR card: the middle of where it would be stays background.
        QCOMPARE(onClipboard.pixel(480, 1160) | 0xff000000, qRgb(255, 255, 255));
    }

private:
    QScopedPointer<Test::TestProfile> m_profile;
};

MB_TEST_MAIN(ShareDialogTest)
#include "ShareDialogTest.moc"
