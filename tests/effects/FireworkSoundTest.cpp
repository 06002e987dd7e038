#include "core/ConfigManager.h"
#include "effects/FireworkPresets.h"
#include "effects/FireworkSound.h"
#include "tests/effects/EffectTestSupport.h"
#include "tests/effects/FakeVoices.h"
#include "tests/support/TestProfile.h"

#include <QFile>

#include <memory>

using namespace Desktop;

namespace {
const QStringList FireworkSounds = {"boom", "whistle", "crackle", "crackle_b", "crackle_c", "pop"};

// A sound folder holding these files (their content does not matter to the fake voices).
class SoundDir
{
public:
    explicit SoundDir(const QStringList& names)
    {
        for (const QString& name : names)
            QFile(m_dir.filePath(name + ".wav")).open(QIODevice::WriteOnly);
        qputenv("MB_SOUND_DIR", m_dir.path().toUtf8());
    }
    ~SoundDir() { qunsetenv("MB_SOUND_DIR"); }
    QString path() const { return m_dir.path(); }

private:
    QTemporaryDir m_dir;
};

QStringList allSounds()
{
    QStringList names = FireworkSounds;
    for (int i = 0; i < 15; ++i)
        names << FireworkSound::noteCueName(i);
    for (int i = 0; i < FireworkSound::popCueCount(); ++i)
        names << FireworkSound::popCueName(i);
    return names;
}

FireworkEvent entry(int t, const QString& burst, bool shell = false, int fuseMs = 0, const QString& sound = {})
{
    FireworkEvent e;
    e.t = t;
    e.burst = burst;
    e.isShell = shell;
    e.fuseMs = fuseMs;
    e.sound = sound;
    return e;
}

FireworkPreset presetOf(const QVector<FireworkEvent>& timeline)
{
    FireworkPreset p;
    p.id = "cues";
    p.valid = true;
    p.palette = {Qt::white};
    for (const char* shape : {"sphere", "crackle", "flash", "confetti"}) {
        FireworkBurst b;
        b.shape = QString::fromLatin1(shape);
        b.valid = true;
        p.bursts[b.shape] = b;
    }
    p.timeline = timeline;
    return p;
}

QString describe(const QVector<SoundCue>& cues)
{
    QStringList parts;
    for (const SoundCue& cue : cues)
        parts << QString("%1 %2 %3 #%4").arg(cue.t).arg(cue.name).arg(cue.gain).arg(cue.event);
    return parts.join(", ");
}
} // namespace

Q_DECLARE_METATYPE(QVector<FireworkEvent>)

// The shared sound bank and a show's cue player, over fake voices.
class FireworkSoundTest : public QObject
{
    Q_OBJECT

private slots:
    void cuesOfAPreset_data()
    {
        QTest::addColumn<QVector<FireworkEvent>>("timeline");
        QTest::addColumn<QString>("cues");
        QTest::newRow("a shell whistles, then booms at its fuse")
            << QVector<FireworkEvent>{entry(100, "sphere", true, 640)} << "100 whistle 0.26 #0, 740 boom 0.8 #0";
        QTest::newRow("booms 80 ms apart merge with the larger gain")
            << QVector<FireworkEvent>{entry(0, "sphere"), entry(80, "sphere", false, 0, "boom")}
            << "0 boom 0.8 #0";
        QTest::newRow("booms 121 ms apart both play")
            << QVector<FireworkEvent>{entry(0, "sphere"), entry(121, "sphere")} << "0 boom 0.8 #0, 121 boom 0.8 #1";
        QTest::newRow("crackles take turns")
            << QVector<FireworkEvent>{entry(0, "crackle"), entry(200, "crackle"), entry(400, "crackle"), entry(600, "crackle")}
            << "0 crackle 0.45 #0, 200 crackle_b 0.45 #1, 400 crackle_c 0.45 #2, 600 crackle 0.45 #3";
        QTest::newRow("none silences even a shell, flashes are silent, confetti pops")
            << QVector<FireworkEvent>{entry(0, "sphere", true, 500, "none"), entry(10, "flash"), entry(20, "confetti")}
            << "20 pop 0.7 #2";
        QTest::newRow("a named sound keeps its own gain, sorted stably by time")
            << QVector<FireworkEvent>{entry(300, "sphere", false, 0, "note_c5"), entry(300, "confetti"), entry(5, "unknown")}
            << "5 boom 0.8 #2, 300 note_c5 0.5 #0, 300 pop 0.7 #1";
    }
    void cuesOfAPreset()
    {
        QFETCH(QVector<FireworkEvent>, timeline);
        QFETCH(QString, cues);
        QCOMPARE(describe(FireworkSound::scheduleForPreset(presetOf(timeline))), cues);
    }

