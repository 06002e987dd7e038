#pragma once

#include "core/Singleton.h"

#include <QAbstractNativeEventFilter>
#include <QObject>
#include <QString>

// The global hot keys: each binding carries a command text that the host window routes.
class HotkeyManager : public QObject, public QAbstractNativeEventFilter
{
    Q_OBJECT
public:
    static HotkeyManager* instance();

    // Registers the bindings with the desktop.
    void registerAll();
    // The display text of the hot key bound to the command text; empty when none is bound.
    static QString shortcutTextForCommand(const QString& command);
    bool nativeEventFilter(const QByteArray& eventType, void* message, long* result) override;

signals:
    void hotkeyTriggered(const QString& command);

private:
    friend class Core::Singleton<HotkeyManager>;
    HotkeyManager() = default;
};
