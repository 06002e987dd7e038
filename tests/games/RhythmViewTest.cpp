#include "core/ConfigManager.h"
#include "effects/FireworkSound.h"
#include "games/RhythmBeats.h"
#include "games/RhythmPad.h"
#include "games/RhythmView.h"
#include "tests/effects/EffectTestSupport.h"
#include "tests/effects/FakeVoices.h"
#include "tests/support/FakeClock.h"
#include "tests/support/TestProfile.h"

#include <QLabel>
#include <QPushButton>
#include <QStackedWidget>
#include <QTemporaryDir>

namespace {
// Empty cue files for the sound bank, which the fake voices "load".
class CueFiles
{
public:
    explicit CueFiles(bool notes)
    {
        QStringList names = {QStringLiteral("pop"), QStringLiteral("crackle_b")};
        for (int i = 0; notes && i < 15; ++i)
            names << Desktop::FireworkSound::noteCueName(i);
        for (const QString& name : names)
            QFile(m_dir.filePath(name + QStringLiteral(".wav"))).open(QIODevice::WriteOnly);
        qputenv("MB_SOUND_DIR", m_dir.path().toUtf8());
    }
    ~CueFiles() { qunsetenv("MB_SOUND_DIR"); }

private:
    QTemporaryDir m_dir;
};

QString labelText(QWidget* view, const char* name)
{
    return view->findChild<QLabel*>(QString::fromLatin1(name))->text();
}

// Runs the round up to `ms` since its start, ticking every 16 ms as the timer would.
void runTo(Test::FakeClock& clock, RhythmView& view, qint64& at, qint64 ms)
{
    while (at + 16 <= ms) {
        clock.advanceMs(16);
        at += 16;
        view.onTick();
    }
    clock.advanceMs(ms - at);
    at = ms;
}
} // namespace

class RhythmViewTest : public QObject
{
    Q_OBJECT

    // Every sound voice of the run is a fake one that records what it plays.
    Test::FakeVoices m_voices;

private slots:
    // Must run first: the tune counter belongs to the process.
    void tunesTakeTurnsFromTheSecond()
    {
        Test::TestProfile profile;
        RhythmView view;
        QCOMPARE(view.tuneName(), QStringLiteral("欢乐颂"));
        QCOMPARE(labelText(&view, "rhythmTune"), QStringLiteral("这局的小曲：欢乐颂"));
        view.showPlayPage();
        view.showPlayPage();
        QCOMPARE(view.tuneName(), QStringLiteral("欢乐颂"));
        QStringList names;
        for (int round = 0; round < 4; ++round) {
            view.showIntro();
            names << view.tuneName();
        }
        QCOMPARE(names, (QStringList{"两只老虎", "小星星", "欢乐颂", "两只老虎"}));
        RhythmView other;
        QCOMPARE(other.tuneName(), QStringLiteral("欢乐颂"));
    }

    void beatsSpeedUpOverTheRound()
    {
        QVector<int> times, tempos;
        RhythmBeats::buildBeats(60000, &times, &tempos);
        QCOMPARE(times.size(), 115);
        QCOMPARE(times.first(), 750);
        QCOMPARE(times.last(), 59693);
        QCOMPARE(tempos.first(), 80);
        QCOMPARE(*std::max_element(tempos.begin(), tempos.end()), 152);
        QVERIFY(std::is_sorted(tempos.begin(), tempos.end()));
        for (int i = 1; i < times.size(); ++i)
            QCOMPARE(times[i] - times[i - 1], RhythmBeats::beatInterval(tempos[i]));
        RhythmBeats::buildBeats(3600, &times, &tempos);
        QCOMPARE(times, (QVector<int>{750, 1500, 2250, 3000}));
    }

