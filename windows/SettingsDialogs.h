#pragma once

#include <QColor>
#include <QString>

#include <functional>

class QWidget;

// The file and colour dialogs of the settings pages, in one place so tests can answer them.
namespace SettingsDialogs {

using OpenFile = std::function<QString(QWidget* parent, const QString& caption, const QString& folder,
                                       const QString& filter)>;
using PickColor = std::function<QColor(const QColor& initial, const QString& title)>;

// The chosen file, empty when cancelled.
QString openFile(QWidget* parent, const QString& caption, const QString& folder, const QString& filter);
// The chosen colour, invalid when cancelled.
QColor pickColor(const QColor& initial, const QString& title);

// Replaces a dialog until reset with an empty function.
void setOpenFile(OpenFile answer);
void setPickColor(PickColor answer);

} // namespace SettingsDialogs
