#include "windows/ShopPreviewWidget.h"

#include "content/ArtStore.h"
#include "core/OutsideInput.h"
#include "core/Texts.h"
#include "windows/WindowsTexts.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QPainter>
#include <QTimer>

using Texts::text;

namespace {

const QString kProductFolder = QStringLiteral("resources/products/");

} // namespace

ShopPreviewWidget::ShopPreviewWidget(QWidget* parent)
    : QWidget(parent)
    , m_slideTimer(new QTimer(this))
{
    setMinimumSize(130, 150);
    setMaximumSize(190, 210);
    setStyleSheet(QStringLiteral("background: #fafafa; border: 1px solid #eee; border-radius: 8px;"));
    m_slideTimer->setInterval(kSlideMs);
    connect(m_slideTimer, &QTimer::timeout, this, &ShopPreviewWidget::nextFrame);
}

ShopPreviewWidget::~ShopPreviewWidget() = default;

QPixmap ShopPreviewWidget::loadPixmap(const QString& path)
{
    if (path.isEmpty())
        return {};
    return QPixmap::fromImage(Core::OutsideInput::loadPicture(path));
}

void ShopPreviewWidget::dropPicture()
{
    m_pixmap = QPixmap();
    m_hasImage = false;
    m_productId.clear();
    m_frames.clear();
    m_frameIndex = 0;
    m_slideTimer->stop();
}

void ShopPreviewWidget::clear()
{
    dropPicture();
    update();
}

void ShopPreviewWidget::setImagePath(const QString& artPath, const QString& fallbackText)
{
    dropPicture();
    const QString path = Core::ArtStore::instance()->resolvePath(artPath);
    m_pixmap = loadPixmap(path);
    m_hasImage = !m_pixmap.isNull();
    if (!m_hasImage)
        m_pixmap = placeholderPixmap(fallbackText);
    update();
}

void ShopPreviewWidget::setPixmap(const QPixmap& picture, const QString& fallbackText)
{
    dropPicture();
    m_hasImage = !picture.isNull();
    m_pixmap = m_hasImage ? picture : placeholderPixmap(fallbackText);
    update();
}

void ShopPreviewWidget::setProduct(const QString& productId)
{
    if (productId == m_productId && m_hasImage) {
        update();
        return;
    }
    dropPicture();
    m_productId = productId;
    for (int n = 1; n <= kMaxStages; ++n) {
        const QPixmap stage = loadPixmap(resolveProductFile(QStringLiteral("%1_%2.png").arg(productId).arg(n)));
        if (stage.isNull())
            break;
        m_frames.append(stage);
    }
    if (m_frames.size() >= 2) {
        m_hasImage = true;
        if (isVisible())
            m_slideTimer->start();
        update();
        return;
    }
    m_frames.clear();
    for (const char* ext : {".jpg", ".png"}) {
        m_pixmap = loadPixmap(resolveProductFile(productId + QLatin1String(ext)));
        if (!m_pixmap.isNull()) {
            m_hasImage = true;
            break;
        }
    }
    if (!m_hasImage)
        m_pixmap = placeholderPixmap(productId);
    update();
}

QString ShopPreviewWidget::resolveProductFile(const QString& fileName)
{
    if (fileName.isEmpty())
        return {};
    const QString appDir = QCoreApplication::applicationDirPath();
    const QStringList folders{kProductFolder, appDir + QStringLiteral("/") + kProductFolder,
                              appDir + QStringLiteral("/../") + kProductFolder,
                              appDir + QStringLiteral("/../../") + kProductFolder};
    for (const QString& folder : folders) {
        const QString path = QDir::cleanPath(folder + fileName);
        if (QFile::exists(path))
            return path;
    }
    return {};
}

QPixmap ShopPreviewWidget::placeholderPixmap(const QString& label)
{
    QPixmap tile(200, 200);
    tile.fill(Qt::transparent);
    QPainter p(&tile);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(220, 210, 200));
    p.drawRoundedRect(QRect(4, 4, 192, 192), 16, 16);
    p.setPen(QColor(140, 130, 120));
    p.setFont(QFont(QStringLiteral("Microsoft YaHei"), 14));
    p.drawText(tile.rect(), Qt::AlignCenter, label.isEmpty() ? text(Texts::ShopNoPreview) : label);
    return tile;
}

QString ShopPreviewWidget::stageLabel(int index) const
{
    if (m_frames.size() < 2)
        return {};
    if (index <= 0)
        return text(Texts::ShopStageSeedling);
    if (index >= m_frames.size() - 1)
        return text(Texts::ShopStageFlowering);
    return text(Texts::ShopStageGrowing);
}

bool ShopPreviewWidget::isSlideshowRunning() const
{
    return m_slideTimer->isActive();
}

QPixmap ShopPreviewWidget::shownPixmap() const
{
    return m_frames.size() >= 2 ? m_frames.at(m_frameIndex) : m_pixmap;
}

void ShopPreviewWidget::nextFrame()
{
    if (m_frames.size() < 2)
        return;
    m_frameIndex = (m_frameIndex + 1) % m_frames.size();
    update();
}

void ShopPreviewWidget::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    p.setRenderHint(QPainter::Antialiasing);
    p.setBrush(QColor(248, 248, 248));
    p.setPen(QPen(QColor(220, 220, 220), 1));
    p.drawRoundedRect(rect().adjusted(0, 0, -1, -1), 8, 8);

    const bool slideshow = m_frames.size() >= 2;
    const QPixmap shown = shownPixmap();
    if (shown.isNull()) {
        p.setPen(QColor(180, 180, 180));
        p.setFont(QFont(QStringLiteral("Microsoft YaHei"), 10));
        p.drawText(rect(), Qt::AlignCenter, text(Texts::ShopNoPreview));
        return;
    }
    QRect area = rect().adjusted(8, 8, -8, -8);
    if (slideshow)
        area.setBottom(area.bottom() - 20);
    const QPixmap scaled = shown.scaled(area.size(), Qt::KeepAspectRatio, Qt::SmoothTransformation);
    p.drawPixmap(area.left() + (area.width() - scaled.width()) / 2, area.top() + (area.height() - scaled.height()) / 2,
                 scaled);
    if (slideshow) {
        p.setPen(QColor(150, 140, 130));
        p.setFont(QFont(QStringLiteral("Microsoft YaHei"), 9));
        p.drawText(QRect(0, height() - 22, width(), 20), Qt::AlignCenter, stageLabel(m_frameIndex));
    }
}

void ShopPreviewWidget::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    if (m_frames.size() >= 2)
        m_slideTimer->start();
}

void ShopPreviewWidget::hideEvent(QHideEvent* event)
{
    m_slideTimer->stop();
    QWidget::hideEvent(event);
}
