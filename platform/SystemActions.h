#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QSize>
#include <QString>
#include <QStringList>

#include <functional>

// What the command box does to the desktop: session, power, sound and display, opening programs,
// folders and settings pages, closing programs, network and Bluetooth. Every program runs from an
// argument list through one runner, never through a shell. Desktop: the Linux programs below. Sim:
// nothing runs; every call is recorded in order and answered from a scripted desktop.
namespace Platform::SystemActions {

struct RunResult
{
    bool ok = false;       // started, exited normally and with code 0
    QByteArray output;     // standard output, at most OutputCapBytes
};

constexpr int OutputCapBytes = 64 * 1024;
constexpr int DefaultTimeoutMs = 3000;

// A detached start; true when the program started.
bool startDetached(const QString& operation, const QString& program, const QStringList& arguments);
// A waited run in the C locale, killed after the timeout.
RunResult run(const QString& operation, const QString& program, const QStringList& arguments,
              int timeoutMs = DefaultTimeoutMs);

// Start tested where a bool is returned; the others report nothing.
bool lockScreen();      // loginctl lock-session, else xdg-screensaver lock
void switchUser();      // dm-tool switch-to-greeter, else gdmflexiserver
void hibernate();       // systemctl hibernate
void suspend();         // systemctl suspend
bool powerOff();        // systemctl poweroff
bool reboot();          // systemctl reboot

// The default sink through pactl; false without pactl or a sink. Levels are percents, clamped to 0..100.
bool setVolume(int percent);
// Steps the first channel's level; false as well when the current level cannot be read.
bool stepVolume(int deltaPercent);
bool toggleMute();

// A mode of the primary output (the first connected one when none is marked); false for a size the
// output does not list, without trying it.
bool setResolution(int width, int height);

// Whether translucent windows are blended; without that a dimming window would black the screen out.
bool composites();
// Dims every connected output through its gamma: 1 - 0.85 x (100 - level) / 100, 1.0 from 99.
// False when no output took it (no xrandr, no connected output, a refused call).
bool dimOutputs(int level);
QString dimFactor(int level);

// The readers of the programs' answers (C locale).
struct Output
{
    QString name;
    bool connected = false;
    bool primary = false;
    QList<QSize> modes;
};
QList<Output> parseXrandrQuery(const QString& text);
// The first channel's percent of `pactl get-sink-volume`, or -1.
int parseSinkVolume(const QString& text);

// A program with its arguments; the first installed one of a list is the one started.
struct Launch
{
    QString program;
    QStringList arguments;
};

// Whether the program is found (on PATH, or as the executable file it names).
bool installed(const QString& program);
// Detached start of the first installed candidate; false when none is installed or it does not start.
bool startFirstInstalled(const QString& operation, const QList<Launch>& candidates);

// The Linux counterparts of the Windows programs and pages the command box opens.
enum class Program {
    Calculator, TextEditor, Paint, TaskManager, ControlPanel, Terminal, ScreenClip, WordProcessor,
    Firewall, NetworkSettings, RemoteDesktop, Printers, MouseSettings, DateTimeSettings, SoftwareCentre,
    SystemInfo, Disks, DisplaySettings, SoundSettings, ScreenKeyboard, Magnifier,
};
QList<Launch> candidates(Program program);
bool open(const QString& operation, Program program);

// The desktop's handler (xdg-open) for an address, a file or a folder.
bool openWithHandler(const QString& operation, const QString& target);
// Opens a folder with the desktop's handler without waiting for it: `done` hears whether it
// opened, false as soon as the handler fails. A handler still running after OpenerSettleMs has
// opened it (a file manager started in its place runs as long as its window). A desktop whose
// handler for folders is the program's own "Open with" entry has no file manager: false at once.
constexpr int OpenerSettleMs = 2000;
void openFolder(const QString& operation, const QString& folder, std::function<void(bool opened)> done);
// A program run without waiting: `done` hears whether it exited with 0 (with its standard output,
// at most OutputCapBytes) or, once it has run for `settleMs`, that it still runs (true, no output).
using Watched = std::function<void(bool ok, const QByteArray& output)>;
void startWatched(const QString& operation, const QString& program, const QStringList& arguments, int settleMs,
                  Watched done);
// An existing path: an executable regular file starts without arguments, a ".desktop" file through
// `gio launch`, anything else through the handler; false for a missing path.
bool openPath(const QString& operation, const QString& path);

// Sets the desktop's "showing the desktop" mode (EWMH); false when no window manager is reached.
bool showDesktop();
// SIGTERM to this user's processes (never this one) whose command or executable file name is
// `name`; the number signalled.
int closePrograms(const QString& name);

// Joins the network through NetworkManager, waited for at most NetworkTimeoutMs.
constexpr int NetworkTimeoutMs = 5000;
bool connectWifi(const QString& ssid);
// Disconnects the first wireless device; false when there is none.
bool disconnectWifi();
// The first wireless device of `nmcli -t -f DEVICE,TYPE device`, or empty.
QString parseFirstWifiDevice(const QString& text);
void setBluetooth(bool on);

// The temporary folder's stale entries, DNS caches and the trash.
void cleanUp();
constexpr qint64 StaleTemporaryAgeSecs = 24 * 3600;
// Removes this user's regular files and folders in `folder` last changed before `cutoff`, never
// sockets, pipes or links, never `keep`; a folder goes only once nothing newer is left in it.
void removeStaleEntries(const QString& folder, const QDateTime& cutoff, const QString& keep);

// Sim backend.
struct SimRecord
{
    QString operation;
    QString program;
    QStringList arguments;
    bool waited = false;
};
struct SimDesktop
{
    QStringList missingPrograms;   // their starts fail
    bool sink = true;              // pactl finds a default sink
    bool volumeReadable = true;    // get-sink-volume answers with a level
    int volume = 50;
    bool muted = false;
    // Outputs "name WxH WxH ...", the first size current; a leading "*" marks the primary.
    QStringList outputs{QStringLiteral("*eDP-1 1920x1080 1280x720 800x600")};
    bool modeApplies = true;       // xrandr --mode exits with 0
    bool composites = true;
    QString dimFactor;             // the last --brightness factor given to an output
    QStringList runningPrograms;   // names closePrograms finds, once per process
    QStringList failingPrograms;   // they start, then exit with a failure
    QString folderHandler = QStringLiteral("org.gnome.Nautilus.desktop");   // xdg-mime's default for folders
    QStringList wifiDevices{QStringLiteral("wlan0")};
    bool wifiJoins = true;         // nmcli device wifi connect exits with 0
};
void simSetDesktop(const SimDesktop& desktop);
SimDesktop simDesktop();
QList<SimRecord> simRecords();
void simClearRecords();

} // namespace Platform::SystemActions

namespace Platform {

class SystemActionsBackend
{
public:
    virtual ~SystemActionsBackend() = default;
    virtual bool startDetached(const QString& operation, const QString& program, const QStringList& arguments) = 0;
    virtual SystemActions::RunResult run(const QString& operation, const QString& program,
                                         const QStringList& arguments, int timeoutMs) = 0;
    virtual void startWatched(const QString& operation, const QString& program, const QStringList& arguments,
                              int settleMs, SystemActions::Watched done) = 0;
    virtual bool composites() = 0;
    virtual bool installed(const QString& program) = 0;
    virtual bool showDesktop() = 0;
    virtual int closePrograms(const QString& name) = 0;
    // The stale entries of the temporary folder.
    virtual void removeStaleTemporaryFiles() = 0;
};

} // namespace Platform
