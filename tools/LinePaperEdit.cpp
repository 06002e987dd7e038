#include "tools/LinePaperEdit.h"

#include "core/OutsideInput.h"
#include "tools/DiaryManager.h"
#include "tools/ToolsTexts.h"

#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QContextMenuEvent>
#include <QDrag>
#include <QFileInfo>
#include <QLinearGradient>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QRandomGenerator>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>
#include <QUrl>

#include <algorithm>

namespace {
const QString kScheme = QStringLiteral("diaryimg://");
const QString kMoveFormat = QStringLiteral("application/x-diaryimg-move");
constexpr int kShownSide = 64;
constexpr int kFallbackSide = 52;
// The document keeps its copy of a picture this small; it is shown at 64 px, the popup reads the file.
constexpr int kHeldSide = 128;
constexpr int kMaxAddedParagraphs = 60;
constexpr int kMarginLineX = 30;
constexpr int kGridStartX = 34;
constexpr int kStarCount = 30;
constexpr quint32 kStarSeed = 20260910;

QImage heldCopy(const QImage& image)
{
    if (image.width() <= kHeldSide && image.height() <= kHeldSide)
        return image;
    return image.scaled(kHeldSide, kHeldSide, Qt::KeepAspectRatio, Qt::SmoothTransformation);
}

QString nameOf(const QTextFormat& format)
{
    return format.toImageFormat().name().remove(kScheme);
}
} // namespace

LinePaperEdit::LinePaperEdit(QWidget* parent)
    : QTextEdit(parent)
    , m_paper(diaryBackgrounds().first())
{
    setAcceptDrops(true);
    setFrameShape(QFrame::NoFrame);
    setAutoFillBackground(false);
    viewport()->setAutoFillBackground(false);
    document()->setDocumentMargin(12);
}

void LinePaperEdit::applyBackground(const DiaryBackground& paper)
{
    m_paper = paper;
    viewport()->update();
    update();
}

void LinePaperEdit::setZoomHandler(std::function<void(const QString&)> handler)
{
    m_zoomHandler = std::move(handler);
}

QSize LinePaperEdit::displaySize(const QSize& size)
{
    const int w = size.width();
    const int h = size.height();
    const double scale = (w > kShownSide || h > kShownSide) ? double(kShownSide) / qMax(w, h) : 1.0;
    const int shownW = int(w * scale);
    const int shownH = int(h * scale);
    return QSize(shownW > 0 ? shownW : kFallbackSide, shownH > 0 ? shownH : kFallbackSide);
}

QImage LinePaperEdit::loadHeldPicture(const QString& name, QSize* pictureSize) const
{
    if (!Core::OutsideInput::isPlainFileName(name))
        return {};
    return Core::OutsideInput::loadPictureScaled(Core::DiaryManager::imagePath(name), QSize(kHeldSide, kHeldSide),
                                                 pictureSize);
}

void LinePaperEdit::placePicture(QTextCursor& cursor, const QString& name, const QImage& held,
                                 const QSize& pictureSize)
{
    if (held.isNull())
        return;
    const QString url = kScheme + name;
    document()->addResource(QTextDocument::ImageResource, QUrl(url), held);
    const QSize shown = displaySize(pictureSize);
    QTextImageFormat format;
    format.setName(url);
    format.setWidth(shown.width());
    format.setHeight(shown.height());
    cursor.beginEditBlock();
    cursor.insertImage(format);
    cursor.endEditBlock();
}

void LinePaperEdit::insertImageAt(QTextCursor& cursor, const QString& name, const QImage& image)
{
    placePicture(cursor, name, heldCopy(image), image.size());
}

void LinePaperEdit::insertImageResource(const QString& name, const QImage& image)
{
    QTextCursor cursor = textCursor();
    insertImageAt(cursor, name, image);
    setTextCursor(cursor);
    setFocus(Qt::OtherFocusReason);
}

void LinePaperEdit::insertImage(const QImage& image)
{
    if (image.isNull())
        return;
    const QString name = Core::DiaryManager::saveImage(image);
    if (!name.isEmpty())
        insertImageResource(name, image);
}

