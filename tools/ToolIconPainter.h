#pragma once

#include <QColor>
#include <QPixmap>
#include <QString>

// The tools window's small line icons, drawn in code: one icon, chosen by its key, on a transparent
// square of `size` pixels. An unknown key gives a transparent pixmap; `filled` changes only a filled variant ("private").
QPixmap paintToolIcon(const QString& key, int size, const QColor& colour, bool filled = false);
