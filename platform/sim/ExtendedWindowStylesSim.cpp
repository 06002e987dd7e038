#include "platform/ExtendedWindowStyles.h"

#include "platform/Backends.h"

#include <QMutex>
#include <QWidget>

namespace Platform {

namespace {
class ExtendedStylesSim final : public ExtendedStyles::Backend
{
public:
    void apply(QWidget* window, quint32 styles) override
    {
        QMutexLocker locker(&m_lock);
        m_records.append({window, QString::fromLatin1(window->metaObject()->className()), styles});
    }

    QList<ExtendedStyles::SimRecord> records()
    {
        QMutexLocker locker(&m_lock);
        return m_records;
    }

    void clear()
    {
        QMutexLocker locker(&m_lock);
        m_records.clear();
    }

private:
    QMutex m_lock;
    QList<ExtendedStyles::SimRecord> m_records;
};

ExtendedStylesSim& sim()
{
    static ExtendedStylesSim backend;
    return backend;
}
} // namespace

ExtendedStyles::Backend& simExtendedStyles()
{
    return sim();
}

QList<ExtendedStyles::SimRecord> ExtendedStyles::simRecords()
{
    return sim().records();
}

void ExtendedStyles::simClearRecords()
{
    sim().clear();
}

} // namespace Platform
