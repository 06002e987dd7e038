#include "app/Application.h"

#include "announce/AnnounceManager.h"
#include "announce/LanAnnounceManager.h"
#include "command/BrightnessOverlay.h"
#include "app/BuiltInResources.h"
#include "app/CrashReporter.h"
#include "app/DataFolderMigration.h"
#include "app/DisplayPlatform.h"
#include "app/ExitDeadline.h"
#include "app/InviteHandlers.h"
#include "app/NetworkManager.h"
#include "app/PlatformDeviceServices.h"
#include "app/ProgramOpeners.h"
#include "app/SelfTestSwitches.h"
#include "app/ShellVerbs.h"
#include "app/SingleInstance.h"
#include "app/TerminationSignals.h"
#include "app/UpdateChecker.h"
#include "companion/CatalogDecorationOffers.h"
#include "companion/DailyContentLibrary.h"
#include "content/ArtManager.h"
#include "content/AssetManager.h"
#include "content/ContentManager.h"
#include "content/GalleryManager.h"
#include "content/InviteService.h"
#include "content/WeatherManager.h"
#include "core/ConfigManager.h"
#include "core/Logger.h"
#include "core/ServerAddress.h"
#include "core/Texts.h"
#include "core/Version.h"
#include "effects/FireworkSound.h"
#include "effects/ReminderSound.h"
#include "effects/SoundVoice.h"
#include "pets/CharacterWidget.h"
#include "pets/CompanionHub.h"
#include "pets/MainWindow.h"
#include "pets/WindowOpeners.h"
#include "platform/Memory.h"
#include "platform/PetWindowFlags.h"
#include "platform/Platform.h"
#include "platform/WindowFocus.h"
#include "tools/ReminderManager.h"
#include "tools/ScheduledTasks.h"
#include "ui/Toast.h"

#include <QApplication>
#include <QEvent>
#include <QFont>
#include <QLibraryInfo>
#include <QLocale>
#include <QLocalServer>
#include <QTimer>
#include <QTranslator>
#include <QUrl>

#include <cstdlib>
#include <functional>
#include <vector>

namespace App {

namespace {

const QString& kCategory = LogCategory::Startup;

void step(int number, const QString& what)
{
    logInfo(kCategory, QStringLiteral("step %1: ").arg(number) + what);
}

// What the first companion does not need waits until it has been drawn, in the order of its steps.
std::vector<std::function<void()>>& afterFirstFrame()
{
    static std::vector<std::function<void()>> work;
    return work;
}

// A step whose work waits for the first frame: its line says the work is queued, and the work names
// its step again when it runs.
void queueStep(int number, const QString& what, std::function<void()> work)
{
    step(number, what + QStringLiteral(", queued for after the first frame"));
    afterFirstFrame().emplace_back([number, what, work = std::move(work)] {
        logInfo(kCategory, QStringLiteral("step %1 runs after the first frame: ").arg(number) + what);
        work();
    });
}

void runAfterFirstFrame()
{
    std::vector<std::function<void()>> work;
    work.swap(afterFirstFrame());
    if (work.empty())
        return;
    for (const std::function<void()>& step : work)
        step();
    // Written once the work is done, so the line also marks start-up's settings as saved.
    logInfo(kCategory, QStringLiteral("after the first frame: shell verbs, sound preloads, daily content library, "
                                      "the settings that start-up changed"));
}

// Lets the deferred work run once the watched window's first paint has reached the screen.
class FirstPaintWatch : public QObject
{
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Paint) {
            watched->removeEventFilter(this);
            // Posted from inside the paint: it runs after the picture has been flushed.
            QTimer::singleShot(0, &runAfterFirstFrame);
            deleteLater();
        }
        return false;
    }
};

// A pet that stays out of sight (at home) never paints: the work waits this long at most.
constexpr int FirstFrameWaitMs = 2000;
// A sound file loads in milliseconds; this only bounds a loader that is stuck.
constexpr int PlayerLoadWaitMs = 3000;

