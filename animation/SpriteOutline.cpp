#include "animation/SpriteOutline.h"

#include <QVector>

#include <algorithm>

namespace Desktop {

namespace {
// Qt's own threshold for a one-bit alpha mask.
constexpr int HalfOpaque = 128;

struct Span
{
    int left, width;
    bool operator==(const Span& other) const { return left == other.left && width == other.width; }
};

void halfOpaqueRuns(const QVector<int>& weakest, QVector<Span>& out)
{
    out.clear();
    const int width = weakest.size();
    int x = 0;
    while (x < width) {
        while (x < width && weakest[x] < HalfOpaque)
            ++x;
        const int start = x;
        while (x < width && weakest[x] >= HalfOpaque)
            ++x;
        if (x > start)
            out.append({start, x - start});
    }
}
} // namespace

QRegion spriteOutline(const QImage& frame, int screenTop, int bandRows)
{
    const QImage argb = frame.format() == QImage::Format_ARGB32_Premultiplied || frame.format() == QImage::Format_ARGB32
                            ? frame
                            : frame.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    const int rows = std::max(1, bandRows);
    const int width = argb.width();
    QVector<QRect> rects;
    QVector<int> weakest(width);
    QVector<Span> spans, above;
    int aboveFirst = 0;
    int top = 0;
    while (top < argb.height()) {
        // To the next screen row on the grid, or the frame's end.
        const int phase = ((top + screenTop) % rows + rows) % rows;
        const int bottom = std::min(argb.height(), top + rows - phase);
        std::fill(weakest.begin(), weakest.end(), 255);
        for (int y = top; y < bottom; ++y) {
            const QRgb* line = reinterpret_cast<const QRgb*>(argb.constScanLine(y));
            for (int x = 0; x < width; ++x)
                weakest[x] = std::min(weakest[x], qAlpha(line[x]));
        }
        halfOpaqueRuns(weakest, spans);
        if (!spans.isEmpty() && spans == above) {
            // The same columns as the band just above: that band grows, a rectangle a run as before.
            for (int i = aboveFirst; i < rects.size(); ++i)
                rects[i].setBottom(bottom - 1);
        } else {
            aboveFirst = rects.size();
            for (const Span& span : spans)
                rects.append(QRect(span.left, top, span.width, bottom - top));
        }
        above = spans;
        top = bottom;
    }
    QRegion outline;
    if (!rects.isEmpty())
        outline.setRects(rects.constData(), rects.size());
    return outline;
}

} // namespace Desktop
