#include "core/VisibleRect.h"

#include <QVector>

#include <algorithm>

namespace Core {

namespace {

// The first and last rows with ink bound the box from above and below; the rows between are looked
// at only outside the columns already known to hold ink, so a well-filled frame is read about once
// along its edges rather than whole.
template <typename Seen>
QRect scan(const QRect& area, const Seen& seen)
{
    const int l = area.left();
    const int r = area.right();
    const auto firstIn = [&](int y, int from, int to) {
        for (int x = from; x <= to; ++x) {
            if (seen(x, y))
                return x;
        }
        return to + 1;
    };
    const auto lastIn = [&](int y, int from, int to) {
        for (int x = to; x >= from; --x) {
            if (seen(x, y))
                return x;
        }
        return from - 1;
    };

    int top = area.top();
    int left = r + 1;
    for (; top <= area.bottom(); ++top) {
        left = firstIn(top, l, r);
        if (left <= r)
            break;
    }
    if (top > area.bottom())
        return {};
    int right = std::max(left, lastIn(top, left + 1, r));

    int bottom = area.bottom();
    for (; bottom > top; --bottom) {
        const int first = firstIn(bottom, l, r);
        if (first <= r) {
            left = std::min(left, first);
            right = std::max(right, lastIn(bottom, right + 1, r));
            break;
        }
    }
    for (int y = top + 1; y < bottom; ++y) {
        left = std::min(left, firstIn(y, l, left - 1));
        right = std::max(right, lastIn(y, right + 1, r));
    }
    return QRect(QPoint(left, top), QPoint(right, bottom));
}

} // namespace

QRect visibleRect(const QImage& image, const QRect& within, int alphaAbove)
{
    const QRect area = within & image.rect();
    if (image.isNull() || area.isEmpty())
        return {};
    const uchar* const bits = image.constBits();
    const qsizetype stride = image.bytesPerLine();
    switch (image.format()) {
    case QImage::Format_ARGB32:
    case QImage::Format_ARGB32_Premultiplied:
    case QImage::Format_RGB32:
        return scan(area, [&](int x, int y) {
            return qAlpha(reinterpret_cast<const QRgb*>(bits + y * stride)[x]) > alphaAbove;
        });
    case QImage::Format_Indexed8: {
        bool ink[256] = {};
        const QVector<QRgb> table = image.colorTable();
        for (int i = 0; i < std::min(256, int(table.size())); ++i)
            ink[i] = qAlpha(table.at(i)) > alphaAbove;
        return scan(area, [&](int x, int y) { return ink[bits[y * stride + x]]; });
    }
    default:
        return visibleRect(image.convertToFormat(QImage::Format_ARGB32), area, alphaAbove);
    }
}

} // namespace Core
