#pragma once

#include "games/PlayGameView.h"

#include <QVector>

class QGridLayout;
class QLabel;
class QPushButton;
class QTimer;

// "舒尔特方格": the numbers 1 to n² scattered over an n x n grid, clicked in order as fast as
// possible. The score is the time in milliseconds (lower is better), the best kept per grid size.
class SchulteView : public PlayGameView
{
    Q_OBJECT
public:
    explicit SchulteView(QWidget* parent = nullptr);

    static int minGridSize() { return 5; }
    static int maxGridSize() { return 8; }

    void showIntro() override;
    void probeAutoPlay() override;

    void setGridSize(int size);
    int gridSize() const { return m_gridSize; }
    int nextNumber() const { return m_next; }
    bool isRunning() const { return m_running; }
    int elapsedMs() const { return m_elapsedMs; }
    // Clicks the numbers 1 up to `count` (at most n²) that are not done yet.
    void probeTapInOrder(int count);
    // The button showing `value`, or null.
    QPushButton* cellForNumber(int value) const;

    Q_INVOKABLE void onCellClicked(int value);

protected:
    QWidget* introExtra() override;
    QWidget* buildPlayPage() override;
    void startRound() override;
    int loadBest() const override;
    void saveBest(int score) override;
    bool isBetter(int score, int best) const override;
    QString bestText(int value) const override;
    QString scoreText(int score) const override;
    bool hasNoRecord(int best) const override;
    bool isBigWin(int score, int best) const override;
    ShareRows shareRows(int score) const override;

    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void rebuildGrid();
    void relayoutCells();
    void markDone(int value);
    void flashWrong(int value);
    void onClockTick();
    void clickEnabled(int value);
    int clockMs() const;

    QWidget* m_gridHost = nullptr;
    QGridLayout* m_grid = nullptr;
    QVector<QPushButton*> m_cells;
    QVector<QPushButton*> m_sizeButtons;
    QLabel* m_nextLabel = nullptr;
    QLabel* m_timeLabel = nullptr;
    QTimer* m_clockTimer = nullptr;
    qint64 m_clockStartMs = 0;   // the round's start on the monotonic clock
    int m_gridSize = 6;
    int m_next = 1;
    int m_elapsedMs = 0;
    bool m_running = false;
    bool m_relayouting = false;
};
