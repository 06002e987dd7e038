#pragma once

#include "games/Game2048Rules.h"

#include <QTimer>
#include <QWidget>

#include <functional>

// The 4 x 4 board of the 2048 game: holds the cells, animates a move for 240 ms (tiles glide, then
// merged and new tiles grow in) and paints. The animation clock is the program's monotonic clock.
class Game2048Board : public QWidget
{
public:
    explicit Game2048Board(QWidget* parent = nullptr);

    const Game2048::Cells& cells() const { return m_cells; }
    const QVector<Game2048::TileAnim>& anims() const { return m_anims; }

    // Slides and starts the animation when something moved; `gained` gets the merges' sum.
    bool slide(int direction, int& gained);
    void spawnTile();
    bool canMove() const { return Game2048::canMove(m_cells); }
    int maxTile() const { return Game2048::maxTile(m_cells); }
    bool isAnimating() const { return m_animTimer.isActive(); }
    void stopAnimation();
    void reset();
    void setCell(int index, int value);
    void setCellAlong(int direction, int line, int k, int value);
    void setAnimFinished(std::function<void()> callback) { m_onAnimFinished = std::move(callback); }
    QString boardText() const { return Game2048::boardText(m_cells); }

    // The tile's background and number colours.
    static QColor tileColor(int value);
    static QColor tileTextColor(int value);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    struct Geometry
    {
        int left = 0, top = 0, gap = 3, tile = 18;
        int side() const { return 5 * gap + 4 * tile; }
    };
    Geometry boardRect() const;
    static QRectF cellRect(const Geometry& g, int index);
    void drawTile(QPainter& painter, const QRectF& rect, int value, double scale, double opacity, int size,
                  double radius) const;
    void onAnimTick();

    Game2048::Cells m_cells{};
    QVector<Game2048::TileAnim> m_anims;
    QTimer m_animTimer;
    qint64 m_animStartMs = 0;
    std::function<void()> m_onAnimFinished;
};
