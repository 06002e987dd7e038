#pragma once

#include "core/Singleton.h"

#include <QList>
#include <QRect>
#include <QWidget>

#include <functional>

// Lower brightness without touching the backlight: a black, partly transparent window over all
// screens that lets every click and key through and never takes the focus; no window manager
// frames it, as a frame would take the clicks. Without a compositing
// manager such a window would be opaque, so the outputs' gamma is dimmed instead and no window shows.
class BrightnessOverlay : public QWidget
{
    Q_OBJECT
public:
    static BrightnessOverlay* instance();

    // 0 (darkest) to 100 (no dimming), clamped; the same level again changes nothing. False, with
    // the level kept, when the desktop can be dimmed neither way.
    bool setLevel(int level);
    int level() const { return m_level; }
    // Applies the current level again: shown below 99, hidden from 99 on; false as above.
    bool refresh();

    // Dimmed outputs outlive the process: a regular exit and the next start (after a crash) bring
    // them back to full brightness. Every start begins at full brightness.
    static void restoreOutputs();
    // How opaque the black is meant to be; it is painted in 1/255 steps.
    double dimOpacity() const { return m_opacity; }

    // Where the screens are; the toolkit's screens unless a test gives its own.
    using ScreenSource = std::function<QList<QRect>()>;
    static void setScreenSource(ScreenSource source);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    friend class Core::Singleton<BrightnessOverlay>;
    BrightnessOverlay();

    void applyLevel();
    bool dimOutputs();
    void followScreen(QScreen* screen);

    int m_level = 100;
    double m_opacity = 0.0;
};
