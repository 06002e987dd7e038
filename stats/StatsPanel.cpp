#include "stats/StatsPanel.h"

#include "stats/UsageStats.h"

#include "companion/FeedLogManager.h"
#include "companion/RoomSkinCatalog.h"
#include "content/GalleryStore.h"
#include "core/ConfigManager.h"
#include "core/OutsideInput.h"
#include "core/Texts.h"
#include "stats/StatsTexts.h"
#include "ui/HomeScene.h"
#include "ui/PanelBackgroundPainter.h"
#include "ui/SkinPictures.h"

#include <QButtonGroup>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLinearGradient>
#include <QPainter>
#include <QPushButton>
#include <QStackedWidget>
#include <QTimer>
#include <QVBoxLayout>

using Texts::text;

namespace {

constexpr int kRefreshMs = 3000;
constexpr int kPictureVeil = 200;
const QString kGalleryPrefix = QStringLiteral("gallery:");

QLabel* groupHeader(const char* title)
{
    auto* label = new QLabel(text(title));
    label->setContentsMargins(10, 6, 4, 4);
    label->setStyleSheet(QStringLiteral(
        "background: #f0ede5; border-radius: 4px; padding: 3px 2px; font-size: 11px; font-weight: bold; color: #8a6a3a;"));
    return label;
}

// The pet background's picture for a setting value, null when it has none.
QPixmap petBackgroundPicture(const QString& value)
{
    QByteArray bytes;
    if (value.startsWith(kGalleryPrefix))
        bytes = Core::GalleryStore::instance()->readImage(value.mid(kGalleryPrefix.size()), true);
    else
        bytes = Desktop::roomArtBytes(value);
    return bytes.isEmpty() ? QPixmap() : QPixmap::fromImage(Core::OutsideInput::decodePicture(bytes));
}

// The picture covering `size`, veiled: gallery pictures and room art look the same behind the pages.
QPixmap composedBackground(const QPixmap& picture, const QSize& size)
{
    QPixmap composed(size);
    composed.fill(Qt::transparent);
    QPainter painter(&composed);
    Desktop::drawPixmapCover(&painter, QRect(QPoint(), size), picture);
    painter.fillRect(QRect(QPoint(), size), QColor(255, 255, 255, kPictureVeil));
    return composed;
}

} // namespace

StatsPanel::StatsPanel(QWidget* parent)
    : QWidget(parent)
{
    setWindowTitle(text(Texts::StatsTitle));
    setAttribute(Qt::WA_DeleteOnClose);
    resize(420, 500);

    // Once the session runs, memory holds presses not yet written: reading the file would drop them.
    if (!UsageStats::sessionStarted())
        UsageStats::load();

    auto* layout = new QHBoxLayout(this);
    layout->setSpacing(0);
    layout->setContentsMargins(0, 0, 0, 0);
    QWidget* nav = buildNavColumn();

    m_pages = new QStackedWidget(this);
    m_pages->addWidget(buildKeysPage());
    m_pages->addWidget(buildCompanionPage());
    m_pages->addWidget(buildCheckinPage());
    m_pages->addWidget(buildFeedPage());
    m_pages->addWidget(buildTastePage());
    m_pages->addWidget(buildGalleryPage());
    layout->addWidget(nav, 0);
    layout->addWidget(m_pages, 1);
    m_navGroup->button(0)->setChecked(true);

    refresh();

    m_refreshTimer = new QTimer(this);
    m_refreshTimer->setInterval(kRefreshMs);
    connect(m_refreshTimer, &QTimer::timeout, this, &StatsPanel::refresh);
    Core::ConfigManager* config = Core::ConfigManager::instance();
    connect(config, &Core::ConfigManager::pointsChanged, this, &StatsPanel::refresh);
    connect(config, &Core::ConfigManager::wallpaperChanged, this, qOverload<>(&QWidget::update));
    connect(config, &Core::ConfigManager::skinBackgroundChanged, this, qOverload<>(&QWidget::update));
    Core::FeedLogManager* feedLog = Core::FeedLogManager::instance();
    connect(feedLog, &Core::FeedLogManager::feedLogged, this, &StatsPanel::refreshFeedPage);
    connect(feedLog, &Core::FeedLogManager::feedLogged, this, &StatsPanel::refreshTastePage);
    m_refreshTimer->start();
}