void LinePaperEdit::insertImageFile(const QString& path)
{
    if (path.isEmpty())
        return;
    const QString name = Core::DiaryManager::importImage(path);
    if (name.isEmpty())
        return;
    QSize size;
    const QImage held = loadHeldPicture(name, &size);
    if (held.isNull()) {
        // Only a copy made just now goes; a file that already lay in the folder is not ours to drop.
        const QString stored = QFileInfo(Core::DiaryManager::imagePath(name)).canonicalFilePath();
        if (stored != QFileInfo(path).canonicalFilePath())
            Core::DiaryManager::removeImageFile(name);
        return;
    }
    QTextCursor cursor = textCursor();
    placePicture(cursor, name, held, size);
    setTextCursor(cursor);
    setFocus(Qt::OtherFocusReason);
}

void LinePaperEdit::registerImageResource(const QString& name)
{
    if (name.isEmpty())
        return;
    const QUrl url(kScheme + name);
    if (!document()->resource(QTextDocument::ImageResource, url).isNull())
        return;
    const QImage held = loadHeldPicture(name, nullptr);
    if (!held.isNull())
        document()->addResource(QTextDocument::ImageResource, url, held);
}

void LinePaperEdit::loadEntry(const QString& rich, const QString& plainText, const QStringList& images)
{
    if (rich.isEmpty()) {
        setPlainText(plainText);
        QTextCursor cursor = textCursor();
        cursor.movePosition(QTextCursor::End);
        for (const QString& name : images) {
            QSize size;
            const QImage held = loadHeldPicture(name, &size);
            if (!held.isNull()) {
                placePicture(cursor, name, held, size);
                setFocus(Qt::OtherFocusReason);
            }
        }
        setTextCursor(cursor);
    } else {
        setHtml(rich);
    }
    // Registered after the content is in, so clearing the document for it cannot drop them.
    for (const QString& name : images)
        registerImageResource(name);
    for (const QString& name : imageNames())
        registerImageResource(name);
}

QStringList LinePaperEdit::imageNames() const
{
    QStringList names;
    for (QTextBlock block = document()->begin(); block.isValid(); block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            if (!fragment.isValid() || !fragment.charFormat().isImageFormat())
                continue;
            const QString name = nameOf(fragment.charFormat());
            // Adjacent copies of one picture share a fragment, one character each.
            for (int i = 0; i < fragment.length(); ++i) {
                if (Core::OutsideInput::isPlainFileName(name))
                    names.append(name);
            }
        }
    }
    return names;
}

int LinePaperEdit::imagePositionAt(const QPoint& point) const
{
    const QTextBlock block = cursorForPosition(point).block();
    int best = -1;
    int bestDistance = 1000000;
    for (auto it = block.begin(); !it.atEnd(); ++it) {
        const QTextFragment fragment = it.fragment();
        if (!fragment.isValid() || !fragment.charFormat().isImageFormat())
            continue;
        for (int i = 0; i < fragment.length(); ++i) {
            QTextCursor cursor(document());
            cursor.setPosition(fragment.position() + i);
            const QRect rect = cursorRect(cursor);
            if (rect.isEmpty() || point.y() < rect.top() || point.y() > rect.bottom())
                continue;
            const int distance = qAbs(rect.x() + rect.width() / 2 - point.x());
            if (distance < bestDistance) {
                bestDistance = distance;
                best = fragment.position() + i;
            }
        }
    }
    return best;
}

QString LinePaperEdit::imageNameAt(int position) const
{
    if (position < 0 || position + 1 > document()->characterCount() - 1)
        return {};
    QTextCursor cursor(document());
    cursor.setPosition(position + 1);
    const QTextCharFormat format = cursor.charFormat();
    return format.isImageFormat() ? nameOf(format) : QString();
}

void LinePaperEdit::removeImageAt(int position, const QString& name)
{
    if (name.isEmpty() || imageNameAt(position) != name)
        return;
    QTextCursor cursor(document());
    cursor.setPosition(position);
    cursor.setPosition(position + 1, QTextCursor::KeepAnchor);
    cursor.removeSelectedText();
}

