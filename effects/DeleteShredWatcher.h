#pragma once

#include "core/Singleton.h"

#include <QHash>
#include <QObject>
#include <QPoint>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QVector>

class QTimer;

namespace Desktop {

// Notices files the user deletes to the trash and reports each batch once: the former path of its
// first file, the number of files and where the cursor was at the poll that noticed them. The
// trash's dates are whole seconds, a second older than the deletion at worst, while a poll comes at
// most 600 ms after it. Polls the trash's index folders for new entries and keeps a short history of
// cursor positions; off until enabled.
class DeleteShredWatcher : public QObject
{
    Q_OBJECT
public:
    struct CursorSample
    {
        qint64 ms = 0; // since the epoch, UTC
        QPoint pos;
    };

    static constexpr int ScanMs = 600;
    static constexpr int SampleMs = 100;
    static constexpr int MaxSamples = 40;
    static constexpr int MaxReads = 5;
    static constexpr int RefreshScans = 20;
    static constexpr int MaxAgeSeconds = 120;
    static constexpr qint64 MaxEntryBytes = 64 * 1024;

    static DeleteShredWatcher* instance();
    void setEnabled(bool on);
    bool isEnabled() const { return m_enabled; }

    // One poll of the index folders; the scan timer runs it every 600 ms while enabled.
    void scan();
    // One cursor sample; the sample timer takes one every 100 ms while enabled.
    void sampleCursor();
    // The newest sampled position not taken after `ms` (the oldest when all are); the cursor now
    // without samples.
    QPoint cursorAt(qint64 ms) const;
    const QStringList& folders() const { return m_folders; }

    // A "*.trashinfo" entry: the path the file had and when it was deleted (ms since the epoch).
    // A relative path counts from the folder that holds the trash (a volume's top).
    static bool readRecycleInfo(const QString& entry, QString* formerPath, qint64* deletedMs);

signals:
    void filesDeleted(const QString& firstPath, int count, const QPoint& at);

private:
    friend class Core::Singleton<DeleteShredWatcher>;
    DeleteShredWatcher() = default;
    void takeBaseline();
    // The entries of every watched folder, folder by folder in listing order.
    QStringList listEntries() const;

    QTimer* m_scanTimer = nullptr;
    QTimer* m_sampleTimer = nullptr;
    QVector<CursorSample> m_samples;
    QSet<QString> m_known;
    QHash<QString, int> m_retries;
    QStringList m_folders;
    int m_tick = 0;
    bool m_enabled = false;
};

} // namespace Desktop
