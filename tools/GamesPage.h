#pragma once

#include "ui/SharePoster.h"

#include <QList>
#include <QWidget>

class BubbleView;
class ColorBlockView;
class EyeCareView;
class FlashDigitView;
class Game2048View;
class MentalMathView;
class PlayGameView;
class QLabel;
class QPushButton;
class QStackedWidget;
class RhythmView;
class SchulteView;
class SnakeChainView;
class StickCatchView;

// The tools window's games showcase: a grid of the ten games, each opened in place, and the poster
// of the bests.
class GamesPage : public QWidget
{
    Q_OBJECT
public:
    explicit GamesPage(QWidget* parent = nullptr);

    // Back to the grid, every game on its intro page.
    void resetGamesHub();

private:
    QWidget* buildHeader();
    QWidget* buildGrid();
    void addGameViews();
    void openGame(int index);
    void updateGamesHeader();
    void shareGamesShowcase();
    static PosterSpec gamesPosterSpec();

    QStackedWidget* m_gamesStack = nullptr;
    QPushButton* m_gamesBackButton = nullptr;
    QLabel* m_gamesTitle = nullptr;
    QPushButton* m_gamesShareButton = nullptr;
    EyeCareView* m_eyeCareView = nullptr;
    ColorBlockView* m_colorBlockView = nullptr;
    SchulteView* m_schulteView = nullptr;
    FlashDigitView* m_flashDigitView = nullptr;
    MentalMathView* m_mentalMathView = nullptr;
    Game2048View* m_game2048View = nullptr;
    RhythmView* m_rhythmView = nullptr;
    BubbleView* m_bubbleView = nullptr;
    SnakeChainView* m_snakeChainView = nullptr;
    StickCatchView* m_stickCatchView = nullptr;
    QList<PlayGameView*> m_playGameViews;

    friend class FuncWindowGamesTest;
};
