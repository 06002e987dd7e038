#include "pets/NestWidget.h"

#include "companion/RoomSkinCatalog.h"
#include "content/GalleryStore.h"
#include "core/Clock.h"
#include "core/ConfigManager.h"
#include "core/Logger.h"
#include "platform/PetWindowFlags.h"
#include "platform/WindowStack.h"
#include "ui/BubbleLook.h"

#include <QApplication>
#include <QCursor>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QStyleHints>
#include <QTimer>

#include <algorithm>

namespace Desktop {

namespace {
constexpr int FlashMs = 650;
constexpr int WatchMs = 250;
constexpr qint64 AutoCollapseMs = 6000;
constexpr double BadgeRadius = 14.0;
constexpr double FlashRadius = 12.0;
const QColor Accent(217, 140, 0);
const QColor HoverRing(255, 255, 255, 220);

QPen ringPen(const QColor& colour, double width)
{
    return QPen(colour, width, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin);
}

QPainterPath roundedPath(const QRectF& rect, double radius)
{
    QPainterPath path;
    path.addRoundedRect(rect, radius, radius);
    return path;
}
} // namespace

NestWidget::NestWidget(QWidget* parent)
    : QWidget(parent)
{
    Platform::applyShellWindowFlags(this);
    setFixedSize(collapsedSize(), collapsedSize());
    setWindowTitle(QStringLiteral("mossbell-nest"));
    setMouseTracking(true);
    Platform::makeClickable(this);
}

NestWidget::~NestWidget() = default;

QVector<QRect> NestWidget::layout() const
{
    return lineUpCharacters(m_characters, openSize(), homeHeightFraction(roomSkinId()));
}

int NestWidget::characterAt(const QPoint& pos) const
{
    if (!m_expanded || !m_portrait.isNull())
        return -1;
    const QVector<QRect> rects = layout();
    for (int i = rects.size() - 1; i >= 0; --i) {
        if (rects[i].contains(pos))
            return i;
    }
    return -1;
}

void NestWidget::refresh()
{
    update();
    cutToSize();
}

// On X the new size of a shown window arrives later than the request: the window is cut only
// once it has the size it paints for, or the old size's outline would stay on the grown window.
void NestWidget::cutToSize()
{
    const int side = m_expanded ? openSize() : collapsedSize();
    if (size() != QSize(side, side))
        return;
    // The input shape follows the outline alone, which the home's characters never leave: it is
    // cut anew only when the outline can have changed.
    if (Platform::desktopComposites()) {
        const QString cutFor = QStringLiteral("%1 %2 %3").arg(side).arg(m_expanded).arg(m_portrait.isNull());
        if (cutFor == m_inputCutFor)
            return;
        m_inputCutFor = cutFor;
    }
    BubbleLook::cutToPaintedPixels(this);
}

void NestWidget::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    cutToSize();
}

void NestWidget::showEvent(QShowEvent* event)
{
    if (!m_nativeStyled) {
        m_hwnd = winId();
        Platform::applyEffectWindowStyles(this, Platform::EffectStyle::TakesMouse);
        m_nativeStyled = true;
        Platform::makeClickable(this);
    }
    if (!m_galleryHooked) {
        m_galleryHooked = true;
        connect(Core::GalleryStore::instance(), &Core::GalleryStore::imageReady, this,
                &NestWidget::onGalleryImageReady);
    }
    QWidget::showEvent(event);
}

