#include "animation/AnimationController.h"
#include "animation/PetRenderer.h"
#include "animation/SpriteOutline.h"
#include "animation/SpriteSheetCache.h"
#include "pets/CharacterWidget.h"
#include "pets/CompanionHub.h"
#include "pets/PetTriggers.h"
#include "platform/PetWindowFlags.h"
#include "tests/support/CharacterFolder.h"
#include "tests/support/FakeClock.h"
#include "tests/support/PetWindowPeer.h"
#include "tests/support/TestProfile.h"

#include <QBackingStore>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QPaintEvent>
#include <QPainter>
#include <QScreen>
#include <QSet>
#include <QTimer>
#include <QTemporaryDir>

#include <memory>

using Desktop::CharacterWidget;
using Desktop::PetAction;
using Peer = Test::PetWindowPeer;

namespace {
// Counts the wake-ups of every timer of a window (QTimer objects receive their timer events).
struct WakeCounter : QObject
{
    int count = 0;
    explicit WakeCounter(QWidget* window)
    {
        for (QTimer* timer : window->findChildren<QTimer*>())
            timer->installEventFilter(this);
    }
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Timer)
            ++count;
        return false;
    }
};
QImage argbCopy(const QImage& image)
{
    return image.convertToFormat(QImage::Format_ARGB32);
}
struct PaintCounter : QObject
{
    int count = 0;
    QRegion painted;
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Paint) {
            ++count;
            painted += static_cast<QPaintEvent*>(event)->region();
        }
        return false;
    }
};
} // namespace

// The pet window over character folders written by the test.
class CharacterWidgetTest : public QObject
{
    Q_OBJECT

    std::unique_ptr<Test::TestProfile> m_profile;
    QTemporaryDir m_workDir;
    QString m_savedDir;

    // A character folder resources/pets/<id> under the working directory, where the configuration
    // reader looks after the program's folder.
    void writeCharacter(const QString& id, const QByteArray& sprites, const QByteArray& actions,
                        const QByteArray& display = "\"width\": 200, \"height\": 100", int cell = 40)
    {
        Test::writeCharacterFolder(m_workDir.path(), id, sprites, actions, QByteArray(), display, cell);
    }
    QString characterFolder(const QString& id) const { return m_workDir.filePath(QStringLiteral("resources/pets/") + id); }

    std::unique_ptr<CharacterWidget> preview(const QString& id)
    {
        auto w = std::make_unique<CharacterWidget>();
        w->loadPet(id);
        return w;
    }

private slots:
    void initTestCase()
    {
        m_savedDir = QDir::currentPath();
        QDir::setCurrent(m_workDir.path());
        const QByteArray idle = "\"idle_breath\": {\"anim\": \"idle\", \"loop\": true, \"transition_in_ms\": 0},"
                                "\"idle_lie\": {\"anim\": \"lie\", \"loop\": true, \"transition_in_ms\": 0},"
                                "\"emotion_happy\": {\"anim\": \"happy\", \"transition_in_ms\": 0},"
                                "\"interact_feed\": {\"anim\": \"feed\", \"transition_in_ms\": 0}";
        writeCharacter(QStringLiteral("tfix"),
                       "\"idle_breath\": {\"row\": 0, \"count\": 4, \"fps\": 8,"
                       "   \"variants\": [{\"row\": 1, \"count\": 2}, {\"row\": 9, \"count\": 2}]},"
                       "\"idle_lie\": {\"row\": 2, \"count\": 7},"
                       "\"emotion_happy\": {\"row\": 3, \"count\": 3},"
                       "\"interact_feed\": {\"row\": 0, \"count\": 2, \"food_pop\": false,"
                       "   \"variants\": [{\"row\": 1, \"count\": 2, \"food_pop\": true},"
                       "                  {\"row\": 2, \"count\": 2, \"food_pop\": true}]}",
                       idle);
    }

    void cleanupTestCase() { QDir::setCurrent(m_savedDir); }

    void init() { m_profile = std::make_unique<Test::TestProfile>(); }

    void cleanup()
    {
        Desktop::CompanionHub::resetInstance();
        m_profile.reset();
    }

