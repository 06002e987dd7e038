#pragma once

#include "ui/HomeScene.h"

#include <QPixmap>
#include <QPoint>
#include <QSize>
#include <QString>
#include <QVector>
#include <QWidget>

class QTimer;
class NestWidgetTest;

namespace Desktop {

// The companions' home on the desktop: a small always-on-top window showing the current room with
// the characters at home. Folded it is a badge with a hover ring, an entry flash and an occupied
// dot; expanded it shows the scene at full size and its characters can be dragged sideways. While
// the hub shows a family portrait, the nest shows that instead. Every click only asks the hub
// (through the pet window), which answers through the setters.
class NestWidget : public QWidget
{
    Q_OBJECT
public:
    explicit NestWidget(QWidget* parent = nullptr);
    ~NestWidget() override;

    static int collapsedSize() { return 96; }
    static int openSize() { return 320; }

    bool isExpanded() const { return m_expanded; }
    // A character is pressed or dragged: the hub holds its lists back until the release.
    bool isHoldingCharacter() const { return m_dragIndex >= 0; }
    const QVector<HomeCharacter>& homeCharacters() const { return m_characters; }
    bool hasPortrait() const { return !m_portrait.isNull(); }
    // The native handle taken at the first show; 0 before it.
    WId nativeHandle() const { return m_hwnd; }

    void setExpanded(bool expanded);
    void setHomeCharacters(const QVector<HomeCharacter>& characters);
    void setOccupied(bool occupied);
    // A null portrait ends the one shown.
    void setPortrait(const QPixmap& portrait, int durationMs);
    void pausePortrait(bool pause);
    // Directly below `after` in the desktop's stacking, shown, without moving or taking the focus.
    void stackUnder(WId after);
    void flash();

signals:
    void expandRequested();
    void summonRequested();
    void collapseRequested();
    void dismissRequested();
    void contextMenuRequested(QPoint globalPos);
    void portraitHover(bool inside);
    void homeCharacterMoved(int slotId, double centerFrac);
    // Any press: a window manager that raises on click has just put the nest above the pets.
    void pressed();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void enterEvent(QEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    friend class ::NestWidgetTest;

    QVector<QRect> layout() const;
    int characterAt(const QPoint& pos) const;
    void drawRoom(QPainter& painter, const QRect& target);
    void updateDragCursor();
    bool secondOfFoldedDoubleClick(const QMouseEvent* event) const;
    void cancelPress();
    void watchTick();
    void onGalleryImageReady(const QString& id, bool color);
    // Repaints; without a compositing manager the window is also cut to what it paints.
    void refresh();
    void cutToSize();

    bool m_expanded = false;
    bool m_pressedWhileFolded = false;
    // The last left press met the folded nest, at this event time and screen point.
    bool m_foldedPressArmed = false;
    ulong m_foldedPressTime = 0;
    QPoint m_foldedPressGlobal;
    bool m_hovered = false;
    bool m_flash = false;
    bool m_occupied = false;
    QVector<HomeCharacter> m_characters;
    int m_dragIndex = -1;
    bool m_dragging = false;
    QPoint m_pressPos;
    int m_grabDx = 0;
    QPixmap m_roomCache;
    QString m_roomCacheId;
    QSize m_roomCacheSize;
    QPixmap m_portrait;
    QTimer* m_portraitTimer = nullptr;
    QTimer* m_flashTimer = nullptr;
    bool m_autoCollapsed = false;
    bool m_portraitHover = false;
    int m_portraitRemainingMs = 0;
    bool m_nativeStyled = false;
    // What the input shape was last cut for with a compositor: side, expanded, portrait shown.
    QString m_inputCutFor;
    bool m_galleryHooked = false;
    // On the monotonic clock.
    qint64 m_lastInsideMs = 0;
    QTimer* m_watchTimer = nullptr;
    WId m_hwnd = 0;
};

} // namespace Desktop
