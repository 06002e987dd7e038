#pragma once

#include "core/Singleton.h"

#include <QObject>
#include <QSet>
#include <QString>

class QNetworkReply;
class QTimer;

namespace Core {

// Keeps the gallery store in step with the program's server: the catalogue at start and every 30
// minutes, limited items whose sale has ended marked expired, the line art of every item and the
// colour picture of every unlocked one downloaded; and one item's colour picture on demand.
class GalleryManager : public QObject
{
    Q_OBJECT
public:
    static constexpr int kRefetchMs = 1'800'000;

    static GalleryManager* instance();

    // Once per process: the first catalogue at once.
    void start();
    // After an unlock: fetches the item's colour picture when it has one and none is stored.
    void ensureColorImage(const QString& id);
    // Asks for the catalogue now, as the timer does (also for tests).
    void fetchCatalog();

    // Tests run the client's clock faster: every delay and time limit is multiplied by `scale`.
    void setTimeScale(double scale) { m_timeScale = scale; }

signals:
    void catalogUpdated();

private:
    friend class Core::Singleton<GalleryManager>;
    GalleryManager() = default;

    int scaled(int ms) const;
    void onCatalogReply(QNetworkReply* reply);
    void expireSeasons();
    void syncImages();
    void downloadImage(const QString& id, bool color, const QString& path);
    void onImageReply(const QString& id, bool color, const QString& key, QNetworkReply* reply);

    bool m_started = false;
    QTimer* m_timer = nullptr;
    QSet<QString> m_inFlight;   // "<id>|C" or "<id>|L"
    double m_timeScale = 1.0;
};

} // namespace Core
