#pragma once

#include <QColor>
#include <QWidget>

#include <array>
#include <functional>

// The seven colours of a bubble sheet, all from one hue.
struct BubblePalette
{
    QColor light;
    QColor base;
    QColor rim;
    QColor flatFill;
    QColor flatRim;
    QColor dimple;
    QColor ring;
};

// A sheet of 8 x 6 bubbles that a left click pops for good; when the last one goes, the next sheet
// in the next of six tints drops in from above and takes no clicks for its first 200 ms.
class BubbleBoard : public QWidget
{
public:
    static constexpr int Columns = 8;
    static constexpr int Rows = 6;
    static constexpr int Count = Columns * Rows;

    explicit BubbleBoard(QWidget* parent = nullptr);

    std::function<void(int)> m_onPopped;
    std::function<void()> m_onSheetCleared;

    QRect bubbleRect(int index) const;
    // (0, 0) for an index outside the sheet.
    QPoint bubbleCenter(int index) const;
    // The bubble under a point, -1 for none.
    int hitTest(const QPoint& point) const;
    bool canPop(int index) const;
    void pop(int index);
    int remaining() const;
    void resetSheet();
    bool isSheetEntering() const;
    int sheetIndex() const { return m_sheetIndex; }
    static int sheetHue(int sheet);
    static BubblePalette sheetPalette(int sheet);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    int boardMs() const;
    void clearSheet();
    static void drawBubble(QPainter& p, const QPointF& centre, double radius, const BubblePalette& palette);
    static void drawFlatBubble(QPainter& p, const QPointF& centre, double radius, const BubblePalette& palette);
    static void drawPopRing(QPainter& p, const QPointF& centre, double radius, double t, const BubblePalette& palette);

    std::array<bool, Count> m_popped{};
    std::array<int, Count> m_popTimes{};
    int m_sheetIndex = 0;
    int m_sheetStartMs = -1;
    qint64 m_boardStartMs = 0;   // the board's clock, on the monotonic clock
};
