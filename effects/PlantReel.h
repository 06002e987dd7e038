#pragma once

#include <QPixmap>
#include <QVector>
#include <QWidget>

class QImage;
class QTimer;

namespace Desktop {

// A developer's viewer for a character's sprite frames: plays the growth row of a plant (or the row
// of one named action) frame by frame, with a status bar, a clickable progress bar and stepping by
// keys, wheel and mouse. It flags the frames whose share of semi-transparent pixels stands out from
// the rest, a cheap sign of a badly cut or smeared frame, and logs what it found.
class PlantReel : public QWidget
{
    Q_OBJECT
public:
    // A playing reel, not shown; null (after a log line saying why) when the frames cannot be had.
    static PlantReel* open(const QString& id, int intervalMs, QWidget* parent = nullptr, const QString& action = QString());

    // Among the visible pixels (alpha above 50), the share of the semi-transparent ones (alpha
    // below 230); -1 without a visible pixel.
    static float partialAlphaRatio(const QImage& image);

    int frameCount() const { return m_frames.size(); }
    int currentFrame() const { return m_current; }
    int interval() const { return m_interval; }
    double zoom() const { return m_zoom; }
    bool isPlaying() const { return m_playing; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;

private:
    explicit PlantReel(QWidget* parent);
    bool load(const QString& id);
    void logFrame() const;
    void advance();
    void setFrame(int index);
    void setZoom(double zoom);
    void pause();
    int day() const;
    QRect pictureArea() const;
    QRect progressBar() const;
    QSize shownSize() const;

    QVector<QPixmap> m_frames;
    QVector<float> m_ratios;
    QVector<bool> m_suspect;
    QString m_id;
    QString m_name;
    QString m_action;
    int m_current = 0;
    int m_interval = 1200;
    int m_frameWidth = 96;
    int m_frameHeight = 96;
    int m_hoursPerFrame = 0;
    int m_background = 0;
    double m_zoom = 3.0;
    bool m_playing = true;
    QTimer* m_timer;
};

} // namespace Desktop