    void tapsAreJudgedByHowFarTheyAreFromTheBeat_data()
    {
        QTest::addColumn<int>("offset");
        QTest::addColumn<int>("score");
        QTest::addColumn<int>("misses");
        QTest::addColumn<QString>("feedback");
        QTest::newRow("on the beat") << 0 << 2 << 0 << "准！";
        QTest::newRow("90 late") << 90 << 2 << 0 << "准！";
        QTest::newRow("91 late") << 91 << 1 << 0 << "差一点点";
        QTest::newRow("90 early") << -90 << 2 << 0 << "准！";
        QTest::newRow("180 early") << -180 << 1 << 0 << "差一点点";
        QTest::newRow("180 late") << 180 << 1 << 0 << "差一点点";
        // The beat is already missed; the tap is far too early for the next one.
        QTest::newRow("181 late") << 181 << 0 << 2 << "点太早了";
        QTest::newRow("181 early") << -181 << 0 << 1 << "点太早了";
    }

    void tapsAreJudgedByHowFarTheyAreFromTheBeat()
    {
        QFETCH(int, offset);
        QFETCH(int, score);
        QFETCH(int, misses);
        QFETCH(QString, feedback);
        Test::TestProfile profile;
        Test::FakeClock clock;
        RhythmView view;
        view.showPlayPage();
        QCOMPARE(labelText(&view, "rhythmStatus"), QStringLiteral("还剩 60 秒 · 80 拍/分 · 0 分"));
        clock.advanceMs(750 + offset);
        view.tapButton()->click();
        QCOMPARE(view.score(), score);
        QCOMPARE(view.misses(), misses);
        QCOMPARE(labelText(&view, "rhythmFeedback"), feedback);
        if (feedback == QStringLiteral("点太早了")) {
            QCOMPARE(view.streak(), 0);
            // The beat ahead is still open: a tap on it counts in full.
            const int beat = offset > 0 ? 1500 : 750;
            clock.advanceMs(beat - (750 + offset));
            view.tapButton()->click();
            QCOMPARE(view.score(), 2);
        }
    }

    void anEarlyTapBreaksTheStreak()
    {
        Test::TestProfile profile;
        Test::FakeClock clock;
        RhythmView view;
        view.showPlayPage();
        const QVector<int> beats = view.beatTimes();
        qint64 at = 0;
        for (int i = 0; i < 3; ++i) {
            clock.advanceMs(beats[i] - at);
            at = beats[i];
            view.tapButton()->click();
        }
        QCOMPARE(view.streak(), 3);
        clock.advanceMs(beats[3] - 300 - at);
        view.tapButton()->click();
        QCOMPARE(view.streak(), 0);
        QCOMPARE(view.bestStreak(), 3);
        QCOMPARE(view.misses(), 1);
        QCOMPARE(labelText(&view, "rhythmStreak"), QString());
    }

    void aPerfectRoundAndItsSounds_data()
    {
        QTest::addColumn<bool>("audio");
        QTest::addColumn<bool>("noteFiles");
        QTest::newRow("sound on") << true << true;
        QTest::newRow("sound off") << false << true;
        QTest::newRow("note cues missing") << true << false;
    }

