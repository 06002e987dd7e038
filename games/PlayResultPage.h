#pragma once

#include <QWidget>

class QLabel;
class QPushButton;
class QVBoxLayout;

// The result page that the small games and the vision test share: the score with the verdict and
// the best under it, the share and photo buttons, and "再来一次" below them. Each view gives the
// parts its own names and may add lines under the best and a note at the foot.
class PlayResultPage : public QWidget
{
    Q_OBJECT
public:
    struct Names
    {
        const char* score;
        const char* verdict;
        const char* best;
        const char* actions;
        const char* share;
        const char* snap;
        const char* again;
    };
    explicit PlayResultPage(const Names& names, QWidget* parent = nullptr);

    QLabel* scoreLabel() const { return m_score; }
    QLabel* verdictLabel() const { return m_verdict; }
    QLabel* bestLabel() const { return m_best; }

    // A line under the best, before the buttons.
    void addLine(QLabel* line);
    // Ends the page with the share and photo buttons and "再来一次"; returns "再来一次".
    QPushButton* addButtons();
    // A note under "再来一次".
    void addFoot(QWidget* foot);

    // The picture of the page without its buttons, saved as a photo of the game `title`.
    void savePhoto(QWidget* owner, const QString& title);
    // The record burst over the score.
    void playRecordBurst(bool big);

    // The look of "开始" and "再来一次".
    static QPushButton* makeMainButton(const QString& text);
    // A centred label of the page's kind.
    static QLabel* makeLabel(const char* name, const char* style);
    static void enlargeBold(QLabel* label, int points);

signals:
    void shareClicked();
    void saveClicked();

private:
    QWidget* buildActions();

    const Names m_names;
    QVBoxLayout* m_layout = nullptr;
    QLabel* m_score = nullptr;
    QLabel* m_verdict = nullptr;
    QLabel* m_best = nullptr;
    QWidget* m_actions = nullptr;
};
