#pragma once

#include <QColor>
#include <QString>
#include <QStringList>
#include <Qt>

// The numbers and tables of the settings pages that need no window.
namespace SettingsRules {

// The settings window's white veil over the panel skin: the stored veil plus 20 over a picture,
// a fixed 90 over a gradient or texture.
int windowVeilAlpha(bool pictureSkin, int storedVeil);
// The veil slider's label value: the alpha as a rounded percentage of 255.
int veilPercent(int veil);
// Light colours take dark text: (11 R + 16 G + 5 B) / 32 >= 128.
bool isLightColor(const QColor& color);
// Spaces that line a room's suffix up with the widest name's; never negative.
int roomPaddingSpaces(int widestName, int nameWidth, int spaceWidth);

// The seven reminder kinds that a scenario switches, in table order (EyeCare is not among them).
const QStringList& scenarioKinds();
// Whether `scenario` (0 to 3) switches scenarioKinds()[kind] on.
bool scenarioSwitchesOn(int scenario, int kind);
constexpr int kCustomScenario = 4;

// The "HH:mm" entries of a treatment-times text split on commas (ASCII or full width) and blanks,
// as typed and in order; entries that are no time are left out.
QStringList parseTreatmentTimes(const QString& text);

// The virtual-key code a global hot key may use for a Qt key: letters, digits, arrows, Tab,
// Return/Enter, Space and F1 to F24; false for every other key.
bool qtKeyToVirtualKey(int qtKey, unsigned* vk);
// A hot key's modifier flags (Ctrl 2, Alt 1, Shift 4); the Windows key never counts.
unsigned hotkeyModifiers(Qt::KeyboardModifiers modifiers);

} // namespace SettingsRules
