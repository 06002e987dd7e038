#pragma once

#include "games/Game2048Rules.h"
#include "games/PlayGameView.h"

#include <QList>

class Game2048Board;
class QLabel;
class QPushButton;

// "2048 微版": the 4 x 4 sliding-tile game in eight levels (64 up to 8192); at each level a banner
// offers to go on or to stop. The score, the sum of all merges, is the stored best.
class Game2048View : public PlayGameView
{
public:
    explicit Game2048View(QWidget* parent = nullptr);

    void showIntro() override;
    void probeAutoPlay() override;

    // A round reset as a new one, with these tiles in place of the two random ones.
    void probeLoadBoard(const Game2048::Cells& cells);
    // The board text followed by "score=" and the score; empty without a board.
    QString probeStateText() const;
    void probeClickOverlayButton();
    void probeClickDirection(int index);

    Game2048Board* board() const { return m_board; }
    int score() const { return m_score; }
    bool isPlaying() const { return m_playing; }
    bool isBannerShown() const { return m_bannerShown; }
    bool isStuck() const { return m_stuck; }

    // The merge and level boards of the self-test.
    static const Game2048::Cells MergeTestBoard;
    static const Game2048::Cells LevelTestBoard;

protected:
    QWidget* introExtra() override;
    QWidget* buildPlayPage() override;
    void startRound() override;
    int loadBest() const override;
    void saveBest(int score) override;
    bool isBetter(int score, int best) const override;
    QString bestText(int value) const override;
    QString scoreText(int score) const override;
    ShareRows shareRows(int score) const override;

    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void resetRound();
    void tryMove(int direction);
    void applyMove(int direction);
    void showLevelBanner();
    void refreshStatus();
    void positionBanner();
    void buildBanner();
    void onContinueClicked();
    void onStopClicked();
    void onBoardAnimFinished();
    bool acceptsMoves() const { return m_playing && !m_bannerShown && !m_stuck; }

    Game2048Board* m_board = nullptr;
    QLabel* m_statusLabel = nullptr;
    QWidget* m_banner = nullptr;
    QLabel* m_bannerTitle = nullptr;
    QPushButton* m_continueButton = nullptr;
    QPushButton* m_stopButton = nullptr;
    QList<QPushButton*> m_dirButtons;
    int m_pendingDir = -1;
    int m_score = 0;
    int m_maxTile = 0;
    int m_levelsCleared = 0;
    bool m_playing = false;
    bool m_bannerShown = false;
    bool m_stuck = false;
};
