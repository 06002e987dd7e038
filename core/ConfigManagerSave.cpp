// Saving the settings so that a full disk, a size limit, a folder in the file's place or a file emptied
// from outside never leaves a short mossbell.ini. The toolkit's settings writer replaces the file even
// when its last block failed to reach the disk, so every write is checked afterwards against the store,
// and "mossbell.ini.good" (a copy of the last file that checked whole) stands in for a bad one. The
// writer also reads a file changed since it last saw it and writes back only its own changes over what
// it found there, so a file damaged from outside is replaced by the good copy before every sync.
#include "core/ConfigManager.h"

#include "core/FileIo.h"
#include "core/Logger.h"

#include <QCoreApplication>
#include <QEvent>
#include <QFile>
#include <QFileInfo>

#include <sys/statvfs.h>

namespace Core {

namespace {
// The settings writer gives every key one line ending in a line feed, sections in brackets: a file cut
// anywhere has fewer key lines than the store holds keys, or ends inside a line.
int keyLines(const QByteArray& text)
{
    int lines = 0;
    for (const QByteArray& line : text.split('\n')) {
        if (!line.isEmpty() && !line.startsWith('[') && line != "\r")
            ++lines;
    }
    return lines;
}

bool cutShort(const QByteArray& text)
{
    return text.isEmpty() || !text.endsWith('\n');
}

bool holdsKeys(const QByteArray& text, int keys)
{
    return !cutShort(text) && keyLines(text) == keys;
}

// A file cut short, or one that kept less than half the keys of the last good copy, is damaged: no
// hand edit of the file and no run of the program removes that much at once.
bool damagedAgainst(const QByteArray& text, const QByteArray& good)
{
    return cutShort(text) || keyLines(text) * 2 < keyLines(good);
}

bool diskFull(const QString& folder)
{
    struct statvfs info{};
    return ::statvfs(QFile::encodeName(folder).constData(), &info) == 0 && info.f_bavail == 0;
}

QString whyNotWritten(const QString& path)
{
    const QFileInfo info(path);
    if (info.isDir())
        return QStringLiteral("a folder stands in its place");
    if (diskFull(info.absolutePath()))
        return QStringLiteral("no space left on the device");
    if ((info.exists() && !info.isWritable()) || !QFileInfo(info.absolutePath()).isWritable())
        return QStringLiteral("the file or its folder is read-only");
    return QStringLiteral("the file could not be replaced");
}
} // namespace

QString ConfigManager::settingsPath() const
{
    return m_configDir + QStringLiteral("/mossbell.ini");
}

QString ConfigManager::lastGoodPath() const
{
    return settingsPath() + QStringLiteral(".good");
}

void ConfigManager::restoreDamagedSettings(bool whileRunning)
{
    const QString path = settingsPath();
    const QString good = lastGoodPath();
    const FileIo::FileStamp current = FileIo::stamp(path);
    const FileIo::FileStamp kept = FileIo::stamp(good);
    if (!current.inode || !kept.inode || current.sameFile(kept))
        return;
    const FileIo::ReadResult text = FileIo::readFile(path);
    const FileIo::ReadResult goodText = FileIo::readFile(good);
    // A file written by hand while the program was stopped may hold few keys on purpose.
    const bool damaged = whileRunning ? damagedAgainst(text.data, goodText.data) : cutShort(text.data);
    if (!text.ok() || !goodText.ok() || !damaged)
        return;
    QString error;
    if (FileIo::keepCopy(good, path, &error))
        logWarning(LogCategory::Config, QStringLiteral("settings file cut short, the last good copy restored: ") + path);
    else
        logWarning(LogCategory::Config, QStringLiteral("settings file cut short, the last good copy not restored: ")
                                            + error);
}

QVariantMap ConfigManager::heldSettings() const
{
    QVariantMap held;
    for (const QString& key : m_settings->allKeys())
        held.insert(key, m_settings->value(key));
    return held;
}

void ConfigManager::holdSyncs()
{
    ++m_syncHolds;
}

void ConfigManager::releaseSyncs()
{
    if (m_syncHolds == 0 || --m_syncHolds > 0 || !m_syncHeld)
        return;
    m_syncHeld = false;
    syncSettings();
}

bool ConfigManager::syncSettings()
{
    if (m_syncHolds > 0) {
        m_syncHeld = true;
        return true;
    }
    const QString path = settingsPath();
    // Changed since the store last read or wrote it: someone else wrote it, and what the store holds is
    // kept aside in case the writer's merge with that file loses some of it.
    QVariantMap held;
    if (FileIo::stamp(path) != m_settingsStamp) {
        held = heldSettings();
        restoreDamagedSettings(true);
    }
    const FileIo::FileStamp before = FileIo::stamp(path);
    // Setting a key again makes the sync write even when nothing changed, so a new file at the path
    // tells that this sync wrote it.
    write(Keys::priorInstall, read(Keys::priorInstall));
    m_settings->sync();
    // This sync wrote everything; the update it asked for by the line above is not needed.
    QCoreApplication::removePostedEvents(m_settings, QEvent::UpdateRequest);
    // Only this store removes keys; one the merge dropped goes back in.
    int putBack = 0;
    for (auto it = held.cbegin(); it != held.cend(); ++it) {
        if (!m_settings->contains(it.key())) {
            m_settings->setValue(it.key(), it.value());
            ++putBack;
        }
    }
    if (putBack > 0) {
        logWarning(LogCategory::Config,
                   QStringLiteral("settings file changed from outside lost %1 keys; they are written again").arg(putBack));
        m_settings->sync();
        QCoreApplication::removePostedEvents(m_settings, QEvent::UpdateRequest);
    }

    QString problem;
    if (FileIo::stamp(path).sameFile(before)) {
        problem = whyNotWritten(path);
    } else {
        const FileIo::ReadResult written = FileIo::readFile(path);
        if (!written.ok() || !holdsKeys(written.data, m_settings->allKeys().size())) {
            problem = diskFull(QFileInfo(path).absolutePath()) ? QStringLiteral("no space left on the device")
                                                                : QStringLiteral("the file was written incompletely");
            if (QFileInfo::exists(lastGoodPath()) && FileIo::keepCopy(lastGoodPath(), path))
                keepPendingOverRestored();
        }
    }
    m_settingsStamp = FileIo::stamp(path);

    if (problem.isEmpty()) {
        QString error;
        if (!FileIo::keepCopy(path, lastGoodPath(), &error))
            logWarning(LogCategory::Config, QStringLiteral("cannot keep the last good settings copy: ") + error);
        if (!m_saveProblem.isEmpty()) {
            logInfo(LogCategory::Config, QStringLiteral("settings saved again: ") + path);
            m_saveProblem.clear();
        }
        return true;
    }
    if (m_saveProblem.isEmpty()) {
        m_saveProblem = problem;
        logWarning(LogCategory::Config, QStringLiteral("cannot save settings ") + path + QStringLiteral(": ") + problem
                                            + QStringLiteral("; the last good file is kept and the next save retries"));
        emit settingsSaveFailed(problem);
    }
    return false;
}

// The restored file is older than what the store holds, and the next sync reads it back under the
// pending changes: everything held becomes pending again, and what the restored file has beyond it
// is removed again.
void ConfigManager::keepPendingOverRestored()
{
    const QVariantMap held = heldSettings();
    for (auto it = held.cbegin(); it != held.cend(); ++it)
        m_settings->setValue(it.key(), it.value());
    const QSettings restored(lastGoodPath(), QSettings::IniFormat);
    for (const QString& key : restored.allKeys()) {
        if (!held.contains(key))
            m_settings->remove(key);
    }
}

bool ConfigManager::eventFilter(QObject* watched, QEvent* event)
{
    // The settings' own deferred write goes through the checked one.
    if (watched == m_settings && event->type() == QEvent::UpdateRequest) {
        syncSettings();
        return true;
    }
    return QObject::eventFilter(watched, event);
}

} // namespace Core
