#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>
#include <QString>
#include <Qt>

#include <functional>

// The geometry and colour rules of the windows that float beside a pet (bubbles, cards, toasts,
// badges), free of any window so each rule can be checked on its own.
namespace Desktop::BubbleLook {

inline constexpr char DefaultFontFamily[] = "Microsoft YaHei";
// The flags of every window floating beside a pet: its own frameless top-level over other windows.
inline constexpr Qt::WindowFlags FloatingFlags = Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint;

// Keeps a window of `size` 10 px inside `area`; larger than the area it sticks to the left or top margin.
QPoint clampToArea(const QPoint& point, const QSize& size, const QRect& area);
// The same within the available area of the screen under the point (else the primary screen);
// unchanged without any screen.
QPoint clampToScreen(const QPoint& point, const QSize& size);
// The top-left of a window of `size` on a pet window at `topLeft`: the window stays inside the
// available area (Qt's inclusive right and bottom edges).
QPoint keptOnScreen(const QPoint& topLeft, const QSize& size, const QRect& area);
// Centred on the reference, `gap` above it, or below it when above would leave the screen's top.
QPoint aboveOrBelow(const QRect& reference, const QSize& size, int gap);
// Where the line bubble flies in from: `target` moved just outside the area edge nearest to the
// anchor's centre (ties: top, bottom, left, right).
QPoint flyInStart(const QRect& anchor, const QPoint& target, const QSize& size, const QRect& area);
// How long a result bubble stays: 150 ms a character within 5 to 12 seconds.
int resultBubbleMs(const QString& text);
// The most characters a bubble lays out: a runaway text (a chat answer of a book's length) would
// stall the program for seconds to lay out lines nobody can read beside a pet.
inline constexpr int MaxBubbleChars = 2000;
// `text` cut after at most `maxChars` at a character boundary and marked with "…"; a text
// within the bound comes back as it is.
QString boundedText(const QString& text, int maxChars = MaxBubbleChars);
// The tallest a window beside a pet grows: a third of the available height of the screen under
// the pet, so it fits above or below it.
int tallestBeside(const QRect& pet);
// The longest start of `text`, cut as boundedText cuts, whose layout stays within `maxHeight`:
// `heightOf` lays a candidate out and answers the height it takes. The whole text when it fits;
// the text returned is the one laid out last.
QString fitToHeight(const QString& text, int maxHeight, const std::function<int(const QString&)>& heightOf);
// The style sheet with every 'Microsoft YaHei' replaced by `family`.
QString withFontFamily(const QString& styleSheet, const QString& family);
// A user text colour made readable on a picture background of grey `gray`: lightened on dark,
// darkened on light, up to 9 times, else white or black. Without a valid user colour, `fallback`.
QString readableTextColor(const QString& fallback, const QString& userColor, int gray);

} // namespace Desktop::BubbleLook

class QLabel;
class QToolButton;
class QWidget;

namespace Desktop::BubbleLook {

// A small always-on-top button window beside the pet (links, chips, icons), hidden until placed.
QToolButton* makeFloatingButton(const QString& name, bool translucent);

// Sizes a word-wrapped label window to `text`: as wide as its longest line within the label's
// minimum and maximum widths (a short line is not broken), and as tall as that width needs, its
// end cut with "…" where that would pass `maxHeight` (fitToHeight). `compose` makes what the label
// shows of a text (a title over it); without it, the text itself. The text shown.
QString fitLabel(QLabel* label, const QString& text, int maxHeight,
                 const std::function<QString(const QString&)>& compose = nullptr);

// Without a compositing manager a translucent window shows black around its drawing: it is cut
// to the pixels it paints instead, as the pet windows are. With one it shows whole and takes the
// mouse only on those pixels, so both desktops hit-test by what is drawn.
void cutToPaintedPixels(QWidget* window);

} // namespace Desktop::BubbleLook

#include <QLabel>

namespace Desktop {

// A label for a translucent window: Qt leaves the style sheet's background of a translucent
// top-level label unpainted, so it paints it itself.
class StyledLabel : public QLabel
{
    Q_OBJECT
public:
    using QLabel::QLabel;

protected:
    void paintEvent(QPaintEvent* event) override;
};

} // namespace Desktop
