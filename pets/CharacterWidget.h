#pragma once

#include <QString>
#include <QWidget>

namespace Desktop {

// The window of one pet.
class CharacterWidget : public QWidget
{
    Q_OBJECT
public:
    explicit CharacterWidget(QWidget* parent = nullptr);

    // Opens the modal dialog that adds a program, folder or file shortcut, prefilled with `path`.
    void showAddAppDialog(const QString& path);
    // Announces a new program version in the pet's speech bubble when it may speak.
    void notifyUpdated(const QString& version);
};

} // namespace Desktop
