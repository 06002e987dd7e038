#include "announce/AnnounceBoard.h"

#include "announce/AnnounceStore.h"
#include "announce/AnnounceTexts.h"
#include "core/Clock.h"
#include "ui/ImagePreviewWindow.h"
#include "ui/SaveImage.h"

#include <QCloseEvent>
#include <QDateTime>
#include <QHBoxLayout>
#include <QLabel>
#include <QScrollArea>
#include <QTextDocument>
#include <QTextEdit>
#include <QToolButton>
#include <QVBoxLayout>
#include <QWheelEvent>
#include <QtMath>

#include <memory>

namespace Ui {

QPointer<AnnounceBoard> AnnounceBoard::s_open;

namespace {
constexpr int PictureWidth = 200;
const QSize PictureBound(240, 240);

struct TypeLook
{
    const char* label;
    const char* colour;
};

TypeLook typeLook(const QString& type)
{
    if (type == QLatin1String("holiday"))
        return {Texts::AnnounceLabelHoliday, "#E8A33D"};
    if (type == QLatin1String("disaster"))
        return {Texts::AnnounceLabelDisaster, "#E0505A"};
    return {Texts::AnnounceLabelOther, "#EC6684"};
}

QToolButton* pictureButton(QWidget* parent, const char* text, const char* name)
{
    auto* button = new QToolButton(parent);
    button->setObjectName(QLatin1String(name));
    button->setText(QString::fromUtf8(text));
    button->setCursor(Qt::PointingHandCursor);
    button->setStyleSheet(QStringLiteral(
        "QToolButton { border: 1px solid #EC6684; border-radius: 9px; color: #C23A5A; background: #FFFFFF; "
        "font-size: 11px; padding: 2px 12px; }QToolButton:hover { background: #FDE7EC; }"));
    return button;
}
// The text of a row, selectable and as tall as its lines. A label breaks only between words, so one
// long link would widen every row; this breaks inside a word that does not fit.
class RowText : public QTextEdit
{
public:
    RowText(const QString& text, QWidget* parent)
        : QTextEdit(parent)
    {
        setReadOnly(true);
        setTextInteractionFlags(Qt::TextSelectableByMouse);
        setFrameShape(QFrame::NoFrame);
        setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
        document()->setDocumentMargin(0);
        setPlainText(text);
        QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
        policy.setHeightForWidth(true);
        setSizePolicy(policy);
    }

    bool hasHeightForWidth() const override { return true; }
    // Layouts ask several times per pass, mostly for the same width.
    int heightForWidth(int width) const override
    {
        if (width != m_laidOutWidth) {
            const std::unique_ptr<QTextDocument> lines(document()->clone());
            lines->setTextWidth(qMax(1, width - 2 * frameWidth()));
            m_laidOutWidth = width;
            m_laidOutHeight = qCeil(lines->size().height()) + 2 * frameWidth();
        }
        return m_laidOutHeight;
    }
    QSize sizeHint() const override
    {
        const int width = fontMetrics().averageCharWidth() * 20;
        return QSize(width, heightForWidth(width));
    }
    QSize minimumSizeHint() const override { return QSize(0, fontMetrics().height()); }

protected:
    // The board scrolls, not the text.
    void wheelEvent(QWheelEvent* event) override { event->ignore(); }
    // The font comes with the style sheet, after the first layout.
    void changeEvent(QEvent* event) override
    {
        if (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange)
            m_laidOutWidth = -1;
        QTextEdit::changeEvent(event);
    }

private:
    mutable int m_laidOutWidth = -1;
    mutable int m_laidOutHeight = 0;
};
} // namespace

void AnnounceBoard::showBoard(QWidget* parent)
{
    if (s_open) {
        s_open->reload();
        s_open->show();
        s_open->raise();
        s_open->activateWindow();
        return;
    }
    auto* board = new AnnounceBoard(parent);
    board->setAttribute(Qt::WA_DeleteOnClose);
    board->show();
}

void AnnounceBoard::closeBoard()
{
    if (s_open)
        s_open->close();
}

AnnounceBoard::AnnounceBoard(QWidget* parent)
    : QDialog(parent)
{
    buildUi();
    reload();
    s_open = this;
}

void AnnounceBoard::closeEvent(QCloseEvent* event)
{
    // Closed means gone for showBoard, even before the deferred delete runs.
    if (s_open == this)
        s_open.clear();
    event->accept();
}

void AnnounceBoard::buildUi()
{
    setWindowTitle(QString::fromUtf8(Texts::AnnounceBoardTitle));
    resize(420, 470);
    setMinimumSize(340, 280);
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);

    m_empty = new QLabel(QString::fromUtf8(Texts::AnnounceBoardEmpty), this);
    m_empty->setObjectName(QStringLiteral("announceBoardEmpty"));
    m_empty->setAlignment(Qt::AlignCenter);
    m_empty->setStyleSheet(QStringLiteral("color: #bbb; font-size: 13px; padding: 40px 0;"));
    outer->addWidget(m_empty);

