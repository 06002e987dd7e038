#include "tools/DiaryManager.h"

#include "companion/NeedSystem.h"
#include "core/Clock.h"
#include "core/ConfigManager.h"
#include "core/EnvironmentOverrides.h"
#include "core/FileIo.h"
#include "core/LogCategories.h"
#include "core/Logger.h"
#include "core/OutsideInput.h"
#include "tools/ToolsTexts.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>

QString sha256Hex(const QString& text)
{
    return QString::fromLatin1(QCryptographicHash::hash(text.toUtf8(), QCryptographicHash::Sha256).toHex());
}

namespace Core {

namespace {
const QString kDate = QStringLiteral("date");
const QString kTime = QStringLiteral("time");
const QString kTitle = QStringLiteral("title");
const QString kText = QStringLiteral("text");
const QString kRich = QStringLiteral("rich");
const QString kEmotion = QStringLiteral("emotion");
const QString kComment = QStringLiteral("comment");
const QString kImages = QStringLiteral("images");
const QString kPrivate = QStringLiteral("private");

// The diary holds the user's own words; a large one is still theirs, so the cap is generous.
constexpr qint64 kMaxDiaryBytes = 256 * 1024 * 1024;

QString dateText(const QDate& date)
{
    return date.toString(Qt::ISODate);
}

bool isBlank(const QString& text, const QStringList& images)
{
    return text.trimmed().isEmpty() && images.isEmpty();
}

// The names of an entry whose files are there.
QStringList existingImages(const QJsonObject& entry)
{
    QStringList names;
    for (const QJsonValue& value : entry.value(kImages).toArray()) {
        const QString name = value.toString().trimmed();
        if (!name.isEmpty() && DiaryManager::imageExists(name))
            names.append(name);
    }
    return names;
}
} // namespace

DiaryManager* DiaryManager::instance()
{
    return Singleton<DiaryManager>::resettable();
}

DiaryManager::DiaryManager()
{
    load();
    if (!Env::text(Env::DiaryParseSpike).isEmpty())
        runParseSelfTest();
}

QString DiaryManager::filePath()
{
    return ConfigManager::instance()->dataDir() + QStringLiteral("/diary.json");
}

void DiaryManager::load()
{
    // A damaged diary is set aside by the reader before the next save could overwrite it.
    const FileIo::JsonResult read =
        FileIo::readJson(filePath(), kMaxDiaryBytes, FileIo::OnParseError::SetAside, FileIo::JsonShape::Array);
    m_fileTime = QFileInfo(filePath()).lastModified();
    // A file that does not read leaves the entries in memory, which the next save puts in its place.
    if (read.doc.isArray())
        m_entries = read.doc.array();
    else if (!read.invalid)
        m_entries = QJsonArray();
    // A file the reader could not read is not set aside; it stays the user's diary. An empty one
    // holds nothing to lose.
    const QFileInfo info(filePath());
    m_unreadable = read.invalid && info.exists() && !(info.isFile() && info.size() == 0);
    if (m_unreadable)
        logWarning(LogCategory::Diary, QStringLiteral("diary.json unreadable, not saving over it: ") + read.error);
}

void DiaryManager::reloadIfChanged()
{
    const QFileInfo info(filePath());
    if (!info.exists()) {
        // Gone: nothing left there that a save could overwrite.
        m_unreadable = false;
        return;
    }
    if (info.lastModified() == m_fileTime)
        return;
    logInfo(LogCategory::Diary, QStringLiteral("diary.json changed outside, reloading"));
    load();
}

bool DiaryManager::save()
{
    if (m_unreadable) {
        logWarning(LogCategory::Diary, QStringLiteral("save skipped: diary.json could not be read"));
        return false;
    }
    QString error;
    if (!FileIo::writeJson(filePath(), QJsonDocument(m_entries), kMaxDiaryBytes, &error)) {
        logWarning(LogCategory::Diary, QStringLiteral("save failed: ") + error);
        return false;
    }
    m_fileTime = QFileInfo(filePath()).lastModified();
    return true;
}

bool DiaryManager::hasEntryOn(const QDate& date) const
{
    return indexOfDate(date) >= 0;
}

bool DiaryManager::addEntry(const QString& text, const QStringList& images, bool isPrivate, const QString& rich,
                            const QString& title)
{
    if (isBlank(text, images))
        return false;
    reloadIfChanged();
    const QDateTime now = Clock::now();
    const bool firstToday = !hasEntryOn(now.date());
    const QJsonObject entry{{kDate, dateText(now.date())},
                            {kTime, now.toString(QStringLiteral("HH:mm"))},
                            {kTitle, title.trimmed()},
                            {kText, text.trimmed()},
                            {kComment, QString()},
                            {kEmotion, QString()},
                            {kRich, rich},
                            {kImages, QJsonArray::fromStringList(images)},
                            {kPrivate, isPrivate}};
    m_entries.append(entry);
    if (!save()) {
        m_entries.removeLast();
        return false;
    }
    if (firstToday) {
        ConfigManager::instance()->adjustPoints(4);
        NeedSystem::instance()->addMood(2);
        logInfo(LogCategory::Diary, QStringLiteral("first write today: +4 points +2 mood"));
    }
    emit entryChanged();
    return true;
}

bool DiaryManager::updateEntry(const QDate& date, const QString& time, const QString& text,
                               const QStringList& images, bool isPrivate, const QString& rich,
                               const QString& title, int position)
{
    if (isBlank(text, images))
        return false;
    reloadIfChanged();
    const int index = resolve(date, time, position);
    if (index < 0)
        return false;
    QJsonObject entry = m_entries.at(index).toObject();
    const QJsonObject before = entry;
    const QStringList old = existingImages(entry);
    entry.insert(kTitle, title.trimmed());
    entry.insert(kText, text.trimmed());
    entry.insert(kComment, QString());
    entry.insert(kEmotion, QString());
    entry.insert(kRich, rich);
    entry.insert(kImages, QJsonArray::fromStringList(images));
    entry.insert(kPrivate, isPrivate);
    m_entries.replace(index, entry);
    if (!save()) {
        m_entries.replace(index, before);
        return false;
    }
    for (const QString& name : old) {
        if (!images.contains(name))
            removeImageFile(name);
    }
    emit entryChanged();
    logInfo(LogCategory::Diary, QStringLiteral("updated entry date=") + dateText(date));
    return true;
}

bool DiaryManager::removeEntry(const QDate& date, const QString& time, int position)
{
    reloadIfChanged();
    const int index = resolve(date, time, position);
    if (index < 0)
        return false;
    const QJsonValue removed = m_entries.at(index);
    const QStringList pictures = existingImages(removed.toObject());
    const QString entryTime = removed.toObject().value(kTime).toString();
    m_entries.removeAt(index);
    if (!save()) {
        m_entries.insert(index, removed);
        return false;
    }
    for (const QString& name : pictures)
        removeImageFile(name);
    emit entryChanged();
    logInfo(LogCategory::Diary, QStringLiteral("removed entry date=") + dateText(date) + QStringLiteral(" time=")
                                    + entryTime);
    return true;
}

bool DiaryManager::setPrivate(const QDate& date, const QString& time, bool isPrivate, int position)
{
    reloadIfChanged();
    const int index = resolve(date, time, position);
    if (index < 0)
        return false;
    const QJsonValue before = m_entries.at(index);
    QJsonObject entry = before.toObject();
    entry.insert(kPrivate, isPrivate);
    m_entries.replace(index, entry);
    if (!save()) {
        m_entries.replace(index, before);
        return false;
    }
    emit entryChanged();
    return true;
}

int DiaryManager::resolve(const QDate& date, const QString& time, int position) const
{
    if (position < 0)
        return findEntry(date, time);
    if (position >= m_entries.size())
        return -1;
    const QJsonObject entry = m_entries.at(position).toObject();
    const bool same = entry.value(kDate).toString() == dateText(date)
                      && (time.isEmpty() || entry.value(kTime).toString() == time);
    return same ? position : -1;
}

int DiaryManager::findEntry(const QDate& date, const QString& time) const
{
    if (time.isEmpty())
        return indexOfDate(date);
    const QString day = dateText(date);
    for (int i = 0; i < m_entries.size(); ++i) {
        const QJsonObject entry = m_entries.at(i).toObject();
        if (entry.value(kDate).toString() == day && entry.value(kTime).toString() == time)
            return i;
    }
    return -1;
}

int DiaryManager::indexOfDate(const QDate& date) const
{
    const QString day = dateText(date);
    for (int i = m_entries.size() - 1; i >= 0; --i) {
        if (m_entries.at(i).toObject().value(kDate).toString() == day)
            return i;
    }
    return -1;
}

DiaryEntry DiaryManager::toEntry(const QJsonObject& object, int position) const
{
    DiaryEntry entry;
    entry.date = QDate::fromString(object.value(kDate).toString(), Qt::ISODate);
    entry.time = object.value(kTime).toString();
    entry.title = object.value(kTitle).toString();
    entry.text = object.value(kText).toString();
    entry.emotion = object.value(kEmotion).toString();
    entry.comment = object.value(kComment).toString();
    entry.rich = object.value(kRich).toString();
    entry.images = existingImages(object);
    entry.isPrivate = object.value(kPrivate).toBool(false);
    entry.position = position;
    return entry;
}

QList<DiaryEntry> DiaryManager::entries() const
{
    QList<DiaryEntry> list;
    list.reserve(m_entries.size());
    for (int i = m_entries.size() - 1; i >= 0; --i)
        list.append(toEntry(m_entries.at(i).toObject(), i));
    return list;
}

DiaryEntry DiaryManager::entryForDate(const QDate& date) const
{
    const int index = indexOfDate(date);
    return index < 0 ? DiaryEntry() : toEntry(m_entries.at(index).toObject(), index);
}

DiaryEntry DiaryManager::todayEntry() const
{
    return entryForDate(Clock::today());
}

QString DiaryManager::imagesDir()
{
    const QString dir = ConfigManager::instance()->dataDir() + QStringLiteral("/diary_images");
    QDir().mkpath(dir);
    return dir;
}

QString DiaryManager::imagePath(const QString& name)
{
    return imagesDir() + QLatin1Char('/') + name;
}

QString DiaryManager::uniqueImageName(const QString& extension)
{
    static int counter = 0;
    const QString dir = imagesDir();
    QString name;
    do {
        ++counter;
        name = Clock::now().toString(QStringLiteral("yyyyMMdd_hhmmss")) + QLatin1Char('_')
               + QString::number(counter) + QLatin1Char('.') + extension;
    } while (QFileInfo::exists(dir + QLatin1Char('/') + name));
    return name;
}

QString DiaryManager::saveImage(const QImage& image)
{
    if (image.isNull())
        return {};
    const QString name = uniqueImageName(QStringLiteral("png"));
    return FileIo::writeImage(imagePath(name), image, "PNG", OutsideInput::kMaxPictureFileBytes) ? name : QString();
}

QString DiaryManager::importImage(const QString& path)
{
    if (path.isEmpty())
        return {};
    const QFileInfo file(path);
    if (!file.exists() || !file.isFile())
        return {};
    const QString folder = QFileInfo(imagesDir()).canonicalFilePath();
    if (!folder.isEmpty() && QFileInfo(file.canonicalFilePath()).path() == folder)
        return file.fileName();
    const QString suffix = file.suffix().toLower();
    const QString name = uniqueImageName(suffix.isEmpty() ? QStringLiteral("png") : suffix);
    // Copied only when the diary's pictures can be read back from it.
    const FileIo::ReadResult read = FileIo::readFile(path, OutsideInput::kMaxPictureFileBytes);
    if (read.error == FileIo::ReadError::TooLarge)
        FileIo::fitsReadCap(imagePath(name), file.size(), OutsideInput::kMaxPictureFileBytes);
    if (!read.ok() || !FileIo::writeFileAtomic(imagePath(name), read.data, OutsideInput::kMaxPictureFileBytes))
        return {};
    return name;
}

void DiaryManager::removeImageFile(const QString& name)
{
    if (OutsideInput::isPlainFileName(name))
        QFile::remove(imagePath(name));
}

bool DiaryManager::imageExists(const QString& name)
{
    return OutsideInput::isPlainFileName(name) && QFileInfo::exists(imagePath(name));
}

QString DiaryManager::emotionLabel(const QString& emotion)
{
    if (emotion == QLatin1String("happy"))
        return QString::fromUtf8(Texts::EmotionHappy);
    if (emotion == QLatin1String("calm"))
        return QString::fromUtf8(Texts::EmotionCalm);
    if (emotion == QLatin1String("low"))
        return QString::fromUtf8(Texts::EmotionLow);
    if (emotion == QLatin1String("anxious"))
        return QString::fromUtf8(Texts::EmotionAnxious);
    return QString::fromUtf8(Texts::EmotionUnknown);
}

QString DiaryManager::emotionEmoji(const QString& emotion)
{
    if (emotion == QLatin1String("happy"))
        return QStringLiteral("😊");
    if (emotion == QLatin1String("calm"))
        return QStringLiteral("😌");
    if (emotion == QLatin1String("low"))
        return QStringLiteral("😢");
    if (emotion == QLatin1String("anxious"))
        return QStringLiteral("😣");
    return QStringLiteral("❓");
}

QMap<QString, int> DiaryManager::emotionCounts(int days) const
{
    const QDate today = Clock::today();
    const QDate first = today.addDays(-(days - 1));
    QMap<QDate, QString> perDay;
    for (const QJsonValue& value : m_entries) {
        const QJsonObject entry = value.toObject();
        const QDate date = QDate::fromString(entry.value(kDate).toString(), Qt::ISODate);
        if (!date.isValid() || date < first || date > today)
            continue;
        const QString emotion = entry.value(kEmotion).toString();
        perDay.insert(date, emotion.isEmpty() ? QStringLiteral("unknown") : emotion);
    }
    QMap<QString, int> counts;
    for (const QString& emotion : qAsConst(perDay))
        ++counts[emotion];
    return counts;
}

int DiaryManager::streakDays() const
{
    QDate day = Clock::today();
    if (!hasEntryOn(day))
        day = day.addDays(-1);
    int count = 0;
    while (hasEntryOn(day)) {
        ++count;
        day = day.addDays(-1);
    }
    return count;
}

} // namespace Core