void NestWidget::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHints(QPainter::SmoothPixmapTransform | QPainter::Antialiasing);
    const QRectF inset = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    if (!m_portrait.isNull()) {
        if (!m_expanded)
            p.setClipPath(roundedPath(inset, BadgeRadius), Qt::ReplaceClip);
        p.drawPixmap(rect(), m_portrait);
        return;
    }
    const int side = openSize();
    const double fraction = homeHeightFraction(roomSkinId());
    if (m_expanded) {
        drawRoom(p, rect());
        drawHomeCharacters(&p, m_characters, side, fraction);
        return;
    }
    QPixmap scene(side, side);
    scene.fill(Qt::transparent);
    QPainter sp(&scene);
    sp.setRenderHints(QPainter::SmoothPixmapTransform | QPainter::Antialiasing);
    drawRoom(sp, QRect(0, 0, side, side));
    drawHomeCharacters(&sp, m_characters, side, fraction);
    sp.end();

    p.save();
    p.setClipPath(roundedPath(inset, BadgeRadius), Qt::ReplaceClip);
    p.drawPixmap(rect(), scene);
    p.restore();
    p.setBrush(Qt::NoBrush);
    if (m_hovered) {
        p.setPen(ringPen(HoverRing, 2.0));
        p.drawRoundedRect(inset, BadgeRadius, BadgeRadius);
    }
    if (m_flash) {
        p.setPen(ringPen(Accent, 3.0));
        p.drawRoundedRect(inset.adjusted(2, 2, -2, -2), FlashRadius, FlashRadius);
    }
    if (m_occupied) {
        const QPointF c(inset.right() - 13, inset.bottom() - 13);
        p.setPen(Qt::NoPen);
        QColor halo = Accent;
        halo.setAlpha(70);
        p.setBrush(halo);
        p.drawEllipse(c, 8.0, 8.0);
        p.setBrush(Accent);
        p.drawEllipse(c, 4.0, 4.0);
    }
}

// The folded badge and the expanded home both draw the room at the open size, so they share the
// entry; a room with nothing visible yet (a gallery picture still downloading) is never kept.
void NestWidget::drawRoom(QPainter& painter, const QRect& target)
{
    const QString id = roomSkinId();
    if (!m_roomCache.isNull() && m_roomCacheId == id && m_roomCacheSize == target.size()) {
        painter.drawPixmap(target, m_roomCache);
        return;
    }
    QPixmap room(target.size());
    room.fill(Qt::transparent);
    QPainter rp(&room);
    rp.setRenderHints(QPainter::SmoothPixmapTransform | QPainter::Antialiasing);
    drawRoomBackground(&rp, QRect(QPoint(0, 0), target.size()));
    rp.end();
    if (hasVisiblePixels(room)) {
        m_roomCache = room;
        m_roomCacheId = id;
        m_roomCacheSize = target.size();
    } else {
        m_roomCache = QPixmap();
        m_roomCacheId.clear();
        m_roomCacheSize = QSize();
    }
    painter.drawPixmap(target, room);
}

void NestWidget::onGalleryImageReady(const QString& id, bool color)
{
    if (!color || Core::ConfigManager::instance()->read(Core::Keys::skinBackground) != QStringLiteral("gallery:") + id)
        return;
    m_roomCache = QPixmap();
    m_roomCacheId.clear();
    m_roomCacheSize = QSize();
    refresh();
}

// The first press may have grown the window, so the second one of a double click lands elsewhere in
// it and Qt need not pair the two: the presses' own times and screen positions decide.
bool NestWidget::secondOfFoldedDoubleClick(const QMouseEvent* event) const
{
    const QStyleHints* hints = QGuiApplication::styleHints();
    return m_foldedPressArmed && event->timestamp() - m_foldedPressTime < ulong(hints->mouseDoubleClickInterval())
           && (event->globalPos() - m_foldedPressGlobal).manhattanLength() <= hints->mouseDoubleClickDistance();
}

