#include "tests/support/TestProfile.h"

#include "app/PlatformDeviceServices.h"
#include "companion/CatalogDecorationOffers.h"
#include "core/Clock.h"
#include "core/ConfigManager.h"
#include "core/Logger.h"
#include "core/Singleton.h"
#include "effects/SoundVoice.h"

#include <QDir>
#include <QFile>
#include <QStandardPaths>

namespace Test {

namespace {
void pointProfileAt(const QString& root)
{
    qputenv("HOME", root.toUtf8());
    qputenv("XDG_CONFIG_HOME", (root + QStringLiteral("/.config")).toUtf8());
    qputenv("XDG_DATA_HOME", (root + QStringLiteral("/.local/share")).toUtf8());
    qputenv("XDG_CACHE_HOME", (root + QStringLiteral("/.cache")).toUtf8());
    qputenv("TMPDIR", (root + QStringLiteral("/tmp")).toUtf8());
    QDir().mkpath(root + QStringLiteral("/tmp"));
}
} // namespace

void prepareTestProcess()
{
    qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
    qputenv("MB_PLATFORM", "sim");
    qputenv("QT_XCB_GL_INTEGRATION", "none");
    // A process-wide profile, so nothing a test does before its own profile reaches the real HOME.
    static QTemporaryDir processProfile;
    pointProfileAt(processProfile.path());
    Core::ConfigManager::setDeviceServices(std::make_unique<App::PlatformDeviceServices>());
    Core::ConfigManager::setDecorationOffers(std::make_unique<CatalogDecorationOffers>());
}

void endTestProcess()
{
    // Longer than the program's wait: a sanitized build loads slowly.
    constexpr int LoadWaitMs = 10000;
    if (!Desktop::settleSoundLoads(LoadWaitMs))
        qWarning("a sound player was still loading as the test ended");
}

TestProfile::TestProfile()
    : m_savedHome(qgetenv("HOME"))
{
    pointProfileAt(m_dir.path());
    Logger::instance().setDirectory(logDir());
    Core::Singletons::resetAll();
}

TestProfile::~TestProfile()
{
    Core::Singletons::resetAll();
    pointProfileAt(QString::fromUtf8(m_savedHome));
}

QString TestProfile::configDir() const
{
    return QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation);
}

QString TestProfile::dataDir() const
{
    return QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
}

QString TestProfile::logFile() const
{
    return Logger::instance().fileForDate(Core::Clock::today());
}

QString TestProfile::logText() const
{
    QFile file(logFile());
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(file.readAll());
}

void TestProfile::writeIni(const QString& content)
{
    Core::ConfigManager::resetInstance();
    QDir().mkpath(configDir());
    QFile file(iniPath());
    if (file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        file.write(content.toUtf8());
}

PlantedSettings TestProfile::plant()
{
    Core::ConfigManager::resetInstance();
    QDir().mkpath(configDir());
    return PlantedSettings(iniPath());
}

void TestProfile::restartStore()
{
    Core::ConfigManager::resetInstance();
}

} // namespace Test
