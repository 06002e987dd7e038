#pragma once

#include <QImage>
#include <QList>

#include <functional>
#include <memory>

namespace Desktop {

// An action's frames, counted when the character loads and decoded when first drawn. Copies share
// one decoded list, so releasing it frees the pixels for every holder at once.
class SpriteFrames
{
public:
    using Decoder = std::function<QList<QImage>()>;

    SpriteFrames() = default;
    // Frames already in memory; they are never released.
    SpriteFrames(const QList<QImage>& images);
    // `count` frames that `decode` produces on demand; `forget` runs when they are released, `ahead`
    // when asked to get them ready before their first use.
    SpriteFrames(int count, Decoder decode, std::function<void()> forget = {}, std::function<void()> ahead = {});

    // The frame count: the one announced until the first decode, what it produced after.
    int size() const;
    bool isEmpty() const { return size() == 0; }
    bool isDecoded() const;
    const QList<QImage>& images() const;
    // Drops decoded pixels that can be decoded again; the count stays.
    void release() const;
    // Starts decoding the pictures behind frames not yet decoded off the GUI thread, so that the
    // first use only cuts them.
    void decodeAhead() const;

private:
    struct State
    {
        QList<QImage> images;
        Decoder decode;
        std::function<void()> forget;
        std::function<void()> ahead;
        int count = 0;
        bool decoded = false;
    };
    std::shared_ptr<State> m_state;
};

} // namespace Desktop
