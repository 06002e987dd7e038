#pragma once

#include "core/Singleton.h"

#include <QDate>
#include <QDateTime>
#include <QImage>
#include <QJsonArray>
#include <QJsonObject>
#include <QList>
#include <QMap>
#include <QObject>
#include <QString>
#include <QStringList>

// The SHA-256 digest of the text's UTF-8 bytes as 64 lower-case hexadecimal digits.
QString sha256Hex(const QString& text);

namespace Core {

// One diary entry as the store hands it out. `position` is its place in diary.json's array when it
// was read (never stored): handing it back makes an operation reach exactly this entry, even when
// another one was written in the same minute.
struct DiaryEntry
{
    QDate date;
    QString time;
    QString title;
    QString text;
    QString emotion;
    QString comment;
    QString rich;
    QStringList images;   // only names whose file exists in the pictures folder
    bool isPrivate = false;
    int position = -1;
};

// The user's diary: diary.json with the pictures in diary_images beside it, the queries of the diary
// page and the statistics, the reward for the first entry of a day, and the pet's AI comment and
// weekly review. GUI thread only; the AI requests wait on worker threads that touch nothing here.
class DiaryManager : public QObject
{
    Q_OBJECT
public:
    static DiaryManager* instance();

    static QString filePath();
    // False when diary.json could not be written (or could not be read, so writing would lose it).
    bool save();

    // Each change first reads diary.json again when it changed outside (a damaged file is set aside,
    // the entries in memory stay), then applies itself and saves; a change that cannot be saved is
    // undone and answers false.
    // Operations taking a `position` act on that element while its date and time still match, else
    // do nothing; without one (-1) they reach the entry findEntry names.
    bool addEntry(const QString& text, const QStringList& images, bool isPrivate, const QString& rich,
                  const QString& title);
    bool updateEntry(const QDate& date, const QString& time, const QString& text, const QStringList& images,
                     bool isPrivate, const QString& rich, const QString& title, int position = -1);
    bool removeEntry(const QDate& date, const QString& time, int position = -1);
    bool setPrivate(const QDate& date, const QString& time, bool isPrivate, int position = -1);

    // The first entry with the date and time; with an empty time the date's last entry; -1 when none.
    int findEntry(const QDate& date, const QString& time) const;
    int indexOfDate(const QDate& date) const;

    QList<DiaryEntry> entries() const;   // newest first
    DiaryEntry entryForDate(const QDate& date) const;
    DiaryEntry todayEntry() const;

    static QString imagesDir();
    static QString imagePath(const QString& name);
    static QString uniqueImageName(const QString& extension);
    static QString saveImage(const QImage& image);
    static QString importImage(const QString& path);
    // Only bare file names reach the disk; any other name deletes or finds nothing.
    static void removeImageFile(const QString& name);
    static bool imageExists(const QString& name);

    static QString emotionLabel(const QString& emotion);
    static QString emotionEmoji(const QString& emotion);
    QMap<QString, int> emotionCounts(int days) const;
    int streakDays() const;

    // AI comment and weekly review.
    static bool hasAiKey();
    void requestComment(const QDate& date, const QString& time, int position = -1);
    void requestReview();
    bool commentBusy() const { return m_commentBusy; }

    static bool parseCommentJson(const QString& text, QString& comment, QString& emotion);
    static QString normalizeEmotion(const QString& text);
    static void runParseSelfTest();

signals:
    void entryChanged();
    void commentReady(const QString& emotion, const QString& comment);
    void reviewReady(const QString& text);
    void reviewFailedNoPoints();

private:
    friend class Core::Singleton<DiaryManager>;
    DiaryManager();

    void load();
    // Reads diary.json again when its modification time is not the one last read or written here.
    void reloadIfChanged();
    // `position` when it still names the date and time, else findEntry's answer, else -1.
    int resolve(const QDate& date, const QString& time, int position) const;
    DiaryEntry toEntry(const QJsonObject& object, int position) const;
    bool hasEntryOn(const QDate& date) const;

    struct CommentJob
    {
        QString date;
        QString time;
        bool exact = false;
        int position = -1;
    };
    void onCommentReply(const CommentJob& job, const QByteArray& reply);
    void onReviewReply(const QByteArray& reply);
    // The entry a comment reply belongs to, or -1.
    int commentTarget(const CommentJob& job) const;

    QJsonArray m_entries;
    QDateTime m_fileTime;   // of diary.json as last read or written here
    // Set when diary.json exists but could not be read: saving would overwrite the user's diary.
    bool m_unreadable = false;
    bool m_commentBusy = false;
};

} // namespace Core
