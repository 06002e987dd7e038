#pragma once

#include "core/Singleton.h"

#include <QDate>
#include <QDateTime>
#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QTime>

class QTimer;

namespace Core {

// Decides once a minute whether one of the ten built-in reminders is due, keeps the pets quiet in
// front of a full-screen program and from saying too many in a row, and carries the one-shot
// reminders of other features through the same gates.
class ReminderManager : public QObject
{
    Q_OBJECT
public:
    enum ReminderType { Interval = 0, FixedTime = 1, Dated = 2, TreatmentTimes = 3 };

    static ReminderManager* instance();

    // Called once by start-up: arms the tick 300 ms after the next whole minute.
    void start();
    // One evaluation of the built-in reminders; the tick calls it.
    void onTick();

    // A one-shot reminder through the master switch, the full-screen silence and the anti-repeat
    // gate (note: message first). Returns whether it was emitted; a dropped one is not kept.
    bool fire(const QString& message, const QString& title);
    // A reminder the user timed: asked for explicitly, so only the master switch and the full-screen
    // silence hold it back. Returns whether it was emitted.
    bool fireUserEvent(const QString& message, const QString& title);

    // One of the recovery lines, when the user switches sick care off.
    void sendRecoveryMessage();

    static int defaultStartHour(const QString& id);
    static int defaultEndHour(const QString& id);
    static QTime defaultFireTime(const QString& id);
    static bool defaultEnabled(const QString& id);

    // Whether today is one of the fixed-date festivals (solar terms do not count); its name goes to
    // *name when given, else the text is cleared.
    static bool todayFestival(QString* name = nullptr);

    // Milliseconds from `now` to 300 ms after the next whole minute.
    static int msToNextTick(const QDateTime& now);

signals:
    void reminderReady(const QString& title, const QString& message);

private:
    friend class Core::Singleton<ReminderManager>;
    ReminderManager();

    struct ReminderItem
    {
        QString id;
        QString title;
        int type = Interval;
        QStringList messages;
        int nextIndex = -1;      // the last message used
        QDateTime lastFired;
        QDate lastFiredDate;
        QList<QTime> firedSlots; // treatment times fired on lastFiredDate
        QTime pendingSlot;       // the treatment time the last due check chose
    };

    void armTick();
    bool isDue(ReminderItem& item, const QDateTime& now);
    bool matchesDate(const QString& id, const QDate& today) const;
    void logMissed(const ReminderItem& item, const QDateTime& now, const QString& reason);
    // Brings the times of fires that lie ahead of `now` back to `now`.
    void followClockSetBack(const QDateTime& now);
    void pruneRecentFires(const QDateTime& now);
    // The time since the last fire of any reminder is under 900 s.
    bool tooSoonAfterLastFire(const QDateTime& now) const;
    void recordFire(const QDateTime& now);
    QString pickMessage(ReminderItem& item);
    void announce(const QString& title, const QString& message);
    // The master switch is on and no full-screen program asks for silence.
    bool mayInterrupt() const;

    QTimer* m_tickTimer = nullptr;
    QList<ReminderItem> m_items;
    QDateTime m_lastFireTime;
    QList<QDateTime> m_recentFires;
    QString m_lastMissedKey;
};

} // namespace Core