    void namesAndGains()
    {
        QCOMPARE(FireworkSound::noteCueName(0), QString("note_c4"));
        QCOMPARE(FireworkSound::noteCueName(14), QString("note_c6"));
        QCOMPARE(FireworkSound::noteCueName(15), QString());
        QCOMPARE(FireworkSound::noteCueName(-1), QString());
        QCOMPARE(FireworkSound::popCueName(4), QString("pop_5"));
        QCOMPARE(FireworkSound::popCueName(5), QString());
        QCOMPARE(FireworkSound::cueGain("pop_3"), 0.7);
        QCOMPARE(FireworkSound::cueGain("crackle_x"), 0.45);
        QCOMPARE(FireworkSound::cueGain("Boom"), 0.7);
    }

    void masterGainFollowsTheSettings_data()
    {
        QTest::addColumn<bool>("enabled");
        QTest::addColumn<int>("volume");
        QTest::addColumn<bool>("mute");
        QTest::addColumn<QString>("line");
        QTest::newRow("150 is full") << true << 150 << false << "start cues=6 enabled=1 volume=150 master=1";
        QTest::newRow("80") << true << 80 << false << "start cues=6 enabled=1 volume=80 master=0.8";
        QTest::newRow("-5 mutes") << true << -5 << false << "start cues=6 enabled=1 volume=-5 master=0  muted, skipping all 6 cues";
        QTest::newRow("off") << false << 80 << false << "start cues=6 enabled=0 volume=80 master=0  muted, skipping all 6 cues";
        QTest::newRow("MB_SOUND_MUTE") << true << 80 << true << "start cues=6 enabled=1 volume=80 master=0  muted, skipping all 6 cues";
    }
    void masterGainFollowsTheSettings()
    {
        QFETCH(bool, enabled);
        QFETCH(int, volume);
        QFETCH(bool, mute);
        QFETCH(QString, line);
        Test::TestProfile profile;
        SoundDir dir(FireworkSounds);
        Test::FakeVoices voices;
        Core::ConfigManager::instance()->write(Core::Keys::audioEnabled, enabled);
        Core::ConfigManager::instance()->write(Core::Keys::audioVolume, volume);
        if (mute)
            qputenv("MB_SOUND_MUTE", "");
        qputenv("MB_SOUND_TRACE", "1");
        Test::LineCatcher log(LogCategory::FireworkSound);
        FireworkSound player;
        player.start(FireworkPresets::find("willow"));
        qunsetenv("MB_SOUND_MUTE");
        QCOMPARE(log.lines.last(), line);
        player.tick(0);
        if (player.masterGain() > 0) {
            QCOMPARE(log.lines.last(), QString("cue fired t=0 whistle gain=%1 ev=0").arg(0.26 * player.masterGain(), 0, 'f', 3));
            QCOMPARE(voices.played.size(), 1);
        } else {
            // Muted cues are skipped at their times without waiting for a voice.
            QCOMPARE(log.lines.last(), QString("cue skipped (muted) t=0 whistle"));
            QVERIFY(voices.played.isEmpty());
        }
        qunsetenv("MB_SOUND_TRACE");
    }

