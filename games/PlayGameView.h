#pragma once

#include <QList>
#include <QPair>
#include <QString>
#include <QWidget>

#include <functional>

class PlayResultPage;
class QLabel;
class QStackedWidget;

// The frame of the small games: an intro, a play and a result page, the best score kept in the
// settings, the 2-point reward for a new record within the day's interaction allowance, the result
// texts, the record burst over the score and the photo and poster buttons. A game supplies its play
// page, its round and how its score compares and reads; it calls finishRound once per round.
class PlayGameView : public QWidget
{
    Q_OBJECT
public:
    using ShareRows = QList<QPair<QString, QString>>;

    explicit PlayGameView(QWidget* parent = nullptr);
    ~PlayGameView() override;

    // Page 0 with the stored best; games that override it reset their round and call this.
    virtual void showIntro();
    // The game plays itself, for the self-tests.
    virtual void probeAutoPlay();

    // Page 1 and a new round.
    void showPlayPage();
    // Judges, rewards and shows a finished round.
    void finishRound(int score);
    // finishRound against `forcedBest` instead of the stored best.
    void probeFinishRound(int score, int forcedBest);

    QString title() const { return m_title; }
    int lastScore() const { return m_lastScore; }
    int lastBest() const { return m_lastBest; }
    bool lastBetter() const { return m_lastBetter; }

protected:
    virtual QWidget* introExtra();
    virtual QWidget* buildPlayPage() = 0;
    virtual void startRound() = 0;
    virtual int loadBest() const = 0;
    virtual void saveBest(int score) = 0;
    virtual int effectiveBest() const;
    // A game answers true for a finished round over no record when that round is to count.
    virtual bool isBetter(int score, int best) const = 0;
    virtual QString bestText(int value) const = 0;
    virtual QString scoreText(int score) const = 0;
    virtual bool hasNoRecord(int best) const;
    virtual bool isBigWin(int score, int best) const;
    virtual ShareRows shareRows(int score) const;

    void setTexts(const QString& title, const QString& subtitle, const QString& description);
    // Builds the three pages (calling buildPlayPage once) and ends with showIntro.
    void buildPages();

    QString introBestText() const;
    QString posterFooter() const;
    // The row "最好成绩" with the stored best, or "还没玩过".
    QPair<QString, QString> storedBestRow() const;

public:
    // Shared with the vision test, which keeps its own pages: the reward of a finished round (in the
    // eye-care self-test nothing is stored or paid and a better round counts as awarded; else a
    // better round pays the record points, then `save` runs), and the verdict and poster footer.
    static bool rewardRecord(bool better, const std::function<void()>& save);
    static QString verdictText(bool better, bool awarded);
    static QString footerText(bool better, bool first);

private slots:
    void onStartClicked();
    void onShareClicked();
    void onSaveClicked();

private:
    QWidget* buildIntroPage();
    QWidget* buildResultPage();
    void playRecordBurst(bool big);

    QStackedWidget* m_stack = nullptr;
    QString m_title;
    QString m_subtitle;
    QString m_description;
    QLabel* m_introBestLabel = nullptr;
    PlayResultPage* m_resultPage = nullptr;
    int m_lastScore = 0;
    int m_lastBest = 0;
    bool m_lastBetter = false;
    int m_forcedBest = 0;
    bool m_forceBest = false;
};
