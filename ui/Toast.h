#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>
#include <QString>

class QWidget;

// A short message in a small floating box that fades in, stays about two seconds and fades out.
// The anchor only decides the position: below its visible top-level window, else at the bottom
// of the screen. The text is shown as plain text.
void showToast(QWidget* anchor, const QString& text, bool success);

// Where a toast of `size` stands for a reference rectangle on a screen area.
QPoint toastPosition(const QSize& size, const QRect& screen, const QRect& reference);