    void cuesPlayAtTheirTimes()
    {
        Test::TestProfile profile;
        SoundDir dir(FireworkSounds);
        Test::FakeVoices voices;
        Test::LineCatcher log(LogCategory::FireworkSound);
        FireworkSound player;
        QCOMPARE(player.start(FireworkPresets::find("willow")), 6);
        QVERIFY(log.lines.contains(QString("preload dir=%1 voices=19 missing=0").arg(dir.path())));
        player.tick(0);
        player.tick(639);
        QCOMPARE(voices.played.size(), 2);
        QCOMPARE(voices.played[1].name, QString("whistle"));
        player.tick(640);
        QCOMPARE(voices.played.size(), 3);
        QCOMPARE(voices.played[2].name, QString("boom"));
        QCOMPARE(voices.played[2].volume, 0.64);
        player.tick(100000);
        QCOMPARE(voices.played.size(), 6);
        // Without the trace switch the cues leave no line.
        QVERIFY(!log.lines.last().startsWith("cue"));
    }

    void aCueWaitsForItsVoice()
    {
        Test::TestProfile profile;
        SoundDir dir(FireworkSounds);
        Test::FakeVoices voices(false);
        qputenv("MB_SOUND_TRACE", "");
        Test::LineCatcher log(LogCategory::FireworkSound);
        FireworkSound player;
        player.start(FireworkPresets::find("willow"));
        player.tick(0);
        player.tick(399);
        QVERIFY(!log.lines.last().startsWith("cue"));
        // A voice that finished loading plays the cue late, inside the 400 ms.
        voices.named("whistle").first()->setLoaded(true);
        player.tick(520);
        QCOMPARE(log.lines.last(), QString("cue fired t=520 whistle gain=0.208 ev=1"));
        QCOMPARE(log.lines.at(log.lines.size() - 2), QString("cue fired t=0 whistle gain=0.208 ev=0"));
        // The boom's voices never load: 400 ms after its time it is dropped, and the cues behind it go on.
        player.tick(1039);
        QVERIFY(!log.lines.last().contains("boom"));
        player.tick(1040);
        QCOMPARE(log.lines.at(log.lines.size() - 2), QString("cue no voice t=640 boom"));
        QCOMPARE(log.lines.last(), QString("cue fired t=1040 whistle gain=0.208 ev=2"));
        qunsetenv("MB_SOUND_TRACE");
    }

    void playCueCapsTheVolumeAndTakesTurns()
    {
        Test::TestProfile profile;
        SoundDir dir(allSounds());
        Test::FakeVoices voices;
        QVERIFY(!FireworkSound::playCue("", 1.0));
        QVERIFY(!FireworkSound::playCue("boom", 0.0));
        QVERIFY(FireworkSound::playCue("boom", 2.0));
        QCOMPARE(voices.played.last().volume, 0.8);

        // Three pops sound; a fourth restarts the first in turn, a fifth the second.
        const QList<Test::FakeVoice*> pops = voices.named("pop");
        QCOMPARE(pops.size(), 3);
        for (int i = 0; i < 3; ++i) {
            QCOMPARE(FireworkSound::pickVoice("pop"), static_cast<SoundVoice*>(pops[i]));
            pops[i]->play();
        }
        QCOMPARE(FireworkSound::pickVoice("pop"), static_cast<SoundVoice*>(pops[0]));
        QCOMPARE(FireworkSound::pickVoice("pop"), static_cast<SoundVoice*>(pops[1]));
        pops[2]->finishPlaying();
        QCOMPARE(FireworkSound::pickVoice("pop"), static_cast<SoundVoice*>(pops[2]));

        // The shared bank: a preloaded note plays through it, and a show's player cuts it when it goes.
        QVERIFY(!FireworkSound::playCue("note_c5", 1.0));
        QVERIFY(FireworkSound::preloadNoteBank(0));
        QVERIFY(FireworkSound::playCue("note_c5", 1.0));
        QCOMPARE(voices.played.last().volume, 0.5);
        Test::FakeVoice* note = voices.named("note_c5").first();
        QVERIFY(note->isPlaying());
        std::make_unique<FireworkSound>().reset();
        QVERIFY(!note->isPlaying());
    }

