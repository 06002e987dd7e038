#pragma once

#include <QImage>
#include <QList>
#include <QPoint>
#include <QRect>
#include <QSize>

#include <functional>
#include <memory>

namespace Desktop {

// One frame as kept: its visible part, and where that part sits on the transparent frame.
struct FramePiece
{
    QImage picture;
    QPoint offset;
    QSize size;

    // The whole frame as it is drawn, in premultiplied colour (an 8-bit frame widened: converting
    // first and scaling premultiplied pixels is several times faster than letting the painter
    // convert as it scales).
    QImage whole() const;
    // The visible part widened the same way inside a margin of clear pixels (cut to the frame), and
    // in `onFrame` where that picture sits on the frame. Drawn there it gives the whole frame's
    // picture, the smoothing at its edges included, for the cost of its own pixels.
    QImage widenedPart(QRect* onFrame) const;

private:
    // The piece widened onto a clear picture of `area`, in the frame's coordinates.
    QImage placedOn(const QRect& area) const;
};

// An action's frames, counted when the character loads and decoded when first drawn. Copies share
// one decoded list, so releasing it frees the pixels for every holder at once.
class SpriteFrames
{
public:
    using Pieces = std::shared_ptr<const QList<FramePiece>>;
    using Decoder = std::function<Pieces()>;

    SpriteFrames() = default;
    // Frames already in memory, kept whole; they are never released.
    SpriteFrames(const QList<QImage>& images);
    // `count` frames that `decode` produces on demand; `forget` runs when they are released, `ahead`
    // when asked to get them ready before their first use.
    SpriteFrames(int count, Decoder decode, std::function<void()> forget = {}, std::function<void()> ahead = {});

    // The frame count: the one announced until the first decode, what it produced after.
    int size() const;
    bool isEmpty() const { return size() == 0; }
    bool isDecoded() const;
    const QList<FramePiece>& pieces() const;
    // The frame at `index` whole, as drawn; null past the end.
    QImage frame(int index) const;
    // Drops decoded pixels that can be decoded again, and a decode asked for ahead; the count stays.
    void release() const;
    // Starts decoding the pictures behind frames not yet decoded off the GUI thread, so that the
    // first use only cuts them.
    void decodeAhead() const;

private:
    struct State
    {
        Pieces pieces;
        Decoder decode;
        std::function<void()> forget;
        std::function<void()> ahead;
        int count = 0;
        bool decoded = false;
        bool aheadAsked = false;
    };
    std::shared_ptr<State> m_state;
};

} // namespace Desktop
