#pragma once

#include "core/SettingsKey.h"

#include <QString>

#include <functional>

class QCheckBox;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QVBoxLayout;
class QWidget;

// The rows the settings pages are made of. A row bound to a key of the table shows the key's value
// and writes every change through it, so the key's range holds; `after` then tells whoever acts on it.
namespace SettingsRows {

// A switch with the hand cursor, unless `cursor` says otherwise.
QCheckBox* switchRow(QVBoxLayout* layout, const char* label, const Core::Key<bool>& key,
                     const std::function<void(bool)>& after = {}, Qt::CursorShape cursor = Qt::PointingHandCursor);
// A switch for a setting that is not a plain key.
QCheckBox* switchRow(QVBoxLayout* layout, const char* label, bool on, const std::function<void(bool)>& changed,
                     Qt::CursorShape cursor = Qt::PointingHandCursor);

// A label and the off, quiet and normal choices, both with the tip.
void modeRow(QVBoxLayout* layout, const char* label, const char* tip, const Core::Key<int>& key);
// A mode row for a setting that is not a plain key.
void modeRow(QVBoxLayout* layout, const char* label, const char* tip, int mode, const std::function<void(int)>& changed);

// A right-aligned label and a line whose text is written trimmed on every change.
QLineEdit* fieldRow(QVBoxLayout* layout, const char* label, const Core::Key<QString>& key);
QLineEdit* fieldRow(QVBoxLayout* layout, const char* label, const QString& value, const QString& placeholder,
                    const std::function<void(const QString&)>& store, QHBoxLayout** rowOut = nullptr);

// A field row for a secret: the text hidden until its button shows it.
QLineEdit* keyRow(QVBoxLayout* layout, const char* label, const QString& value, const QString& placeholder,
                  const std::function<void(const QString&)>& store);

// A label that shows its text as plain text, never as markup.
QLabel* plainLabel(const QString& shown, const QString& sheet);

// The button opens the file dialog; a chosen file goes to `chosen`, a cancelled dialog nowhere.
void fileRow(QPushButton* button, QWidget* parent, const QString& caption, const QString& folder,
             const QString& filter, const std::function<void(const QString&)>& chosen);

} // namespace SettingsRows