    void banksFillAFewVoicesAtATime()
    {
        Test::TestProfile profile;
        SoundDir dir(allSounds());
        Test::FakeVoices voices;
        bool done = false;
        int calls = 0;
        while (!done && calls < 20) {
            QVERIFY(FireworkSound::preloadPopBank(2, &done));
            ++calls;
        }
        QCOMPARE(calls, 5);
        QCOMPARE(voices.voices.size(), 10);
        QVERIFY(FireworkSound::preloadPopBank(2, &done));
        QCOMPARE(voices.voices.size(), 10);
    }

    void anIncompleteBankSaysSoEveryTime()
    {
        Test::TestProfile profile;
        QStringList names = allSounds();
        names.removeOne("note_e4");
        SoundDir dir(names);
        Test::FakeVoices voices;
        Test::LineCatcher log(LogCategory::FireworkSound);
        const QString line = QString("note bank INCOMPLETE: 1 of 15 wavs missing in %1").arg(dir.path());
        bool done = true;
        QVERIFY(!FireworkSound::preloadNoteBank(0, &done));
        QVERIFY(!done);
        QVERIFY(!FireworkSound::preloadNoteBank(0, &done));
        QVERIFY(!done);
        QCOMPARE(log.lines.count(line), 2);
        QCOMPARE(voices.voices.size(), 28);
    }

    void withoutASoundFolderAllIsSilent()
    {
        Test::TestProfile profile;
        Test::FakeVoices voices;
        // A forced folder that does not exist: no other place is tried.
        qputenv("MB_SOUND_DIR", (profile.root() + "/none").toUtf8());
        qputenv("MB_SOUND_TRACE", "");
        Test::LineCatcher log(LogCategory::FireworkSound);
        QCOMPARE(FireworkSound::soundDir(), QString());
        QVERIFY(!FireworkSound::ensureBank());
        QVERIFY(FireworkSound::ensureBank());
        QCOMPARE(log.lines.count("no sound dir found; fireworks will be silent"), 1);
        QVERIFY(!FireworkSound::playCue("boom", 1.0));
        bool notes = false;
        bool pops = false;
        QVERIFY(!FireworkSound::preloadNoteBank(2, &notes));
        QVERIFY(!FireworkSound::preloadPopBank(2, &pops));
        QVERIFY(notes && pops);
        QVERIFY(log.lines.contains("note bank: no sound dir; the rhythm game will fall back to pop"));
        QVERIFY(log.lines.contains("pop bank: no sound dir; bubbles will fall back to pop"));
        FireworkSound player;
        player.start(FireworkPresets::find("golden_willow"));
        player.tick(0);
        player.tick(400);
        QCOMPARE(log.lines.last(), QString("cue no voice t=0 whistle"));
        QVERIFY(voices.voices.isEmpty());
        qunsetenv("MB_SOUND_TRACE");
        qunsetenv("MB_SOUND_DIR");
    }

    void aMissingFileDisablesThatSound()
    {
        Test::TestProfile profile;
        QStringList names = FireworkSounds;
        names.removeOne("crackle_b");
        SoundDir dir(names);
        Test::FakeVoices voices;
        Test::LineCatcher log(LogCategory::FireworkSound);
        QVERIFY(!FireworkSound::ensureBank());
        QVERIFY(log.lines.contains(QString("missing %1/crackle_b.wav -- that sound is disabled").arg(dir.path())));
        QVERIFY(log.lines.contains(QString("preload dir=%1 voices=16 missing=1").arg(dir.path())));
    }
};

MB_TEST_MAIN(FireworkSoundTest)
#include "FireworkSoundTest.moc"
