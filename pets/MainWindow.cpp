#include "pets/MainWindow.h"

#include "command/HotkeyManager.h"
#include "companion/CharacterLibrary.h"
#include "core/AppManager.h"
#include "pets/CharacterWidget.h"
#include "pets/CompanionHub.h"
#include "platform/GlobalHotkeys.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QScreen>

MainWindow::MainWindow(std::function<void()> requestReachability, QWidget* parent)
    : QMainWindow(parent)
{
    setWindowFlags(Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
    setAttribute(Qt::WA_TranslucentBackground);
    resize(420, 420);

    Core::CharacterLibrary::instance()->load();
    if (requestReachability)
        requestReachability();
    Desktop::CompanionHub* hub = Desktop::CompanionHub::instance();
    hub->start(this);
    hub->restoreSlots();
    m_characterWidget = hub->primaryWidget();

    if (QScreen* screen = QGuiApplication::primaryScreen())
        connect(screen, &QScreen::geometryChanged, this, &MainWindow::repositionCharacter);

    m_hotkeys = HotkeyManager::instance();
    QCoreApplication::instance()->installNativeEventFilter(m_hotkeys);
    connect(m_hotkeys, &HotkeyManager::hotkeyTriggered, this, &MainWindow::onHotkey);
    // Last, so no hot key can fire before the pets and the routing exist.
    m_hotkeys->registerAll();
}

MainWindow::~MainWindow()
{
    Desktop::CompanionHub::instance()->releaseInputHooks();
    Core::AppManager::instance()->saveSettings();
    if (m_hotkeys)
        QCoreApplication::instance()->removeNativeEventFilter(m_hotkeys);
}

Desktop::CharacterWidget* MainWindow::characterWidget() const
{
    if (Desktop::CharacterWidget* primary = Desktop::CompanionHub::instance()->primaryWidget())
        return primary;
    return m_characterWidget;
}

void MainWindow::onHotkey(const QString& command)
{
    Desktop::CompanionHub* hub = Desktop::CompanionHub::instance();
    if (command == QLatin1String("toggle_visible")) {
        hub->toggleAllPetsVisible();
        return;
    }
    if (command == QLatin1String("reposition")) {
        hub->repositionAll();
        return;
    }
    Desktop::CharacterWidget* primary = hub->primaryWidget();
    if (!primary)
        return;
    if (command.isEmpty())
        primary->commands().showCommandInput(Platform::Hotkeys::lastPressTime());
    else
        primary->commands().executeCommand(command);
}

void MainWindow::repositionCharacter()
{
    Desktop::CompanionHub::instance()->repositionAll();
}