QWidget* StatsPanel::buildNavColumn()
{
    auto* nav = new QWidget(this);
    nav->setFixedWidth(72);
    nav->setAttribute(Qt::WA_StyledBackground);
    nav->setStyleSheet(QStringLiteral("background: #f5f5f5;"));
    auto* column = new QVBoxLayout(nav);
    column->setSpacing(2);
    column->setContentsMargins(4, 8, 4, 8);

    m_navGroup = new QButtonGroup(this);
    m_navGroup->setExclusive(true);
    auto addTab = [&](const char* title, int id) {
        auto* button = new QPushButton(text(title));
        button->setCheckable(true);
        button->setMinimumHeight(48);
        button->setStyleSheet(QStringLiteral(
            "QPushButton { background: transparent; border: none; border-radius: 6px; padding: 10px 4px; font-size: 12px; }"
            "QPushButton:hover { background: #e8e8e8; }"
            "QPushButton:checked { background: #fff; font-weight: bold; border-left: 3px solid #ff8c42; }"));
        m_navGroup->addButton(button, id);
        column->addWidget(button);
    };

    column->addWidget(groupHeader(Texts::StatsGroupYours));
    addTab(Texts::StatsTabKeys, 0);
    addTab(Texts::StatsTabCompanion, 1);
    addTab(Texts::StatsTabCheckin, 2);
    auto* separator = new QFrame;
    separator->setFrameShape(QFrame::HLine);
    separator->setFixedHeight(1);
    separator->setContentsMargins(6, 8, 6, 8);
    separator->setStyleSheet(QStringLiteral("color: #d8d8d8; background: #d8d8d8; border: none;"));
    column->addWidget(separator);
    column->addWidget(groupHeader(Texts::StatsGroupPet));
    addTab(Texts::StatsTabFeed, 3);
    addTab(Texts::StatsTabTaste, 4);
    addTab(Texts::StatsTabGallery, 5);
    column->addStretch();

    connect(m_navGroup, &QButtonGroup::idClicked, this, &StatsPanel::onNavClicked);
    return nav;
}

void StatsPanel::onNavClicked(int id)
{
    if (id >= 0 && id < m_pages->count())
        m_pages->setCurrentIndex(id);
    switch (id) {
    case 3: refreshFeedPage(); break;
    case 4: refreshTastePage(); break;
    case 5: refreshGalleryPage(); break;
    default: break;
    }
}

void StatsPanel::refresh()
{
    UsageStats::ensureToday();
    refreshToday();
    refreshCompanion();
    refreshCheckins();
    refreshMoodCurve();
    refreshRanking();
    refreshHistory();
    refreshWeekly();
}

void StatsPanel::paintEvent(QPaintEvent* event)
{
    QPainter painter(this);
    if (const WallpaperDef* skin = currentPanelSkin()) {
        paintSkinBackground(painter, rect(), skin);
        const int alpha =
            skinHasPicture(skin) ? Core::ConfigManager::instance()->read(Core::Keys::wallpaperVeil) + 40 : 110;
        painter.fillRect(rect(), QColor(255, 255, 255, qBound(0, alpha, 255)));
    } else if (!paintPetBackground(painter)) {
        QLinearGradient gradient(0, 0, 0, height());
        gradient.setColorAt(0, QColor(234, 234, 232));
        gradient.setColorAt(1, QColor(216, 216, 214));
        painter.fillRect(rect(), gradient);
    }
    painter.end();
    QWidget::paintEvent(event);
}

bool StatsPanel::paintPetBackground(QPainter& painter)
{
    Core::ConfigManager* config = Core::ConfigManager::instance();
    const QString value = config->read(Core::Keys::skinBackground);
    if (value.isEmpty() || !config->hasSkin(value))
        return true;   // the window's own background
    const bool gallery = value.startsWith(kGalleryPrefix);
    if (!gallery) {
        const RoomSkin* room = RoomSkinCatalog::find(value);
        if (!room || room->plain != 0)
            return false;
    }
    if (value != m_backgroundValue || size() != m_backgroundSize) {
        m_backgroundValue = value;
        m_backgroundSize = size();
        const QPixmap picture = petBackgroundPicture(value);
        m_backgroundPixmap = picture.isNull() ? QPixmap() : composedBackground(picture, size());
    }
    if (!m_backgroundPixmap.isNull())
        painter.drawPixmap(0, 0, m_backgroundPixmap);
    return true;
}
