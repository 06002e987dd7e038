#pragma once

#include <QByteArray>
#include <QString>

#include <functional>

class QWidget;

// Saves picture bytes, unchanged, to a file the user picks, and says how it went in a toast.
// Empty bytes or a cancelled dialog do nothing. An empty suggested name proposes "图片预览".
void saveImageWithDialog(QWidget* parent, const QByteArray& bytes, const QString& suggestedName = QString());

// The save dialog: returns the chosen path, empty when cancelled. Tests put their own in place;
// an empty function restores the file dialog.
using SaveFileChooser =
    std::function<QString(QWidget* parent, const QString& caption, const QString& proposedPath, const QString& filter)>;
void setSaveFileChooser(SaveFileChooser chooser);
