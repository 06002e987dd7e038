#include "announce/AnnounceBoard.h"
#include "announce/AnnounceCard.h"
#include "announce/AnnounceStore.h"
#include "core/ConfigManager.h"
#include "tests/support/TestProfile.h"
#include "ui/SaveImage.h"

#include <QApplication>
#include <QBuffer>
#include <QDateTime>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QPainter>
#include <QScrollArea>
#include <QScrollBar>
#include <QTextEdit>
#include <QTimer>
#include <QToolButton>

#include <memory>

using Ui::AnnounceBoard;
using Ui::AnnounceCard;

namespace {
QByteArray png(int width, int height)
{
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(QColor("#8FC7E8"));
    QPainter painter(&image);
    painter.setBrush(QColor("#F7D154"));
    painter.setPen(Qt::NoPen);
    painter.drawEllipse(QPoint(width / 2, height / 2), height / 4, height / 4);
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

QStringList toastTexts()
{
    QStringList texts;
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (w->objectName() == QLatin1String("mbToast") && w->isVisible())
            texts.append(w->findChild<QLabel*>()->text());
    }
    return texts;
}

void closeToasts()
{
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (w->objectName() == QLatin1String("mbToast"))
            w->close();
    }
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}
} // namespace

// The announcement card, picture saving and the board; the pictures go to TEST_PICTURE_DIR when set.
class AnnounceCardTest : public QObject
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
        AnnounceBoard::closeBoard();
        closeToasts();
        m_profile.reset();
    }

    void cardWithPicture()
    {
        AnnounceCard card;
        card.setAnnouncement(QStringLiteral("糯糯来信"), QStringLiteral("disaster"),
                             QStringLiteral("暴雨预警：今晚有大到暴雨，出门记得带伞，注意安全~"), png(1000, 600));
        card.show();
        QCOMPARE(child<QLabel>(&card, "announcePicture")->pixmap(Qt::ReturnByValue).width(), AnnounceCard::PictureWidth);
        QCOMPARE(child<QLabel>(&card, "announceType")->text(), QStringLiteral("紧急"));
        QCOMPARE(child<QToolButton>(&card, "announcePreview")->text(), QStringLiteral("预览"));
        QCOMPARE(child<QToolButton>(&card, "announceSave")->text(), QStringLiteral("保存"));
        QCOMPARE(child<QLabel>(&card, "announceText")->maximumWidth(), 260);
        savePicture(&card, QStringLiteral("announce-card-picture"));

        // A narrow picture keeps its size; a rebuild replaces the content.
        card.setAnnouncement(QStringLiteral("t"), QStringLiteral("holiday"), QStringLiteral("x"), png(200, 100));
        QCOMPARE(card.findChildren<QLabel*>(QStringLiteral("announcePicture")).size(), 1);
        QCOMPARE(child<QLabel>(&card, "announcePicture")->pixmap(Qt::ReturnByValue).width(), 200);
    }

    void cardWithoutPicture()
    {
        AnnounceCard card;
        card.setAnnouncement(QStringLiteral("糯糯来信"), QStringLiteral("holiday"), QStringLiteral("<b>x</b>"),
                             QByteArray("no picture here"));
        card.show();
        QVERIFY(!child(&card, "announcePicture"));
        QVERIFY(!child(&card, "announcePreview"));
        QVERIFY(!child(&card, "announceSave"));
        const QLabel* text = child<QLabel>(&card, "announceText");
        QCOMPARE(text->maximumWidth(), 280);
        QCOMPARE(text->textFormat(), Qt::PlainText);
        QCOMPARE(text->text(), QStringLiteral("<b>x</b>"));
        QCOMPARE(child<QLabel>(&card, "announceType")->text(), QStringLiteral("节日"));
        savePicture(&card, QStringLiteral("announce-card-plain"));

        const struct
        {
            const char* type;
            const char* label;
        } labels[] = {{"holiday", "节日"}, {"Holiday", "活动"}, {"disaster", "紧急"}, {"local", "公告"}, {"", "活动"}};
        for (const auto& row : labels)
            QCOMPARE(AnnounceCard::typeLabel(QLatin1String(row.type)), QString::fromUtf8(row.label));
    }

    void autoHide()
    {
        AnnounceCard card;
        card.setAnnouncement(QStringLiteral("t"), QStringLiteral("local"), QStringLiteral("x"), QByteArray());
        card.move(600, 500);
        card.show();
        QTimer* timer = card.findChild<QTimer*>();
        card.setAutoHide(0);
        QVERIFY(!timer->isActive());
        card.setAutoHide(80);
        QVERIFY(timer->isActive());
        QEvent enter(QEvent::Enter);
        QApplication::sendEvent(&card, &enter);
        QVERIFY(!timer->isActive());
        QEvent leave(QEvent::Leave);
        QApplication::sendEvent(&card, &leave);
        QVERIFY(timer->isActive());
        QTRY_VERIFY(!card.isVisible());
        card.show();
        QTest::mouseClick(child<QToolButton>(&card, "announceClose"), Qt::LeftButton);
        QVERIFY(!card.isVisible());
    }

    void savingPictures()
    {
        const QByteArray bytes = png(60, 40);
        QStringList captions;
        QString answer = m_scratch.path() + QStringLiteral("/saved.jpg");
        setSaveFileChooser([&](QWidget*, const QString& caption, const QString& proposed, const QString& filter) {
            captions << caption << proposed << filter;
            return answer;
        });
        AnnounceCard card;
        card.setAnnouncement(QStringLiteral("t"), QStringLiteral("disaster"), QStringLiteral("x"), bytes);
        card.show();
        QTest::mouseClick(child<QToolButton>(&card, "announceSave"), Qt::LeftButton);
        QCOMPARE(captions.value(0), QStringLiteral("保存公告图片"));
        QVERIFY(captions.value(1).startsWith(QDir::homePath() + QStringLiteral("/图片预览_")));
        QVERIFY(captions.value(1).endsWith(QStringLiteral(".png")));
        QCOMPARE(captions.value(2), QStringLiteral("Images (*.png *.jpg *.jpeg *.bmp *.gif)"));
        QFile saved(answer);
        QVERIFY(saved.open(QIODevice::ReadOnly));
        QCOMPARE(saved.readAll(), bytes);
        QCOMPARE(toastTexts(), QStringList{QStringLiteral("已保存 saved.jpg")});
        closeToasts();

        // A folder that cannot be made (a file stands in its way).
        QFile blocker(m_scratch.path() + QStringLiteral("/file"));
        QVERIFY(blocker.open(QIODevice::WriteOnly));
        blocker.close();
        answer = blocker.fileName() + QStringLiteral("/x.png");
        saveImageWithDialog(&card, bytes);
        QCOMPARE(toastTexts().size(), 1);
        QVERIFY(toastTexts().first().startsWith(QStringLiteral("保存失败：")));
        QVERIFY(toastTexts().first().size() > QStringLiteral("保存失败：").size());
        closeToasts();

        answer.clear();
        saveImageWithDialog(&card, bytes);
        saveImageWithDialog(&card, QByteArray());
        QVERIFY(toastTexts().isEmpty());
    }

    void board()
    {
        Core::AnnounceStore* store = Core::AnnounceStore::instance();
        store->finishBootstrap();
        const qint64 now = QDateTime::currentSecsSinceEpoch();
        const auto add = [store](const char* id, const char* type, qint64 start, qint64 end, const char* text,
                                 const QByteArray& bytes) {
            Core::AnnounceItem item;
            item.id = QLatin1String(id);
            item.type = QLatin1String(type);
            item.start = start;
            item.end = end;
            item.text = QString::fromUtf8(text);
            store->add(item, bytes);
        };
        add("spring", "holiday", QDateTime(QDate(2026, 2, 17), QTime(8, 0)).toSecsSinceEpoch(), now - 1,
            "春节快乐！糯糯给主人拜年啦~", QByteArray());
        add("fest", "activity", now - 3600, now + 86400, "周末抽奖活动开始啦，快来看看~", png(400, 240));
        add("rain", "disaster", 0, 0, "<b>暴雨预警</b>：注意出行安全。", QByteArray());
        QCOMPARE(store->unreadCount(), 3);

        AnnounceBoard::showBoard();
        AnnounceBoard* board = AnnounceBoard::openBoard();
        QVERIFY(board);
        QCOMPARE(board->windowTitle(), QStringLiteral("公告栏"));
        const QList<QWidget*> rows = board->findChildren<QWidget*>(QStringLiteral("announceRow"));
        QCOMPARE(rows.size(), 3);
        QCOMPARE(board->findChildren<QLabel*>(QStringLiteral("announceUnreadDot")).size(), 3);
        QCOMPARE(store->unreadCount(), 0);
        // Newest first: the disaster without dates, then the activity with its picture, then the holiday.
        QCOMPARE(child<QLabel>(rows.at(0), "announceType")->text(), QStringLiteral("紧急"));
        QCOMPARE(child<QLabel>(rows.at(0), "announceDate")->text(), QString());
        QCOMPARE(child<QTextEdit>(rows.at(0), "announceText")->toPlainText(), QStringLiteral("<b>暴雨预警</b>：注意出行安全。"));
        QVERIFY(!child(rows.at(0), "announceEnded"));
        QCOMPARE(child<QLabel>(rows.at(1), "announcePicture")->pixmap(Qt::ReturnByValue).width(), 200);
        QVERIFY(child(rows.at(1), "announceSave"));
        QVERIFY(!child(rows.at(1), "announceEnded"));
        QCOMPARE(child<QLabel>(rows.at(2), "announceEnded")->text(), QStringLiteral("已结束"));
        QCOMPARE(child<QLabel>(rows.at(2), "announceDate")->text(), QStringLiteral("2026-02-17 08:00"));
        QCOMPARE(child<QLabel>(rows.at(2), "announceType")->text(), QStringLiteral("节日"));
        QVERIFY(!child(rows.at(2), "announcePicture"));
        savePicture(board, QStringLiteral("announce-board"));

        // Opened again: the same window, refilled, everything read; a lost picture file shows none.
        QFile::remove(store->imagePath("fest"));
        AnnounceBoard::showBoard();
        QCOMPARE(AnnounceBoard::openBoard(), board);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCOMPARE(board->findChildren<QWidget*>(QStringLiteral("announceRow")).size(), 3);
        QVERIFY(board->findChildren<QLabel*>(QStringLiteral("announceUnreadDot")).isEmpty());
        QVERIFY(board->findChildren<QLabel*>(QStringLiteral("announcePicture")).isEmpty());

        AnnounceBoard::closeBoard();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!AnnounceBoard::openBoard());
    }

    // One long link must not widen the rows: it breaks inside, and the dates and "已结束" stay in view.
    void longWordWrapsInsideTheRow()
    {
        Core::AnnounceStore* store = Core::AnnounceStore::instance();
        store->finishBootstrap();
        Core::AnnounceItem item;
        item.id = QStringLiteral("link");
        item.start = QDateTime::currentSecsSinceEpoch() - 7200;
        item.end = item.start + 60;
        item.text = QStringLiteral("活动链接：https://example.org/") + QString(300, QLatin1Char('x'));
        store->add(item, QByteArray());

        AnnounceBoard::showBoard();
        AnnounceBoard* board = AnnounceBoard::openBoard();
        QVERIFY(QTest::qWaitForWindowExposed(board));
        QCoreApplication::processEvents();
        auto* scroll = child<QScrollArea>(board, "announceBoardScroll");
        QCOMPARE(scroll->horizontalScrollBar()->maximum(), 0);
        QWidget* row = child(board, "announceRow");
        const int viewWidth = scroll->viewport()->width();
        QVERIFY2(row->geometry().right() < viewWidth, qPrintable(QString::number(row->width())));
        for (const char* name : {"announceDate", "announceEnded", "announceText"}) {
            QWidget* w = child(row, name);
            QVERIFY2(w->geometry().right() < row->width(), name);
        }
        auto* text = child<QTextEdit>(row, "announceText");
        QCOMPARE(text->toPlainText(), item.text);
        QVERIFY(text->height() > 3 * text->fontMetrics().height());
        QCOMPARE(text->verticalScrollBar()->maximum(), 0);
        savePicture(board, QStringLiteral("announce-board-long-link"));
    }

    void emptyBoard()
    {
        AnnounceBoard::showBoard();
        AnnounceBoard* board = AnnounceBoard::openBoard();
        QVERIFY(child(board, "announceBoardEmpty")->isVisible());
        QVERIFY(!child(board, "announceBoardScroll")->isVisible());
        QCOMPARE(child<QLabel>(board, "announceBoardEmpty")->text(), QStringLiteral("还没有收到来信~"));
        savePicture(board, QStringLiteral("announce-board-empty"));
    }
};

MB_TEST_MAIN(AnnounceCardTest)
#include "AnnounceCardTest.moc"