    void constructionIsLogged()
    {
        auto w = preview(QStringLiteral("tfix"));
        const QString log = m_profile->logText();
        const int start = log.indexOf(QStringLiteral("ctor START kind=1 slot=-1"));
        const int loaded = log.indexOf(QStringLiteral("ctor loadPetConfig done"));
        const int end = log.indexOf(QStringLiteral("ctor END"));
        QVERIFY(start >= 0 && loaded > start && end > loaded);
        QVERIFY(log.indexOf(QStringLiteral("[Caps] kind=animal move=1 explore=1 ball=1 speak=1"), end) > end);
        QCOMPARE(w->size(), QSize(200, 100));
    }

    void frameTickFollowsTheAction_data()
    {
        QTest::addColumn<int>("action");
        QTest::addColumn<int>("interval");
        QTest::newRow("idle_breath") << int(PetAction::IdleBreath) << 50;
        QTest::newRow("idle_lie is not idle") << int(PetAction::IdleLie) << 16;
        QTest::newRow("emotion") << int(PetAction::EmotionHappy) << 16;
    }
    void frameTickFollowsTheAction()
    {
        QFETCH(int, action);
        QFETCH(int, interval);
        Test::FakeClock clock;
        auto w = preview(QStringLiteral("tfix"));
        QCOMPARE(w->frameInterval(), 16);
        w->playAction(PetAction(action), 0);
        clock.advanceMs(1000);
        QTRY_COMPARE_WITH_TIMEOUT(w->frameInterval(), interval, 1000);
    }

    void blendIntoIdleKeepsTheFastTick()
    {
        Test::FakeClock clock;
        auto w = preview(QStringLiteral("tfix"));
        w->playAction(PetAction::EmotionHappy, 0);
        clock.advanceMs(1000);
        QTRY_COMPARE_WITH_TIMEOUT(w->frameInterval(), 16, 1000);
        w->animation()->play(PetAction::IdleBreath);
        QVERIFY(w->animation()->isBlending() || w->frameInterval() == 16);
    }

    void missingCharacterArtFallsBack()
    {
        auto w = preview(QStringLiteral("no_such_pet"));
        QVERIFY(!Peer::config(w.get()));
        QVERIFY(!Peer::renderer(w.get()));
        w->resize(120, 120);
        const QImage picture = w->grab().toImage().convertToFormat(QImage::Format_ARGB32);
        const QColor centre = picture.pixelColor(picture.width() / 2, picture.height() / 4);
        QCOMPARE(centre.red(), 255);
        QVERIFY(centre.green() < 100 && centre.alpha() > 150);
        QCOMPARE(picture.pixelColor(1, 1).alpha(), 0);
        // Without a configuration nothing plays, and the refusal is logged.
        w->playAction(PetAction::EmotionHappy, 0);
        QVERIFY(m_profile->logText().contains(QStringLiteral("playAction SKIP null")));
        QCOMPARE(w->frameInterval(), 16);
    }

    void unknownActionFallsBackToIdle()
    {
        auto w = preview(QStringLiteral("tfix"));
        w->playAction(PetAction::EmotionSad, 0);
        QVERIFY(m_profile->logText().contains(QStringLiteral("playAction emotion_sad not in config, fallback idle_breath")));
        QCOMPARE(w->animation()->currentAction(), PetAction::IdleBreath);
    }

    void framesDecodedOnFirstPlayMatchTheSheet()
    {
        auto w = preview(QStringLiteral("tfix"));
        const Desktop::SpriteFrames happy = Peer::renderer(w.get())->frames(PetAction::EmotionHappy);
        // Counted from the sheet's header at load, decoded only when the action plays.
        QCOMPARE(happy.size(), 3);
        QVERIFY(!happy.isDecoded());
        w->playAction(PetAction::EmotionHappy, 0);
        QTRY_VERIFY_WITH_TIMEOUT(happy.isDecoded(), 1000);
        const QImage sheet(characterFolder(QStringLiteral("tfix")) + QStringLiteral("/sheet.png"));
        QCOMPARE(happy.pieces().size(), 3);
        for (int i = 0; i < 3; ++i)
            QCOMPARE(argbCopy(happy.frame(i)), argbCopy(sheet.copy(i * 40, 3 * 40, 40, 40)));

        // Released, the frames decode again to the same pixels.
        QList<QImage> before;
        for (int i = 0; i < 3; ++i)
            before.append(argbCopy(happy.frame(i)));
        happy.release();
        QVERIFY(!happy.isDecoded());
        QCOMPARE(happy.size(), 3);
        for (int i = 0; i < 3; ++i)
            QCOMPARE(argbCopy(happy.frame(i)), before.at(i));
    }

