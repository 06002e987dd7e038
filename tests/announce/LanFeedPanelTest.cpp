#include "announce/LanFeedPanel.h"
#include "tests/support/TestProfile.h"
#include "tests/support/TopLevelWindows.h"
#include "ui/SaveImage.h"

#include <QApplication>
#include <QBuffer>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QPainter>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTimer>
#include <QToolButton>

#include <memory>

using Ui::LanFeedPanel;

namespace {
QByteArray png(int width, int height)
{
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(QColor("#FDE7EC"));
    QPainter painter(&image);
    painter.setBrush(QColor("#EC6684"));
    painter.setPen(Qt::NoPen);
    painter.drawEllipse(QPoint(width / 2, height / 2), height / 3, height / 3);
    painter.end();
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

template <typename T = QWidget>
T* child(const QWidget* parent, const char* name)
{
    return parent->findChild<T*>(QLatin1String(name));
}

QScrollBar* scrollBar(const LanFeedPanel& panel)
{
    return panel.findChild<QScrollArea*>()->verticalScrollBar();
}

QStringList rowTexts(const LanFeedPanel& panel)
{
    QStringList texts;
    for (const QLabel* label : panel.findChildren<QLabel*>(QStringLiteral("lanRowText")))
        texts.append(label->text());
    return texts;
}

QStringList visibleToasts()
{
    QStringList texts;
    for (QWidget* w : Test::visibleTopLevels(QStringLiteral("mbToast")))
        texts.append(w->findChild<QLabel*>()->text());
    return texts;
}

const QString LongText = QStringLiteral("今晚七点在三楼会议室一起看流星雨，记得带上外套和热茶，顺便带点零食一起分享~");
} // namespace

class LanFeedPanelTest : public QObject
{
    Q_OBJECT

    std::unique_ptr<Test::TestProfile> m_profile;
    QTemporaryDir m_scratch;

    void savePicture(QWidget* w, const QString& name)
    {
        const QString dir = qEnvironmentVariable("TEST_PICTURE_DIR", m_scratch.path());
        QVERIFY(w->grab().toImage().save(dir + QLatin1Char('/') + name + QStringLiteral(".png")));
    }

private slots:
    void init() { m_profile = std::make_unique<Test::TestProfile>(); }
    void cleanup()
    {
        setSaveFileChooser({});
        Test::deleteTopLevels(QStringLiteral("mbToast"));
        Test::deleteTopLevels(QStringLiteral("lanFeedPreview"));
        m_profile.reset();
    }

    void byteSizes_data()
    {
        QTest::addColumn<qint64>("bytes");
        QTest::addColumn<QString>("text");
        QTest::newRow("1023") << qint64(1023) << QStringLiteral("1023B");
        QTest::newRow("1024") << qint64(1024) << QStringLiteral("1KB");
        QTest::newRow("1535") << qint64(1535) << QStringLiteral("1KB");
        QTest::newRow("1536") << qint64(1536) << QStringLiteral("2KB");
        QTest::newRow("1048576") << qint64(1'048'576) << QStringLiteral("1.0MB");
        QTest::newRow("1572864") << qint64(1'572'864) << QStringLiteral("1.5MB");
    }
    void byteSizes()
    {
        QFETCH(qint64, bytes);
        QFETCH(QString, text);
        QCOMPARE(LanFeedPanel::formatByteSize(bytes), text);
    }

    void placesAboveOrBelowInsideTheScreen_data()
    {
        QTest::addColumn<QRect>("anchor");
        QTest::addColumn<QPoint>("topLeft");
        const QRect area(0, 0, 1920, 1040);
        QTest::newRow("room above") << QRect(800, 500, 200, 200) << QPoint(750, 500 - 240 - 12);
        QTest::newRow("top edge: below") << QRect(800, 100, 200, 200) << QPoint(750, 100 + 200 + 12);
        QTest::newRow("left edge") << QRect(-60, 500, 200, 200) << QPoint(0, 248);
        QTest::newRow("right edge") << QRect(1800, 500, 200, 200) << QPoint(1919 - 300, 248);
        QTest::newRow("bottom-right corner below") << QRect(1850, 10, 200, 1000) << QPoint(1619, 1039 - 240);
    }
    void placesAboveOrBelowInsideTheScreen()
    {
        QFETCH(QRect, anchor);
        QFETCH(QPoint, topLeft);
        QCOMPARE(LanFeedPanel::positionNear(anchor, QSize(300, 240), QRect(0, 0, 1920, 1040)), topLeft);

        LanFeedPanel panel;
        const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
        panel.placeNear(QPoint(area.left() + 400, area.top() + 20), 100, 100);
        QCOMPARE(panel.pos(), QPoint(area.left() + 400 - 100, area.top() + 20 + 100 + 12));
    }