void NestWidget::mousePressEvent(QMouseEvent* event)
{
    emit pressed();
    if (event->button() == Qt::LeftButton && secondOfFoldedDoubleClick(event)) {
        m_foldedPressArmed = false;
        event->accept();
        emit summonRequested();
        return;
    }
    m_pressedWhileFolded = !m_expanded;
    m_foldedPressArmed = false;
    if (!m_expanded) {
        if (event->button() == Qt::LeftButton) {
            m_foldedPressArmed = true;
            m_foldedPressTime = event->timestamp();
            m_foldedPressGlobal = event->globalPos();
            event->accept();
            if (RoomSkinCatalog::hasYard(roomSkinId()))
                emit expandRequested();
            else
                emit summonRequested();
        } else if (event->button() == Qt::RightButton) {
            event->accept();
            emit contextMenuRequested(event->globalPos());
        } else {
            QWidget::mousePressEvent(event);
        }
        return;
    }
    const int index = event->button() == Qt::LeftButton ? characterAt(event->pos()) : -1;
    if (index >= 0) {
        m_dragIndex = index;
        m_pressPos = event->pos();
        m_grabDx = event->pos().x() - layout().value(index).center().x();
        event->accept();
    } else if (event->button() != Qt::MiddleButton) {
        event->accept();
        emit dismissRequested();
    } else {
        QWidget::mousePressEvent(event);
    }
}

// The second press of a double-click arrives here: the flag still tells where the first one was.
void NestWidget::mouseDoubleClickEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton && m_pressedWhileFolded) {
        m_foldedPressArmed = false;
        event->accept();
        emit summonRequested();
        return;
    }
    QWidget::mouseDoubleClickEvent(event);
}

void NestWidget::mouseMoveEvent(QMouseEvent* event)
{
    if (m_dragIndex >= 0 && !m_dragging
        && (event->pos() - m_pressPos).manhattanLength() >= QApplication::startDragDistance())
        m_dragging = true;
    if (m_dragging && m_dragIndex < m_characters.size()) {
        const QRect r = layout().value(m_dragIndex);
        const int half = r.width() / 2;
        const int x = event->pos().x() - m_grabDx;
        const int cx = std::max(half, std::min(x, std::max(half, openSize() - half)));
        m_characters[m_dragIndex].centerFrac = cx / double(openSize());
        refresh();
        event->accept();
        return;
    }
    updateDragCursor();
    QWidget::mouseMoveEvent(event);
}

void NestWidget::mouseReleaseEvent(QMouseEvent* event)
{
    if (m_dragIndex < 0) {
        QWidget::mouseReleaseEvent(event);
        return;
    }
    const int index = m_dragIndex;
    const bool dragged = m_dragging;
    m_dragIndex = -1;
    m_dragging = false;
    event->accept();
    if (!dragged) {
        emit dismissRequested();
        return;
    }
    const HomeCharacter moved = m_characters.value(index);
    if (moved.slotId >= 0)
        emit homeCharacterMoved(moved.slotId, moved.centerFrac);
    logInfo(LogCategory::Nest, QStringLiteral("home character %1 dragged to %2")
                                   .arg(moved.slotId)
                                   .arg(moved.centerFrac, 0, 'f', 4));
    updateDragCursor();
}

void NestWidget::updateDragCursor()
{
    const bool over = characterAt(mapFromGlobal(QCursor::pos())) >= 0;
    if (over && cursor().shape() != Qt::SizeHorCursor)
        setCursor(Qt::SizeHorCursor);
    else if (!over && cursor().shape() != Qt::ArrowCursor)
        unsetCursor();
}

void NestWidget::enterEvent(QEvent* event)
{
    if (!m_expanded && !m_hovered) {
        m_hovered = true;
        refresh();
    }
    QWidget::enterEvent(event);
}

void NestWidget::leaveEvent(QEvent* event)
{
    if (m_hovered) {
        m_hovered = false;
        refresh();
    }
    if (!m_dragging)
        unsetCursor();
    QWidget::leaveEvent(event);
}