    // A blink and a look around on their timers, the resting loop and another action between them:
    // each picture's outline is computed once, however often the cycle comes back.
    void outlinesOfTimedActionsAreComputedOnce()
    {
        Test::FakeClock clock;
        Test::writeCharacterFolder(m_workDir.path(), QStringLiteral("tblink"),
                                   "\"idle_breath\": {\"row\": 0, \"count\": 2, \"fps\": 8},"
                                   "\"idle_blink\": {\"row\": 3, \"count\": 3, \"fps\": 10},"
                                   "\"idle_lookaround\": {\"row\": 2, \"count\": 3, \"fps\": 10},"
                                   "\"emotion_happy\": {\"row\": 1, \"count\": 2, \"fps\": 10}",
                                   "\"idle_breath\": {\"anim\": \"idle\", \"loop\": true, \"transition_in_ms\": 0},"
                                   "\"idle_blink\": {\"anim\": \"blink\", \"transition_in_ms\": 0},"
                                   "\"idle_lookaround\": {\"anim\": \"look\", \"transition_in_ms\": 0},"
                                   "\"emotion_happy\": {\"anim\": \"happy\", \"transition_in_ms\": 0}",
                                   ", \"triggers\": {\"idle_blink\": {\"type\": \"timer\", \"interval_ms\": 600000},"
                                   " \"idle_lookaround\": {\"type\": \"timer\", \"interval_ms\": 600000}}");
        auto w = preview(QStringLiteral("tblink"));
        QVERIFY(Peer::triggers(w.get())->triggerTimer(PetAction::IdleBlink));
        const auto playOut = [&](PetAction action) {
            w->playAction(action, 0);
            for (int t = 0; t < 1500; t += 16) {
                clock.advanceMs(16);
                Peer::frameTick(w.get());
            }
        };
        const auto cycle = [&] {
            for (const PetAction action : {PetAction::IdleBlink, PetAction::IdleLookaround, PetAction::EmotionHappy})
                playOut(action);
        };
        cycle();
        const int firstCycle = Peer::outlinesCut(w.get());
        // The two resting frames, three of each timed action and two of the other one at least.
        QVERIFY2(firstCycle >= 10, qPrintable(QString::number(firstCycle)));
        cycle();
        QCOMPARE(Peer::outlinesCut(w.get()), firstCycle);
    }

    // With a compositor the window takes the mouse on what its action draws: after the first loop
    // the input shape holds still while the frames change, covers every frame's drawn pixels, and
    // leaves out the corners no frame draws.
    void inputShapeHoldsStillThroughALoopAndCoversEachFrame()
    {
        Test::FakeClock clock;
        writeCharacter(QStringLiteral("tstride"), "\"idle_breath\": {\"row\": 0, \"count\": 4, \"fps\": 8}",
                       "\"idle_breath\": {\"anim\": \"idle\", \"loop\": true, \"transition_in_ms\": 0}");
        // A disc that moves 6 px to the right from frame to frame: each frame has its own outline.
        QImage sheet(5 * 40, 4 * 40, QImage::Format_ARGB32);
        sheet.fill(Qt::transparent);
        QPainter painter(&sheet);
        painter.setPen(Qt::NoPen);
        painter.setBrush(QColor(200, 90, 40));
        for (int c = 0; c < 4; ++c)
            painter.drawEllipse(QRect(c * 40 + 4 + 6 * c, 10, 14, 20));
        painter.end();
        QVERIFY(sheet.save(characterFolder(QStringLiteral("tstride")) + QStringLiteral("/sheet.png")));
        auto w = preview(QStringLiteral("tstride"));
        const auto stepFrame = [&] {
            clock.advanceMs(125);
            Peer::frameTick(w.get());
        };
        for (int step = 0; step < 4; ++step)
            stepFrame();
        const std::optional<QRegion> held = Platform::simInputShape(w.get());
        QVERIFY(held && !held->isEmpty());
        QSet<int> frames;
        for (int step = 0; step < 8; ++step) {
            stepFrame();
            frames.insert(Peer::renderer(w.get())->frameIndex());
            QCOMPARE(Platform::simInputShape(w.get()), held);
            const QRegion drawn = Desktop::spriteOutline(Peer::renderedFrame(w.get()), 0, 1);
            QVERIFY(!drawn.isEmpty());
            QCOMPARE(held->intersected(drawn), drawn);
            QVERIFY(!held->contains(QPoint(0, 0)) && !held->contains(QPoint(w->width() - 1, w->height() - 1)));
        }
        QCOMPARE(frames.size(), 4);
    }