QString LinePaperEdit::plainTextWithoutImages() const
{
    return toPlainText().remove(QChar::ObjectReplacementCharacter);
}

int LinePaperEdit::lineHeight() const
{
    return fontMetrics().height();
}

void LinePaperEdit::ensureLinesTo(const QPoint& point)
{
    const QPoint target = point.isNull() ? cursorRect().center() : point;
    const int lineH = lineHeight();
    const int step = lineH < 2 ? 1 : lineH;
    const int docY = int(target.y() - document()->documentMargin()) + verticalScrollBar()->value();
    const qreal docHeight = document()->size().height();
    if (docY <= 0 || docHeight > docY)
        return;
    const int count = qMin(kMaxAddedParagraphs, int((docY - docHeight) / step) + 1);
    QTextCursor cursor(document());
    cursor.movePosition(QTextCursor::End);
    cursor.beginEditBlock();
    for (int i = 0; i < count; ++i)
        cursor.insertBlock();
    cursor.endEditBlock();
}

bool LinePaperEdit::isImageUrl(const QUrl& url)
{
    if (!url.isLocalFile())
        return false;
    const QFileInfo file(url.toLocalFile());
    static const QStringList suffixes{QStringLiteral("png"), QStringLiteral("jpg"), QStringLiteral("jpeg"),
                                      QStringLiteral("bmp"), QStringLiteral("gif"), QStringLiteral("webp")};
    return file.isFile() && suffixes.contains(file.suffix().toLower());
}

bool LinePaperEdit::canAcceptDrop(const QMimeData* data)
{
    if (!data)
        return false;
    if (data->hasImage())
        return true;
    if (!data->hasUrls())
        return false;
    const QList<QUrl> urls = data->urls();
    return std::any_of(urls.begin(), urls.end(), [](const QUrl& url) { return isImageUrl(url); });
}

QList<int> LinePaperEdit::ruledLines(int height) const
{
    QList<int> rows;
    const int lineH = lineHeight();
    const int scroll = verticalScrollBar()->value();
    const qreal bottom = height + lineH;
    QAbstractTextDocumentLayout* layout = document()->documentLayout();
    // Paragraphs above the view draw nothing: start one paragraph before the first visible one.
    QTextBlock block = document()->findBlock(layout->hitTest(QPointF(0, scroll), Qt::FuzzyHit));
    if (!block.isValid())
        block = document()->begin();
    if (block.previous().isValid())
        block = block.previous();
    bool anyLine = false;
    qreal lastBaseline = 0;
    for (; block.isValid(); block = block.next()) {
        const QTextLayout* text = block.layout();
        if (!text || text->lineCount() == 0)
            continue;
        bool pastBottom = false;
        for (int i = 0; i < text->lineCount(); ++i) {
            const QTextLine line = text->lineAt(i);
            const qreal baseline = text->position().y() + line.y() + line.ascent();
            anyLine = true;
            lastBaseline = baseline;
            const qreal y = baseline - scroll + 2;
            if (y < -lineH)
                continue;
            if (y > bottom) {
                pastBottom = true;
                break;
            }
            if (y >= -1)
                rows.append(int(y));
        }
        // Every later line lies lower still, and so does the ruling that continues below the text.
        if (pastBottom)
            return rows;
    }
    if (!anyLine || lastBaseline < 0)
        lastBaseline = document()->documentMargin() + fontMetrics().ascent();
    for (qreal next = lastBaseline + lineH; next - scroll + 2 <= bottom; next += lineH) {
        const qreal y = next - scroll + 2;
        if (y >= -1)
            rows.append(int(y));
    }
    return rows;
}

QList<int> LinePaperEdit::gridColumns(int width) const
{
    QList<int> columns;
    const int lineH = qMax(1, lineHeight());
    if (!m_paper.grid || width <= kGridStartX)
        return columns;
    for (int x = kGridStartX; x < width; x += lineH)
        columns.append(x);
    return columns;
}

