#pragma once

#include "core/Singleton.h"

#include <QAbstractNativeEventFilter>
#include <QHash>
#include <QList>
#include <QObject>
#include <QString>

// One global shortcut: the modifier flags (Alt 1, Ctrl 2, Shift 4, Win 8), the virtual-key code,
// the command text it sends and its name, a default's id or "custom_" and the command.
struct HotkeyBinding
{
    unsigned modifiers = 0;
    unsigned vk = 0;
    QString command;
    QString id;
};

// The program's system-wide shortcuts: ten defaults, the user's overrides of their keys and the
// user's own command shortcuts, all in the settings' "Hotkey" group. Every change is saved and
// registered again at once. A pressed binding emits its command text, which the host window routes.
class HotkeyManager : public QObject, public QAbstractNativeEventFilter
{
    Q_OBJECT
public:
    static HotkeyManager* instance();

    // Registers every binding afresh (none while the settings turn hot keys off); always true.
    bool registerAll();
    // Each answers whether the binding concerned is now registered.
    bool setBinding(const QString& id, unsigned modifiers, unsigned vk);
    bool resetBinding(const QString& id);
    bool setCustomBinding(const QString& command, unsigned modifiers, unsigned vk);
    // Drops every setting of the group, the user's own shortcuts and the on/off switch too.
    bool restoreDefaults();
    bool removeCustomBinding(const QString& command);

    QList<HotkeyBinding> bindings() const { return m_bindings; }
    // Hot keys are on and the binding with that id could not be registered (another program holds
    // the combination, or the desktop refused it).
    bool failedToRegister(const QString& id) const;

    static QList<HotkeyBinding> buildBindings();
    // Reads "modifiers,vk"; leaves both untouched when the text does not read.
    static bool parseBinding(const QString& text, unsigned* modifiers, unsigned* vk);
    static QString bindingDisplayText(const QString& keyText);
    static QString formatHotkey(unsigned modifiers, unsigned vk);
    // The display form of the binding with that id as the settings define it now; empty when none.
    static QString shortcutTextForCommand(const QString& id);

    bool nativeEventFilter(const QByteArray& eventType, void* message, long* result) override;

signals:
    void hotkeyTriggered(const QString& command);

private:
    friend class Core::Singleton<HotkeyManager>;
    HotkeyManager() = default;

    void unregisterAll();
    bool isRegistered(int index) const;

    QList<HotkeyBinding> m_bindings;
    QHash<int, int> m_hotkeyIds; // registered id -> binding index
    bool m_registered = false;
};