    void idlePetTickRestsBetweenFrames()
    {
        Test::FakeClock clock;
        writeCharacter(QStringLiteral("tstill"),
                       "\"idle_breath\": {\"row\": 0, \"count\": 1, \"fps\": 8},"
                       "\"emotion_happy\": {\"row\": 3, \"count\": 3}",
                       "\"idle_breath\": {\"anim\": \"idle\", \"loop\": true, \"transition_in_ms\": 0},"
                       "\"emotion_happy\": {\"anim\": \"happy\", \"transition_in_ms\": 0}");
        auto still = preview(QStringLiteral("tstill"));
        auto breathing = preview(QStringLiteral("tfix"));
        still->show();
        breathing->show();
        QVERIFY(QTest::qWaitForWindowExposed(still.get()));
        QVERIFY(QTest::qWaitForWindowExposed(breathing.get()));
        QTRY_VERIFY(Peer::tickResting(still.get()) && Peer::tickResting(breathing.get()));
        WakeCounter stillWakes(still.get());
        WakeCounter breathWakes(breathing.get());
        const int frame = Peer::renderer(breathing.get())->frameIndex();
        // Four frames at 8 fps, the clock standing 109 ms before the next one: the tick wakes when
        // that frame is due, not every 50 ms. The wakes within this spell are what is counted.
        QTest::qWait(300);
        QVERIFY2(breathWakes.count <= 3, qPrintable(QString::number(breathWakes.count)));
        // A still picture has nothing due: no timer of the window wakes, however long it stays.
        clock.advanceMs(60);
        // No wake may come within the spell.
        QTest::qWait(200);
        QCOMPARE(stillWakes.count, 0);
        // The frame changes on the millisecond it is due.
        QCOMPARE(Peer::renderer(breathing.get())->frameIndex(), frame);
        clock.advanceMs(65);
        QTRY_COMPARE_WITH_TIMEOUT(Peer::renderer(breathing.get())->frameIndex(), (frame + 1) % 4, 1000);
        // An action wakes the resting tick.
        still->playAction(PetAction::EmotionHappy, 0);
        QTRY_VERIFY_WITH_TIMEOUT(stillWakes.count > 0, 1000);
        QTRY_COMPARE_WITH_TIMEOUT(Peer::renderer(still.get())->currentAction(), PetAction::EmotionHappy, 1000);
    }

    void artCaps_data()
    {
        QTest::addColumn<int>("sheetSide");
        QTest::addColumn<int>("cell");
        QTest::addColumn<QByteArray>("display");
        QTest::addColumn<QString>("logged");
        QTest::newRow("7000x7000 sheets") << 7000 << 7000 << QByteArray("\"width\": 200, \"height\": 200")
                                          << QStringLiteral("the character would hold over 64000000 decoded pixels");
        QTest::newRow("1x1 cells") << 1000 << 1 << QByteArray("\"width\": 200, \"height\": 200")
                                   << QStringLiteral("frames cut to 256 of 1000000 asked for");
        QTest::newRow("30000 display size") << 40 << 40 << QByteArray("\"width\": 30000, \"height\": 30000")
                                            << QStringLiteral("display size 30000x30000 beyond the screen");
    }
    void artCaps()
    {
        QFETCH(int, sheetSide);
        QFETCH(int, cell);
        QFETCH(QByteArray, display);
        QFETCH(QString, logged);
        const QString id = QStringLiteral("tcap%1_%2").arg(sheetSide).arg(cell);
        const QByteArray count = cell == 1 ? "1000000" : "1";
        writeCharacter(id,
                       "\"idle_breath\": {\"sheet\": \"a.png\", \"row\": 0, \"count\": " + count + "},"
                       "\"emotion_happy\": {\"sheet\": \"b.png\", \"row\": 0, \"count\": " + count + "}",
                       "\"idle_breath\": {\"anim\": \"idle\", \"loop\": true, \"transition_in_ms\": 0},"
                       "\"emotion_happy\": {\"anim\": \"happy\", \"transition_in_ms\": 0}",
                       display, cell);
        // Two-colour sheets: small files that decode to many pixels.
        QImage sheet(sheetSide, sheetSide, QImage::Format_Mono);
        sheet.fill(1);
        for (const char* name : {"/a.png", "/b.png"})
            QVERIFY(sheet.save(characterFolder(id) + QLatin1String(name)));

        auto w = preview(id);
        w->show();
        QVERIFY(QTest::qWaitForWindowExposed(w.get()));
        w->playAction(PetAction::EmotionHappy, 0);
        QTRY_COMPARE_WITH_TIMEOUT(Peer::renderer(w.get())->currentAction(), PetAction::EmotionHappy, 1000);
        w->grab();
        QTRY_VERIFY_WITH_TIMEOUT(m_profile->logText().contains(logged), 1000);
        const auto art = Desktop::SpriteSheetCache::instance().art(characterFolder(id));
        QVERIFY(art->decodedPixels() <= Desktop::CharacterArt::MaxDecodedPixels);
        QVERIFY(Peer::renderer(w.get())->frames(PetAction::IdleBreath).size() <= Desktop::CharacterArt::MaxFramesPerRun);
        const QSize screen = w->screen()->availableGeometry().size();
        QVERIFY(w->width() <= screen.width() && w->height() <= screen.height());
    }

