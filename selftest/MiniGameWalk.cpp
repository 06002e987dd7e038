#include "selftest/MiniGameWalk.h"

#include "core/Logger.h"
#include "games/ColorBlockView.h"
#include "games/FlashDigitView.h"
#include "games/Game2048View.h"
#include "games/GamesTexts.h"
#include "games/MentalMathView.h"
#include "games/PlayGameView.h"
#include "games/SchulteView.h"
#include "selftest/SpikeSteps.h"
#include "tools/FuncWindow.h"
#include "tools/ToolsTexts.h"

#include <QCoreApplication>
#include <QPointer>
#include <QPushButton>
#include <QTimer>

#include <memory>

namespace {

constexpr int FirstCard = 1;
constexpr int CardCount = 10;
constexpr int RhythmCard = 6;
constexpr int LargestSchulteGrid = 8;
const QVector<int> SmallBurstMs{30, 150, 300, 550};
const QString ColourMark = QStringLiteral("background: #");

void logPlay(const QString& line)
{
    logInfo(LogCategory::SpikePlay, line);
}

// The play delay outlasts each timed game's short self-test round, so the result page is up.
int playDelayMs(int card)
{
    switch (card) {
    case 4: return 2000;
    case 5: return 1350;
    case 6: return 4000;
    case 7: return 2100;
    case 8: return 4400;
    case 9: return 4300;
    default: return 400;
    }
}

bool playsSecondRound(int card)
{
    return card == 1 || card == 2 || card == 4 || card == 5 || card == 6 || card == 7;
}

void grabWindow(QWidget* window, const QString& what, const QString& name)
{
    const QString path = SelfTest::outputPath(name);
    logPlay(QStringLiteral("grab %1 -> %2 ok=%3").arg(what, path).arg(int(SelfTest::saveGrab(window, name))));
}

// Bound to the window: a frame of a window that is gone is dropped.
void grabWindowAfter(QWidget* window, int ms, const QString& what, const QString& name)
{
    QTimer::singleShot(ms, window, [window, what, name] { grabWindow(window, what, name); });
}

QStringList numberedButtons(PlayGameView* view, bool positiveOnly, int most)
{
    QStringList texts;
    for (QPushButton* button : view->findChildren<QPushButton*>()) {
        if (texts.size() >= most)
            break;
        bool isNumber = false;
        const int value = button->text().toInt(&isNumber);
        if (button->isVisible() && isNumber && (!positiveOnly || value > 0))
            texts << button->text();
    }
    return texts;
}

QString colourCells(PlayGameView* view)
{
    QStringList colours;
    for (QPushButton* button : view->findChildren<QPushButton*>()) {
        const int at = button->styleSheet().indexOf(ColourMark);
        if (button->isVisible() && at >= 0)
            colours << button->styleSheet().mid(at + ColourMark.size(), 7);
    }
    const QString base = colours.value(0);
    int oddAt = -1;
    for (int i = 0; i < colours.size(); ++i) {
        if (colours.at(i) != base) {
            oddAt = i + 1;
            break;
        }
    }
    return QStringLiteral("cells=%1 base=%2 oddAt=%3").arg(colours.size()).arg(base).arg(oddAt);
}

// Carries the tools window from card to card; lives as long as the walk's timers hold it.
struct PlayWalk : std::enable_shared_from_this<PlayWalk>
{
    QPointer<FuncWindow> window;

