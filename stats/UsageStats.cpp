#include "stats/UsageStats.h"

#include "core/Clock.h"
#include "core/ClockJump.h"
#include "core/ConfigManager.h"
#include "core/FileIo.h"
#include "core/Logger.h"
#include "core/Singleton.h"
#include "platform/DesktopPresence.h"

#include <QCoreApplication>
#include <QDir>
#include <QJsonArray>
#include <QJsonObject>
#include <QStandardPaths>
#include <QTimer>

#include <algorithm>
#include <memory>

namespace {

constexpr int kAutosaveMs = 1000;
constexpr int kActiveStepSeconds = 30;
constexpr qint64 kActiveWindowMs = 60000;

// Rebuilt with each test profile; the program keeps it for the process.
struct State
{
    UsageToday today;
    QList<UsageDay> history;
    bool dirty = false;
    qint64 lastSaveMs = 0;
    bool writeFailing = false;   // warned once per run of failed writes
    // The local day and hour, kept for the wall-clock hour they hold in: the hooks ask on every
    // press, and a time-zone conversion per press would cost more than the counting.
    qint64 hourStartMs = 0;
    qint64 hourEndMs = 0;
    QString dayText;
    int hour = 0;
    // The date whose history has been searched; the history gains no entry of it afterwards.
    QString checkedDate;
    // Parentless; also the context of the quit connection, so both go together.
    std::unique_ptr<QTimer> autosave;
};

State& state()
{
    return *Core::Singleton<State>::resettable();
}

// Refreshes the cached day and hour when the wall clock left the hour they were taken in (by time
// passing or by the clock being set).
State& localTime()
{
    State& s = state();
    const qint64 ms = Core::Clock::instance().wallMsSinceEpoch();
    if (ms < s.hourStartMs || ms >= s.hourEndMs) {
        const QDateTime now = Core::Clock::now();
        const QTime time = now.time();
        s.hourStartMs = ms - (time.minute() * 60 + time.second()) * 1000 - time.msec();
        s.hourEndMs = s.hourStartMs + 3600 * 1000;
        s.dayText = now.date().toString(QStringLiteral("yyyy-MM-dd"));
        s.hour = time.hour();
    }
    return s;
}

QString todayText()
{
    return localTime().dayText;
}

template<class Day>
void copyCounters(const Day& from, UsageToday& to)
{
    to.totalKeys = from.totalKeys;
    to.copy = from.copy;
    to.paste = from.paste;
    to.cut = from.cut;
    to.click = from.click;
    to.activeSeconds = from.activeSeconds;
    to.charCount = from.charCount;
    to.nightKeys = from.nightKeys;
}

UsageDay dayOf(const UsageToday& today)
{
    return {today.date, today.totalKeys, today.copy,          today.paste,     today.cut,
            today.click, today.activeSeconds, today.charCount, today.nightKeys};
}

struct CounterField
{
    const char* name;
    int UsageDay::*member;
};

constexpr CounterField kCounters[] = {
    {"totalKeys", &UsageDay::totalKeys}, {"copy", &UsageDay::copy},
    {"paste", &UsageDay::paste},         {"cut", &UsageDay::cut},
    {"click", &UsageDay::click},         {"activeSeconds", &UsageDay::activeSeconds},
    {"charCount", &UsageDay::charCount}, {"nightKeys", &UsageDay::nightKeys},
};

UsageDay dayFromJson(const QJsonObject& object)
{
    UsageDay day;
    day.date = object.value(QStringLiteral("date")).toString();
    for (const CounterField& field : kCounters)
        day.*field.member = object.value(QLatin1String(field.name)).toInt();
    return day;
}

QJsonObject dayToJson(const UsageDay& day)
{
    QJsonObject object;
    object.insert(QStringLiteral("date"), day.date);
    for (const CounterField& field : kCounters)
        object.insert(QLatin1String(field.name), day.*field.member);
    return object;
}

// The hook tells left from right (0xA0-0xA5); the counts know Shift, Ctrl and Alt as one key each.
int foldedKey(int vk)
{
    return vk >= 0xA0 && vk <= 0xA5 ? 16 + (vk - 0xA0) / 2 : vk;
}

bool isCharacterKey(int vk)
{
    return (vk >= 0x41 && vk <= 0x5A) || (vk >= 0x30 && vk <= 0x39) || vk == 0x20;
}

void saveIfDirty(bool force)
{
    if (state().dirty)
        UsageStats::save(force);
}

void updateStreak()
{
    Core::ConfigManager* config = Core::ConfigManager::instance();
    const QDate today = Core::Clock::today();
    const QDate first = config->read(Core::Keys::firstRunDate);
    // A first day ahead of today was taken on a clock since set back: today is the first day at most.
    if (!first.isValid() || Core::ClockJump::sinceDay(first, today).step == Core::ClockJump::Step::WentBack)
        config->write(Core::Keys::firstRunDate, today);
    const QDate last = config->read(Core::Keys::lastActiveDate);
    config->write(Core::Keys::streak, Core::ClockJump::streakOn(last, config->read(Core::Keys::streak), today));
    config->write(Core::Keys::lastActiveDate, today);
}

} // namespace

void UsageStats::startSession()
{
    load();
    State& s = state();
    if (!s.autosave) {
        s.autosave = std::make_unique<QTimer>();
        s.autosave->setInterval(kAutosaveMs);
        s.autosave->setTimerType(Qt::CoarseTimer);
        QObject::connect(s.autosave.get(), &QTimer::timeout, [] { saveIfDirty(false); });
        QObject::connect(qApp, &QCoreApplication::aboutToQuit, s.autosave.get(), [] { saveIfDirty(true); });
        s.autosave->start();
    }
    updateStreak();
    logInfo(LogCategory::Stats, QStringLiteral("session started"));
}

