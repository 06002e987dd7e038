#include "stats/GalleryCard.h"
#include "stats/StatsPanel.h"

#include "content/GalleryManager.h"
#include "content/GalleryStore.h"
#include "core/Clock.h"
#include "core/ConfigManager.h"
#include "core/Texts.h"
#include "stats/StatsTexts.h"
#include "ui/ImagePreviewWindow.h"
#include "ui/Toast.h"

#include <QGridLayout>
#include <QHash>
#include <QLabel>
#include <QMessageBox>
#include <QScrollArea>
#include <QSet>
#include <QTimer>

#include <algorithm>

using Texts::text;

namespace {

constexpr int kCellWidth = 162;

} // namespace

int galleryColumnCount(int viewportWidth)
{
    return std::clamp(viewportWidth / kCellWidth, 2, 4);
}

QWidget* StatsPanel::buildGalleryPage()
{
    QWidget* page = buildScrolledPage(Texts::GalleryTitle, 8, Texts::GalleryEmpty, &m_galleryScroll,
                                      &m_galleryContent, &m_galleryEmpty);
    // Two columns are the least even where they need a few pixels more than the panel gives: those
    // fall in the empty right margin, so no horizontal bar.
    m_galleryScroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_galleryGrid = new QGridLayout(m_galleryContent);
    m_galleryGrid->setContentsMargins(0, 0, 8, 0);
    m_galleryGrid->setSpacing(12);
    m_galleryGrid->setAlignment(Qt::AlignTop);

    // A first download reports its pictures one by one: one refresh serves a whole burst.
    m_galleryRefreshTimer = new QTimer(this);
    m_galleryRefreshTimer->setSingleShot(true);
    m_galleryRefreshTimer->setInterval(kGalleryCoalesceMs);
    connect(m_galleryRefreshTimer, &QTimer::timeout, this, &StatsPanel::refreshGalleryPage);
    connect(Core::GalleryManager::instance(), &Core::GalleryManager::catalogUpdated, this,
            &StatsPanel::refreshGalleryPage);
    connect(Core::GalleryStore::instance(), &Core::GalleryStore::imageReady, this, [this] {
        if (!m_galleryRefreshTimer->isActive())
            m_galleryRefreshTimer->start();
    });
    return page;
}

void StatsPanel::refreshGalleryPage()
{
    m_galleryRefreshTimer->stop();
    clearLayout(m_galleryGrid);
    Core::ConfigManager* config = Core::ConfigManager::instance();
    const Core::GalleryStore* store = Core::GalleryStore::instance();

    QHash<QString, Core::GalleryMeta> metas;
    QStringList metaIds;
    for (const Core::GalleryMeta& meta : config->galleryMeta()) {
        metas.insert(meta.id, meta);
        metaIds.append(meta.id);
    }
    const QStringList owned = config->read(Core::Keys::unlockedGalleryIds);

    QStringList ids;
    QSet<QString> listed;
    auto list = [&](const QString& id) {
        if (!listed.contains(id)) {
            listed.insert(id);
            ids.append(id);
        }
    };
    for (const Core::GalleryItem& item : store->items())
        list(item.id);
    for (const QString& id : owned)
        list(id);
    for (const QString& id : metaIds)
        list(id);

    m_galleryScroll->setVisible(!ids.isEmpty());
    m_galleryEmpty->setVisible(ids.isEmpty());
    if (ids.isEmpty())
        return;

    const QDate today = Core::Clock::today();
    const qint64 now = Core::Clock::now().toSecsSinceEpoch();
    const int columns = galleryColumnCount(m_galleryScroll->viewport()->width());
    int row = 0;
    int column = 0;
    for (const QString& id : ids) {
        const bool isOwned = owned.contains(id);
        const Core::GalleryItem* known = store->findItem(id);
        Core::GalleryItem item = known ? *known : Core::GalleryItem{};

        const auto meta = metas.constFind(id);
        int state = meta != metas.cend() ? meta->state : 1;
        if (state == 1 && meta != metas.cend() && meta->expiresOn.isValid() && meta->expiresOn < today) {
            config->markGalleryExpired(id);
            state = 2;
        }
        bool buyable = false;
        if (known && !isOwned) {
            const bool open = !(item.sale_start != 0 && now < item.sale_start)
                              && !(item.sale_end != 0 && now > item.sale_end);
            state = open ? 0 : 2;
            buyable = open && item.cost > 0;
        }
        if (item.name.isEmpty())
            item.name = galleryDisplayName(id);

        auto* card = new Ui::GalleryCard(item, state, isOwned, buyable);
        // Run from the panel, not inside the card's press: a refresh during the question deletes the card.
        if (buyable) {
            const QDate endsOn =
                item.sale_end > 0 ? QDateTime::fromSecsSinceEpoch(item.sale_end).toLocalTime().date() : QDate();
            card->setOnClick([this, id, name = item.name, cost = item.cost, season = item.season, endsOn] {
                QTimer::singleShot(0, this, [=] { unlockGalleryPicture(id, name, cost, season, endsOn); });
            });
        } else if (isOwned) {
            card->setOnClick([this, id] { QTimer::singleShot(0, this, [=] { previewGalleryPicture(id); }); });
        }
        m_galleryGrid->addWidget(card, row, column);
        if (++column == columns) {
            ++row;
            column = 0;
        }
    }
}

void StatsPanel::unlockGalleryPicture(const QString& id, const QString& name, int cost, int season,
                                      const QDate& endsOn)
{
    if (cost <= 0)
        return;
    const QString title = text(Texts::GalleryUnlockTitle);
    QMessageBox question(QMessageBox::Question, title, text(Texts::GalleryUnlockQuestion).arg(cost).arg(name),
                         QMessageBox::Yes | QMessageBox::No, this);
    question.setTextFormat(Qt::PlainText);
    question.setDefaultButton(QMessageBox::Yes);
    if (question.exec() != QMessageBox::Yes)
        return;

    Core::ConfigManager* config = Core::ConfigManager::instance();
    // Bought meanwhile (another panel, the shop): unlocking would refuse after the points were taken.
    if (config->read(Core::Keys::unlockedGalleryIds).contains(id)) {
        refreshGalleryPage();
        return;
    }
    const int balance = config->pointsBalance();
    if (balance < cost) {
        QMessageBox notice(QMessageBox::Information, title, text(Texts::GalleryUnlockShort).arg(cost - balance).arg(name),
                           QMessageBox::Ok, this);
        notice.setTextFormat(Qt::PlainText);
        notice.exec();
        return;
    }
    if (!config->spendPoints(cost))
        return;
    if (!config->unlockGalleryItem(id, season, endsOn)) {
        config->adjustPoints(cost);
        refreshGalleryPage();
        return;
    }
    Core::GalleryManager::instance()->ensureColorImage(id);
    showToast(this, text(Texts::GalleryUnlocked).arg(name), true);
    refreshGalleryPage();
}

void StatsPanel::previewGalleryPicture(const QString& id)
{
    const Core::GalleryStore* store = Core::GalleryStore::instance();
    QByteArray bytes = store->readImage(id, true);
    if (bytes.isEmpty())
        bytes = store->readImage(id, false);
    if (!bytes.isEmpty())
        Ui::ImagePreviewWindow::showImage(bytes);
}
