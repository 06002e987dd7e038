#include "command/CameraWindow.h"
#include "command/CommandTexts.h"
#include "command/SystemApi.h"
#include "tests/support/TestProfile.h"

#include <QApplication>
#include <QCameraInfo>
#include <QGuiApplication>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QVideoWidget>

namespace {
int cameraWindows()
{
    int count = 0;
    for (QWidget* w : QApplication::topLevelWidgets())
        count += qobject_cast<CameraWindow*>(w) != nullptr;
    return count;
}

QPushButton* button(CameraWindow* window, const char* text)
{
    for (QPushButton* b : window->findChildren<QPushButton*>()) {
        if (b->text() == QString::fromUtf8(text))
            return b;
    }
    return nullptr;
}
} // namespace

class CameraWindowTest : public QObject
{
    Q_OBJECT
private slots:
    void initialPosition()
    {
        QCOMPARE(CameraWindow::initialPosition(QSize(1920, 1040)), QPoint(640, 280));
        QCOMPARE(CameraWindow::initialPosition(QSize(1365, 767)), QPoint(362, 143));
    }

    void oneWindowWithTheNote()
    {
        if (!QCameraInfo::availableCameras().isEmpty())
            QSKIP("a camera is attached");
        QTest::ignoreMessage(QtWarningMsg, "No camera found");
        QCOMPARE(MCP::SystemApi::instance()->openCamera(), QStringLiteral("OK"));
        QPointer<CameraWindow> window = CameraWindow::instance();
        QCOMPARE(MCP::SystemApi::instance()->openCamera(), QStringLiteral("OK"));
        QCOMPARE(CameraWindow::instance(), window.data());
        QCOMPARE(cameraWindows(), 1);
        QVERIFY(window->isVisible());
        QCOMPARE(window->size(), QSize(640, 480));
        QCOMPARE(window->pos(), CameraWindow::initialPosition(QGuiApplication::primaryScreen()->availableGeometry().size()));
        const Qt::WindowFlags flags = window->windowFlags();
        QVERIFY(flags & Qt::Tool && flags & Qt::FramelessWindowHint && flags & Qt::WindowStaysOnTopHint);

        bool noteShown = false;
        for (QLabel* label : window->findChildren<QLabel*>())
            noteShown = noteShown || (label->text() == QString::fromUtf8(Texts::CameraMissing) && label->isVisible());
        QVERIFY(noteShown);
        QVERIFY(!window->findChild<QVideoWidget*>()->isVisible());
        window->grab().save(QStringLiteral("/tmp/i19-camera.png"));

        QPushButton* maximize = button(window, Texts::CameraMaximize);
        QVERIFY(maximize);
        maximize->click();
        QVERIFY(window->isMaximized());
        QCOMPARE(maximize->text(), QString::fromUtf8(Texts::CameraRestore));
        maximize->click();
        QVERIFY(!window->isMaximized());
        QCOMPARE(maximize->text(), QString::fromUtf8(Texts::CameraMaximize));

        // Dragging by any press on the window.
        const QPoint before = window->pos();
        QMouseEvent press(QEvent::MouseButtonPress, QPointF(100, 200), window->mapToGlobal(QPoint(100, 200)),
                          Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(window, &press);
        QMouseEvent move(QEvent::MouseMove, QPointF(130, 190), window->mapToGlobal(QPoint(130, 190)), Qt::NoButton,
                         Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(window, &move);
        QCOMPARE(window->pos(), before + QPoint(30, -10));

        QTest::keyClick(window, Qt::Key_Escape);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(window.isNull());
        QTest::ignoreMessage(QtWarningMsg, "No camera found");
        QPointer<CameraWindow> fresh = CameraWindow::instance();
        QVERIFY(!fresh->isVisible());
        button(fresh, Texts::CameraClose)->click();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(fresh.isNull());
    }
};

MB_TEST_MAIN(CameraWindowTest)
#include "CameraWindowTest.moc"
