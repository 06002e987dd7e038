#pragma once

#include "tools/DiaryBackground.h"

#include <QPoint>
#include <QPointer>
#include <QTextEdit>

#include <functional>

class QMimeData;
class QUrl;

// The diary's editor: rich text on ruled paper (gradient, a rule under every line and on to the
// bottom, a margin line or a square grid, optional dots) holding pictures inline. A picture is one
// character whose image format names "diaryimg://" + its file in the diary's picture folder; the
// document keeps a small copy of it as a resource, so stored rich text shows it without the disk.
// The editor never deletes picture files: the diary store does, when a saved entry drops them.
class LinePaperEdit : public QTextEdit
{
public:
    explicit LinePaperEdit(QWidget* parent = nullptr);

    void applyBackground(const DiaryBackground& paper);
    const DiaryBackground& background() const { return m_paper; }
    // Called with a picture's file name when the user asks to see it enlarged.
    void setZoomHandler(std::function<void(const QString&)> handler);

    // Shows a stored entry; entries without rich text get their pictures appended to the plain text.
    void loadEntry(const QString& rich, const QString& plainText, const QStringList& images);
    void insertImage(const QImage& image);
    void insertImageFile(const QString& path);
    void insertImageResource(const QString& name, const QImage& image);
    void insertImageAt(QTextCursor& cursor, const QString& name, const QImage& image);
    void registerImageResource(const QString& name);

    // The pictures' file names in document order; a name that is not a plain file name is left out.
    QStringList imageNames() const;
    int imagePositionAt(const QPoint& point) const;
    QString imageNameAt(int position) const;
    // Takes the picture out of the text (one undo step) when `name` is the one at `position`.
    void removeImageAt(int position, const QString& name);
    QString plainTextWithoutImages() const;

    // Appends empty paragraphs (at most 60) so that the point, in viewport coordinates, lies on
    // text; (0, 0) stands for the text cursor.
    void ensureLinesTo(const QPoint& point);

    static bool canAcceptDrop(const QMimeData* data);
    static bool isImageUrl(const QUrl& url);
    // The shown size of a picture of that size: fitted into 64 x 64, a side of 0 becomes 52.
    static QSize displaySize(const QSize& pictureSize);

    // The heights, in viewport coordinates, of the horizontal rules for a viewport of that height.
    QList<int> ruledLines(int height) const;
    // The x positions of the grid's vertical lines for a viewport of that width.
    QList<int> gridColumns(int width) const;

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    void insertFromMimeData(const QMimeData* source) override;

private:
    // The one place a picture enters the document: `held` is registered, the shown size follows
    // `pictureSize` (the file's own size).
    void placePicture(QTextCursor& cursor, const QString& name, const QImage& held, const QSize& pictureSize);
    QImage loadHeldPicture(const QString& name, QSize* pictureSize) const;
    void acceptDrag(QDragMoveEvent* event);
    void startPictureDrag();
    // The data of a picture drag out of this editor; only data made here is taken as a move.
    QMimeData* pictureDragData(int position, const QString& name);
    void dropMovedPicture(QDropEvent* event);
    int lineHeight() const;

    std::function<void(const QString&)> m_zoomHandler;
    DiaryBackground m_paper;
    int m_pressImagePos = -1;
    QString m_pressImageName;
    bool m_dragArmed = false;
    QPoint m_pressPos;
    QPointer<QMimeData> m_outgoingDrag;

    friend class LinePaperEditTest;
};