    void card(int index);
    void intro(int index);
    void play(int index, PlayGameView* view);
    void result(int index, const QPointer<PlayGameView>& view);
    void roundTwo(int index, const QPointer<PlayGameView>& view, bool second);
    void backAndNext(int index);
    void closeCheck();
};

void PlayWalk::card(int index)
{
    if (!window)
        return;
    if (index >= CardCount) {
        const QString pictures = SelfTest::outputPath(QStringLiteral("play_0..9_{intro,play,result}.png"));
        logPlay(QStringLiteral("done: %1").arg(pictures));
        closeCheck();
        return;
    }
    auto* cardButton = window->findChild<QPushButton*>(QStringLiteral("playCard%1").arg(index));
    if (!cardButton) {
        logPlay(QStringLiteral("playCard%1 not found").arg(index));
        card(index + 1);
        return;
    }
    cardButton->click();
    QTimer::singleShot(250, window, [self = shared_from_this(), index] { self->intro(index); });
}

void PlayWalk::intro(int index)
{
    auto* view = window->findChild<PlayGameView*>(QStringLiteral("playGame%1").arg(index));
    if (index == 2) {
        if (auto* schulte = qobject_cast<SchulteView*>(view))
            schulte->setGridSize(LargestSchulteGrid);
    }
    grabWindow(window, QStringLiteral("intro"), QStringLiteral("play_%1_intro.png").arg(index));
    const QPointer<PlayGameView> guard = view;
    if (!view) {
        logPlay(QStringLiteral("playGame%1 not found").arg(index));
    } else {
        logPlay(QStringLiteral("page %1 visible=%2").arg(index).arg(int(view->isVisible())));
        if (QPushButton* start = spikeFirstButtonByText(view, SelfTest::text(Texts::PlayStart), false))
            start->click();
        QTimer::singleShot(120, view, [self = shared_from_this(), index, view] { self->play(index, view); });
    }
    QTimer::singleShot(playDelayMs(index), window,
                       [self = shared_from_this(), index, guard] { self->result(index, guard); });
}

void PlayWalk::play(int index, PlayGameView* view)
{
    if (auto* colour = dynamic_cast<ColorBlockView*>(view); colour && index == 1)
        colour->probeClickOdd(23);
    if (auto* schulte = qobject_cast<SchulteView*>(view); schulte && index == 2)
        schulte->probeTapInOrder(7);
    if (auto* flash = qobject_cast<FlashDigitView*>(view); flash && index == 3)
        flash->probeStartAtLevel(69);
    if (auto* math = qobject_cast<MentalMathView*>(view); math && index == 4)
        math->probeSetDifficulty(5);
    grabWindow(window, QStringLiteral("play"), QStringLiteral("play_%1_play.png").arg(index));
    logPlay(QStringLiteral("round1 card%1: %2").arg(index).arg(spikeGameState(view, index)));

    const QString burst = QStringLiteral("small%1").arg(index);
    if (index <= 3) {
        spikeGrabBurstFrames(burst, SmallBurstMs);
    } else if (index == 4) {
        spikeGrabBurstFrames(burst, {1250, 1400, 1580, 1830});
    } else if (index == 5) {
        spikeGrabBurstFrames(burst, {740, 880, 1040, 1300});
    } else {
        logPlay(QStringLiteral("card%1: no burst frames (timed round)").arg(index));
        if (index == 7) {
            grabWindowAfter(window, 880, QStringLiteral("mid"), QStringLiteral("play_7_mid.png"));
            grabWindowAfter(window, 1420, QStringLiteral("sheet2"), QStringLiteral("play_7_sheet2.png"));
        } else if (index == 8) {
            grabWindowAfter(window, 1100, QStringLiteral("mid"), QStringLiteral("play_8_mid.png"));
            grabWindowAfter(window, 2000, QStringLiteral("timeup"), QStringLiteral("play_8_timeup.png"));
        } else if (index == 9) {
            grabWindowAfter(window, 1700, QStringLiteral("mid"), QStringLiteral("play_9_mid.png"));
        }
    }
    view->probeAutoPlay();
    auto* board = dynamic_cast<Game2048View*>(view);
    if (index != 5 || !board)
        return;
    const int slideMs[] = {20, 65, 110};
    for (int k = 0; k < 3; ++k) {
        QTimer::singleShot(slideMs[k], window, [w = window.data(), k] {
            const QString name = QStringLiteral("play_5_slide_t%1.png").arg(k);
            const bool ok = SelfTest::saveGrab(w, name);
            logPlay(QStringLiteral("grab slide t=%1 -> %2 ok=%3").arg(k).arg(SelfTest::outputPath(name)).arg(int(ok)));
        });
    }
    grabWindowAfter(window, 300, QStringLiteral("slide landed"), QStringLiteral("play_5_landed.png"));
    grabWindowAfter(window, 520, QStringLiteral("tier banner"), QStringLiteral("play_5_banner.png"));
    QTimer::singleShot(660, board, [board] { board->probeClickOverlayButton(); });
}

void PlayWalk::result(int index, const QPointer<PlayGameView>& view)
{
    grabWindow(window, QStringLiteral("result"), QStringLiteral("play_%1_result.png").arg(index));
    bool second = false;
    if (view) {
        const int shares = spikeFindButtonByText(view, SelfTest::text(Texts::PlayShare));
        const int saves = spikeFindButtonByText(view, SelfTest::text(Texts::PlaySnap));
        logPlay(QStringLiteral("card%1 share clicks: %2, save clicks: %3").arg(index).arg(shares).arg(saves));
        if (playsSecondRound(index)) {
            if (QPushButton* again = spikeFirstButtonByText(view, SelfTest::text(Texts::PlayAgain), true))
                again->click();
            second = true;
        }
    }
    QTimer::singleShot(second ? 200 : 0, window,
                       [self = shared_from_this(), index, view, second] { self->roundTwo(index, view, second); });
}

void PlayWalk::roundTwo(int index, const QPointer<PlayGameView>& view, bool second)
{
    if (second)
        logPlay(QStringLiteral("round2 card%1: %2").arg(index).arg(spikeGameState(view, index)));
    if (index == 1 && view) {
        logPlay(QStringLiteral("drive big record: stored=5 score=12"));
        view->probeFinishRound(12, 5);
        spikeGrabBurstFrames(QStringLiteral("big%1").arg(index), SmallBurstMs);
        QTimer::singleShot(750, window, [self = shared_from_this(), index] { self->backAndNext(index); });
        return;
    }
    backAndNext(index);
}

void PlayWalk::backAndNext(int index)
{
    std::shared_ptr<PlayWalk> self = shared_from_this();
    spikeRunWhenReady(window, [self](int next) { self->card(next); }, index);
}

void PlayWalk::closeCheck()
{
    auto* game = window->findChild<QWidget*>(QStringLiteral("playGame%1").arg(RhythmCard));
    auto* cardButton = window->findChild<QPushButton*>(QStringLiteral("playCard%1").arg(RhythmCard));
    int before = -1;
    int after = -1;
    if (game && cardButton) {
        cardButton->click();
        if (QPushButton* start = spikeFirstButtonByText(game, SelfTest::text(Texts::PlayStart), false))
            start->click();
        before = spikeCountActiveTimers(game);
        window->close();
        after = spikeCountActiveTimers(game);
    }
    logPlay(QStringLiteral("close stops game: rhythm timers %1 -> %2").arg(before).arg(after));
    SelfTest::quitAfter(300);
}

} // namespace