void LinePaperEdit::paintEvent(QPaintEvent* event)
{
    {
        QPainter p(viewport());
        const QRect area = viewport()->rect();
        QLinearGradient gradient(area.topLeft(), area.bottomLeft());
        gradient.setColorAt(0, m_paper.topColor);
        gradient.setColorAt(1, m_paper.bottomColor);
        p.fillRect(area, gradient);
        if (m_paper.stars) {
            // A fixed seed on every paint keeps the dots where they are.
            QRandomGenerator random(kStarSeed);
            QColor dot = m_paper.accentColor;
            dot.setAlpha(110);
            p.setRenderHint(QPainter::Antialiasing);
            p.setPen(Qt::NoPen);
            p.setBrush(dot);
            for (int i = 0; i < kStarCount; ++i) {
                const qreal radius = random.generateDouble() + 0.5;
                const int y = int(random.bounded(quint32(qMax(1, area.height()))));
                const int x = int(random.bounded(quint32(qMax(1, area.width()))));
                p.drawEllipse(QPointF(x, y), radius, radius);
            }
            p.setRenderHint(QPainter::Antialiasing, false);
            p.setBrush(Qt::NoBrush);
        }
        if (!m_paper.grid) {
            p.setPen(QPen(m_paper.accentColor, 2));
            p.drawLine(kMarginLineX, 0, kMarginLineX, area.height());
        }
        p.setPen(QPen(m_paper.lineColor, 1, Qt::SolidLine));
        for (int x : gridColumns(area.width()))
            p.drawLine(x, 0, x, area.height());
        for (int y : ruledLines(area.height()))
            p.drawLine(area.left(), y, area.right(), y);
    }
    QTextEdit::paintEvent(event);
}

void LinePaperEdit::contextMenuEvent(QContextMenuEvent* event)
{
    const int position = imagePositionAt(event->pos());
    if (position < 0) {
        QTextEdit::contextMenuEvent(event);
        return;
    }
    const QString name = imageNameAt(position);
    QMenu menu(this);
    QAction* zoom = menu.addAction(QString::fromUtf8(Texts::DiaryZoomImage));
    QAction* remove = isReadOnly() ? nullptr : menu.addAction(QString::fromUtf8(Texts::DiaryDeleteImage));
    QAction* chosen = menu.exec(event->globalPos());
    if (chosen && chosen == zoom && m_zoomHandler)
        m_zoomHandler(name);
    else if (chosen && chosen == remove)
        removeImageAt(position, name);
    event->accept();
}

void LinePaperEdit::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton) {
        const int position = imagePositionAt(event->pos());
        if (position >= 0) {
            QTextCursor cursor(document());
            cursor.setPosition(position);
            cursor.setPosition(position + 1, QTextCursor::KeepAnchor);
            setTextCursor(cursor);
            m_pressImagePos = position;
            m_pressImageName = imageNameAt(position);
            m_dragArmed = true;
            m_pressPos = event->pos();
        }
    }
    QTextEdit::mousePressEvent(event);
}

void LinePaperEdit::mouseMoveEvent(QMouseEvent* event)
{
    if (m_dragArmed && (event->buttons() & Qt::LeftButton)
        && (event->pos() - m_pressPos).manhattanLength() >= QApplication::startDragDistance()) {
        startPictureDrag();
        return;
    }
    QTextEdit::mouseMoveEvent(event);
}

void LinePaperEdit::mouseReleaseEvent(QMouseEvent* event)
{
    m_dragArmed = false;
    m_pressImagePos = -1;
    m_pressImageName.clear();
    QTextEdit::mouseReleaseEvent(event);
}

QMimeData* LinePaperEdit::pictureDragData(int position, const QString& name)
{
    auto* data = new QMimeData;
    data->setData(kMoveFormat, QByteArray::number(position) + '\n' + name.toUtf8());
    m_outgoingDrag = data;
    return data;
}