void NestWidget::watchTick()
{
    if (!m_expanded || m_autoCollapsed)
        return;
    const qint64 now = Core::Clock::elapsedMs();
    const bool inside = frameGeometry().contains(QCursor::pos());
    if (!m_portrait.isNull()) {
        m_lastInsideMs = now;
        if (inside != m_portraitHover) {
            m_portraitHover = inside;
            emit portraitHover(inside);
        }
        return;
    }
    if (m_dragging || inside) {
        m_lastInsideMs = now;
    } else if (now - m_lastInsideMs >= AutoCollapseMs) {
        m_autoCollapsed = true;
        emit collapseRequested();
    }
}

void NestWidget::cancelPress()
{
    m_dragIndex = -1;
    m_dragging = false;
    updateDragCursor();
}

void NestWidget::setExpanded(bool expanded)
{
    if (expanded == m_expanded)
        return;
    m_expanded = expanded;
    m_autoCollapsed = false;
    cancelPress();
    const int side = expanded ? openSize() : collapsedSize();
    // The folded outline would hide the grown window until it is cut anew at its new size.
    if (expanded)
        clearMask();
    setFixedSize(side, side);
    Platform::makeClickable(this);
    if (expanded) {
        if (!m_watchTimer) {
            m_watchTimer = new QTimer(this);
            m_watchTimer->setInterval(WatchMs);
            connect(m_watchTimer, &QTimer::timeout, this, &NestWidget::watchTick);
        }
        m_lastInsideMs = Core::Clock::elapsedMs();
        m_watchTimer->start();
    } else {
        if (m_watchTimer)
            m_watchTimer->stop();
        m_hovered = false;
    }
    refresh();
}

void NestWidget::setHomeCharacters(const QVector<HomeCharacter>& characters)
{
    if (m_dragIndex >= 0 || characters == m_characters)
        return;
    m_characters = characters;
    refresh();
}

void NestWidget::setOccupied(bool occupied)
{
    if (occupied == m_occupied)
        return;
    m_occupied = occupied;
    refresh();
}

void NestWidget::setPortrait(const QPixmap& portrait, int durationMs)
{
    if (portrait.isNull()) {
        if (m_portrait.isNull())
            return;
        m_portraitTimer->stop();
        m_portrait = QPixmap();
        if (m_portraitHover) {
            m_portraitHover = false;
            emit portraitHover(false);
        }
        refresh();
        return;
    }
    if (!m_portrait.isNull() && portrait.cacheKey() == m_portrait.cacheKey()) {
        m_lastInsideMs = Core::Clock::elapsedMs();
        return;
    }
    cancelPress();
    m_portrait = portrait;
    if (!m_portraitTimer) {
        m_portraitTimer = new QTimer(this);
        m_portraitTimer->setSingleShot(true);
        connect(m_portraitTimer, &QTimer::timeout, this, [this] { setPortrait(QPixmap(), 0); });
    }
    m_portraitTimer->start(std::max(durationMs, 1));
    m_lastInsideMs = Core::Clock::elapsedMs();
    refresh();
}

void NestWidget::pausePortrait(bool pause)
{
    if (m_portrait.isNull() || !m_portraitTimer)
        return;
    if (pause && m_portraitTimer->isActive()) {
        m_portraitRemainingMs = std::max(m_portraitTimer->remainingTime(), 1);
        m_portraitTimer->stop();
    } else if (!pause && !m_portraitTimer->isActive()) {
        m_portraitTimer->start(std::max(m_portraitRemainingMs, 1));
    }
}

void NestWidget::stackUnder(WId after)
{
    if (!after || !m_hwnd)
        return;
    Platform::WindowStack::placeBelow(quint64(m_hwnd), quint64(after));
    if (!isVisible())
        show();
}

void NestWidget::flash()
{
    if (!m_flashTimer) {
        m_flashTimer = new QTimer(this);
        m_flashTimer->setSingleShot(true);
        connect(m_flashTimer, &QTimer::timeout, this, [this] {
            if (m_flash) {
                m_flash = false;
                refresh();
            }
        });
    }
    m_flash = true;
    m_flashTimer->start(FlashMs);
    refresh();
}

} // namespace Desktop
