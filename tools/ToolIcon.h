#pragma once

#include <QColor>
#include <QPixmap>
#include <QString>

// The tools window's small line icons, drawn by key into a transparent size x size pixmap; an
// unknown key leaves it transparent. `filled` changes only the look of a filled variant.
QPixmap paintToolIcon(const QString& key, int size, const QColor& colour, bool filled = false);