bool UsageStats::sessionStarted()
{
    return state().autosave != nullptr;
}

void UsageStats::ensureToday()
{
    State& s = state();
    const QString today = todayText();
    if (s.checkedDate == today && s.today.date == today)
        return;
    s.checkedDate = today;
    for (int i = 0; i < s.history.size(); ++i) {
        if (s.history.at(i).date != today)
            continue;
        copyCounters(s.history.at(i), s.today);
        s.today.keys.clear();
        s.today.date = today;
        s.history.removeAt(i);
        s.dirty = true;
        return;
    }
    if (s.today.date == today)
        return;
    if (s.today.date.isEmpty()) {
        s.today.date = today;
        return;
    }
    if (s.history.isEmpty() || s.history.first().date != s.today.date) {
        s.history.prepend(dayOf(s.today));
        while (s.history.size() > kHistoryDays)
            s.history.removeLast();
    }
    s.today = UsageToday();
    s.today.date = today;
}

void UsageStats::recordKey(int virtualKey, bool copy, bool paste, bool cut)
{
    ensureToday();
    UsageToday& t = state().today;
    ++t.totalKeys;
    ++t.keys[foldedKey(virtualKey)];
    if (isCharacterKey(virtualKey))
        ++t.charCount;
    const int hour = localTime().hour;
    if (hour >= 23 || hour < 6)
        ++t.nightKeys;
    t.copy += copy ? 1 : 0;
    t.paste += paste ? 1 : 0;
    t.cut += cut ? 1 : 0;
    state().dirty = true;
}

void UsageStats::recordClick()
{
    ensureToday();
    ++state().today.click;
    state().dirty = true;
}

void UsageStats::tickActive()
{
    ensureToday();
    const qint64 idleMs = Platform::Presence::msSinceLastInput();
    if (idleMs >= 0 && idleMs < kActiveWindowMs)
        state().today.activeSeconds += kActiveStepSeconds;
    save(false);
}

bool UsageStats::save(bool force)
{
    State& s = state();
    const qint64 now = Core::Clock::instance().wallMsSinceEpoch();
    // A last write ahead of the clock was made before the clock was set back: it does not hold the
    // next one back.
    if (!force && now >= s.lastSaveMs && now - s.lastSaveMs < kAutosaveMs)
        return false;
    s.lastSaveMs = now;

    QJsonObject root = dayToJson(dayOf(s.today));
    QList<int> codes = s.today.keys.keys();
    std::stable_sort(codes.begin(), codes.end(),
                     [&](int a, int b) { return s.today.keys.value(a) > s.today.keys.value(b); });
    QJsonArray keys;
    for (int i = 0; i < std::min<int>(codes.size(), kKeysKept); ++i)
        keys.append(QJsonObject{{QStringLiteral("k"), codes.at(i)}, {QStringLiteral("c"), s.today.keys.value(codes.at(i))}});
    root.insert(QStringLiteral("keys"), keys);
    QJsonArray history;
    for (const UsageDay& day : s.history)
        history.append(dayToJson(day));
    root.insert(QStringLiteral("history"), history);

    QString error;
    if (!Core::FileIo::writeJson(statsFilePath(), QJsonDocument(root), kMaxFileBytes, &error)) {
        if (!s.writeFailing)
            logWarning(LogCategory::Stats, QStringLiteral("stats.json not written: ") + error);
        s.writeFailing = true;
        return false;
    }
    // Everything in memory is in the file now.
    s.dirty = false;
    s.writeFailing = false;
    return true;
}

void UsageStats::load()
{
    State& s = state();
    const Core::FileIo::JsonResult read = Core::FileIo::readJson(
        statsFilePath(), kMaxFileBytes, Core::FileIo::OnParseError::SetAside, Core::FileIo::JsonShape::Object);
    s.checkedDate.clear();
    if (!read.missing && !read.invalid) {
        const QJsonObject root = read.doc.object();
        const UsageDay current = dayFromJson(root);
        copyCounters(current, s.today);
        s.today.date = current.date;
        QMap<int, int> stored;
        for (const QJsonValue& value : root.value(QStringLiteral("keys")).toArray()) {
            const QJsonObject key = value.toObject();
            stored[foldedKey(key.value(QStringLiteral("k")).toInt())] += key.value(QStringLiteral("c")).toInt();
        }
        for (auto it = stored.cbegin(); it != stored.cend(); ++it)
            s.today.keys[it.key()] = it.value();
        s.history.clear();
        for (const QJsonValue& value : root.value(QStringLiteral("history")).toArray()) {
            const UsageDay day = dayFromJson(value.toObject());
            if (QDate::fromString(day.date, QStringLiteral("yyyy-MM-dd")).isValid())
                s.history.append(day);
        }
        // A file edited or merged by hand may list the days in any order and twice: newest first, the
        // first entry of a date kept, the newest days within the cap.
        std::stable_sort(s.history.begin(), s.history.end(),
                         [](const UsageDay& a, const UsageDay& b) { return a.date > b.date; });
        s.history.erase(std::unique(s.history.begin(), s.history.end(),
                                    [](const UsageDay& a, const UsageDay& b) { return a.date == b.date; }),
                        s.history.end());
        if (s.history.size() > kHistoryDays)
            s.history.erase(s.history.begin() + kHistoryDays, s.history.end());
    }
    ensureToday();
}

QString UsageStats::statsFilePath()
{
    const QString dir = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    QDir().mkpath(dir);
    return dir + QStringLiteral("/stats.json");
}

const UsageToday& UsageStats::today()
{
    return state().today;
}

const QList<UsageDay>& UsageStats::history()
{
    return state().history;
}
