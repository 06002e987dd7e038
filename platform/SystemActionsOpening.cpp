#include "platform/SystemActions.h"

#include "core/Logger.h"
#include "platform/Backends.h"
#include "platform/OpenWithEntry.h"

#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QTimer>

#include <sys/stat.h>
#include <unistd.h>

namespace Platform::SystemActions {

namespace {
Launch launch(const char* program, std::initializer_list<const char*> arguments = {})
{
    QStringList list;
    for (const char* a : arguments)
        list.append(QString::fromLatin1(a));
    return {QString::fromLatin1(program), list};
}

const QString& nmcli()
{
    static const QString program = QStringLiteral("nmcli");
    return program;
}

// lstat: a link is judged as itself, never by what it points at.
bool ownRegularOrFolder(const QString& path, const QDateTime& cutoff, bool* isFolder)
{
    struct stat st
    {
    };
    if (::lstat(QFile::encodeName(path).constData(), &st) != 0 || st.st_uid != ::getuid())
        return false;
    *isFolder = S_ISDIR(st.st_mode);
    return (S_ISREG(st.st_mode) || *isFolder) && st.st_mtime < cutoff.toSecsSinceEpoch();
}

// True when the folder is left empty.
bool removeStaleInside(const QString& folder, const QDateTime& cutoff, const QString& keep)
{
    bool emptied = true;
    QDirIterator it(folder, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    while (it.hasNext()) {
        const QString path = it.next();
        bool isFolder = false;
        if (path == keep || !ownRegularOrFolder(path, cutoff, &isFolder)) {
            emptied = false;
            continue;
        }
        const bool removed = isFolder ? removeStaleInside(path, cutoff, keep) && QDir().rmdir(path) : QFile::remove(path);
        emptied = emptied && removed;
    }
    return emptied;
}
} // namespace

bool installed(const QString& program)
{
    return !program.isEmpty() && backends().systemActions.installed(program);
}

bool startFirstInstalled(const QString& operation, const QList<Launch>& candidates)
{
    for (const Launch& candidate : candidates) {
        if (installed(candidate.program))
            return startDetached(operation, candidate.program, candidate.arguments);
    }
    QStringList lookedFor;
    for (const Launch& candidate : candidates)
        lookedFor.append(candidate.program);
    lookedFor.removeDuplicates();
    logWarning(LogCategory::Cmd,
               QStringLiteral("%1: none of these is installed: %2").arg(operation, lookedFor.join(QStringLiteral(", "))));
    return false;
}

// The common Linux counterparts of each program, the first installed one starts: the desktops' own
// (GNOME, KDE, Xfce, MATE, Cinnamon, LXDE and LXQt), then those of no desktop, the plain X ones last.
QList<Launch> candidates(Program program)
{
    const Launch controlCenter = launch("gnome-control-center");
    const auto panel = [](const char* name) { return launch("gnome-control-center", {name}); };
    switch (program) {
    case Program::Calculator:
        return {launch("gnome-calculator"), launch("kcalc"), launch("galculator"), launch("mate-calc"),
                launch("qalculate-gtk"), launch("xcalc")};
    case Program::TextEditor:
        return {launch("gnome-text-editor"), launch("gedit"), launch("kate"), launch("mousepad"), launch("pluma"),
                launch("kwrite"), launch("xed"), launch("featherpad"), launch("l3afpad"), launch("xedit")};
    case Program::Paint:
        return {launch("kolourpaint"), launch("pinta"), launch("drawing"), launch("mtpaint"), launch("gimp"),
                launch("xpaint")};
    case Program::TaskManager:
        return {launch("gnome-system-monitor"), launch("plasma-systemmonitor"), launch("xfce4-taskmanager"),
                launch("ksysguard"), launch("mate-system-monitor"), launch("lxtask")};
    case Program::ControlPanel:
        return {controlCenter, launch("systemsettings"), launch("xfce4-settings-manager"),
                launch("mate-control-center"), launch("cinnamon-settings"), launch("lxqt-config")};
    case Program::Terminal:
        return {launch("x-terminal-emulator"), launch("gnome-terminal"), launch("konsole"), launch("xfce4-terminal"),
                launch("mate-terminal"), launch("lxterminal"), launch("qterminal"), launch("xterm")};
    case Program::ScreenClip:
        return {launch("gnome-screenshot", {"-a"}), launch("spectacle", {"-r"}), launch("flameshot", {"gui"}),
                launch("xfce4-screenshooter", {"-r"}), launch("mate-screenshot", {"-a"})};
    case Program::WordProcessor:
        return {launch("libreoffice", {"--writer"}), launch("abiword")};
    case Program::Firewall:
        return {launch("gufw"), launch("firewall-config")};
    case Program::NetworkSettings:
        return {panel("network"), launch("nm-connection-editor")};
    case Program::RemoteDesktop:
        return {launch("remmina"), launch("krdc")};
    case Program::Printers:
        return {panel("printers"), launch("system-config-printer")};
    case Program::MouseSettings:
        return {panel("mouse"), launch("xfce4-mouse-settings"), launch("mate-mouse-properties")};
    case Program::DateTimeSettings:
        return {panel("datetime")};
    case Program::SoftwareCentre:
        return {launch("gnome-software"), launch("plasma-discover")};
    case Program::SystemInfo:
        return {panel("info-overview"), launch("kinfocenter"), launch("hardinfo")};
    case Program::Disks:
        return {launch("gnome-disks"), launch("partitionmanager")};
    case Program::DisplaySettings:
        return {panel("display"), launch("xfce4-display-settings"), launch("mate-display-properties"),
                launch("lxrandr"), launch("arandr")};
    case Program::SoundSettings:
        return {panel("sound"), launch("pavucontrol"), launch("pavucontrol-qt"), launch("mate-volume-control")};
    case Program::ScreenKeyboard:
        return {launch("onboard"), launch("florence"), launch("xvkbd")};
    case Program::Magnifier:
        return {launch("kmag"), launch("xmag")};
    }
    return {};
}

bool open(const QString& operation, Program program)
{
    return startFirstInstalled(operation, candidates(program));
}

bool openWithHandler(const QString& operation, const QString& target)
{
    return startFirstInstalled(operation, {Launch{QStringLiteral("xdg-open"), {target}}});
}

void openFolder(const QString& operation, const QString& folder, std::function<void(bool opened)> done)
{
    if (!installed(QStringLiteral("xdg-mime")) || !installed(QStringLiteral("xdg-open"))) {
        QTimer::singleShot(0, QCoreApplication::instance(), [done = std::move(done)] { done(false); });
        return;
    }
    const QStringList query{QStringLiteral("query"), QStringLiteral("default"), QStringLiteral("inode/directory")};
    startWatched(operation, QStringLiteral("xdg-mime"), query, OpenerSettleMs,
                 [operation, folder, done = std::move(done)](bool ok, const QByteArray& handler) mutable {
                     if (ok && QString::fromUtf8(handler).trimmed() == openWithEntryFileName()) {
                         logInfo(LogCategory::Cmd, QStringLiteral("%1: no file manager, folders open with our own entry")
                                                       .arg(operation));
                         done(false);
                         return;
                     }
                     startWatched(operation, QStringLiteral("xdg-open"), {folder}, OpenerSettleMs,
                                  [done = std::move(done)](bool opened, const QByteArray&) { done(opened); });
                 });
}

bool openPath(const QString& operation, const QString& path)
{
    const QFileInfo info(path);
    if (!info.exists())
        return false;
    if (info.isFile() && info.suffix().toLower() == QLatin1String("desktop"))
        return startFirstInstalled(operation, {Launch{QStringLiteral("gio"), {QStringLiteral("launch"), path}}});
    if (info.isFile() && info.isExecutable())
        return startDetached(operation, info.absoluteFilePath(), {});
    return openWithHandler(operation, path);
}

bool showDesktop()
{
    return backends().systemActions.showDesktop();
}

int closePrograms(const QString& name)
{
    return name.isEmpty() ? 0 : backends().systemActions.closePrograms(name);
}

bool connectWifi(const QString& ssid)
{
    return !ssid.isEmpty()
           && run(QStringLiteral("networkConnect"), nmcli(),
                  {QStringLiteral("device"), QStringLiteral("wifi"), QStringLiteral("connect"), ssid}, NetworkTimeoutMs)
                  .ok;
}

bool disconnectWifi()
{
    const QString operation = QStringLiteral("networkDisconnect");
    const RunResult devices = run(operation, nmcli(),
                                  {QStringLiteral("-t"), QStringLiteral("-f"), QStringLiteral("DEVICE,TYPE"),
                                   QStringLiteral("device")},
                                  NetworkTimeoutMs);
    const QString device = devices.ok ? parseFirstWifiDevice(QString::fromUtf8(devices.output)) : QString();
    return !device.isEmpty()
           && run(operation, nmcli(), {QStringLiteral("device"), QStringLiteral("disconnect"), device}, NetworkTimeoutMs).ok;
}

QString parseFirstWifiDevice(const QString& text)
{
    for (const QString& line : text.split(QLatin1Char('\n'))) {
        if (!line.endsWith(QLatin1String(":wifi")))
            continue;
        QString device = line.chopped(5);
        // Terse output escapes the separator inside a value.
        device.replace(QLatin1String("\\:"), QLatin1String(":"));
        device.replace(QLatin1String("\\\\"), QLatin1String("\\"));
        if (!device.isEmpty())
            return device;
    }
    return {};
}

void setBluetooth(bool on)
{
    startFirstInstalled(on ? QStringLiteral("bluetoothOn") : QStringLiteral("bluetoothOff"),
                        {Launch{QStringLiteral("bluetoothctl"), {QStringLiteral("power"), on ? QStringLiteral("on") : QStringLiteral("off")}},
                         Launch{QStringLiteral("rfkill"),
                                {on ? QStringLiteral("unblock") : QStringLiteral("block"), QStringLiteral("bluetooth")}}});
}

void cleanUp()
{
    const QString operation = QStringLiteral("cleanup");
    backends().systemActions.removeStaleTemporaryFiles();
    startFirstInstalled(operation, {launch("resolvectl", {"flush-caches"})});
    startFirstInstalled(operation, {launch("gio", {"trash", "--empty"})});
}

void removeStaleEntries(const QString& folder, const QDateTime& cutoff, const QString& keep)
{
    removeStaleInside(QDir(folder).absolutePath(), cutoff, keep.isEmpty() ? QString() : QDir(keep).absolutePath());
}

} // namespace Platform::SystemActions