// What start-up keeps for the life of the process.
struct Session
{
    SingleInstance* instance = nullptr;
    MainWindow* host = nullptr;
    bool syncsHeld = false;
};

Session& session()
{
    static Session s;
    return s;
}

void releaseStartupSyncs()
{
    Session& s = session();
    if (!s.syncsHeld)
        return;
    s.syncsHeld = false;
    Core::ConfigManager::instance()->releaseSyncs();
}

void startServices()
{
    const auto service = [](const char* name) { logInfo(kCategory, QStringLiteral("service ") + QLatin1String(name)); };
    service("weather");
    Core::WeatherManager::instance()->start();
    service("hang watchdog");
    CrashReporter::startHangWatchdog();
    service("crash filter");
    CrashReporter::install();
    service("reminders");
    Core::ReminderManager::instance()->start();
    service("server announcements");
    Core::AnnounceManager::instance()->start();
    service("gallery");
    Core::GalleryManager::instance()->start();
    service("invites");
    Core::InviteService::instance()->start();
    service("character packages");
    Core::AssetManager::instance()->start();
    service("shop art");
    Core::ArtManager::instance()->start();
    service("content packs");
    Core::ContentManager::instance()->start();
    service("LAN announcements");
    Core::LanAnnounceManager::instance()->start();
}

void connectInvites(MainWindow* host)
{
    Core::InviteService* invites = Core::InviteService::instance();
    QObject::connect(invites, &Core::InviteService::askForCode, host,
                     [host](bool existing) { onInviteAskForCode(host, existing); });
    // A visible pet announces the reward itself.
    QObject::connect(invites, &Core::InviteService::rewardArrived, host, [host](int points, int total) {
        if (!Desktop::CompanionHub::instance()->anyPetVisible())
            onInviteRewardArrived(host, points, total);
    });
    QObject::connect(invites, &Core::InviteService::codeResult, host,
                     [host](const QString& reason) { onInviteCodeResult(host, reason); });
}

// The store cannot reach the disk: the user hears of it once per run of failed saves.
void connectUnsavedSettings(MainWindow* host)
{
    Core::ConfigManager* config = Core::ConfigManager::instance();
    const auto tell = [host] { showToast(host, QString::fromUtf8(Texts::SettingsNotSaved), false); };
    QObject::connect(config, &Core::ConfigManager::settingsSaveFailed, host, tell);
    if (config->settingsUnsaved())
        QTimer::singleShot(0, host, tell);
}

void showAddAppDialog(MainWindow* host, const QString& path)
{
    if (Desktop::CharacterWidget* pet = host->characterWidget())
        pet->shortcuts().showAddDialog(path);
}

// A second start's requests reach the host window's pet and the hub.
void connectAddApp(QLocalServer* server, MainWindow* host)
{
    auto* channel = new AddAppIPC(server);
    QObject::connect(channel, &AddAppIPC::addAppRequested, host,
                     [host](const QString& path) { showAddAppDialog(host, path); });
    QObject::connect(channel, &AddAppIPC::activateRequested, Desktop::CompanionHub::instance(),
                     &Desktop::CompanionHub::showAllPets);
}

void announceUpdate(MainWindow* host, const QString& latest)
{
    if (Desktop::CharacterWidget* pet = host->characterWidget())
        pet->care().notifyUpdated(latest);
}

} // namespace

void prepareEnvironment()
{
    Platform::useOneHeap();
    Platform::mapLargeBlocksApart();
    // The program draws with the raster engine only; loading the GL stack would cost ~50 MiB.
    if (qEnvironmentVariableIsEmpty("QT_XCB_GL_INTEGRATION"))
        qputenv("QT_XCB_GL_INTEGRATION", "none");
    // The program shows no video, yet every media player on GStreamer would try each video sink of
    // the display (seconds on the GUI thread) unless it is told one: the plain sink, never shown.
    for (const char* sink : {"QT_GSTREAMER_WINDOW_VIDEOSINK", "QT_GSTREAMER_WIDGET_VIDEOSINK"}) {
        if (qEnvironmentVariableIsEmpty(sink))
            qputenv(sink, "fakesink");
    }
    chooseDisplayPlatform();
}

