#include "stats/GalleryCard.h"

#include "stats/StatsTexts.h"
#include "ui/ImagePreviewWindow.h"

#include <QImage>
#include <QLabel>
#include <QMouseEvent>
#include <QVBoxLayout>

namespace {

struct StateLook
{
    const char* background;
    const char* border;
    const char* nameColor;
    const char* tag;   // null: none
    const char* tagColor;
};

const StateLook& lookOf(int state)
{
    static const StateLook open{"#f5f5f5", "#c9c9c9", "#999", Texts::GalleryTagOpen, "#999"};
    static const StateLook owned{"#fff8e6", "#ffd166", "#7a4d00", nullptr, nullptr};
    static const StateLook over{"#f2f2f2", "#c9c9c9", "#8a8a8a", Texts::GalleryTagOver, "#8a8a8a"};
    static const StateLook first{"#fff3d6", "#ffb347", "#7a4d00", Texts::GalleryTagFirstOwner, "#b87600"};
    switch (state) {
    case 0: return open;
    case 2: return over;
    case 3: return first;
    default: return owned;
    }
}

const QSize kImageSize(130, 92);
const QSize kDecodeLimit(390, 276);
const char kImageStyle[] = "background: #e9e9e9; border-radius: 6px;";

// Owned: the colour picture, else the line art; not owned: the line art.
QByteArray cardPicture(const QString& id, bool owned)
{
    const Core::GalleryStore* store = Core::GalleryStore::instance();
    if (owned) {
        const QByteArray color = store->readImage(id, true);
        if (!color.isEmpty())
            return color;
    }
    return store->readImage(id, false);
}

} // namespace

namespace Ui {

GalleryCard::GalleryCard(const Core::GalleryItem& item, int state, bool owned, bool clickable, QWidget* parent)
    : QFrame(parent)
{
    const StateLook& look = lookOf(state);
    setObjectName(QStringLiteral("mbGalleryCard"));
    setAttribute(Qt::WA_StyledBackground);
    setFixedSize(150, 165);
    QString style = QStringLiteral("QFrame#mbGalleryCard { background: %1; border: 2px solid %2; border-radius: 12px; }")
                        .arg(QLatin1String(look.background), QLatin1String(look.border));
    if (clickable) {
        setAttribute(Qt::WA_Hover);
        setCursor(Qt::PointingHandCursor);
        style += QStringLiteral("QFrame#mbGalleryCard:hover { border: 3px solid #ff9f43; }");
    }
    setStyleSheet(style);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(9, 9, 9, 8);
    layout->setSpacing(5);

    auto* image = new QLabel;
    image->setFixedSize(kImageSize);
    image->setAlignment(Qt::AlignCenter);
    image->setStyleSheet(QString::fromLatin1(kImageStyle));
    QPixmap picture = loadPixmapFromBytes(cardPicture(item.id, owned), kDecodeLimit);
    if (picture.isNull()) {
        image->setText(QString::fromUtf8(Texts::GalleryPlaceholder));
        image->setStyleSheet(QString::fromLatin1(kImageStyle) + QStringLiteral(" color: #bbb; font-size: 14px;"));
    } else {
        if (state == 2 && !owned)
            picture = toGrayPixmap(picture);
        image->setPixmap(picture.scaled(kImageSize, Qt::KeepAspectRatio, Qt::SmoothTransformation));
    }
    layout->addWidget(image, 0, Qt::AlignHCenter);

    // Names come from the server: plain text only.
    auto* name = new QLabel(item.name.isEmpty() ? item.id : item.name);
    name->setTextFormat(Qt::PlainText);
    name->setAlignment(Qt::AlignCenter);
    name->setWordWrap(true);
    name->setStyleSheet(QStringLiteral("font-size: 12px; font-weight: bold; color: %1; background: transparent;")
                            .arg(QLatin1String(look.nameColor)));
    layout->addWidget(name);

    if (look.tag) {
        auto* tag = new QLabel(QString::fromUtf8(look.tag));
        tag->setAlignment(Qt::AlignCenter);
        tag->setStyleSheet(QStringLiteral("font-size: 10px; color: %1; background: transparent;")
                               .arg(QLatin1String(look.tagColor)));
        layout->addWidget(tag);
    }
    layout->addStretch();
}

GalleryCard::~GalleryCard() = default;

void GalleryCard::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton && m_onClick) {
        m_onClick();
        return;
    }
    QFrame::mousePressEvent(event);
}

} // namespace Ui

QString galleryDisplayName(const QString& id)
{
    if (id == QLatin1String("gallery_anniversary"))
        return QString::fromUtf8(Texts::GalleryAnniversaryName);
    return id;
}

QPixmap toGrayPixmap(const QPixmap& pixmap)
{
    QImage image = pixmap.toImage().convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < image.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            const int gray = (11 * qRed(line[x]) + 16 * qGreen(line[x]) + 5 * qBlue(line[x])) / 32;
            line[x] = qRgb(gray, gray, gray);
        }
    }
    return QPixmap::fromImage(image);
}