void LinePaperEdit::startPictureDrag()
{
    const QString name = m_pressImageName;
    const int position = m_pressImagePos;
    m_dragArmed = false;
    m_pressImagePos = -1;
    m_pressImageName.clear();
    if (name.isEmpty())
        return;
    const QImage image = Core::OutsideInput::loadPicture(Core::DiaryManager::imagePath(name));
    if (image.isNull())
        return;
    auto* drag = new QDrag(this);
    QMimeData* data = pictureDragData(position, name);
    // Other programs get the picture itself.
    data->setImageData(image);
    drag->setMimeData(data);
    const QPixmap pixmap = QPixmap::fromImage(image.scaled(kShownSide, kShownSide, Qt::KeepAspectRatio,
                                                           Qt::SmoothTransformation));
    drag->setPixmap(pixmap);
    drag->setHotSpot(QPoint(pixmap.width() / 2, pixmap.height() / 2));
    drag->exec(Qt::MoveAction);
}

void LinePaperEdit::acceptDrag(QDragMoveEvent* event)
{
    const QMimeData* data = event->mimeData();
    if (data->hasFormat(kMoveFormat)) {
        // Another program's data in this format is no move of ours.
        if (data != m_outgoingDrag) {
            event->ignore();
            return;
        }
        event->setDropAction(Qt::MoveAction);
        event->accept();
        return;
    }
    if (event->source() != this && canAcceptDrop(data)) {
        event->acceptProposedAction();
        return;
    }
    if (event->type() == QEvent::DragEnter)
        QTextEdit::dragEnterEvent(static_cast<QDragEnterEvent*>(event));
    else
        QTextEdit::dragMoveEvent(event);
}

void LinePaperEdit::dragEnterEvent(QDragEnterEvent* event)
{
    acceptDrag(event);
}

void LinePaperEdit::dragMoveEvent(QDragMoveEvent* event)
{
    acceptDrag(event);
}

void LinePaperEdit::dropMovedPicture(QDropEvent* event)
{
    const QList<QByteArray> parts = event->mimeData()->data(kMoveFormat).split('\n');
    if (parts.size() < 2) {
        event->ignore();
        return;
    }
    bool ok = false;
    const int oldPosition = parts.at(0).toInt(&ok);
    const QString name = QString::fromUtf8(parts.at(1));
    // The payload must still name the picture that lies there.
    if (!ok || !Core::OutsideInput::isPlainFileName(name) || imageNameAt(oldPosition) != name) {
        event->ignore();
        return;
    }
    QSize size;
    const QImage held = loadHeldPicture(name, &size);
    if (held.isNull()) {
        event->ignore();
        return;
    }
    ensureLinesTo(event->pos());
    QTextCursor target = cursorForPosition(event->pos());
    QTextCursor old(document());
    old.beginEditBlock();
    old.setPosition(oldPosition);
    old.setPosition(oldPosition + 1, QTextCursor::KeepAnchor);
    old.removeSelectedText();
    placePicture(target, name, held, size);
    old.endEditBlock();
    setTextCursor(target);
    event->acceptProposedAction();
}

void LinePaperEdit::dropEvent(QDropEvent* event)
{
    const QMimeData* data = event->mimeData();
    if (data->hasFormat(kMoveFormat)) {
        if (data == m_outgoingDrag)
            dropMovedPicture(event);
        else
            event->ignore();
        return;
    }
    ensureLinesTo(event->pos());
    if (event->source() == this) {
        QTextEdit::dropEvent(event);
        return;
    }
    setTextCursor(cursorForPosition(event->pos()));
    bool inserted = false;
    for (const QUrl& url : data->urls()) {
        if (isImageUrl(url)) {
            insertImageFile(url.toLocalFile());
            inserted = true;
        }
    }
    if (inserted) {
        event->acceptProposedAction();
        return;
    }
    if (data->hasImage()) {
        const QImage image = qvariant_cast<QImage>(data->imageData());
        if (!image.isNull())
            insertImage(image);
        event->acceptProposedAction();
        return;
    }
    QTextEdit::dropEvent(event);
}

void LinePaperEdit::insertFromMimeData(const QMimeData* source)
{
    if (source && source->hasImage()) {
        const QImage image = qvariant_cast<QImage>(source->imageData());
        if (!image.isNull()) {
            ensureLinesTo(QPoint(0, 0));
            insertImage(image);
            return;
        }
    }
    QTextEdit::insertFromMimeData(source);
}
