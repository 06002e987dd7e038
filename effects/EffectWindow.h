#pragma once

#include "effects/EffectTimelines.h"
#include "platform/PetWindowFlags.h"

#include <QImage>
#include <QRegion>
#include <QWidget>

class QColor;
class QPainter;
class QPointF;
class QTimer;

namespace Desktop {

// The frame every effect window around a pet shares: a frameless window over all others that never
// takes the focus, lets the mouse through (unless it aims something), steps its effect on a timer
// only while shown and ends itself. Without a compositing manager a click-through window is cut to
// the pixels it paints, so the desktop shows around them instead of black.
class EffectWindow : public QWidget
{
    Q_OBJECT
public:
    // One interval of effect time; the step timer calls it while the effect is on screen.
    virtual void step() = 0;

protected:
    // Never: the window applies its styles itself, when it needs them.
    enum class StyleTiming { Once, EveryShow, Never };
    struct Frame
    {
        quint32 styles = Platform::EffectStyle::ClickThrough;
        StyleTiming timing = StyleTiming::Once;
    };

    EffectWindow(QWidget* parent, const Frame& frame);

    // After the styles on every show: reset the effect's counters and start stepping.
    virtual void shown() = 0;
    virtual void paintEffect(QPainter& painter) = 0;

    // Created on first use, parented to the window, calling step().
    QTimer* stepTimer();
    void startStepping(int intervalMs);
    void finish();
    // Repaints the area that changed (null: the whole window); a window cut to its pixels is cut anew there.
    void pictureChanged(const QRect& area = QRect());
    // "WxH at X,Y", as the log lines give the window.
    QString placement() const;
    // Painted under the effect: the screens of an overlay without a compositor. A window cut to its
    // pixels is blended over it where it paints, faint pixels too.
    void setBackdrop(const QImage& backdrop) { m_backdrop = backdrop; }
    // The screens over `area` as they are now, black where no screen is, with the program's own
    // windows as they stand now.
    static QImage grabScreens(const QRect& area);

    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

    // A uniform draw in 0..bound-1 from the application-wide generator.
    static int draw(int bound);

private:
    bool cutToPicture() const;
    void renderCut(const QRect& area);

    Frame m_frame;
    bool m_stylesApplied = false;
    QTimer* m_stepTimer = nullptr;
    QImage m_cut;
    QImage m_backdrop;
    QRegion m_cutShape;
    QRegion m_appliedMask;
};

// Shows and raises a new effect window; returns it.
template <typename Window>
Window* showEffect(Window* window)
{
    window->show();
    window->raise();
    return window;
}

// The four-pointed star of the sparkles and stars: 8 points alternately at R and 0.26 R.
void paintFourPointStar(QPainter& painter, const QPointF& centre, double radius, double rotation, const QColor& colour);

} // namespace Desktop
