#include "core/ConfigManager.h"

#include "core/ActivityStats.h"
#include "core/BubbleBackground.h"
#include "core/CountList.h"
#include "core/DailyCounters.h"
#include "core/DecorationOffers.h"
#include "core/Decorations.h"
#include "core/DeviceKeys.h"
#include "core/DeviceServices.h"
#include "core/EnvironmentOverrides.h"
#include "core/GalleryUnlocks.h"
#include "core/Inventory.h"
#include "core/PointsLedger.h"
#include "core/SideFiles.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace Core {

namespace {
std::unique_ptr<DeviceServices> g_deviceServices;
std::unique_ptr<DecorationOffers> g_decorationOffers;
} // namespace

ConfigManager* ConfigManager::instance()
{
    return Singleton<ConfigManager>::resettable();
}

void ConfigManager::resetInstance()
{
    Singleton<ConfigManager>::reset();
}

void ConfigManager::setDeviceServices(std::unique_ptr<DeviceServices> services)
{
    g_deviceServices = std::move(services);
}

void ConfigManager::setDecorationOffers(std::unique_ptr<DecorationOffers> offers)
{
    g_decorationOffers = std::move(offers);
}

ConfigManager::ConfigManager(QObject* parent)
    : QObject(parent)
{
    if (!g_deviceServices || !g_decorationOffers)
        qFatal("ConfigManager: device services and decoration offers are installed before first use");
    m_configDir = QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation);
    QDir().mkpath(m_configDir);
    const QString file = settingsPath();
    // A file set aside below still tells of an earlier install.
    const bool existed = QFileInfo::exists(file);
    restoreDamagedSettings(false);
    m_settings = new QSettings(file, QSettings::IniFormat);
    m_settingsStamp = FileIo::stamp(file);
    m_settings->installEventFilter(this);
    setSettingsFileSync(*m_settings, [this] { return syncSettings() != SaveResult::Failed; });
    if (!m_settings->contains(Keys::priorInstall.name()))
        write(Keys::priorInstall, existed);

    QSettings& settings = *m_settings;
    m_daily = std::make_unique<DailyCounters>(settings);
    m_inventory = std::make_unique<Inventory>(settings);
    m_points = std::make_unique<PointsLedger>(settings, *m_daily, *m_inventory,
                                              [this](const QList<int>& reached, int total, int delta) {
                                                  for (int threshold : reached)
                                                      emit milestoneUnlocked(threshold);
                                                  emit pointsChanged(total, delta);
                                              });
    m_stats = std::make_unique<ActivityStats>(
        settings, *m_daily, *m_points,
        ActivityStats::Announce{[this](int count) { emit taskRecordBroken(count); },
                                [this](int days) { emit streakMilestone(days); }});
    m_sideFiles = std::make_unique<SideFiles>(m_configDir);
    m_bubble = std::make_unique<BubbleBackground>(settings);
    m_device = std::make_unique<DeviceKeys>(settings, *g_deviceServices);
    m_gallery = std::make_unique<GalleryUnlocks>(settings);
    m_decorations = std::make_unique<Decorations>(settings, *m_gallery, *g_decorationOffers);
    runConstructionSteps();
}

ConfigManager::~ConfigManager()
{
    writeDownloaded();
    writeFavorites();
    setSettingsFileSync(*m_settings, {});
    delete m_settings;
}

QString ConfigManager::dataDir() const
{
    const QString dir = m_configDir + QStringLiteral("/mossbell");
    QDir().mkpath(dir);
    return dir;
}

ConfigManager::SaveResult ConfigManager::save()
{
    const SaveResult saved = syncSettings();
    writeDownloaded();
    writeFavorites();
    return saved;
}

bool ConfigManager::isFreshInstall() const
{
    return !read(Keys::priorInstall);
}

void ConfigManager::appendCappedId(const QString& key, const QString& id, int cap)
{
    appendIdOnce(*m_settings, key, id, cap);
}

// ---- Forwarded to the logic of each area

bool ConfigManager::holdsToday(const QString& dateKey) const { return m_daily->holdsToday(dateKey); }
void ConfigManager::startDayIfNew(const QString& dateKey, const QString& countKey, const QVariant& empty)
{
    m_daily->startDayIfNew(dateKey, countKey, empty);
}
int ConfigManager::dailyCount(const QString& countKey, const QString& dateKey) const
{
    return m_daily->count(countKey, dateKey);
}
int ConfigManager::addDailyCount(const QString& countKey, const QString& dateKey, int delta)
{
    return m_daily->add(countKey, dateKey, delta);
}
int ConfigManager::dailyCount(const DayCounter& counter) const
{
    return m_daily->count(counter);
}
int ConfigManager::addDailyCount(const DayCounter& counter, int delta)
{
    return m_daily->add(counter, delta);
}

QString ConfigManager::countListId(const QString& entry) { return CountList::id(entry); }
int ConfigManager::countListValue(const QString& entry) { return CountList::value(entry); }
QString ConfigManager::countListEntry(const QString& id, int count) { return CountList::entry(id, count); }
int ConfigManager::countListIndex(const QStringList& list, const QString& id) { return CountList::indexOf(list, id); }

