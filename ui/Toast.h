#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>
#include <QString>

class QObject;
class QWidget;

// A short message in a small floating box that fades in, stays about two seconds and fades out.
// The anchor only decides the position: below its visible top-level window, else at the bottom
// of the screen. The text is shown as plain text.
void showToast(QWidget* anchor, const QString& text, bool success);

// The toast's 260 ms fade-out on the "opacity" property of `opacityTarget`; the toast closes at its end.
void fadeOutToast(QWidget* toast, QObject* opacityTarget);

// Where a toast of `size` stands for a reference rectangle on a screen area.
QPoint toastPosition(const QSize& size, const QRect& screen, const QRect& reference);
