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
#include <QDataStream>
#include <QEvent>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>
#include <QVector>

#include <algorithm>
#include <memory>

namespace Core {

namespace {
// The settings writer gives every key one line ending in a line feed, sections in brackets: a file cut
// anywhere has fewer key lines than the store holds keys, or ends inside a line.
int keyLines(const QByteArray& text)
{
    int lines = 0;
    for (int start = 0; start < text.size();) {
        int end = text.indexOf('\n', start);
        if (end < 0)
            end = text.size();
        const int length = end - start;
        if (length > 0 && text.at(start) != '[' && !(length == 1 && text.at(start) == '\r'))
            ++lines;
        start = end + 1;
    }
    return lines;
}

bool cutShort(const QByteArray& text)
{
    return text.isEmpty() || !text.endsWith('\n');
}

// What the settings writer makes: printable ASCII (it escapes everything else), every whole line empty,
// a section or a key with its value. A file cut short keeps that form up to where it stops; noise or a
// foreign file does not.
bool writerLines(const QByteArray& text)
{
    const bool ascii = std::all_of(text.cbegin(), text.cend(), [](char c) {
        return (c >= 0x20 && c < 0x7f) || c == '\n' || c == '\r' || c == '\t';
    });
    const QByteArrayList lines = text.split('\n');
    return ascii && std::all_of(lines.cbegin(), lines.cend() - 1, [](const QByteArray& line) {
        return line.isEmpty() || line == "\r" || line.startsWith('[') || line.contains('=');
    });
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
    const FileIo::DiskSpace space = FileIo::diskSpace(folder);
    return space.known && space.freeBytes == 0;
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

// What the settings writer makes of a value, at least and at most. A character takes at least one
// byte, one outside ASCII at least four ("\\x" and two digits). At most, a printable ASCII character
// takes one byte, a quote or backslash two, a hex digit right after an escape four (it is escaped too)
// and any other character six ("\\x" and four digits); a byte of the toolkit's own notation for other
// types takes one to four. The most leaves room for quotes, a list's commas and the notation's name.
struct WrittenSize
{
    qint64 least = 0;
    qint64 most = 0;
};

bool isHexDigit(ushort c)
{
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}

WrittenSize textSize(const QString& text)
{
    WrittenSize size{0, 4};
    bool afterEscape = false;
    for (const QChar ch : text) {
        const ushort c = ch.unicode();
        size.least += c >= 0x80 ? 4 : 1;
        if (c < 0x20 || c >= 0x7f) {
            size.most += 6;
            afterEscape = true;
        } else if (afterEscape && isHexDigit(c)) {
            size.most += 4;
        } else {
            size.most += c == '"' || c == '\\' ? 2 : 1;
            afterEscape = false;
        }
    }
    return size;
}

WrittenSize writtenSize(const QVariant& value)
{
    switch (value.userType()) {
    case QMetaType::QString:
        return textSize(value.toString());
    case QMetaType::QStringList: {
        WrittenSize size{0, 12};   // an empty list is written "@Invalid()"
        for (const QString& item : value.toStringList()) {
            const WrittenSize itemSize = textSize(item);
            size.least += itemSize.least;
            size.most += itemSize.most + 2;
        }
        return size;
    }
    case QMetaType::QByteArray: {
        const qint64 bytes = value.toByteArray().size();
        return {bytes, 4 * bytes + 16};
    }
    // Written as their text.
    case QMetaType::Bool:
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Double:
    case QMetaType::Float:
        return {1, 32};
    default: {
        QByteArray bytes;
        QDataStream stream(&bytes, QIODevice::WriteOnly);
        stream << value;
        return {0, 4 * qint64(bytes.size()) + 16};
    }
    }
}

// At most what a name takes in the file: letters, digits, "_", "-", "." and "/" one byte, any other
// ASCII character three ("%" and two digits), any other character six ("%U" and four digits).
qint64 nameBound(const QStringRef& name)
{
    qint64 bytes = 0;
    for (const QChar ch : name) {
        const ushort c = ch.unicode();
        const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_'
                           || c == '-' || c == '.' || c == '/';
        bytes += plain ? 1 : c <= 0xff ? 3 : 6;
    }
    return bytes;
}

// At most what a key's line takes in the file besides its value: the name, "=" and the line feed, and
// as if the key stood alone in its section, the section's line ("[General]" for a key without one)
// and the blank line before it.
qint64 keyBound(const QString& key)
{
    const int slash = key.indexOf(QLatin1Char('/'));
    const qint64 section = slash < 0 ? 9 : nameBound(key.leftRef(slash)) + 2;
    return nameBound(QStringRef(&key)) + 2 + section + 2;
}

struct ValueSize
{
    QString key;
    WrittenSize size;
};

// Each key with what its value takes in the file; `total` is what the whole file takes, at least and
// at most.
QVector<ValueSize> valueSizes(const QSettings& settings, WrittenSize* total)
{
    const QStringList keys = settings.allKeys();
    QVector<ValueSize> values;
    values.reserve(keys.size());
    *total = {};
    for (const QString& key : keys) {
        const WrittenSize size = writtenSize(settings.value(key));
        values.append({key, size});
        total->least += size.least;
        total->most += keyBound(key) + size.most;
    }
    return values;
}

// The size of the file the writer would make of the store, from a scratch copy in the private
// temporary folder; -1 when none could be made.
qint64 scratchFileSize(const QSettings& settings)
{
    QTemporaryFile scratch(FileIo::privateTempDir() + QStringLiteral("/mb_settings_XXXXXX.ini"));
    if (!scratch.open())
        return -1;
    scratch.close();
    QSettings copy(scratch.fileName(), QSettings::IniFormat);
    for (const QString& key : settings.allKeys())
        copy.setValue(key, settings.value(key));
    copy.sync();
    return copy.status() == QSettings::NoError ? QFileInfo(scratch.fileName()).size() : -1;
}

// One sync of the store; true when a new file then stands at the path. The stamp is taken right before
// it: that file stays at the path while the writer makes the new one, so the new one cannot reuse its
// inode number, as it can reuse that of a file an earlier sync replaced.
bool syncWrote(QSettings& settings, const QString& path)
{
    const FileIo::FileStamp before = FileIo::stamp(path);
    settings.sync();
    // This sync wrote everything; an update asked for before it is not needed.
    QCoreApplication::removePostedEvents(&settings, QEvent::UpdateRequest);
    return FileIo::stamp(path) != before;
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
    if (!current.inode || current.sameFile(kept))
        return;
    if (current.size > FileIo::kDefaultMaxBytes) {
        setAsideOversizedSettings(kept);
        return;
    }
    if (!kept.inode)
        return;
    const FileIo::ReadResult text = FileIo::readFile(path);
    const FileIo::ReadResult goodText = FileIo::readFile(good);
    // A file written by hand while the program was stopped may hold few keys on purpose.
    const bool damaged = whileRunning ? damagedAgainst(text.data, goodText.data) : cutShort(text.data);
    if (!text.ok() || !goodText.ok() || !damaged)
        return;
    const QString what = cutShort(text.data) && writerLines(text.data) ? QStringLiteral("settings file cut short")
                                                                        : QStringLiteral("settings file damaged");
    QString error;
    if (FileIo::keepCopy(good, path, FileIo::kDefaultMaxBytes, &error))
        logWarning(LogCategory::Config, what + QStringLiteral(", the last good copy restored: ") + path);
    else
        logWarning(LogCategory::Config, what + QStringLiteral(", the last good copy not restored: ") + error);
}

// No run of the program writes a settings file past the read cap, and reading one would hold it for
// minutes: it is set aside, and the last good copy, or else the defaults, take its place.
void ConfigManager::setAsideOversizedSettings(const FileIo::FileStamp& kept)
{
    const QString path = settingsPath();
    FileIo::setAside(path);
    if (QFileInfo::exists(path))
        return;
    if (kept.inode && kept.size <= FileIo::kDefaultMaxBytes
        && FileIo::keepCopy(lastGoodPath(), path, FileIo::kDefaultMaxBytes))
        logInfo(LogCategory::Config, QStringLiteral("settings taken from the last good copy: ") + lastGoodPath());
    else
        logInfo(LogCategory::Config, QStringLiteral("settings start from their defaults"));
}

// A file past the read cap would be set aside by the next start, with every change of this run. Before
// the store replaces the file, the largest values go back to what the last good file holds for them (or
// to their defaults) until what it writes fits.
int ConfigManager::refuseValuesPastTheReadCap()
{
    const qint64 cap = FileIo::kDefaultMaxBytes;
    WrittenSize total;
    QVector<ValueSize> values = valueSizes(*m_settings, &total);
    if (total.most <= cap)
        return int(values.size());
    // The largest first.
    std::sort(values.begin(), values.end(), [](const ValueSize& a, const ValueSize& b) {
        return a.size.least != b.size.least ? a.size.least > b.size.least : a.size.most > b.size.most;
    });
    std::unique_ptr<QSettings> good;
    QStringList refused;
    int removed = 0;
    for (const ValueSize& value : values) {
        if (total.most <= cap)
            break;
        // Only a file that may fit is measured: writing a scratch copy of one that cannot costs as much
        // as the save itself. Without a scratch copy the most it may take decides.
        if (total.least <= cap) {
            const qint64 measured = scratchFileSize(*m_settings);
            if (measured >= 0 && measured <= cap)
                break;
        }
        if (!good)
            good = std::make_unique<QSettings>(lastGoodPath(), QSettings::IniFormat);
        const QVariant kept = good->value(value.key);
        const WrittenSize keptSize = kept.isValid() ? writtenSize(kept) : WrittenSize{};
        total.least -= value.size.least;
        total.most -= value.size.most;
        if (kept.isValid() && keptSize.most < value.size.most) {
            m_settings->setValue(value.key, kept);
            total.least += keptSize.least;
            total.most += keptSize.most;
        } else {
            m_settings->remove(value.key);
            total.most -= keyBound(value.key);
            ++removed;
        }
        refused.append(value.key);
    }
    if (!refused.isEmpty())
        logWarning(LogCategory::Config, QStringLiteral("settings values refused, the file would grow past %1 MiB: ")
                                                .arg(cap / (1024 * 1024))
                                            + refused.join(QStringLiteral(", ")));
    return int(values.size()) - removed;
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

ConfigManager::SaveResult ConfigManager::syncSettings()
{
    if (m_syncHolds > 0) {
        m_syncHeld = true;
        return SaveResult::Deferred;
    }
    const QString path = settingsPath();
    // Changed since the store last read or wrote it: someone else wrote it, and what the store holds is
    // kept aside in case the writer's merge with that file loses some of it.
    QVariantMap held;
    if (FileIo::stamp(path) != m_settingsStamp) {
        held = heldSettings();
        restoreDamagedSettings(true);
    }
    // Setting a key again makes the sync write even when nothing changed.
    write(Keys::priorInstall, read(Keys::priorInstall));
    int keys = refuseValuesPastTheReadCap();
    bool wrote = syncWrote(*m_settings, path);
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
        keys = refuseValuesPastTheReadCap();
        wrote = syncWrote(*m_settings, path);
    }
    // A file changed from outside may have brought keys in with the merge.
    if (!held.isEmpty())
        keys = m_settings->allKeys().size();

    QString problem;
    if (!wrote) {
        problem = whyNotWritten(path);
    } else {
        const FileIo::ReadResult written = FileIo::readFile(path);
        if (written.error == FileIo::ReadError::TooLarge) {
            // Whole, but the next start sets it aside; putting the good copy back would only meet it again.
            problem = QStringLiteral("the settings grew past %1 MiB").arg(FileIo::kDefaultMaxBytes / (1024 * 1024));
        } else if (!written.ok() || !holdsKeys(written.data, keys)) {
            problem = diskFull(QFileInfo(path).absolutePath()) ? QStringLiteral("no space left on the device")
                                                                : QStringLiteral("the file was written incompletely");
            if (QFileInfo::exists(lastGoodPath()) && FileIo::keepCopy(lastGoodPath(), path, FileIo::kDefaultMaxBytes))
                keepPendingOverRestored();
        }
    }
    m_settingsStamp = FileIo::stamp(path);

    if (problem.isEmpty()) {
        QString error;
        if (!FileIo::keepCopy(path, lastGoodPath(), FileIo::kDefaultMaxBytes, &error))
            logWarning(LogCategory::Config, QStringLiteral("cannot keep the last good settings copy: ") + error);
        if (!m_saveProblem.isEmpty()) {
            logInfo(LogCategory::Config, QStringLiteral("settings saved again: ") + path);
            m_saveProblem.clear();
        }
        return SaveResult::Written;
    }
    if (m_saveProblem.isEmpty()) {
        m_saveProblem = problem;
        logWarning(LogCategory::Config, QStringLiteral("cannot save settings ") + path + QStringLiteral(": ") + problem
                                            + QStringLiteral("; the last good file is kept and the next save retries"));
        emit settingsSaveFailed(problem);
    }
    return SaveResult::Failed;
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