const QList<int>& ConfigManager::milestoneThresholds() { return PointsLedger::milestoneThresholds(); }
int ConfigManager::pointsBalance() const { return m_points->balance(); }
int ConfigManager::pointsEarned() const { return m_points->earned(); }
int ConfigManager::pointsSpent() const { return m_points->spent(); }
int ConfigManager::adjustPoints(int delta) { return m_points->adjust(delta); }
void ConfigManager::addPoints(int amount) { m_points->add(amount); }
bool ConfigManager::spendPoints(int cost) { return m_points->spend(cost); }
bool ConfigManager::awardInteractionPoints(int n) { return m_points->awardInteraction(n); }
bool ConfigManager::awardCarePoints(int n) { return m_points->awardCare(n); }
bool ConfigManager::awardChatPoints(int n) { return m_points->awardChat(n); }
bool ConfigManager::awardTouchPoints(int n) { return m_points->awardTouch(n); }
int ConfigManager::awardExplorePoints(int n) { return m_points->awardExplore(n); }
bool ConfigManager::awardPomodoroPoints(int n) { return m_points->awardPomodoro(n); }
bool ConfigManager::awardTaskEventPoints(int n) { return m_points->awardTaskEvent(n); }
int ConfigManager::interactionPointsToday() const { return m_points->interactionToday(); }

QString ConfigManager::signingKey() const { return m_inventory->signingKey(); }
QString ConfigManager::signedText() const { return m_inventory->signedText(); }
QString ConfigManager::computeSignature() const { return m_inventory->computeSignature(); }
bool ConfigManager::isSignatureValid() const { return m_inventory->isSignatureValid(); }
void ConfigManager::resign() { m_inventory->resign(); }
void ConfigManager::addToInventory(const InventoryKey& inventory, const QString& id, int count)
{
    m_inventory->add(inventory, id, count);
}
bool ConfigManager::useInventoryItem(const InventoryKey& inventory, const QString& id)
{
    return m_inventory->take(inventory, id, 1) == 1;
}
int ConfigManager::takeFromInventory(const InventoryKey& inventory, const QString& id, int n)
{
    return m_inventory->take(inventory, id, n);
}
int ConfigManager::inventoryCount(const InventoryKey& inventory, const QString& id) const
{
    return m_inventory->count(inventory, id);
}
QStringList ConfigManager::inventoryItems(const InventoryKey& inventory) const { return m_inventory->items(inventory); }
bool ConfigManager::ownsFood(const QString& id) const { return m_inventory->ownsFood(id); }
bool ConfigManager::ownsToy(const QString& id) const { return m_inventory->ownsToy(id); }
void ConfigManager::addOwnedFood(const QString& id) { m_inventory->addOwnedFood(id); }
void ConfigManager::addOwnedToy(const QString& id) { m_inventory->addOwnedToy(id); }

void ConfigManager::incrementChatCount() { m_stats->incrementChatCount(); }
void ConfigManager::incrementReminderCount() { m_stats->incrementReminderCount(); }
int ConfigManager::taskDoneCountToday() const { return m_stats->taskDoneCountToday(); }
void ConfigManager::recordTaskDone() { m_stats->recordTaskDone(); }
void ConfigManager::recordDailyRead() { m_stats->recordDailyRead(); }
void ConfigManager::recordFavoriteAdded() { m_stats->recordFavoriteAdded(); }
int ConfigManager::lanAnnounceCountToday() const { return m_stats->lanAnnounceCountToday(); }
void ConfigManager::incrementLanAnnounceCount() { m_stats->incrementLanAnnounceCount(); }
void ConfigManager::appendMoodHistory(int level) { m_stats->appendMoodHistory(level); }

void ConfigManager::loadSideFiles() { m_sideFiles->load(); }
bool ConfigManager::addDownloadedCharacter(const QString& id, const QString& name)
{
    return m_sideFiles->addDownloadedCharacter(id, name);
}
bool ConfigManager::recordDownloadedPackage(const QString& id, const QString& version, const QString& manifestSha256)
{
    return m_sideFiles->recordDownloadedPackage(id, version, manifestSha256);
}
QStringList ConfigManager::downloadedCharacterIds() const { return m_sideFiles->downloadedCharacterIds(); }
QString ConfigManager::downloadedCharacterName(const QString& id) const
{
    return m_sideFiles->downloadedCharacterName(id);
}
QString ConfigManager::downloadedVersion(const QString& id) const { return m_sideFiles->downloadedVersion(id); }
bool ConfigManager::addFavorite(const QString& text, const QString& category)
{
    if (!m_sideFiles->addFavorite(text, category))
        return false;
    emit favoritesChanged();
    recordFavoriteAdded();
    return true;
}
bool ConfigManager::removeFavorite(const QString& text)
{
    if (!m_sideFiles->removeFavorite(text))
        return false;
    emit favoritesChanged();
    return true;
}
bool ConfigManager::isFavorite(const QString& text) const { return m_sideFiles->isFavorite(text); }
QJsonArray ConfigManager::favorites() const { return m_sideFiles->favorites(); }
void ConfigManager::writeDownloaded() { m_sideFiles->writeDownloaded(); }
void ConfigManager::writeFavorites() { m_sideFiles->writeFavorites(); }

