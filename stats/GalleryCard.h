#pragma once

#include "content/GalleryStore.h"

#include <QFrame>
#include <QPixmap>
#include <QString>

#include <functional>

class StatsPetTabsTest;

namespace Ui {

// One picture of the collection gallery: its picture, name and state tag in a 150 x 165 card.
// States: 0 can still be met, 1 owned, 2 its period is over, 3 owned by a first owner.
class GalleryCard : public QFrame
{
    Q_OBJECT
public:
    GalleryCard(const Core::GalleryItem& item, int state, bool owned, bool clickable, QWidget* parent = nullptr);
    ~GalleryCard() override;

    // Called on a left press; empty: the card does nothing on click.
    void setOnClick(std::function<void()> onClick) { m_onClick = std::move(onClick); }

protected:
    void mousePressEvent(QMouseEvent* event) override;

private:
    friend class ::StatsPetTabsTest;

    std::function<void()> m_onClick;
};

} // namespace Ui

// "🎉 七日庆典" for "gallery_anniversary", else the id.
QString galleryDisplayName(const QString& id);
// An opaque grey copy: gray = (11 red + 16 green + 5 blue) / 32.
QPixmap toGrayPixmap(const QPixmap& pixmap);