    void rowsStayWithinTheirLimits()
    {
        LanFeedPanel panel;
        for (int i = 0; i < 51; ++i)
            panel.addMessage(QStringLiteral("m%1").arg(i), QByteArray());
        QCOMPARE(panel.rowCount(), 50);
        QCOMPARE(rowTexts(panel).first(), QStringLiteral("m1"));
        QCOMPARE(rowTexts(panel).last(), QStringLiteral("m50"));

        // One shared buffer stands for three large pictures.
        const QByteArray big(60 * 1024 * 1024, 'b');
        panel.addMessage(QStringLiteral("p1"), big);
        panel.addMessage(QStringLiteral("p2"), big);
        QCOMPARE(panel.rowCount(), 50);
        QCOMPARE(panel.totalImageBytes(), 2 * big.size());
        panel.addMessage(QStringLiteral("p3"), big);
        QCOMPARE(panel.totalImageBytes(), 2 * big.size());
        QCOMPARE(rowTexts(panel), (QStringList{QStringLiteral("p2"), QStringLiteral("p3")}));
        QCOMPARE(panel.findChildren<QWidget*>(QStringLiteral("lanRow")).size(), 2);
    }

    void jumpButtonCountsUnseenRows()
    {
        LanFeedPanel panel;
        panel.placeNear(QPoint(600, 600), 100, 100);
        panel.showFeed();
        for (int i = 0; i < 8; ++i)
            panel.addMessage(LongText, QByteArray());
        QScrollBar* bar = scrollBar(panel);
        QTRY_VERIFY(bar->maximum() > 0);
        // At the bottom a new row scrolls into view.
        QTRY_COMPARE(bar->value(), bar->maximum());
        auto* jump = child<QToolButton>(&panel, "lanFeedJump");
        QVERIFY(jump->isHidden());

        bar->setValue(0);
        panel.addMessage(QStringLiteral("new 1"), QByteArray());
        QVERIFY(jump->isVisible());
        QCOMPARE(jump->text(), QStringLiteral("回到最新 (1)"));
        QCoreApplication::processEvents();
        QCOMPARE(bar->value(), 0);
        panel.addMessage(QStringLiteral("new 2"), QByteArray());
        QCOMPARE(jump->text(), QStringLiteral("回到最新 (2)"));
        QCOMPARE(jump->x(), (panel.width() - jump->width()) / 2);
        QTRY_VERIFY(bar->maximum() > 0);
        bar->setValue(bar->maximum());
        QVERIFY(jump->isHidden());

        bar->setValue(0);
        panel.addMessage(QStringLiteral("new 3"), QByteArray());
        QCOMPARE(jump->text(), QStringLiteral("回到最新 (1)"));
        QTest::mouseClick(jump, Qt::LeftButton);
        QCOMPARE(bar->value(), bar->maximum());
        QVERIFY(jump->isHidden());
        panel.addMessage(QStringLiteral("new 4"), QByteArray());
        QTRY_COMPARE(bar->value(), bar->maximum());
        QVERIFY(jump->isHidden());
    }

    void hiddenPanelCountsAndIdleHides()
    {
        LanFeedPanel panel;
        QSignalSpy idle(&panel, &LanFeedPanel::feedIdleHidden);
        QSignalSpy closed(&panel, &LanFeedPanel::feedClosed);
        QVERIFY(!panel.shownOnce());
        QVERIFY(panel.addMessage(QStringLiteral("a"), QByteArray()));
        QVERIFY(panel.addMessage(QStringLiteral("b"), QByteArray()));
        QCOMPARE(panel.pendingWhileHidden(), 2);
        panel.showFeed();
        QVERIFY(panel.isVisible() && panel.shownOnce());
        QCOMPARE(panel.pendingWhileHidden(), 0);
        QVERIFY(!panel.addMessage(QStringLiteral("c"), QByteArray()));
        QCOMPARE(panel.pendingWhileHidden(), 0);

        auto* timer = panel.findChild<QTimer*>(QStringLiteral("lanFeedIdle"));
        QVERIFY(timer->isActive() && timer->isSingleShot());
        QCOMPARE(timer->interval(), LanFeedPanel::IdleMs);
        // Let the idle timer run down a second, so a restart shows in its remaining time (a coarse
        // timer this long keeps to whole seconds).
        QTest::qWait(1100);
        const int left = timer->remainingTime();
        panel.addMessage(QStringLiteral("d"), QByteArray());
        QVERIFY2(timer->remainingTime() > left, qPrintable(QString::number(left)));
        QMetaObject::invokeMethod(timer, "timeout");
        QVERIFY(!panel.isVisible());
        QCOMPARE(idle.size(), 1);
        QVERIFY(panel.addMessage(QStringLiteral("e"), QByteArray()));
        QCOMPARE(panel.pendingWhileHidden(), 1);
        QVERIFY(timer->isActive());

        panel.showFeed();
        QTest::mouseClick(child<QToolButton>(&panel, "lanFeedClose"), Qt::LeftButton);
        QVERIFY(!panel.isVisible());
        QCOMPARE(closed.size(), 1);
        QCOMPARE(idle.size(), 1);
    }

