#pragma once

#include <QByteArray>
#include <QPixmap>
#include <QSize>
#include <QString>
#include <QWidget>

// Decodes picture bytes into a pixmap. Payloads over 3 MiB are decoded straight at the size that fits
// `maxSize`; a picture of more than 50 million pixels is refused, so a small file cannot make a giant
// picture. Null when the bytes do not decode.
QPixmap loadPixmapFromBytes(const QByteArray& bytes, const QSize& maxSize);

namespace Ui {

// The colours of a preview's frame and close button; the default is the pink of the announcements.
struct ImagePreviewLook
{
    QString frame = QStringLiteral("#FFF5F7");
    QString border = QStringLiteral("#EC6684");
    QString hover = QStringLiteral("#A63E54");
    bool handCursor = false;   // over the picture
};

// A borderless preview of a picture on the screen under the mouse pointer, with a round close
// button; Esc closes it too. Deletes itself when closed.
class ImagePreviewWindow : public QWidget
{
    Q_OBJECT
public:
    // Opens a preview and returns it; nothing (null) when the bytes do not decode.
    static ImagePreviewWindow* showImage(const QByteArray& bytes, const ImagePreviewLook& look = ImagePreviewLook());

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    ImagePreviewWindow();
};

} // namespace Ui
