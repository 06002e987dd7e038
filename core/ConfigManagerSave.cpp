// Saving the settings so that a full disk, a size limit or a folder in the file's place never leaves a
// short mossbell.ini. The toolkit's settings writer replaces the file even when its last block failed to
// reach the disk, so every write is checked afterwards against the store, and "mossbell.ini.good" (a
// second name of the last file that checked whole) stands in for a bad one.
#include "core/ConfigManager.h"

#include "core/FileIo.h"
#include "core/Logger.h"

#include <QCoreApplication>
#include <QEvent>
#include <QFile>
#include <QFileInfo>

#include <sys/stat.h>
#include <sys/statvfs.h>

namespace Core {

namespace {
// Identifies the file at a path: the settings writer always puts a new file in place, so an unchanged
// identity after a sync means nothing was written.
struct FileId
{
    dev_t device = 0;
    ino_t inode = 0;
    bool operator==(const FileId& other) const { return device == other.device && inode == other.inode; }
};

FileId fileId(const QString& path)
{
    struct stat info{};
    if (::stat(QFile::encodeName(path).constData(), &info) != 0)
        return {};
    return {info.st_dev, info.st_ino};
}

// The settings writer gives every key one line ending in a line feed, sections in brackets: a file cut
// anywhere has fewer key lines than the store holds keys, or ends inside a line.
bool holdsKeys(const QByteArray& text, int keys)
{
    if (text.isEmpty() || !text.endsWith('\n'))
        return false;
    int lines = 0;
    for (const QByteArray& line : text.split('\n')) {
        if (!line.isEmpty() && !line.startsWith('[') && line != "\r")
            ++lines;
    }
    return lines == keys;
}

bool cutShort(const QByteArray& text)
{
    return text.isEmpty() || !text.endsWith('\n');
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

void ConfigManager::restoreDamagedSettings()
{
    const QString path = settingsPath();
    const QString good = lastGoodPath();
    if (!QFileInfo::exists(path) || !QFileInfo::exists(good) || fileId(path) == fileId(good))
        return;
    const FileIo::ReadResult current = FileIo::readFile(path);
    if (!current.ok() || !cutShort(current.data))
        return;
    QString error;
    if (FileIo::keepCopy(good, path, &error))
        logWarning(LogCategory::Config, QStringLiteral("settings file cut short, the last good copy restored: ") + path);
    else
        logWarning(LogCategory::Config, QStringLiteral("settings file cut short, the last good copy not restored: ")
                                            + error);
}

bool ConfigManager::syncSettings()
{
    const QString path = settingsPath();
    const FileId before = fileId(path);
    // Setting a key again makes the sync write even when nothing changed, so a new file at the path
    // tells that this sync wrote it.
    write(Keys::priorInstall, read(Keys::priorInstall));
    m_settings->sync();
    // This sync wrote everything; the update it asked for by the line above is not needed.
    QCoreApplication::removePostedEvents(m_settings, QEvent::UpdateRequest);

    QString problem;
    if (fileId(path) == before) {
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
    QVariantMap held;
    for (const QString& key : m_settings->allKeys())
        held.insert(key, m_settings->value(key));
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
