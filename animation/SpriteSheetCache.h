#pragma once

#include "animation/SpriteFrames.h"
#include "core/Singleton.h"

#include <QHash>
#include <QImage>
#include <QList>
#include <QRect>
#include <QSize>
#include <QString>
#include <QStringList>

#include <future>
#include <memory>

namespace Desktop {

// The decoded art of one character folder: every picture file is decoded at most once at a time,
// and every run of cells is cut once, however many windows show the character. Paletted pictures
// stay 8-bit indexed (a quarter of the memory; painting converts them), anything else is
// premultiplied ARGB. The frames of an action keep only their visible pixels, in one block.
// Character folders arrive in downloaded packages, so only files inside the folder are ever
// opened, and what one character may cost is capped: decoded pixels in memory at once, frames in
// one run.
class CharacterArt : public std::enable_shared_from_this<CharacterArt>
{
public:
    static constexpr qint64 MaxDecodedPixels = 64'000'000;
    static constexpr int MaxFramesPerRun = 256;

    explicit CharacterArt(const QString& folder);

    const QString& folder() const { return m_folder; }

    // A file the configuration names, found inside this folder only (CharacterFiles::resolve).
    QString resolve(const QStringList& roots, const QString& name) const;

    // The picture at a resolved path: read capped, size-checked, decoded once. Null when it fails.
    QImage picture(const QString& path);

    // `count` cells of size `cell` from the sheet at `path`, from column `startColumn` of `row` on,
    // continuing on the following rows; ends at the first cell that is not wholly inside the sheet.
    // The cells are views into the sheet, which lives as long as any of them.
    QList<QImage> cells(const QString& path, const QSize& cell, int row, int startColumn, int count);

    // The cells above followed by the pictures at `picturePaths`, counted from the files' headers
    // now and decoded when first used, each cut to its visible pixels; the sheets themselves are
    // not kept for them. An empty `path` or a negative row means no cells.
    SpriteFrames frames(const QString& path, const QSize& cell, int row, int startColumn, int count,
                        const QStringList& picturePaths);

    // Starts reading and decoding the pictures at the resolved `paths` on a worker thread; the first
    // use of each then takes the decoded pixels (waiting for a decode still running) instead of
    // decoding them on the caller's thread.
    void decodeAhead(const QStringList& paths);

    // Forgets the decoded picture at `path`; its pixels go once no frame cut from it is left.
    void release(const QString& path);

    // Pixels of this character's pictures decoded and still in memory.
    qint64 decodedPixels() const { return *m_decodedPixels; }

    // A picture file read and decoded, the slow part of loading it; any thread may make one.
    struct Decoded
    {
        QSize size;
        QImage image;
    };

private:
    using Sheet = std::shared_ptr<const QImage>;
    // A frame to cut: a rectangle of a decoded picture.
    struct Source
    {
        Sheet sheet;
        QRect rect;
    };

    Sheet sheet(const QString& path);
    QSize headerSize(const QString& path);
    QList<QRect> cellRects(const QString& path, const QSize& sheetSize, const QSize& cell, int row,
                           int startColumn, int count) const;
    static QImage view(const Sheet& sheet, const QRect& rect);
    QList<FramePiece> cutVisible(const QList<Source>& sources);
    SpriteFrames::Pieces pieces(const QString& path, const QSize& cell, int row, int startColumn, int count,
                                const QStringList& picturePaths);

    QString m_folder;
    QHash<QString, std::weak_ptr<const QImage>> m_sheets;
    QHash<QString, std::shared_future<Decoded>> m_ahead;
    QHash<QString, QSize> m_headers;
    QHash<QString, QImage> m_pictures;
    QHash<QString, QList<QImage>> m_cells;
    QHash<QString, std::weak_ptr<const QList<FramePiece>>> m_pieces;
    std::shared_ptr<qint64> m_decodedPixels = std::make_shared<qint64>(0);
};

// One CharacterArt per character folder, alive while anything holds it.
class SpriteSheetCache
{
public:
    static SpriteSheetCache& instance();

    std::shared_ptr<CharacterArt> art(const QString& folder);
    // The folder's files have changed (a package update): the next art() decodes them afresh, while
    // windows still holding the old art keep it until they load again.
    void forget(const QString& folder);

private:
    friend class Core::Singleton<SpriteSheetCache>;
    SpriteSheetCache() = default;

    QHash<QString, std::weak_ptr<CharacterArt>> m_art;
};

} // namespace Desktop
