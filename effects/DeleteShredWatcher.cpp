#include "effects/DeleteShredWatcher.h"

#include "core/Clock.h"
#include "core/FileIo.h"
#include "core/Logger.h"
#include "platform/TrashFolders.h"

#include <QCursor>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTimer>

namespace Desktop {

namespace {
const QByteArray InfoGroup = "[Trash Info]";

// The folder a trash's relative paths count from: the one holding "Trash" or ".Trash-<uid>", or the
// one holding ".Trash" for "<top>/.Trash/<uid>/info".
QString topOf(const QString& entry)
{
    const QString trash = QFileInfo(QFileInfo(entry).path()).path();
    const QString holder = QFileInfo(trash).path();
    return QFileInfo(holder).fileName() == QLatin1String(".Trash") ? QFileInfo(holder).path() : holder;
}
} // namespace

DeleteShredWatcher* DeleteShredWatcher::instance()
{
    return Core::Singleton<DeleteShredWatcher>::lasting();
}

void DeleteShredWatcher::setEnabled(bool on)
{
    if (on == m_enabled && m_scanTimer)
        return;
    m_enabled = on;
    if (!on) {
        if (m_scanTimer)
            m_scanTimer->stop();
        if (m_sampleTimer)
            m_sampleTimer->stop();
        m_samples.clear();
        m_known.clear();
        m_retries.clear();
        m_folders.clear();
        return;
    }
    m_folders = Platform::trashInfoFolders();
    m_tick = 0;
    m_retries.clear();
    takeBaseline();
    if (!m_scanTimer) {
        m_scanTimer = new QTimer(this);
        m_scanTimer->setInterval(ScanMs);
        connect(m_scanTimer, &QTimer::timeout, this, &DeleteShredWatcher::scan);
        m_sampleTimer = new QTimer(this);
        m_sampleTimer->setInterval(SampleMs);
        connect(m_sampleTimer, &QTimer::timeout, this, &DeleteShredWatcher::sampleCursor);
    }
    m_scanTimer->start();
    m_samples.clear();
    sampleCursor();
    m_sampleTimer->start();
    logInfo(LogCategory::DeleteFx, QStringLiteral("watching %1 recycle folder(s)").arg(m_folders.size()));
}

QStringList DeleteShredWatcher::listEntries() const
{
    QStringList entries;
    for (const QString& folder : m_folders)
        entries += Platform::trashInfoEntries(folder);
    return entries;
}

void DeleteShredWatcher::takeBaseline()
{
    const QStringList entries = listEntries();
    m_known = QSet<QString>(entries.begin(), entries.end());
}

void DeleteShredWatcher::scan()
{
    const qint64 scannedMs = Core::Clock::instance().wallMsSinceEpoch();
    ++m_tick;
    // Volumes and their trashes come and go. A fresh profile has no trash until its first deletion
    // makes one, so while none is known every scan looks again and that deletion is not missed.
    if (m_folders.isEmpty() || m_tick % RefreshScans == 0)
        m_folders = Platform::trashInfoFolders();

    const QStringList entries = listEntries();
    QSet<QString> current;
    current.reserve(entries.size());
    QStringList fresh;
    for (const QString& entry : entries) {
        current.insert(entry);
        if (!m_known.contains(entry))
            fresh << entry;
    }

    QString first;
    int count = 0;
    if (!fresh.isEmpty()) {
        const QDateTime now = Core::Clock::now();
        for (const QString& entry : fresh) {
            QString former;
            qint64 deletedMs = 0;
            if (!readRecycleInfo(entry, &former, &deletedMs)) {
                // An entry may be listed before its writer has finished it: read it again next time.
                const int failures = m_retries.value(entry) + 1;
                if (failures < MaxReads) {
                    m_retries.insert(entry, failures);
                    current.remove(entry);
                } else {
                    m_retries.remove(entry);
                }
                continue;
            }
            m_retries.remove(entry);
            const qint64 age = QDateTime::fromMSecsSinceEpoch(deletedMs, Qt::UTC).secsTo(now);
            if (age < 0 || age > MaxAgeSeconds)
                continue;
            ++count;
            if (first.isEmpty())
                first = former;
        }
    }
    // Known before anyone hears of the batch, so a handler that switches the watcher off is not undone.
    m_known = current;
    if (count == 0)
        return;
    const QPoint at = cursorAt(scannedMs);
    logInfo(LogCategory::DeleteFx,
            QStringLiteral("detected %1 file(s), first=%2 at %3,%4").arg(count).arg(first).arg(at.x()).arg(at.y()));
    emit filesDeleted(first, count, at);
}

void DeleteShredWatcher::sampleCursor()
{
    m_samples.append({Core::Clock::instance().wallMsSinceEpoch(), QCursor::pos()});
    if (m_samples.size() > MaxSamples)
        m_samples.erase(m_samples.begin(), m_samples.end() - MaxSamples);
}

QPoint DeleteShredWatcher::cursorAt(qint64 ms) const
{
    if (m_samples.isEmpty())
        return QCursor::pos();
    for (auto it = m_samples.crbegin(); it != m_samples.crend(); ++it) {
        if (it->ms <= ms)
            return it->pos;
    }
    return m_samples.first().pos;
}

bool DeleteShredWatcher::readRecycleInfo(const QString& entry, QString* formerPath, qint64* deletedMs)
{
    const Core::FileIo::ReadResult read = Core::FileIo::readFile(entry, MaxEntryBytes);
    if (!read.ok())
        return false;
    bool inGroup = false;
    QByteArray path;
    QByteArray date;
    bool hasPath = false;
    bool hasDate = false;
    for (const QByteArray& raw : read.data.split('\n')) {
        const QByteArray line = raw.trimmed();
        if (line.startsWith('[')) {
            inGroup = line == InfoGroup;
            continue;
        }
        const int equals = line.indexOf('=');
        if (!inGroup || equals < 0)
            continue;
        const QByteArray key = line.left(equals).trimmed();
        if (key == "Path" && !hasPath) {
            path = line.mid(equals + 1).trimmed();
            hasPath = true;
        } else if (key == "DeletionDate" && !hasDate) {
            date = line.mid(equals + 1).trimmed();
            hasDate = true;
        }
    }
    QString former = QFile::decodeName(QByteArray::fromPercentEncoding(path));
    const QDateTime deleted = QDateTime::fromString(QString::fromLatin1(date), QStringLiteral("yyyy-MM-ddThh:mm:ss"));
    if (former.isEmpty() || former.contains(QChar(0)) || !deleted.isValid())
        return false;
    if (QDir::isRelativePath(former))
        former = QDir::cleanPath(topOf(entry) + QLatin1Char('/') + former);
    *formerPath = former;
    *deletedMs = deleted.toMSecsSinceEpoch();
    return true;
}

} // namespace Desktop
