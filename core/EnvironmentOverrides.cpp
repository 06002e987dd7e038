#include "core/EnvironmentOverrides.h"

#include "core/Singleton.h"

#include <QHash>
#include <QMutex>

namespace Env {

namespace {
struct ReadOnce
{
    QMutex lock;
    QHash<QByteArray, QString> values;
    QHash<QByteArray, bool> setFlags;
};
} // namespace

bool isSet(const char* name)
{
    return qEnvironmentVariableIsSet(name);
}

QString text(const char* name)
{
    return qEnvironmentVariable(name);
}

QByteArray bytes(const char* name)
{
    return qgetenv(name);
}

int integer(const char* name)
{
    return qEnvironmentVariableIntValue(name);
}

QDate date(const char* name, const QString& format)
{
    const QByteArray value = bytes(name);
    return value.isEmpty() ? QDate() : QDate::fromString(QString::fromLatin1(value), format);
}

QString once(const char* name)
{
    ReadOnce* cache = Core::Singleton<ReadOnce>::resettable();
    QMutexLocker locker(&cache->lock);
    const QByteArray key(name);
    if (!cache->values.contains(key))
        cache->values.insert(key, text(name));
    return cache->values.value(key);
}

bool onceSet(const char* name)
{
    ReadOnce* cache = Core::Singleton<ReadOnce>::resettable();
    QMutexLocker locker(&cache->lock);
    const QByteArray key(name);
    if (!cache->setFlags.contains(key))
        cache->setFlags.insert(key, isSet(name));
    return cache->setFlags.value(key);
}

} // namespace Env
