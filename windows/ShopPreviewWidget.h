#pragma once

#include <QList>
#include <QPixmap>
#include <QString>
#include <QWidget>

class QTimer;

// The shop's picture box: one picture scaled into a rounded frame, a plant's growth stages as a
// slideshow with their caption, or a placeholder tile. The slideshow timer runs only while shown.
class ShopPreviewWidget : public QWidget
{
    Q_OBJECT
public:
    static constexpr int kSlideMs = 1800;
    static constexpr int kMaxStages = 9;

    explicit ShopPreviewWidget(QWidget* parent = nullptr);
    ~ShopPreviewWidget() override;

    void clear();
    // A shop-art path (resolved through the art store); the placeholder of `fallbackText` when it does not load.
    void setImagePath(const QString& artPath, const QString& fallbackText);
    void setPixmap(const QPixmap& picture, const QString& fallbackText);
    // The product's pictures in the product folder: its growth stages, else "<id>.jpg" or "<id>.png".
    void setProduct(const QString& productId);

    // The first existing file of that name in the product folder under the working folder, the
    // program's folder, its parent and grandparent; empty when none.
    static QString resolveProductFile(const QString& fileName);
    static QPixmap placeholderPixmap(const QString& text);
    QString stageLabel(int index) const;

    bool hasPicture() const { return m_hasImage; }
    int frameCount() const { return m_frames.size(); }
    int frameIndex() const { return m_frameIndex; }
    bool isSlideshowRunning() const;
    QPixmap shownPixmap() const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void dropPicture();
    void nextFrame();
    static QPixmap loadPixmap(const QString& path);

    QPixmap m_pixmap;
    bool m_hasImage = false;
    QString m_productId;
    QList<QPixmap> m_frames;
    int m_frameIndex = 0;
    QTimer* m_slideTimer = nullptr;
};
