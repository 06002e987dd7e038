#pragma once

#include "games/PlayGameView.h"

#include <QColor>
#include <QVector>

class QGridLayout;
class QLabel;
class QPushButton;

// "色块辨识": one block of a grid is a slightly different shade; clicking it passes the level, the
// grid grows and the difference shrinks; the first wrong click ends the round. The score is the
// number of levels passed.
class ColorBlockView : public PlayGameView
{
public:
    explicit ColorBlockView(QWidget* parent = nullptr);

    void probeAutoPlay() override;
    // Clicks the odd block `count` times.
    void probeClickOdd(int count);

    // The pooled button at `index` of the current n x n grid, null outside it.
    QPushButton* cellAt(int index) const;
    int level() const { return m_level; }
    int gridSize() const { return m_gridSize; }
    int oddIndex() const { return m_oddIndex; }
    QColor baseColor() const { return m_baseColor; }
    QColor oddColor() const { return m_oddColor; }

protected:
    QWidget* buildPlayPage() override;
    void startRound() override;
    int loadBest() const override;
    void saveBest(int score) override;
    bool isBetter(int score, int best) const override;
    QString bestText(int value) const override;
    QString scoreText(int score) const override;
    ShareRows shareRows(int score) const override;

    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void nextLevel();
    void relayoutCells();
    void onPoolClicked(int poolIndex);

    QVector<QPushButton*> m_cells;
    QWidget* m_gridHost = nullptr;
    QGridLayout* m_grid = nullptr;
    QLabel* m_statusLabel = nullptr;
    QColor m_baseColor;
    QColor m_oddColor;
    int m_level = 0;
    int m_gridSize = 2;
    int m_oddIndex = 0;
    bool m_relayouting = false;
};
