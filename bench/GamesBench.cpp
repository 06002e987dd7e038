// Prints what the action games cost: one motion step plus paint of the number snake with 14 beads
// and a full trail, and how far rhythm taps are judged from their beats when synthetic clicks come
// through the event queue at the beat times while another window paints hard. `games_bench
// [SECONDS]` (the rhythm part, default 20 s): runs offscreen.
#include "bench/BenchProfile.h"
#include "core/Clock.h"
#include "games/RhythmView.h"
#include "games/SnakeChainBoard.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QImage>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <vector>

namespace {

double percentile(std::vector<double> values, double p)
{
    std::sort(values.begin(), values.end());
    return values[std::min(values.size() - 1, std::size_t(p * (values.size() - 1) + 0.5))];
}

void snakeStep()
{
    SnakeChainBoard board;
    board.resize(480, 360);
    board.reset();
    while (board.level() < 4)
        board.eatTail();
    for (int i = 0; i < 1000; ++i)
        board.crawl().step(0.02, board.width(), board.height());
    QImage canvas(board.size(), QImage::Format_ARGB32_Premultiplied);
    std::vector<double> us;
    for (int i = 0; i < 3000; ++i) {
        QElapsedTimer timer;
        timer.start();
        board.crawl().step(0.02, board.width(), board.height());
        board.render(&canvas);
        us.push_back(timer.nsecsElapsed() / 1e3);
    }
    std::vector<double> stepUs;
    for (int i = 0; i < 3000; ++i) {
        QElapsedTimer timer;
        timer.start();
        board.crawl().step(0.02, board.width(), board.height());
        stepUs.push_back(timer.nsecsElapsed() / 1e3);
    }
    std::printf("snake step + paint, %d beads, trail %zu points: median %.0f us, p99 %.0f us, max %.0f us; "
                "step alone median %.1f us\n",
                int(board.chain().size()), board.crawl().trail().size(), percentile(us, 0.5), percentile(us, 0.99),
                percentile(us, 1.0), percentile(stepUs, 0.5));
}

// Paints for about `ms` milliseconds on every repaint.
class BusyWindow : public QWidget
{
public:
    explicit BusyWindow(int ms)
        : m_ms(ms)
    {
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        QElapsedTimer timer;
        timer.start();
        int i = 0;
        while (timer.elapsed() < m_ms) {
            p.setPen(QPen(QColor::fromHsv(i % 360, 200, 200), 3));
            p.drawEllipse(QPointF(width() / 2.0, height() / 2.0), 10 + i % 300, 8 + i % 200);
            ++i;
        }
    }

private:
    int m_ms;
};

void rhythmJudging(QApplication& app, int seconds)
{
    BusyWindow busy(12);
    busy.resize(800, 600);
    busy.show();
    QTimer repaint;
    repaint.setInterval(16);
    QObject::connect(&repaint, &QTimer::timeout, &busy, [&busy] { busy.update(); });
    repaint.start();

    RhythmView view;
    view.resize(420, 560);
    view.show();
    view.showPlayPage();
    const qint64 start = Core::Clock::elapsedMs();
    QPushButton* tap = view.tapButton();
    const QPoint centre = tap->rect().center();
    std::vector<double> errors;
    // The clock is read at the release, where the view judges the tap.
    struct Filter : QObject
    {
        std::vector<double>* errors;
        const QVector<int>* beats;
        qint64 start;
        bool eventFilter(QObject*, QEvent* event) override
        {
            if (event->type() == QEvent::MouseButtonRelease) {
                const qint64 now = Core::Clock::elapsedMs() - start;
                const auto nearest = std::min_element(beats->begin(), beats->end(), [now](int a, int b) {
                    return std::abs(a - now) < std::abs(b - now);
                });
                errors->push_back(double(now - *nearest));
            }
            return false;
        }
    } filter;
    filter.errors = &errors;
    filter.beats = &view.beatTimes();
    filter.start = start;
    tap->installEventFilter(&filter);

    const int limit = seconds * 1000;
    for (int beat : view.beatTimes()) {
        if (beat > limit)
            break;
        QTimer::singleShot(std::max<qint64>(beat - (Core::Clock::elapsedMs() - start), 0), Qt::PreciseTimer, tap,
                           [tap, centre] {
                               QCoreApplication::postEvent(tap, new QMouseEvent(QEvent::MouseButtonPress, centre,
                                                                                Qt::LeftButton, Qt::LeftButton,
                                                                                Qt::NoModifier));
                               QCoreApplication::postEvent(tap, new QMouseEvent(QEvent::MouseButtonRelease, centre,
                                                                                Qt::LeftButton, Qt::NoButton,
                                                                                Qt::NoModifier));
                           });
    }
    QTimer::singleShot(limit + 300, &app, &QCoreApplication::quit);
    app.exec();

    std::vector<double> absolute;
    int within90 = 0, within180 = 0;
    for (double e : errors) {
        absolute.push_back(std::abs(e));
        within90 += std::abs(e) <= 90;
        within180 += std::abs(e) <= 180;
    }
    if (errors.empty()) {
        std::printf("rhythm: no taps arrived\n");
        return;
    }
    std::printf("rhythm taps under a 12 ms paint every 16 ms: %zu taps, error ms min %.0f median %.0f p90 %.0f "
                "max %.0f; %d within 90 ms, %d within 180 ms; score %d of %zu beats, %d perfect\n",
                errors.size(), *std::min_element(errors.begin(), errors.end()), percentile(errors, 0.5),
                percentile(absolute, 0.9), percentile(absolute, 1.0), within90, within180, view.score(),
                errors.size(), view.perfects());
}

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qputenv("MB_PLATFORM", "sim");
    QTemporaryDir root;
    Bench::useProfile(root.path());
    QApplication app(argc, argv);
    Core::ConfigManager* config = Bench::openSettings(root.path());
    config->write(Core::Keys::audioEnabled, false);
    snakeStep();
    rhythmJudging(app, argc > 1 ? std::max(1, std::atoi(argv[1])) : 20);
    return 0;
}
