#pragma once

// The service backends of the kind MB_PLATFORM chose, for the platform layer's own files.
namespace Platform {

class AutoStartBackend;
class MachineIdBackend;
class MicrophoneBackend;
class OpenWithBackend;
class PetWindowBackend;
class SystemActionsBackend;
class PresenceBackend;
class HotkeysBackend;
class InputBackend;
class LanGroupBackend;
class WindowStackBackend;
class TrashBackend;
class ScreenMetricsBackend;
class FocusBackend;

struct Backends
{
    AutoStartBackend& autoStart;
    MachineIdBackend& machineId;
    MicrophoneBackend& microphone;
    OpenWithBackend& openWith;
    PetWindowBackend& petWindow;
    SystemActionsBackend& systemActions;
    PresenceBackend& presence;
    HotkeysBackend& hotkeys;
    InputBackend& input;
    LanGroupBackend& lanGroup;
    WindowStackBackend& windowStack;
    TrashBackend& trash;
    ScreenMetricsBackend& screenMetrics;
    FocusBackend& focus;
};

// Chosen on first use and kept for the process.
const Backends& backends();

// Each backend is made on its first use.
AutoStartBackend& desktopAutoStart();
MachineIdBackend& desktopMachineId();
MicrophoneBackend& desktopMicrophone();
OpenWithBackend& desktopOpenWith();
PetWindowBackend& desktopPetWindow();
SystemActionsBackend& desktopSystemActions();
PresenceBackend& desktopPresence();
HotkeysBackend& desktopHotkeys();
InputBackend& desktopInput();
LanGroupBackend& desktopLanGroup();
WindowStackBackend& desktopWindowStack();
TrashBackend& desktopTrash();
ScreenMetricsBackend& desktopScreenMetrics();
FocusBackend& desktopFocus();

AutoStartBackend& simAutoStart();
MachineIdBackend& simMachineId();
MicrophoneBackend& simMicrophone();
OpenWithBackend& simOpenWith();
PetWindowBackend& simPetWindow();
SystemActionsBackend& simSystemActions();
PresenceBackend& simPresence();
HotkeysBackend& simHotkeys();
InputBackend& simInput();
LanGroupBackend& simLanGroup();
WindowStackBackend& simWindowStack();
TrashBackend& simTrash();
ScreenMetricsBackend& simScreenMetrics();
FocusBackend& simFocus();

} // namespace Platform