    void picturesPreviewAndSave()
    {
        LanFeedPanel panel;
        const QByteArray bytes = png(320, 200);
        panel.addMessage(QString(), bytes);
        panel.showFeed();
        QVERIFY(!child<QLabel>(&panel, "lanRowText"));
        QCOMPARE(child<QLabel>(&panel, "lanRowPicture")->text(), QStringLiteral("图片 %1").arg(LanFeedPanel::formatByteSize(bytes.size())));

        QTest::mouseClick(child<QToolButton>(&panel, "lanRowPreview"), Qt::LeftButton);
        QList<QWidget*> previews = Test::visibleTopLevels(QStringLiteral("lanFeedPreview"));
        QCOMPARE(previews.size(), 1);
        QTest::keyClick(previews.first(), Qt::Key_Escape);
        QTRY_VERIFY(Test::visibleTopLevels(QStringLiteral("lanFeedPreview")).isEmpty());

        QString answer = m_scratch.path() + QStringLiteral("/lan.gif");
        setSaveFileChooser([&](QWidget*, const QString&, const QString&, const QString&) { return answer; });
        QTest::mouseClick(child<QToolButton>(&panel, "lanRowSave"), Qt::LeftButton);
        QFile saved(answer);
        QVERIFY(saved.open(QIODevice::ReadOnly));
        QCOMPARE(saved.readAll(), bytes);
        QCOMPARE(visibleToasts(), QStringList{QStringLiteral("已保存 lan.gif")});

        Test::deleteTopLevels(QStringLiteral("mbToast"));
        QFile blocker(m_scratch.path() + QStringLiteral("/a-file"));
        QVERIFY(blocker.open(QIODevice::WriteOnly));
        blocker.close();
        answer = blocker.fileName() + QStringLiteral("/lan.png");
        QTest::mouseClick(child<QToolButton>(&panel, "lanRowSave"), Qt::LeftButton);
        QCOMPARE(visibleToasts().size(), 1);
        QVERIFY(visibleToasts().first().startsWith(QStringLiteral("保存失败：")));

        // Bytes that do not decode open no preview.
        LanFeedPanel broken;
        broken.addMessage(QStringLiteral("x"), QByteArray("not a picture"));
        broken.showFeed();
        QTest::mouseClick(child<QToolButton>(&broken, "lanRowPreview"), Qt::LeftButton);
        QVERIFY(Test::visibleTopLevels(QStringLiteral("lanFeedPreview")).isEmpty());
    }

    void looksOfThePanelAndThePreview()
    {
        LanFeedPanel panel;
        panel.placeNear(QPoint(700, 600), 150, 150);
        panel.showFeed();
        panel.addMessage(LongText + LongText + LongText, QByteArray());
        panel.addMessage(QStringLiteral("今天的晚霞"), png(1600, 983).leftJustified(1'572'864, '\0'));
        QScrollBar* bar = scrollBar(panel);
        QTRY_VERIFY(bar->maximum() > 0);
        QTRY_COMPARE(bar->value(), bar->maximum());
        bar->setValue(0);
        panel.addMessage(QStringLiteral("收到，马上到！"), QByteArray());
        QCOMPARE(child<QToolButton>(&panel, "lanFeedJump")->text(), QStringLiteral("回到最新 (1)"));
        QCOMPARE(child<QLabel>(&panel, "lanRowPicture")->text(), QStringLiteral("图片 1.5MB"));
        QCoreApplication::sendPostedEvents();
        savePicture(&panel, QStringLiteral("lan-feed-panel"));

        QTest::mouseClick(child<QToolButton>(&panel, "lanRowPreview"), Qt::LeftButton);
        QList<QWidget*> previews = Test::visibleTopLevels(QStringLiteral("lanFeedPreview"));
        QCOMPARE(previews.size(), 1);
        savePicture(previews.first(), QStringLiteral("lan-feed-preview"));
    }
};

MB_TEST_MAIN(LanFeedPanelTest)
#include "LanFeedPanelTest.moc"
