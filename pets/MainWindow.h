#pragma once

#include <QMainWindow>
#include <QPointer>
#include <QString>

#include <functional>

class HotkeyManager;

namespace Desktop {
class CharacterWidget;
}

// The hidden host of the desktop companion: its construction brings the desktop side up (roster,
// reachability, companion hub, slots, screen follow-up, hot keys), its destruction shuts it down.
// It is never shown; the pet windows are its children.
class MainWindow : public QMainWindow
{
    Q_OBJECT
public:
    // `requestReachability` sends the start-up reachability check; without one none is sent.
    explicit MainWindow(std::function<void()> requestReachability = {}, QWidget* parent = nullptr);
    ~MainWindow() override;

    // The pet that commands and dialogs address: the hub's primary pet, else the one restored
    // first while it lives, else null.
    Desktop::CharacterWidget* characterWidget() const;
    // Routes one hot-key command to the hub or the primary pet.
    void onHotkey(const QString& command);

public slots:
    void repositionCharacter();

private:
    QPointer<Desktop::CharacterWidget> m_characterWidget;
    HotkeyManager* m_hotkeys = nullptr;
};
