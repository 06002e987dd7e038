#include "tools/ReminderManager.h"

#include "core/Clock.h"
#include "core/ClockJump.h"
#include "core/ConfigManager.h"
#include "core/Logger.h"
#include "platform/DesktopPresence.h"
#include "tools/ReminderCalendar.h"
#include "tools/ToolsTexts.h"

#include <QRandomGenerator>
#include <QTimer>

namespace Core {

namespace {
constexpr int TickOffsetMs = 300;
constexpr qint64 MinGapS = 900;
constexpr qint64 RecentWindowS = 3600;
constexpr int MaxRecentFires = 4;
constexpr int FixedTimeLateS = 120 * 60;
constexpr int DatedLateS = 720 * 60;
constexpr int LastQuietHour = 6;

const QString Sleep = QStringLiteral("Sleep");
const QString EndOfWork = QStringLiteral("EndOfWork");
const QString EyeCare = QStringLiteral("EyeCare");
const QString Birthday = QStringLiteral("Birthday");
const QString Holiday = QStringLiteral("Holiday");
const QString Anniversary = QStringLiteral("Anniversary");
const QString Treatment = QStringLiteral("Treatment");
const QString CheckIn = QStringLiteral("TreatmentCheckIn");

int presetMinutes(int preset)
{
    switch (preset) {
    case 0:
        return 0;
    case 1:
        return 120;
    case 3:
        return 30;
    default:
        return 60;
    }
}

bool inHourWindow(int hour, int start, int end)
{
    if (start <= end)
        return start <= hour && hour < end;
    return hour >= start || hour < end;
}

bool isSickCareKind(const QString& id)
{
    return id == Treatment || id == CheckIn;
}
} // namespace

ReminderManager* ReminderManager::instance()
{
    return Core::Singleton<ReminderManager>::resettable();
}

ReminderManager::ReminderManager()
{
    const QDateTime now = Clock::now();
    const struct
    {
        const char* id;
        ReminderType type;
    } kinds[] = {{"Sleep", Interval},      {"Sedentary", Interval},     {"DrinkWater", Interval},
                 {"EyeCare", Interval},    {"EndOfWork", FixedTime},    {"Birthday", Dated},
                 {"Holiday", Dated},       {"Anniversary", Dated},      {"Treatment", TreatmentTimes},
                 {"TreatmentCheckIn", FixedTime}};
    for (const auto& kind : kinds) {
        ReminderItem item;
        item.id = QString::fromLatin1(kind.id);
        const ReminderText text = reminderText(item.id);
        item.title = text.title;
        item.messages = text.messages;
        item.type = kind.type;
        // Interval reminders first come one whole interval after start-up.
        if (item.type == Interval)
            item.lastFired = now;
        m_items.append(item);
    }
}

void ReminderManager::start()
{
    if (m_tickTimer)
        return;
    m_tickTimer = new QTimer(this);
    m_tickTimer->setSingleShot(true);
    connect(m_tickTimer, &QTimer::timeout, this, [this] {
        onTick();
        armTick();
    });
    armTick();
}

int ReminderManager::msToNextTick(const QDateTime& now)
{
    return 60000 - now.time().msecsSinceStartOfDay() % 60000 + TickOffsetMs;
}

void ReminderManager::armTick()
{
    m_tickTimer->start(msToNextTick(Clock::now()));
}

int ReminderManager::defaultStartHour(const QString& id)
{
    return id == Sleep ? 22 : 9;
}

int ReminderManager::defaultEndHour(const QString& id)
{
    return id == Sleep ? 6 : 22;
}

QTime ReminderManager::defaultFireTime(const QString& id)
{
    if (id == EndOfWork)
        return QTime(18, 30);
    if (id == CheckIn)
        return QTime(20, 0);
    return QTime(9, 0);
}

bool ReminderManager::defaultEnabled(const QString& id)
{
    return id != EyeCare;
}

bool ReminderManager::todayFestival(QString* name)
{
    const QDate today = Clock::today();
    for (const FestivalDay& row : festivalTable()) {
        if (row.isFestival && row.month == today.month() && row.day == today.day()) {
            if (name)
                *name = row.name;
            return true;
        }
    }
    if (name)
        name->clear();
    return false;
}

void ReminderManager::onTick()
{
    ConfigManager* config = ConfigManager::instance();
    if (!config->read(Core::Keys::reminderEnabled))
        return;
    const QDateTime now = Clock::now();
    followClockSetBack(now);
    const bool silent = !config->read(Core::Keys::reminderAllowInFullscreen) && Platform::isFullscreenForeground();

    ReminderItem* due = nullptr;
    for (ReminderItem& item : m_items) {
        if (isDue(item, now)) {
            due = &item;
            break;
        }
    }
    if (!due)
        return;
    if (silent) {
        logMissed(*due, now, QStringLiteral("全屏静默"));
        return;
    }
    pruneRecentFires(now);
    if (due->type == Interval && tooSoonAfterLastFire(now))
        return;
    if (m_recentFires.size() >= MaxRecentFires) {
        if (due->type != Interval)
            logMissed(*due, now, QStringLiteral("防连发闸"));
        return;
    }

    due->lastFired = now;
    due->lastFiredDate = now.date();
    m_lastMissedKey.clear();
    if (due->type == TreatmentTimes)
        due->firedSlots.append(due->pendingSlot);
    recordFire(now);

    QString message = pickMessage(*due);
    if (due->id == Holiday) {
        const QString name = festivalName(now.date());
        if (!name.isEmpty())
            message = message.arg(name);
    } else if (due->id == Treatment) {
        const QString action = config->read(Core::Keys::sickCareAction);
        if (!action.isEmpty())
            message = message.arg(action);
    }
    logInfo(LogCategory::Reminder, QStringLiteral("fire %1(%2) @ %3")
                                       .arg(due->id, due->title, now.toString(QStringLiteral("HH:mm:ss.zzz"))));
    announce(due->title, message);
}

bool ReminderManager::isDue(ReminderItem& item, const QDateTime& now)
{
    ConfigManager* config = ConfigManager::instance();
    const bool enabled = isSickCareKind(item.id)
                             ? config->read(Core::Keys::sickCareEnabled)
                             : config->read(Core::Keys::reminderItemEnabled.at(item.id, defaultEnabled(item.id)));
    if (!enabled)
        return false;
    if (now.time().hour() <= LastQuietHour && item.id != Sleep)
        return false;
    const QDate today = now.date();
    const int secondsOfDay = now.time().msecsSinceStartOfDay() / 1000;

    switch (item.type) {
    case Interval: {
        const int preset = config->read(Core::Keys::reminderPreset.at(item.id, 2));
        if (preset == 0)
            return false;
        if (!inHourWindow(now.time().hour(),
                          config->read(Core::Keys::reminderStartHour.at(item.id, defaultStartHour(item.id))),
                          config->read(Core::Keys::reminderEndHour.at(item.id, defaultEndHour(item.id)))))
            return false;
        if (!item.lastFired.isValid())
            return true;
        const qint64 s = item.lastFired.secsTo(now);
        return s >= qint64(presetMinutes(preset)) * 60;
    }
    case FixedTime:
    case Dated: {
        const QTime t = item.id == CheckIn
                            ? config->read(Core::Keys::sickCareCheckTime)
                            : config->read(Core::Keys::reminderFireTime.at(item.id, defaultFireTime(item.id)));
        if (!t.isValid())
            return false;
        const int late = secondsOfDay - t.msecsSinceStartOfDay() / 1000;
        if (late < 0 || late > (item.type == FixedTime ? FixedTimeLateS : DatedLateS))
            return false;
        if (item.type == Dated && !matchesDate(item.id, today))
            return false;
        return !item.lastFiredDate.isValid() || item.lastFiredDate != today;
    }
    case TreatmentTimes: {
        if (item.lastFiredDate.isValid() && item.lastFiredDate != today)
            item.firedSlots.clear();
        for (const QString& text : config->read(Core::Keys::sickCareTimes)) {
            const QTime slot = QTime::fromString(text, QStringLiteral("HH:mm"));
            if (slot.isValid() && slot <= now.time() && !item.firedSlots.contains(slot)) {
                item.pendingSlot = slot;
                return true;
            }
        }
        return false;
    }
    default:
        return false;
    }
}

bool ReminderManager::matchesDate(const QString& id, const QDate& today) const
{
    if (id == Birthday || id == Anniversary) {
        const QDate date = ConfigManager::instance()->read(Core::Keys::reminderDate.at(id, QDate()));
        return date.isValid() && date.month() == today.month() && date.day() == today.day();
    }
    if (id == Holiday)
        return !festivalName(today).isEmpty();
    return false;
}

void ReminderManager::logMissed(const ReminderItem& item, const QDateTime& now, const QString& reason)
{
    const QString key = item.id + QLatin1Char('/') + reason;
    if (key == m_lastMissedKey)
        return;
    m_lastMissedKey = key;
    logInfo(LogCategory::Reminder, QStringLiteral("%1(%2) 该发没发：%3 @ %4")
                                       .arg(item.id, item.title, reason, now.toString(QStringLiteral("HH:mm:ss"))));
}

void ReminderManager::followClockSetBack(const QDateTime& now)
{
    // A fire that lies ahead of the clock happened before the clock was set back (a wrong clock fixed,
    // a bad time step): it counts as happening now, so intervals run again from now rather than
    // waiting for the clock to pass the old time.
    const auto settle = [&now](QDateTime& when) {
        if (when.isValid() && ClockJump::since(when, now).step == ClockJump::Step::WentBack)
            when = now;
    };
    for (ReminderItem& item : m_items)
        settle(item.lastFired);
    settle(m_lastFireTime);
    for (QDateTime& fired : m_recentFires)
        settle(fired);
}

void ReminderManager::pruneRecentFires(const QDateTime& now)
{
    while (!m_recentFires.isEmpty() && m_recentFires.first().secsTo(now) > RecentWindowS)
        m_recentFires.removeFirst();
}

bool ReminderManager::tooSoonAfterLastFire(const QDateTime& now) const
{
    if (!m_lastFireTime.isValid())
        return false;
    const qint64 s = m_lastFireTime.secsTo(now);
    return s < MinGapS;
}

void ReminderManager::recordFire(const QDateTime& now)
{
    m_lastFireTime = now;
    m_recentFires.append(now);
}

void ReminderManager::announce(const QString& title, const QString& message)
{
    emit reminderReady(title, message);
    ConfigManager::instance()->incrementReminderCount();
}

bool ReminderManager::mayInterrupt() const
{
    ConfigManager* config = ConfigManager::instance();
    return config->read(Core::Keys::reminderEnabled)
           && (config->read(Core::Keys::reminderAllowInFullscreen) || !Platform::isFullscreenForeground());
}

bool ReminderManager::fireUserEvent(const QString& message, const QString& title)
{
    if (!mayInterrupt())
        return false;
    const QDateTime now = Clock::now();
    followClockSetBack(now);
    pruneRecentFires(now);
    recordFire(now);
    announce(title, message);
    return true;
}

bool ReminderManager::fire(const QString& message, const QString& title)
{
    if (!mayInterrupt())
        return false;
    const QDateTime now = Clock::now();
    followClockSetBack(now);
    pruneRecentFires(now);
    if (tooSoonAfterLastFire(now) || m_recentFires.size() >= MaxRecentFires)
        return false;
    recordFire(now);
    announce(title, message);
    return true;
}

void ReminderManager::sendRecoveryMessage()
{
    const QStringList& lines = recoveryLines();
    fire(lines.at(QRandomGenerator::global()->bounded(lines.size())), QString::fromUtf8(Texts::RecoveryTitle));
}

QString ReminderManager::pickMessage(ReminderItem& item)
{
    if (item.messages.isEmpty())
        return {};
    if (item.nextIndex < 0)
        item.nextIndex = QRandomGenerator::global()->bounded(item.messages.size()) - 1;
    item.nextIndex = (item.nextIndex + 1) % item.messages.size();
    return item.messages.at(item.nextIndex);
}

} // namespace Core