    void aPerfectRoundAndItsSounds()
    {
        QFETCH(bool, audio);
        QFETCH(bool, noteFiles);
        Test::TestProfile profile;
        CueFiles cues(noteFiles);
        QVector<Test::PlayedSound>& played = m_voices.played;
        played.clear();
        Core::ConfigManager::instance()->write(Core::Keys::audioEnabled, audio);
        Core::ConfigManager::instance()->write(Core::Keys::audioVolume, 50);
        Test::FakeClock clock;
        RhythmView view;
        view.showPlayPage();
        QLabel* streak = view.findChild<QLabel*>(QStringLiteral("rhythmStreak"));
        const QVector<int> beats = view.beatTimes();
        qint64 at = 0;
        bool saw152 = false;
        for (int i = 0; i < beats.size(); ++i) {
            runTo(clock, view, at, beats[i]);
            view.onTick();
            view.tapButton()->click();
            saw152 = saw152 || labelText(&view, "rhythmStatus").contains(QStringLiteral("152 拍/分"));
            if (i == 0)
                QCOMPARE(streak->text(), QString());
            if (i == 1) {
                QCOMPARE(streak->text(), QStringLiteral("连准 2"));
                QVERIFY(streak->styleSheet().contains(QStringLiteral("font-size: 14px")));
            }
            if (i == 9) {
                QCOMPARE(streak->text(), QStringLiteral("连准 10"));
                QVERIFY(streak->styleSheet().contains(QStringLiteral("#e07830; font-size: 17px")));
            }
        }
        QVERIFY(saw152);
        QCOMPARE(view.score(), 230);
        QCOMPARE(view.perfects(), 115);
        QCOMPARE(view.bestStreak(), 115);

        // Past the last beat taps count nothing, and the round runs on to the full minute.
        runTo(clock, view, at, 59900);
        view.tapButton()->click();
        QCOMPARE(view.score(), 230);
        QCOMPARE(view.misses(), 0);
        runTo(clock, view, at, 59999);
        QVERIFY(view.isRunning());
        runTo(clock, view, at, 60000);
        view.onTick();
        QVERIFY(!view.isRunning());
        QCOMPARE(view.findChild<QStackedWidget*>(QStringLiteral("playStack"))->currentIndex(), 2);
        QCOMPARE(labelText(&view, "playScore"), QStringLiteral("这局得了 230 分"));

        int tune = 0, hits = 0, fallbacks = 0;
        for (const Test::PlayedSound& sound : played) {
            if (sound.name == QStringLiteral("pop") || sound.name == QStringLiteral("crackle_b"))
                ++fallbacks;
            else if (qFuzzyCompare(sound.volume, 0.5 * 0.55 * Desktop::FireworkSound::cueGain(sound.name)))
                ++hits;
            else
                ++tune;
        }
        if (!audio) {
            QVERIFY(played.isEmpty());
        } else if (noteFiles) {
            QCOMPARE(tune, 115);
            QCOMPARE(hits, 115);
            // 欢乐颂 starts on E4, the other two on C4; the player's note is an octave above.
            const QString key = view.tuneName() == QStringLiteral("欢乐颂") ? QStringLiteral("e") : QStringLiteral("c");
            QCOMPARE(played.at(0).name, QStringLiteral("note_") + key + QLatin1Char('4'));
            QCOMPARE(played.at(1).name, QStringLiteral("note_") + key + QLatin1Char('5'));
        } else {
            QCOMPARE(fallbacks, 230);
            QCOMPARE(played.at(0).name, QStringLiteral("pop"));
            QCOMPARE(played.at(1).name, QStringLiteral("crackle_b"));
        }
    }

    void missedBeatsAreCountedOnTheTick()
    {
        Test::TestProfile profile;
        Test::FakeClock clock;
        RhythmView view;
        view.showPlayPage();
        qint64 at = 0;
        runTo(clock, view, at, 750 + 180);
        view.onTick();
        QCOMPARE(view.misses(), 0);
        runTo(clock, view, at, 750 + 181);
        view.onTick();
        QCOMPARE(view.misses(), 1);
        QCOMPARE(labelText(&view, "rhythmFeedback"), QStringLiteral("没点到"));
        // The ring heads for the next beat, half an interval out at half way.
        runTo(clock, view, at, 1125);
        view.onTick();
        QCOMPARE(view.pad()->phase(), 0.5);
        runTo(clock, view, at, 1500);
        view.onTick();
        QCOMPARE(view.pad()->phase(), 0.0);
    }

    void aShortRoundUnderTheEyeCareSwitch()
    {
        qputenv("MB_EYECARE_SPIKE", "1");
        Test::TestProfile profile;
        Test::LineCatcher log(LogCategory::Rhythm);
        Test::FakeClock clock;
        RhythmView view;
        const QString tune = view.tuneName();
        view.showPlayPage();
        QCOMPARE(view.limitMs(), 3600);
        QCOMPARE(view.beatTimes(), (QVector<int>{750, 1500, 2250, 3000}));
        QVERIFY(log.lines.last().startsWith(QStringLiteral("round tune=%1 notes=").arg(tune)));
        QVERIFY(log.lines.last().endsWith(QStringLiteral(" beats=4 limit=3600ms")));
        clock.advanceMs(3600);
        view.onTick();
        QVERIFY(!view.isRunning());
        QCOMPARE(Core::ConfigManager::instance()->read(Core::Keys::rhythmBest), -1);
        qunsetenv("MB_EYECARE_SPIKE");
    }
};

MB_TEST_MAIN(RhythmViewTest)
#include "RhythmViewTest.moc"