QString ConfigManager::bubbleHome() const { return BubbleBackground::home(); }
QString ConfigManager::bubbleBgImagePath() const { return BubbleBackground::imagePath(); }
QString ConfigManager::bubbleSourceImagePath() const { return BubbleBackground::sourceImagePath(); }
bool ConfigManager::bubbleBgImage() const { return m_bubble->isOn(); }
void ConfigManager::setBubbleBgImage(bool on) { m_bubble->setOn(on); }
bool ConfigManager::importBubbleBackground(const QString& picturePath, QString* error)
{
    return m_bubble->import(picturePath, error);
}
bool ConfigManager::rebuildBubbleBackground() { return m_bubble->rebuild(); }
void ConfigManager::clearBubbleBackground() { m_bubble->clear(); }
bool ConfigManager::setBubbleBgDensity(int density) { return m_bubble->setDensity(density); }
int ConfigManager::averageGray(const QImage& image) { return BubbleBackground::averageGray(image); }
bool ConfigManager::savePngReplacing(const QString& folder, const QString& filePath, const QImage& image)
{
    return BubbleBackground::savePngReplacing(folder, filePath, image);
}

void ConfigManager::setBubbleFontFamily(const QString& family)
{
    if (!family.isEmpty())
        write(Keys::bubbleFontFamily, family);
}
void ConfigManager::setBubbleTextColor(const QString& color)
{
    if (color.isEmpty())
        m_settings->remove(Keys::bubbleTextColor.name());
    else
        write(Keys::bubbleTextColor, color);
}

QString ConfigManager::deviceId() { return m_device->deviceId(); }
QString ConfigManager::aiApiKey() { return m_device->aiApiKey(); }
void ConfigManager::setAiApiKey(const QString& key) { m_device->setAiApiKey(key); }
QString ConfigManager::weatherApiKey() { return m_device->weatherApiKey(); }
void ConfigManager::setWeatherApiKey(const QString& key) { m_device->setWeatherApiKey(key); }
QString ConfigManager::weatherDefaultKey() { return m_device->weatherDefaultKey(); }

QString ConfigManager::chatEndpoint() const
{
    const QString own = read(Keys::aiEndpoint).trimmed();
    if (m_settings->contains(Keys::aiEndpoint.name()) && !own.isEmpty())
        return own;
    const QString overridden = Env::once(Env::ChatEndpoint).trimmed();
    return overridden.isEmpty() ? own : overridden;
}

QString ConfigManager::chatApiKey()
{
    const QString own = aiApiKey();
    return own.isEmpty() ? Env::once(Env::ChatKey) : own;
}

void ConfigManager::setAutoStart(bool on) { m_device->setAutoStart(on); }
void ConfigManager::applyAutoStart(bool on) { m_device->applyAutoStart(on); }
QString ConfigManager::machineGuid() const { return m_device->machineGuid(); }
QByteArray ConfigManager::protectBytes(const QByteArray& plain) const { return m_device->protectBytes(plain); }
QByteArray ConfigManager::unprotectBytes(const QByteArray& sealed) const { return m_device->unprotectBytes(sealed); }

QList<GalleryMeta> ConfigManager::galleryMeta() const { return m_gallery->records(); }
bool ConfigManager::unlockGalleryItem(const QString& id, int quarter, const QDate& expiresOn)
{
    return m_gallery->unlock(id, quarter, expiresOn);
}
void ConfigManager::setGalleryState(const QString& id, int state) { m_gallery->setState(id, state); }
void ConfigManager::markGalleryExpired(const QString& id) { m_gallery->markExpired(id); }

void ConfigManager::setSkinBackground(const QString& skin)
{
    m_decorations->setSkinBackground(skin);
    emit skinBackgroundChanged(skin);
}
bool ConfigManager::hasSkin(const QString& skin) const { return m_decorations->hasSkin(skin); }
bool ConfigManager::ownsSkin(const QString& id) const { return m_decorations->ownsSkin(id); }
void ConfigManager::addOwnedSkin(const QString& id) { m_decorations->addOwnedSkin(id); }
void ConfigManager::setWallpaper(const QString& id)
{
    m_decorations->setWallpaper(id);
    emit wallpaperChanged(id);
}
bool ConfigManager::ownsWallpaper(const QString& id) const { return m_decorations->ownsWallpaper(id); }
void ConfigManager::addOwnedWallpaper(const QString& id) { m_decorations->addOwnedWallpaper(id); }
void ConfigManager::setWallpaperVeil(int alpha)
{
    m_decorations->setWallpaperVeil(alpha);
    emit wallpaperChanged(read(Keys::wallpaper));
}
bool ConfigManager::ownsDiaryBackground(const QString& id) const { return m_decorations->ownsDiaryBackground(id); }
void ConfigManager::addOwnedDiaryBackground(const QString& id) { m_decorations->addOwnedDiaryBackground(id); }

} // namespace Core