bool loadQtTranslations(QCoreApplication& app)
{
    auto* translator = new QTranslator(&app);
    if (!translator->load(QLocale(QLocale::Chinese, QLocale::China), QStringLiteral("qtbase"), QStringLiteral("_"),
                          QLibraryInfo::location(QLibraryInfo::TranslationsPath))) {
        delete translator;
        return false;
    }
    return QCoreApplication::installTranslator(translator);
}

void configureApplication(QApplication& app)
{
    QApplication::setApplicationName(QString::fromUtf8(Texts::AppName));
    QApplication::setApplicationVersion(QString::fromLatin1(Core::ApplicationVersion));
    app.setQuitOnLastWindowClosed(false);
    Platform::keepWindowManners();
    Platform::Focus::keepKeyboardWithTheUser();
    registerBuiltInResources();
    // The family the program is designed with resolves to an installed CJK face; Noto Sans CJK has a
    // real bold, which Qt does not synthesise at poster sizes. WenQuanYi stays as the fallback.
    QFont::insertSubstitutions(QStringLiteral("Microsoft YaHei"),
                               {QStringLiteral("Noto Sans CJK SC"), QStringLiteral("WenQuanYi Micro Hei")});
    QFont font = QApplication::font();
    font.setFamily(QStringLiteral("Microsoft YaHei"));
    font.setPointSize(9);
    QApplication::setFont(font);
}

void setUpApplication(QApplication& app)
{
    Core::ConfigManager::setDeviceServices(std::make_unique<PlatformDeviceServices>());
    Core::ConfigManager::setDecorationOffers(std::make_unique<CatalogDecorationOffers>());
    QApplication::setApplicationName(QString::fromUtf8(Texts::AppName));
    step(1, QStringLiteral("application object"));
    step(2, QStringLiteral("data-folder migration"));
    migrateDataFolder();
    configureApplication(app);
    if (!loadQtTranslations(app))
        logWarning(kCategory, QStringLiteral("Qt's Chinese translations not found"));
    queueStep(6, QStringLiteral("shell verbs"), &registerShellVerbs);
}

QString addressForLog(const QString& address)
{
    const QUrl url(address);
    // Left as it stands unless there is something to hide, so the line shows what was configured.
    if (url.userInfo().isEmpty() && !address.contains(QLatin1Char('@')))
        return address;
    return url.isValid() && !url.host().isEmpty() ? url.toString(QUrl::RemoveUserInfo) : QStringLiteral("(hidden)");
}

QString addAppPathFrom(const QStringList& arguments)
{
    QString path;
    for (int i = 1; i < arguments.size(); ++i) {
        if (arguments.at(i - 1) == QLatin1String("--add-app"))
            path = arguments.at(i).trimmed();
    }
    return path;
}

