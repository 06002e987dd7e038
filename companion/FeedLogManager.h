#pragma once

#include "core/Singleton.h"

#include <QDateTime>
#include <QJsonArray>
#include <QList>
#include <QObject>
#include <QString>

struct FoodItem;

// One record of the feeding log.
struct FeedLogEntry
{
    QDateTime time;
    QString foodId;
    QString foodName;
    QString petId;
    int level = 0;
    bool premium = false;
    QString source;
    bool trial = false;
};

namespace Core {

// Every meal a pet eats, newest 500 kept, in "feeding_log.json" in the data folder.
class FeedLogManager : public QObject
{
    Q_OBJECT
public:
    static FeedLogManager* instance();
    // Drops the manager so the next instance() reads the log of the current profile. Only the
    // tests call this; the program keeps its manager until the process ends.
    static void resetInstance();

    // A trial meal is one of a tier 3 or 4 food paid with a feed coupon.
    void logFeed(const FoodItem& food, const QString& petId, bool trial);
    // Newest first.
    QList<FeedLogEntry> recent(int maxCount) const;

signals:
    void feedLogged();

private:
    friend class Core::Singleton<FeedLogManager>;
    FeedLogManager();

    QString m_path;
    QJsonArray m_log;   // oldest first
};

} // namespace Core
