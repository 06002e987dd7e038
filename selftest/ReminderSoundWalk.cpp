#include "core/ConfigManager.h"
#include "core/EnvironmentOverrides.h"
#include "core/Logger.h"
#include "effects/ReminderSound.h"
#include "selftest/EarlyWalks.h"
#include "selftest/SpikeSteps.h"
#include "windows/SettingsPanel.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QListWidget>
#include <QPixmap>
#include <QTimer>

#include <memory>

namespace {

constexpr int ChimePollMs = 200;
constexpr int ChimeWaitMs = 3000;
constexpr int BuiltinQuitMs = 6000;
constexpr int BuiltinStarAfterMs = 500;
constexpr int BuiltinQuitAfterMs = 2200;
constexpr int BadStarMs = 1500;
constexpr int BadQuitMs = 3000;
constexpr int GateSecondMs = 1200;
constexpr int GateQuitMs = 2500;
constexpr int UiGrabMs = 900;
constexpr int UiDefaultTab = 3;
constexpr int ImportStarMs = 1500;
constexpr int ImportQuitMs = 4000;

using Clock = std::shared_ptr<QElapsedTimer>;

void logRem(const QString& line)
{
    logInfo(LogCategory::SpikeRem, line);
}

void quitAfter(int ms)
{
    QTimer::singleShot(ms, QCoreApplication::instance(), &QCoreApplication::quit);
}

void starLineAfter(int ms, const Clock& clock, const QString& text)
{
    QTimer::singleShot(ms, [clock, text] { logRem(QStringLiteral("at %1ms ").arg(clock->elapsed()) + text); });
}

void builtinMode(const Clock& clock)
{
    auto* poll = new QTimer(QCoreApplication::instance());
    QObject::connect(poll, &QTimer::timeout, poll, [poll, clock] {
        const bool ready = Desktop::ReminderSound::isChimeLoaded();
        if (!ready && clock->elapsed() < ChimeWaitMs)
            return;
        poll->stop();
        logRem(QStringLiteral("chimeReady=%1 at %2ms").arg(ready ? 1 : 0).arg(clock->elapsed()));
        Desktop::ReminderSound::instance()->preview(QString());
        starLineAfter(BuiltinStarAfterMs, clock, QStringLiteral("★内置提示音你听见了吗★"));
        quitAfter(BuiltinQuitAfterMs);
    });
    poll->start(ChimePollMs);
    quitAfter(BuiltinQuitMs);
}

void badMode(const Clock& clock)
{
    Desktop::ReminderSound::instance()->preview(QCoreApplication::applicationDirPath()
                                                + QStringLiteral("/__no_such_reminder.mp3"));
    starLineAfter(BadStarMs, clock, QStringLiteral("★该听到内置提示音兜底★"));
    quitAfter(BadQuitMs);
}

void gateMode(const Clock& clock)
{
    Core::ConfigManager* config = Core::ConfigManager::instance();
    const bool wasEnabled = config->read(Core::Keys::reminderSoundEnabled);
    const QString wasFile = config->read(Core::Keys::reminderSoundFile);
    config->write(Core::Keys::reminderSoundEnabled, true);
    logRem(QStringLiteral("gate: SoundEnabled=true -> playReminder()，应当响"));
    Desktop::ReminderSound::instance()->playReminder();
    QTimer::singleShot(GateSecondMs, [clock, wasEnabled, wasFile] {
        Core::ConfigManager* config = Core::ConfigManager::instance();
        logRem(QStringLiteral("at %1ms ★开着应当响★").arg(clock->elapsed()));
        config->write(Core::Keys::reminderSoundEnabled, false);
        logRem(QStringLiteral("gate: SoundEnabled=false -> playReminder()，应当 no-op"));
        Desktop::ReminderSound::instance()->playReminder();
        config->write(Core::Keys::reminderSoundEnabled, wasEnabled);
        config->write(Core::Keys::reminderSoundFile, wasFile);
        logRem(QStringLiteral("gate: 原值已写回"));
    });
    quitAfter(GateQuitMs);
}

void uiMode()
{
    const int tab =
        Env::isSet(Env::ReminderSoundSpikeTab) ? Env::text(Env::ReminderSoundSpikeTab).toInt() : UiDefaultTab;
    auto* panel = new SettingsPanel(nullptr);
    panel->resize(900, 640);
    if (auto* list = panel->findChild<QListWidget*>())
        list->setCurrentRow(tab);
    panel->show();
    QTimer::singleShot(UiGrabMs, [panel, tab] {
        const QString path = SelfTest::outputPath(QStringLiteral("settings_tab%1.png").arg(tab));
        const bool ok = panel->grab().save(path, "PNG");
        logRem(QStringLiteral("saved %1 ok=%2").arg(path).arg(ok ? 1 : 0));
        QCoreApplication::quit();
    });
}

void importMode(const QString& source, const Clock& clock)
{
    QString error;
    const QString name = Desktop::ReminderSound::importFile(source, &error);
    const QString stored = name.isEmpty() ? QString() : Desktop::ReminderSound::storedFilePath(name);
    const bool onDisk = !stored.isEmpty() && QFileInfo::exists(stored);
    logRem(QStringLiteral("importFile -> name=%1 err=%2 onDisk=%3 bytes=%4 dir=%5")
               .arg(name.isEmpty() ? QStringLiteral("<none>") : name, error.isEmpty() ? QStringLiteral("-") : error)
               .arg(onDisk ? 1 : 0)
               .arg(onDisk ? QFileInfo(stored).size() : -1)
               .arg(Desktop::ReminderSound::storageBasePath()));
    if (name.isEmpty()) {
        quitAfter(0);
        return;
    }
    Desktop::ReminderSound::instance()->preview(stored);
    starLineAfter(ImportStarMs, clock, QStringLiteral("★自定义提醒音你听见了吗★"));
    quitAfter(ImportQuitMs);
}

} // namespace

void spikeReminderSound()
{
    const QString mode = Env::text(Env::ReminderSoundSpike);
    Core::ConfigManager* config = Core::ConfigManager::instance();
    logRem(QStringLiteral("mode=%1 audioEnabled=%2 audioVolume=%3 soundEnabled=%4 file=%5")
               .arg(mode)
               .arg(config->read(Core::Keys::audioEnabled) ? 1 : 0)
               .arg(config->read(Core::Keys::audioVolume))
               .arg(config->read(Core::Keys::reminderSoundEnabled) ? 1 : 0)
               .arg(config->read(Core::Keys::reminderSoundFile)));
    Desktop::ReminderSound::armChime();
    Desktop::ReminderSound* sound = Desktop::ReminderSound::instance();
    QObject::connect(sound, &Desktop::ReminderSound::playbackError, sound,
                     [](const QString& message) { logRem(QStringLiteral("playbackError -> ") + message); });
    auto clock = std::make_shared<QElapsedTimer>();
    clock->start();

    if (mode.isEmpty() || mode == QLatin1String("builtin"))
        builtinMode(clock);
    else if (mode == QLatin1String("bad"))
        badMode(clock);
    else if (mode == QLatin1String("gate"))
        gateMode(clock);
    else if (mode == QLatin1String("ui"))
        uiMode();
    else
        importMode(mode, clock);
}
