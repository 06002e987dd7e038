#include "ui/ImagePreviewWindow.h"

#include "core/OutsideInput.h"
#include "platform/WindowFocus.h"

#include <QBuffer>
#include <QCursor>
#include <QGuiApplication>
#include <QImageReader>
#include <QKeyEvent>
#include <QLabel>
#include <QScreen>
#include <QToolButton>
#include <QVBoxLayout>

namespace {
constexpr qint64 kScaledDecodeBytes = 3 * 1024 * 1024;

QRect screenUnderPointer()
{
    const QScreen* screen = QGuiApplication::screenAt(QCursor::pos());
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    return screen ? screen->availableGeometry() : QRect(0, 0, 1920, 1080);
}
} // namespace

QPixmap loadPixmapFromBytes(const QByteArray& bytes, const QSize& maxSize)
{
    const QSize size = Core::OutsideInput::pictureSize(bytes);
    if (size.isEmpty() || qint64(size.width()) * size.height() > Core::OutsideInput::kMaxPicturePixels)
        return {};
    if (bytes.size() <= kScaledDecodeBytes) {
        QPixmap pixmap;
        pixmap.loadFromData(bytes);
        return pixmap;
    }
    QBuffer buffer;
    buffer.setData(bytes);
    QImageReader reader(&buffer);
    reader.setScaledSize(size.scaled(maxSize, Qt::KeepAspectRatio));
    return QPixmap::fromImage(reader.read());
}

namespace Ui {

ImagePreviewWindow::ImagePreviewWindow()
    : QWidget(nullptr, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint)
{
    // Escape closes it.
    Platform::Focus::takesKeyboard(this);
    setAttribute(Qt::WA_DeleteOnClose);
    setAttribute(Qt::WA_TranslucentBackground);
    setObjectName(QStringLiteral("mbImagePreview"));
}

ImagePreviewWindow* ImagePreviewWindow::showImage(const QByteArray& bytes, const ImagePreviewLook& look)
{
    QPixmap pixmap = loadPixmapFromBytes(bytes, QSize(2000, 2000));
    if (pixmap.isNull())
        return nullptr;
    auto* window = new ImagePreviewWindow;
    const QRect area = screenUnderPointer();
    const QSize room(area.width() - 80, area.height() - 80);
    if (pixmap.width() > room.width() || pixmap.height() > room.height())
        pixmap = pixmap.scaled(room, Qt::KeepAspectRatio, Qt::SmoothTransformation);

    auto* layout = new QVBoxLayout(window);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* picture = new QLabel(window);
    picture->setPixmap(pixmap);
    if (look.handCursor)
        picture->setCursor(Qt::PointingHandCursor);
    picture->setStyleSheet(QStringLiteral("background: %1; border: 2px solid %2; border-radius: 12px; padding: 6px;")
                               .arg(look.frame, look.border));
    layout->addWidget(picture);
    auto* close = new QToolButton(window);
    close->setText(QStringLiteral("x"));
    close->setFixedSize(26, 26);
    close->setCursor(Qt::PointingHandCursor);
    close->setStyleSheet(QStringLiteral(
        "QToolButton { border: none; border-radius: 13px; color: #fff; background: %1; font-size: 14px; "
        "font-weight: bold; }QToolButton:hover { background: %2; }")
                             .arg(look.border, look.hover));
    connect(close, &QToolButton::clicked, window, &QWidget::close);
    window->adjustSize();

    window->move(area.center() - window->rect().center());
    window->show();
    window->raise();
    window->activateWindow();
    close->move(window->width() - 10 - close->width(), 10);
    close->raise();
    return window;
}

void ImagePreviewWindow::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Escape) {
        close();
        return;
    }
    QWidget::keyPressEvent(event);
}

} // namespace Ui
