#include "tests/support/TestProfile.h"
#include "tests/support/TopLevelWindows.h"
#include "ui/ImagePreviewWindow.h"

#include <QBuffer>
#include <QGuiApplication>
#include <QScreen>
#include <QToolButton>

class ImagePreviewWindowTest : public QObject
{
    Q_OBJECT

    static QByteArray png(int w, int h)
    {
        QImage image(w, h, QImage::Format_RGB32);
        image.fill(Qt::darkCyan);
        QByteArray bytes;
        QBuffer buffer(&bytes);
        image.save(&buffer, "PNG");
        return bytes;
    }

    // A valid PNG padded past the 3 MiB mark (bytes after the end chunk are ignored by decoders).
    static QByteArray padded(const QByteArray& bytes)
    {
        return bytes + QByteArray(4 * 1024 * 1024, '\0');
    }

    // A PNG header that claims a giant picture; the decoder must not be asked to build it.
    static QByteArray giantHeader()
    {
        QByteArray bytes = png(1, 1);
        // IHDR width and height live at offsets 16 and 20.
        const quint32 side = 10000;
        for (int i = 0; i < 4; ++i) {
            bytes[16 + i] = char((side >> (24 - 8 * i)) & 0xff);
            bytes[20 + i] = char((side >> (24 - 8 * i)) & 0xff);
        }
        return bytes;
    }

    static QWidget* preview()
    {
        const QList<QWidget*> open = Test::visibleTopLevels(QStringLiteral("mbImagePreview"));
        return open.isEmpty() ? nullptr : open.first();
    }

private slots:
    void decoding_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QSize>("size");
        QTest::newRow("small payload keeps its size") << png(1000, 800) << QSize(1000, 800);
        QTest::newRow("large payload decoded to fit") << padded(png(4000, 3000)) << QSize(2000, 1500);
        QTest::newRow("large payload of a small picture enlarged") << padded(png(600, 400)) << QSize(2000, 1333);
        QTest::newRow("not a picture") << QByteArray("hello") << QSize();
        QTest::newRow("empty") << QByteArray() << QSize();
        QTest::newRow("over 50 million pixels refused") << giantHeader() << QSize();
    }

    void decoding()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QSize, size);
        const QPixmap pixmap = loadPixmapFromBytes(bytes, QSize(2000, 2000));
        QCOMPARE(pixmap.isNull(), !size.isValid());
        if (size.isValid())
            QCOMPARE(pixmap.size(), size);
    }

    void previewFitsTheScreenAndEscCloses()
    {
        const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
        Ui::ImagePreviewWindow::showImage(png(4000, 3000));
        QPointer<QWidget> window = preview();
        QVERIFY(window);
        QVERIFY(window->width() <= area.width() - 80 + 16 && window->height() <= area.height() - 80 + 16);
        QVERIFY(qAbs(window->geometry().center().x() - area.center().x()) <= 1);
        auto* close = window->findChild<QToolButton*>();
        QCOMPARE(close->geometry(), QRect(window->width() - 36, 10, 26, 26));
        QTest::keyClick(window, Qt::Key_A);
        QVERIFY(window->isVisible());
        QTest::keyClick(window, Qt::Key_Escape);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(window.isNull());

        Ui::ImagePreviewWindow::showImage(QByteArray("broken"));
        QVERIFY(!preview());
    }
};

MB_TEST_MAIN(ImagePreviewWindowTest)
#include "ImagePreviewWindowTest.moc"