    m_scroll = new QScrollArea(this);
    m_scroll->setObjectName(QStringLiteral("announceBoardScroll"));
    m_scroll->setWidgetResizable(true);
    m_scroll->setFrameShape(QFrame::NoFrame);
    m_scroll->setStyleSheet(QStringLiteral("QScrollArea { background: #FFF9FA; }"));
    m_content = new QWidget(m_scroll);
    m_content->setStyleSheet(QStringLiteral("background: #FFF9FA;"));
    m_list = new QVBoxLayout(m_content);
    m_list->setContentsMargins(14, 14, 14, 14);
    m_list->setSpacing(10);
    m_list->addStretch();
    m_scroll->setWidget(m_content);
    outer->addWidget(m_scroll);
}

void AnnounceBoard::reload()
{
    Core::AnnounceStore* store = Core::AnnounceStore::instance();
    const QList<Core::AnnounceItem> items = store->itemsNewestFirst();
    while (m_list->count() > 1) {
        QLayoutItem* first = m_list->takeAt(0);
        if (QWidget* w = first->widget())
            w->deleteLater();
        delete first;
    }
    const qint64 now = Core::Clock::now().toSecsSinceEpoch();
    for (const Core::AnnounceItem& item : items)
        m_list->insertWidget(m_list->count() - 1, makeRow(item, item.end > 0 && item.end < now));
    m_empty->setVisible(items.isEmpty());
    m_scroll->setVisible(!items.isEmpty());
    store->markAllRead();
}

QWidget* AnnounceBoard::makeRow(const Core::AnnounceItem& item, bool expired)
{
    auto* row = new QWidget(m_content);
    row->setObjectName(QStringLiteral("announceRow"));
    row->setAttribute(Qt::WA_StyledBackground);
    row->setStyleSheet(
        QStringLiteral("QWidget#announceRow { background: #FFFFFF; border: 1px solid #F3C4D2; border-radius: 10px; }"));
    auto* column = new QVBoxLayout(row);
    column->setContentsMargins(10, 8, 10, 10);
    column->setSpacing(6);

    auto* header = new QHBoxLayout();
    header->setSpacing(6);
    if (!item.read) {
        auto* dot = new QLabel(row);
        dot->setObjectName(QStringLiteral("announceUnreadDot"));
        dot->setFixedSize(8, 8);
        dot->setStyleSheet(QStringLiteral("background: #FF3B30; border-radius: 4px;"));
        header->addWidget(dot);
    }
    const TypeLook look = typeLook(item.type);
    auto* type = new QLabel(QString::fromUtf8(look.label), row);
    type->setObjectName(QStringLiteral("announceType"));
    type->setStyleSheet(QStringLiteral("color: #FFFFFF; background: %1; border-radius: 8px; font-size: 11px; "
                                       "font-weight: bold; padding: 1px 8px;")
                            .arg(QLatin1String(look.colour)));
    header->addWidget(type);
    auto* date = new QLabel(row);
    date->setObjectName(QStringLiteral("announceDate"));
    if (item.start > 0)
        date->setText(QDateTime::fromSecsSinceEpoch(item.start).toLocalTime().toString(QStringLiteral("yyyy-MM-dd HH:mm")));
    date->setStyleSheet(QStringLiteral("color: #B89CA6; font-size: 11px;"));
    header->addWidget(date);
    header->addStretch();
    if (expired) {
        auto* ended = new QLabel(QString::fromUtf8(Texts::AnnounceEnded), row);
        ended->setObjectName(QStringLiteral("announceEnded"));
        ended->setStyleSheet(QStringLiteral("color: #B0B0B0; font-size: 11px;"));
        header->addWidget(ended);
    }
    column->addLayout(header);

    auto* text = new RowText(item.text, row);
    text->setObjectName(QStringLiteral("announceText"));
    text->setStyleSheet(QStringLiteral("color: #5A3E3E; font-size: 13px; background: transparent;"));
    column->addWidget(text);

    const QByteArray bytes = Core::AnnounceStore::instance()->imageBytes(item.id);
    QPixmap picture = bytes.isEmpty() ? QPixmap() : loadPixmapFromBytes(bytes, PictureBound);
    if (!picture.isNull()) {
        if (picture.width() > PictureWidth)
            picture = picture.scaledToWidth(PictureWidth, Qt::SmoothTransformation);
        auto* pictureLabel = new QLabel(row);
        pictureLabel->setObjectName(QStringLiteral("announcePicture"));
        pictureLabel->setPixmap(picture);
        pictureLabel->setStyleSheet(QStringLiteral("border-radius: 6px;"));
        column->addWidget(pictureLabel, 0, Qt::AlignLeft);
        auto* buttons = new QHBoxLayout();
        buttons->setSpacing(8);
        QToolButton* preview = pictureButton(row, Texts::AnnouncePreview, "announcePreview");
        connect(preview, &QToolButton::clicked, this, [bytes] { ImagePreviewWindow::showImage(bytes); });
        QToolButton* save = pictureButton(row, Texts::AnnounceSave, "announceSave");
        connect(save, &QToolButton::clicked, this, [this, bytes] { saveImageWithDialog(this, bytes); });
        buttons->addWidget(preview);
        buttons->addWidget(save);
        buttons->addStretch();
        column->addLayout(buttons);
    }
    return row;
}

} // namespace Ui
