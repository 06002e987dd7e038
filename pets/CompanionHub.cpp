#include "pets/CompanionHub.h"

#include "announce/AnnounceManager.h"
#include "announce/LanAnnounceManager.h"
#include "companion/NeedSystem.h"
#include "content/WeatherManager.h"
#include "core/Clock.h"
#include "core/ConfigManager.h"
#include "core/EnvironmentOverrides.h"
#include "core/Logger.h"
#include "effects/DeleteShredFx.h"
#include "effects/DeleteShredWatcher.h"
#include "effects/ReminderSound.h"
#include "pets/CharacterWidget.h"
#include "pets/GlobalInputHooks.h"
#include "pets/PetsTexts.h"
#include "pets/WeatherTip.h"
#include "platform/WindowStack.h"
#include "stats/UsageStats.h"
#include "tools/ReminderManager.h"

#include <QTimer>

#include <iterator>

namespace Desktop {

namespace {
constexpr int HeartbeatMs = 1000;
constexpr int ActivityMs = 30000;
constexpr int LateNightMs = 1800000;
constexpr int ReunionDelayMs = 3000;
constexpr int BubbleMs = 6000;
constexpr int WeatherCardMs = 5000;

const char* milestoneText(int threshold)
{
    switch (threshold) {
    case 50: return Texts::HubMilestone50;
    case 100: return Texts::HubMilestone100;
    case 150: return Texts::HubMilestone150;
    // 300 has no text of its own: the next lower row's cheer fits the step.
    case 300: return Texts::HubMilestone150;
    case 500: return Texts::HubMilestone500;
    case 1000: return Texts::HubMilestone1000;
    case 2500: return Texts::HubMilestone2500;
    case 5000: return Texts::HubMilestone5000;
    default: return nullptr;
    }
}
} // namespace

CompanionHub* CompanionHub::instance()
{
    return Core::Singleton<CompanionHub>::resettable();
}

void CompanionHub::resetInstance()
{
    Core::Singleton<CompanionHub>::reset();
}

PetWindowHousehold& household()
{
    return *CompanionHub::instance();
}

void CompanionHub::start(QWidget* host)
{
    if (m_started)
        return;
    m_started = true;
    m_host = host;
    ensureSlotsMigrated();

    Core::NeedSystem::instance()->setPrimarySlot(primarySlot());

    GlobalInputHooks* hooks = GlobalInputHooks::instance();
    hooks->acquire();
    connect(hooks, &GlobalInputHooks::desktopDoubleClicked, this, [this](const QPoint& point) {
        if (m_desktopClickTarget)
            m_desktopClickTarget->onDesktopDoubleClicked(point);
    });

    DeleteShredWatcher* shred = DeleteShredWatcher::instance();
    shred->setEnabled(Env::isSet(Env::DeleteFxForce)
                      || Core::ConfigManager::instance()->read(Core::Keys::deleteShredEffect));
    connect(shred, &DeleteShredWatcher::filesDeleted, this,
            [this](const QString& firstPath, int count, const QPoint& point) {
                if (anyPetVisible())
                    DeleteShredFx::spawn(point, firstPath, count);
            });

    m_heartbeatTimer = new QTimer(this);
    m_heartbeatTimer->setInterval(HeartbeatMs);
    connect(m_heartbeatTimer, &QTimer::timeout, this, &CompanionHub::heartbeat);
    m_heartbeatTimer->start();

    UsageStats::startSession();
    m_activityTimer = new QTimer(this);
    m_activityTimer->setInterval(ActivityMs);
    connect(m_activityTimer, &QTimer::timeout, this, &UsageStats::tickActive);
    m_activityTimer->start();

    QTimer::singleShot(ReunionDelayMs, this, [this] {
        if (CharacterWidget* w = primaryWidget()) {
            w->care().checkReunion();
            w->care().checkLateNight();
        }
    });
    m_lateNightTimer = new QTimer(this);
    m_lateNightTimer->setInterval(LateNightMs);
    connect(m_lateNightTimer, &QTimer::timeout, this, [this] {
        if (CharacterWidget* w = primaryWidget())
            w->care().checkLateNight();
    });
    m_lateNightTimer->start();

    m_nestRestackRetry = new QTimer(this);
    m_nestRestackRetry->setSingleShot(true);
    connect(m_nestRestackRetry, &QTimer::timeout, this, &CompanionHub::keepNestsBelow);
    Platform::WindowStack::followRestacking([hub = QPointer<CompanionHub>(this)] {
        if (hub)
            hub->keepNestsBelow();
    });

    wireServices();
    logInfo(LogCategory::CompanionHub, QStringLiteral("started"));
}

void CompanionHub::wireServices()
{
    Core::ConfigManager* config = Core::ConfigManager::instance();
    Core::NeedSystem* needs = Core::NeedSystem::instance();

    connect(config, &Core::ConfigManager::milestoneUnlocked, this, &CompanionHub::showMilestone);
    connect(config, &Core::ConfigManager::taskRecordBroken, this, [this](int todayCount) {
        showCareLines(Texts::HubRecordLines, int(std::size(Texts::HubRecordLines)), todayCount,
                      QStringLiteral("record.broken"));
    });
    connect(config, &Core::ConfigManager::streakMilestone, this, [this](int days) {
        showCareLines(Texts::HubStreakLines, int(std::size(Texts::HubStreakLines)), days,
                      QStringLiteral("streak.milestone"));
    });
    connect(needs, &Core::NeedSystem::lowNeedBegged, this, [this](int needType) {
        if (CharacterWidget* w = primaryWidget())
            w->care().onLowNeedBegged(needType);
    });
    connect(needs, &Core::NeedSystem::lowNeed, this, [this](int slot, const QString& dimId) {
        if (CharacterWidget* w = widgetForSlot(slot))
            w->care().onLowNeed(dimId);
    });
    connect(needs, &Core::NeedSystem::lowNeedMany, this, [this](int slot, const QString& dimId, int count) {
        if (CharacterWidget* w = widgetForSlot(slot))
            w->care().onLowNeedMany(dimId, count);
    });
    connect(Core::ReminderManager::instance(), &Core::ReminderManager::reminderReady, this,
            &CompanionHub::onReminder);
    connect(Core::AnnounceManager::instance(), &Core::AnnounceManager::announceReady, this,
            [this](const QString& id, const QString& type, const QString& text, const QByteArray& image) {
                CharacterWidget* w = primaryWidget();
                if (w && castLine(w->slotId(), QStringLiteral("announce.official"), true))
                    w->showAnnounceCard(id, type, text, image);
            });
    connect(Core::LanAnnounceManager::instance(), &Core::LanAnnounceManager::lanAnnounceReceived, this,
            [this](const QString&, const QString& text, const QByteArray& image) {
                CharacterWidget* w = primaryWidget();
                if (w && castLine(w->slotId(), QStringLiteral("announce.lan"), true))
                    w->showLanFeed(text, image);
            });
    connect(config, &Core::ConfigManager::pointsChanged, this, [this](int total, int delta) {
        if (m_pointsToastMuted || delta <= 0)
            return;
        if (CharacterWidget* w = primaryWidget())
            w->showPointsToast(delta, total);
    });
    connect(Core::WeatherManager::instance(), &Core::WeatherManager::weatherUpdated, this,
            &CompanionHub::onWeatherUpdated);
}

void CompanionHub::showMilestone(int threshold)
{
    CharacterWidget* w = primaryWidget();
    const char* text = milestoneText(threshold);
    if (!w || !text || !castLine(-1, QStringLiteral("points.milestone"), true))
        return;
    const QString balance = QString::number(Core::ConfigManager::instance()->pointsBalance());
    QString line = QString::fromUtf8(text);
    if (line.contains(QLatin1String("%1")))
        line = line.arg(balance);
    w->showQuoteBubble(line, BubbleMs);
}

void CompanionHub::showCareLines(const char* const* lines, int count, int number, const QString& key)
{
    CharacterWidget* w = primaryWidget();
    if (!w || !castLine(-1, key, true))
        return;
    QStringList pool;
    for (int i = 0; i < count; ++i)
        pool.append(QString::fromUtf8(lines[i]));
    w->care().showCareLine(pool, number);
}

void CompanionHub::onReminder(const QString& title, const QString& message)
{
    ReminderSound::instance()->playReminder();
    CharacterWidget* w = primaryWidget();
    if (!w || !castLine(w->slotId(), QStringLiteral("reminder.user"), true))
        return;
    w->showBubble(message, title);
    w->playAction(PetAction::CommandYes, 0);
}

void CompanionHub::onWeatherUpdated(const WeatherData& data)
{
    if (!data.valid)
        return;
    const int hour = Core::Clock::now().time().hour();
    const WeatherTip tip = weatherTip(data, hour);
    CharacterWidget* w = primaryWidget();
    if (!w)
        return;
    const QString key = QStringLiteral("weather.greet");
    if (!m_weatherGreeted) {
        if (!castLine(w->slotId(), key, false))
            return;
        m_weatherGreeted = true;
        showWeatherCard(w, weatherGreeting(data, hour), 1);
        return;
    }
    if (tip.score >= 30 && castLine(w->slotId(), key, false))
        showWeatherCard(w, tip.text, 0);
}

void CompanionHub::showWeatherCard(CharacterWidget* widget, const QString& text, int style)
{
    widget->showCardBubble(text, true, style);
    QTimer::singleShot(WeatherCardMs, widget, [widget] { widget->hideBubbles(); });
}

} // namespace Desktop
