#pragma once

#include "games/Optotypes.h"

#include <QVector>
#include <QWidget>

class EyeChartCanvas;
class PlayResultPage;
class QComboBox;
class QLabel;
class QPushButton;
class QStackedWidget;

// "好视力": rows of the tumbling E that get smaller level by level, sized from the screen's pixels
// per millimetre and the viewing distance; the user names where each letter's arms point. The score
// is the number of levels passed, kept as a best with the record points of the games. Pages: 0
// intro, 1 test, 2 result. The screen can be calibrated against a bank card from the intro page.
class EyeCareView : public QWidget
{
    Q_OBJECT
public:
    explicit EyeCareView(QWidget* parent = nullptr);

    // Settings read again, page 0.
    void showIntro();
    // Uses this calibration in memory (nothing is stored), for the self-tests.
    void setPxPerMm(double pxPerMm);
    // The direction of the letter to answer next on the test page; -1 elsewhere.
    int probeExpectedDirection() const;

    double pxPerMm() const { return m_pxPerMm; }
    const QVector<OptotypeSize>& levels() const { return m_levels; }
    int currentLevel() const { return m_level; }
    int wrongAnswers() const { return m_wrongAnswers; }
    int currentPage() const;

protected:
    void keyPressEvent(QKeyEvent* event) override;

private slots:
    void onDistanceChanged(int index);
    void onCalibClicked();
    void onStartClicked();
    void onAgainClicked();
    void onShareClicked();
    void onSaveClicked();

private:
    QWidget* buildIntroPage();
    QWidget* buildTestPage();
    QWidget* buildResultPage();
    QPushButton* makeDirectionButton(int direction);

    void loadSettings();
    int distanceCm() const;
    // The chart's height as the test page lays it out, also while another page is shown.
    int chartHeight() const;
    void rebuildLevels();
    bool fallBackToEstimate();
    void refreshIntro();
    void startTest();
    void startLevel();
    void newRow();
    void answer(int direction);
    void finishTest(bool allPassed);
    QString posterFooter() const;

    QStackedWidget* m_stack = nullptr;
    QPushButton* m_calibButton = nullptr;
    QLabel* m_distanceLabel = nullptr;
    QComboBox* m_distanceCombo = nullptr;
    QLabel* m_introInfoLabel = nullptr;
    QLabel* m_introBestLabel = nullptr;
    QPushButton* m_startButton = nullptr;
    EyeChartCanvas* m_canvas = nullptr;
    QLabel* m_levelLabel = nullptr;
    QLabel* m_feedbackLabel = nullptr;
    QPushButton* m_upButton = nullptr;
    QPushButton* m_downButton = nullptr;
    QPushButton* m_leftButton = nullptr;
    QPushButton* m_rightButton = nullptr;
    PlayResultPage* m_resultPage = nullptr;
    QLabel* m_farHintLabel = nullptr;
    int m_lastLevel = 0;
    bool m_lastBetter = false;
    bool m_lastFirst = false;
    QVector<OptotypeSize> m_levels;
    double m_pxPerMm = 0.0;
    int m_level = 0;
    QVector<int> m_row;
    int m_pos = 0;
    int m_wrongAnswers = 0;
};
