#include "Palette.h"

#include <QHash>
#include <QVector>

#include <algorithm>
#include <array>
#include <cmath>

namespace {

// Colours are compared premultiplied, so that faint edge pixels do not spend palette entries on hue.
struct Colour
{
    std::array<int, 4> c; // premultiplied r, g, b and alpha, 0..255
    qint64 count;
};

std::array<int, 4> premultiplied(QRgb rgb)
{
    const int a = qAlpha(rgb);
    return {qRed(rgb) * a / 255, qGreen(rgb) * a / 255, qBlue(rgb) * a / 255, a};
}

QRgb straight(const std::array<double, 4>& c)
{
    const int a = qBound(1, int(c[3] + 0.5), 255);
    auto channel = [&](double v) { return qBound(0, int(v * 255.0 / a + 0.5), 255); };
    return qRgba(channel(c[0]), channel(c[1]), channel(c[2]), a);
}

int distance(const std::array<int, 4>& a, const std::array<int, 4>& b)
{
    int d = 0;
    for (int i = 0; i < 4; ++i) {
        const int k = a[i] - b[i];
        d += k * k * (i == 3 ? 2 : 1);
    }
    return d;
}

struct Box
{
    int begin, end; // range in the colour list
};

int widestChannel(const QVector<Colour>& colours, const Box& b, int* width)
{
    std::array<int, 4> lo{255, 255, 255, 255}, hi{0, 0, 0, 0};
    for (int i = b.begin; i < b.end; ++i)
        for (int k = 0; k < 4; ++k) {
            lo[k] = std::min(lo[k], colours[i].c[k]);
            hi[k] = std::max(hi[k], colours[i].c[k]);
        }
    int best = 0;
    for (int k = 1; k < 4; ++k)
        if (hi[k] - lo[k] > hi[best] - lo[best])
            best = k;
    *width = hi[best] - lo[best];
    return best;
}

} // namespace

namespace Palette {

QImage quantize(const QImage& image)
{
    const QImage src = image.convertToFormat(QImage::Format_ARGB32);
    QHash<QRgb, qint64> histogram;
    for (int y = 0; y < src.height(); ++y) {
        const QRgb* line = reinterpret_cast<const QRgb*>(src.constScanLine(y));
        for (int x = 0; x < src.width(); ++x)
            if (qAlpha(line[x]) > 0)
                ++histogram[line[x]];
    }
    // in a fixed order, so that the same picture always gives the same file
    QVector<QRgb> keys = histogram.keys().toVector();
    std::sort(keys.begin(), keys.end());
    QVector<Colour> colours;
    colours.reserve(keys.size());
    for (QRgb key : keys)
        colours.append({premultiplied(key), histogram.value(key)});

    // median cut into at most 255 boxes; entry 0 stays fully transparent
    QVector<Box> boxes;
    if (!colours.isEmpty())
        boxes.append({0, int(colours.size())});
    // split the box whose colours spread widest over the most pixels, so broad gradients get the entries
    while (boxes.size() < 255) {
        int pick = -1, pickChannel = 0;
        double pickScore = 0;
        for (int i = 0; i < boxes.size(); ++i) {
            if (boxes[i].end - boxes[i].begin < 2)
                continue;
            int width = 0;
            const int ch = widestChannel(colours, boxes[i], &width);
            qint64 pixels = 0;
            for (int k = boxes[i].begin; k < boxes[i].end; ++k)
                pixels += colours[k].count;
            const double score = double(width) * std::sqrt(double(pixels));
            if (score > pickScore) {
                pickScore = width;
                pick = i;
                pickChannel = ch;
            }
        }
        if (pick < 0)
            break;
        Box b = boxes[pick];
        std::sort(colours.begin() + b.begin, colours.begin() + b.end,
                  [&](const Colour& l, const Colour& r) { return l.c[pickChannel] < r.c[pickChannel]; });
        qint64 total = 0;
        for (int i = b.begin; i < b.end; ++i)
            total += colours[i].count;
        qint64 run = 0;
        int split = b.begin + 1;
        for (int i = b.begin; i < b.end - 1; ++i) {
            run += colours[i].count;
            if (run * 2 >= total) {
                split = i + 1;
                break;
            }
        }
        boxes[pick] = {b.begin, split};
        boxes.append({split, b.end});
    }

    QVector<std::array<int, 4>> palette;
    for (const Box& b : boxes) {
        std::array<double, 4> sum{0, 0, 0, 0};
        qint64 n = 0;
        for (int i = b.begin; i < b.end; ++i) {
            for (int k = 0; k < 4; ++k)
                sum[k] += double(colours[i].c[k]) * colours[i].count;
            n += colours[i].count;
        }
        std::array<int, 4> mean;
        for (int k = 0; k < 4; ++k)
            mean[k] = int(sum[k] / qMax<qint64>(1, n) + 0.5);
        palette.append(mean);
    }

    QVector<QRgb> table;
    table.append(qRgba(0, 0, 0, 0));
    for (const auto& c : palette)
        table.append(straight({double(c[0]), double(c[1]), double(c[2]), double(c[3])}));

    // A 4x4 ordered dither blends neighbouring entries across a gradient; it is tied to the pixel position, so
    // a part that stays still between frames (cells are a multiple of 4 wide) keeps the same pattern.
    static const int Bayer[4][4] = {{0, 8, 2, 10}, {12, 4, 14, 6}, {3, 11, 1, 9}, {15, 7, 13, 5}};
    constexpr int Spread = 10; // channel steps from the darkest to the lightest threshold
    QHash<quint64, uchar> lookup;
    QImage out(src.size(), QImage::Format_Indexed8);
    out.setColorTable(table);
    for (int y = 0; y < src.height(); ++y) {
        const QRgb* line = reinterpret_cast<const QRgb*>(src.constScanLine(y));
        uchar* dst = out.scanLine(y);
        for (int x = 0; x < src.width(); ++x) {
            const QRgb px = line[x];
            if (qAlpha(px) == 0) {
                dst[x] = 0;
                continue;
            }
            const int threshold = Bayer[y & 3][x & 3];
            const quint64 key = quint64(px) << 4 | quint64(threshold);
            auto found = lookup.find(key);
            if (found == lookup.end()) {
                auto c = premultiplied(px);
                const int shift = (threshold * 2 - 15) * Spread * c[3] / (30 * 255);
                for (int k = 0; k < 3; ++k)
                    c[k] = qBound(0, c[k] + shift, c[3]);
                int best = 0, bestD = INT_MAX;
                for (int i = 0; i < palette.size(); ++i) {
                    const int d = distance(c, palette[i]);
                    if (d < bestD) {
                        bestD = d;
                        best = i;
                    }
                }
                found = lookup.insert(key, uchar(best + 1));
            }
            dst[x] = *found;
        }
    }
    return out;
}

} // namespace Palette