    void idlePetRepaintsOnlyWhenItsFrameChanges()
    {
        Test::FakeClock clock;
        auto w = preview(QStringLiteral("tfix"));
        PaintCounter paints;
        w->installEventFilter(&paints);
        w->show();
        QVERIFY(QTest::qWaitForWindowExposed(w.get()));
        QTRY_VERIFY(paints.count > 0 && Peer::tickResting(w.get()));
        paints.count = 0;
        // The ticks run, but with the clock standing still no frame advances and nothing is painted
        // within the spell.
        QTest::qWait(200);
        QCOMPARE(paints.count, 0);
        clock.advanceMs(130);
        QTRY_VERIFY_WITH_TIMEOUT(paints.count > 0, 1000);
    }

    void aChangeSeenBeforeIsDrawnOnlyWhereItFalls()
    {
        Test::FakeClock clock;
        auto w = preview(QStringLiteral("tfix"));
        PaintCounter paints;
        w->installEventFilter(&paints);
        w->show();
        QVERIFY(QTest::qWaitForWindowExposed(w.get()));
        QTRY_VERIFY(paints.count > 0 && Peer::tickResting(w.get()));
        // The window's own pixels as its backing store holds them, against the whole picture put
        // into a store of that format.
        const auto worstDifference = [&w] {
            const QPaintDevice* device = w->backingStore()->paintDevice();
            if (device->devType() != QInternal::Image)
                return 255;
            const QImage& shown = *static_cast<const QImage*>(device);
            QImage whole(w->size(), QImage::Format_ARGB32_Premultiplied);
            whole.fill(Qt::transparent);
            QPainter p(&whole);
            Peer::paintCharacter(w.get(), p, whole.rect());
            p.end();
            QImage expected(w->size(), shown.format());
            p.begin(&expected);
            p.setCompositionMode(QPainter::CompositionMode_Source);
            p.drawImage(0, 0, whole);
            p.end();
            if (shown.size() != expected.size())
                return 255;
            int worst = 0;
            for (int y = 0; y < expected.height(); ++y) {
                for (int x = 0; x < expected.width(); ++x) {
                    const QRgb a = shown.pixel(x, y), b = expected.pixel(x, y);
                    worst = std::max({worst, std::abs(qRed(a) - qRed(b)), std::abs(qGreen(a) - qGreen(b)),
                                      std::abs(qBlue(a) - qBlue(b)), std::abs(qAlpha(a) - qAlpha(b))});
                }
            }
            return worst;
        };
        // Three rounds of the four-frame loop: from the second on every change is known and the
        // window is painted only where it falls, over what it showed before.
        int partial = 0;
        for (int step = 0; step < 12; ++step) {
            clock.advanceMs(125);
            paints.painted = QRegion();
            Peer::frameTick(w.get());
            QTRY_VERIFY(!paints.painted.isEmpty());
            if (step >= 4 && paints.painted != QRegion(w->rect()))
                ++partial;
            QVERIFY2(worstDifference() <= 1, qPrintable(QStringLiteral("step %1").arg(step)));
        }
        QCOMPARE(partial, 8);
    }
};

MB_TEST_MAIN(CharacterWidgetTest)
#include "CharacterWidgetTest.moc"
