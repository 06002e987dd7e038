#pragma once

#include "core/Singleton.h"

#include <QHash>
#include <QImage>
#include <QList>
#include <QSize>
#include <QString>
#include <QStringList>

#include <memory>

namespace Desktop {

// The decoded art of one character folder: every picture file is read and decoded once, and every
// run of cells is cut once, however many windows show the character. Paletted pictures stay 8-bit
// indexed (a quarter of the memory; painting converts them), anything else is premultiplied ARGB.
// Character folders arrive in downloaded packages, so only files inside the folder are ever opened.
class CharacterArt
{
public:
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

private:
    static QImage cellView(const QImage& sheet, const QRect& rect);

    QString m_folder;
    QHash<QString, QImage> m_pictures;
    QHash<QString, QList<QImage>> m_cells;
};

// One CharacterArt per character folder, alive while anything holds it.
class SpriteSheetCache
{
public:
    static SpriteSheetCache& instance();

    std::shared_ptr<CharacterArt> art(const QString& folder);

private:
    friend class Core::Singleton<SpriteSheetCache>;
    SpriteSheetCache() = default;

    QHash<QString, std::weak_ptr<CharacterArt>> m_art;
};

} // namespace Desktop