QString spikeGameState(PlayGameView* view, int card)
{
    if (!view)
        return QString();
    switch (card) {
    case 1: return colourCells(view);
    case 2: return numberedButtons(view, true, 8).join(QLatin1Char(','));
    case 4: return numberedButtons(view, false, 4).join(QLatin1Char(','));
    case 5: {
        auto* board = dynamic_cast<Game2048View*>(view);
        return board ? board->probeStateText() : QString();
    }
    default: return QString();
    }
}

void spikePlayHub()
{
    auto walk = std::make_shared<PlayWalk>();
    auto* window = new FuncWindow(nullptr);
    window->resize(680, 440);
    window->show();
    walk->window = window;
    QTimer::singleShot(600, window, [walk, window] {
        QPushButton* entry = spikeFirstButtonByText(window, SelfTest::text(Texts::ToolsNavShowcase), false);
        if (!entry) {
            logPlay(QStringLiteral("sidebar item not found -- index/order mismatch?"));
            SelfTest::quitAfter(0);
            return;
        }
        entry->click();
        QTimer::singleShot(250, window, [walk, window] {
            grabWindow(window, QStringLiteral("wall(8 cards)"), QStringLiteral("play_0_wall.png"));
            const int shares = spikeFindButtonByText(window, SelfTest::text(Texts::GamesShare));
            logPlay(QStringLiteral("hub share clicks: %1").arg(shares));
            walk->card(FirstCard);
        });
    });
}