int runStartup(QApplication& app)
{
    logInfo(LogCategory::Main, QStringLiteral("start, platform ") + Platform::backendName());
    logInfo(LogCategory::Main, displayPlatformLine());

    step(7, QStringLiteral("early self-test switches"));
    switch (SelfTestSwitches::runEarly()) {
    case SelfTestSwitches::EarlyOutcome::ReturnZero: return 0;
    case SelfTestSwitches::EarlyOutcome::EventLoop: return -1;
    case SelfTestSwitches::EarlyOutcome::None: break;
    }

    queueStep(8, QStringLiteral("sound preloads"), [] {
        Desktop::FireworkSound::ensureBank();
        Desktop::ReminderSound::armChime();
    });

    step(9, QStringLiteral("command line"));
    const QString addAppPath = addAppPathFrom(QCoreApplication::arguments());

    step(10, QStringLiteral("single instance"));
    Session& s = session();
    s.instance = new SingleInstance;
    if (!s.instance->claim()) {
        SingleInstance::handOver(addAppPath);
        delete s.instance;
        s.instance = nullptr;
        // A second start owns nothing worth tearing down; ending here spares it unloading the sound
        // voices it has just preloaded, which Qt's sound cache may hang on.
        Logger::instance().writePendingRepeats();
        std::_Exit(0);
    }
    // Owned by the application object, so the socket and its file go when the process ends.
    QLocalServer* server = SingleInstance::listen();
    if (server)
        server->setParent(&app);
    quitOnTerminationSignals(App::exitDeadlineMs());
    // Only the one instance that owns the desktop may undo what a crashed run left dimmed.
    BrightnessOverlay::restoreOutputs();

    queueStep(11, QStringLiteral("daily content library"), &DailyContentLibrary::ensureLoaded);

    step(12, QStringLiteral("server base address"));
    Core::ConfigManager* config = Core::ConfigManager::instance();
    // Each start writes a few settings on its way (the slots it restores, the day's first checks);
    // they reach the disk together once the first companion has been drawn.
    config->holdSyncs();
    s.syncsHeld = true;
    afterFirstFrame().emplace_back(&releaseStartupSyncs);
    const QString base =
        ServerAddress::resolve(config->read(Core::Keys::storedServerBaseUrl), config->read(Core::Keys::serverMockMode),
                               ServerAddress::serverUrlOverride());
    ServerAddress::instance().setServerBaseUrl(base);
    ServerAddress::instance().setDownloadBaseUrl(base);
    logInfo(kCategory, QStringLiteral("server base address: ")
                           + (base.isEmpty() ? QStringLiteral("(none)")
                                             : addressForLog(ServerAddress::instance().serverBaseUrl())));

    step(13, QStringLiteral("services"));
    startServices();

    step(14, QStringLiteral("task tick"));
    auto* taskTick = new QTimer(&app);
    QObject::connect(taskTick, &QTimer::timeout, &scheduledTaskTick);
    taskTick->start(30000);

    step(15, QStringLiteral("task-window self-test switch"));
    SelfTestSwitches::runTaskWindow();

    step(16, QStringLiteral("host window"));
    installWindowOpeners();
    QObject::connect(Desktop::CompanionHub::instance(), &Desktop::CompanionHub::heartbeat, &CrashReporter::beat);
    s.host = new MainWindow([] { Core::NetworkManager::instance()->ping(); });
    MainWindow* host = s.host;

    step(17, QStringLiteral("invite and add-app channels"));
    connectInvites(host);
    connectUnsavedSettings(host);
    if (server)
        connectAddApp(server, host);

    step(18, QStringLiteral("pending add-app path"));
    if (!addAppPath.isEmpty())
        QTimer::singleShot(0, host, [host, addAppPath] { showAddAppDialog(host, addAppPath); });
    step(19, QStringLiteral("show the pet"));
    QTimer::singleShot(0, host, [host] {
        if (Desktop::CharacterWidget* pet = host->characterWidget()) {
            pet->installEventFilter(new FirstPaintWatch(pet));
            pet->show();
        }
    });
    QTimer::singleShot(FirstFrameWaitMs, &runAfterFirstFrame);
    step(20, QStringLiteral("update check in 3 s"));
    QTimer::singleShot(3000, host, [host] {
        UpdateChecker::checkForUpdate(host, [host](const QString& latest) { announceUpdate(host, latest); });
    });

    step(21, QStringLiteral("late self-test switches"));
    SelfTestSwitches::scheduleLate(host);

    step(22, QStringLiteral("event loop"));
    return -1;
}

void shutDown()
{
    // A start that ends before its first frame still saves what it wrote.
    releaseStartupSyncs();
    BrightnessOverlay::restoreOutputs();
    Session& s = session();
    delete s.host;
    s.host = nullptr;
    if (s.instance)
        s.instance->release();
    if (!Desktop::settleSoundLoads(PlayerLoadWaitMs))
        logWarning(kCategory, QStringLiteral("a sound was still loading as the program ended"));
}

} // namespace App
