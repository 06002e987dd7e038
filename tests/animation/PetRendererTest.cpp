#include "animation/DragonBonesRenderer.h"
#include "animation/PetConfig.h"
#include "tests/support/FakeClock.h"
#include "tests/support/TestProfile.h"

#include <QBitmap>
#include <QFile>
#include <QPainter>
#include <QSignalSpy>
#include <QTemporaryDir>

#include <limits>
#include <memory>

using namespace Desktop;

namespace {

QList<QImage> frames(int count, const QSize& size = QSize(8, 8))
{
    QList<QImage> list;
    for (int i = 0; i < count; ++i) {
        QImage image(size, QImage::Format_ARGB32_Premultiplied);
        image.fill(QColor(10 * i, 0, 0));
        list.append(image);
    }
    return list;
}

} // namespace

class PetRendererTest : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;
    std::unique_ptr<PetConfig> m_config;

    // Non-looping: interact_click, sleep_start, idle_stretch; idle_blink loops; fps from the records.
    std::unique_ptr<DragonBonesRenderer> renderer(const PetConfig* config = nullptr)
    {
        return std::make_unique<DragonBonesRenderer>(config ? config : m_config.get(), nullptr);
    }

    // Ticks `count` times, `stepMs` apart.
    static void tick(PetRenderer& r, Test::FakeClock& clock, int count, qint64 stepMs)
    {
        for (int i = 0; i < count; ++i) {
            clock.advanceMs(stepMs);
            r.advanceSprite();
        }
    }

private slots:
    void initTestCase()
    {
        qRegisterMetaType<Desktop::PetAction>();
        const QString path = m_dir.filePath(QStringLiteral("config.json"));
        QFile file(path);
        file.open(QIODevice::WriteOnly);
        file.write(R"({"actions": {"interact_click": {}, "sleep_start": {}, "idle_stretch": {},
                                   "idle_blink": {"loop": true}},
                       "sprites": {"actions": {"idle_blink": {"row": 0, "fps": 2000},
                                               "idle_stretch": {"row": 0, "fps": 0}}}})");
        file.close();
        m_config.reset(PetConfig::loadFile(path, QStringLiteral("corgi"), nullptr));
        QVERIFY(m_config);
    }

    void firstTickCountsSixteenAndTheRemainderCarries()
    {
        Test::FakeClock clock;
        auto r = renderer();
        r->addActionFrames(PetAction::EmotionHappy, frames(5));
        r->advanceSprite(); // idle_breath has no frames: the first step only starts the clock
        r->playSprite(PetAction::EmotionHappy, 1.0f, false);
        tick(*r, clock, 6, 20);
        QCOMPARE(r->frameIndex(), 0);
        tick(*r, clock, 1, 20); // 140 ms: one frame of 125, 15 carried
        QCOMPARE(r->frameIndex(), 1);
        tick(*r, clock, 5, 20);
        QCOMPARE(r->frameIndex(), 1);
        tick(*r, clock, 1, 20);
        QCOMPARE(r->frameIndex(), 2);

        auto fresh = renderer();
        fresh->addActionFrames(PetAction::IdleBreath, frames(5));
        fresh->advanceSprite();
        QCOMPARE(fresh->frameIndex(), 0);
    }

    void restingPetsChangePicturesOnTheSameBeat()
    {
        Test::FakeClock clock; // starts on a multiple of 125 ms
        const auto started = [&clock](qint64 atMs) {
            auto r = std::make_unique<DragonBonesRenderer>(nullptr, nullptr);
            r->addActionFrames(PetAction::IdleBreath, frames(10));
            clock.advanceMs(atMs);
            r->advanceSprite();
            return r;
        };
        const qint64 origin = Core::Clock::elapsedMs();
        auto first = started(37);
        const qint64 firstDue = Core::Clock::elapsedMs() + first->msToNextBeat();
        auto second = started(53);
        const qint64 secondDue = Core::Clock::elapsedMs() + second->msToNextBeat();
        QCOMPARE(firstDue - origin, 250);
        QCOMPARE(secondDue, firstDue);

        // Each step on the beat shows the next frame, a late timer included, and the one after
        // comes back onto the beat.
        clock.advanceMs(firstDue - Core::Clock::elapsedMs());
        for (int frame = 1; frame <= 6; ++frame) {
            const qint64 late = frame % 2 ? 3 : 0;
            clock.advanceMs(late);
            first->advanceSprite();
            QCOMPARE(first->frameIndex(), frame);
            const qint64 wait = first->msToNextBeat();
            QCOMPARE(wait, 125 - late);
            QCOMPARE(first->msToNextBeat(), wait); // asking again, as a reschedule does, moves nothing
            clock.advanceMs(wait);
        }
    }

    void aLongStallAdvancesAtMostHalfASecond()
    {
        Test::FakeClock clock;
        auto r = renderer();
        r->addActionFrames(PetAction::IdleBreath, frames(10));
        r->advanceSprite();
        tick(*r, clock, 1, 3000);
        QCOMPARE(r->frameIndex(), 4);
    }

    void frameRates_data()
    {
        QTest::addColumn<int>("action");
        QTest::addColumn<int>("override");
        QTest::addColumn<int>("stepMs");
        QTest::addColumn<int>("expected");
        // 16 ms for the first step, then 48: four frames of the 16 ms tick, not 64 of 1 ms.
        QTest::newRow("fps 2000 plays at the frame tick") << int(PetAction::IdleBlink) << -1 << 48 << 4;
        QTest::newRow("record fps 0 plays at 8") << int(PetAction::IdleStretch) << -1 << 250 << 2;
        QTest::newRow("override 4") << int(PetAction::IdleBlink) << 4 << 250 << 1;
        QTest::newRow("override 0 removed") << int(PetAction::IdleBlink) << 0 << 48 << 4;
    }
    void frameRates()
    {
        QFETCH(int, action);
        QFETCH(int, override);
        QFETCH(int, stepMs);
        QFETCH(int, expected);
        Test::FakeClock clock;
        auto r = renderer();
        r->addActionFrames(PetAction(action), frames(40));
        if (override >= 0) {
            r->setActionFrames(PetAction(action), frames(40), 4);
            if (override == 0)
                r->setActionFrames(PetAction(action), frames(40), 0);
        }
        r->playSprite(PetAction(action), 1.0f, false);
        r->advanceSprite(); // the first step counts 16 ms
        tick(*r, clock, 1, stepMs);
        QCOMPARE(r->frameIndex(), expected);
    }

    void sequenceEndWithAndWithoutHold()
    {
        Test::FakeClock clock;
        auto r = renderer();
        QSignalSpy ended(r.get(), &PetRenderer::frameSequenceEnded);
        r->addActionFrames(PetAction::InteractClick, frames(3));
        r->playSprite(PetAction::InteractClick, 1.0f, false);
        r->advanceSprite();
        QList<int> shown;
        for (int i = 0; i < 3; ++i) {
            tick(*r, clock, 1, 125);
            shown << r->frameIndex();
        }
        QCOMPARE(shown, QList<int>({1, 2, 0}));
        QCOMPARE(ended.count(), 1);
        QCOMPARE(ended.at(0).at(0).value<PetAction>(), PetAction::InteractClick);

        r->setHoldLastFrame(PetAction::InteractClick, true);
        tick(*r, clock, 3, 125);
        QCOMPARE(r->frameIndex(), 2);
        QVERIFY(r->isHeld());
        QCOMPARE(ended.count(), 2);
        r->playSprite(PetAction::InteractClick, 1.0f, false);
        tick(*r, clock, 4, 125);
        QCOMPARE(r->frameIndex(), 2);
        QCOMPARE(ended.count(), 2);
        r->playSprite(PetAction::IdleBreath, 1.0f, false);
        r->playSprite(PetAction::InteractClick, 1.0f, false);
        QCOMPARE(r->frameIndex(), 0);
        QVERIFY(!r->isHeld());
    }

    // A minute without a step (a hidden pet, a still picture at rest), then a 14-frame clip: it
    // plays from its first frame, and its end comes after its 14 frames, not at once.
    void aClipAfterAMinuteWithoutStepsPlaysWhole_data()
    {
        QTest::addColumn<qint64>("rested");
        QTest::newRow("after a rest") << qint64(std::numeric_limits<qint32>::max());
        QTest::newRow("after a stall") << qint64(0);
    }
    void aClipAfterAMinuteWithoutStepsPlaysWhole()
    {
        QFETCH(qint64, rested);
        Test::FakeClock clock;
        auto r = renderer();
        QSignalSpy ended(r.get(), &PetRenderer::frameSequenceEnded);
        r->addActionFrames(PetAction::IdleBreath, frames(4));
        r->addActionFrames(PetAction::InteractClick, frames(14));
        r->advanceSprite();
        tick(*r, clock, 3, 40);
        clock.advanceMs(60000);
        r->playSprite(PetAction::InteractClick, 1.0f, false);
        r->advanceSprite(rested);
        QCOMPARE(r->frameIndex(), 0);
        qint64 played = 0;
        while (ended.isEmpty() && played < 4000) {
            clock.advanceMs(16);
            played += 16;
            r->advanceSprite(rested);
        }
        QCOMPARE(ended.count(), 1);
        QVERIFY2(played >= 14 * 125 && played < 14 * 125 + 16, qPrintable(QString::number(played)));
    }

    // The time a picture was out of sight does not play: it goes on from the frame it was left on.
    void aRestartedClockTakesUpWhereItWasLeft()
    {
        Test::FakeClock clock;
        auto r = renderer();
        QSignalSpy ended(r.get(), &PetRenderer::frameSequenceEnded);
        r->addActionFrames(PetAction::InteractClick, frames(14));
        r->playSprite(PetAction::InteractClick, 1.0f, false);
        r->advanceSprite();
        tick(*r, clock, 3, 125);
        QCOMPARE(r->frameIndex(), 3);
        clock.advanceMs(60000);
        r->restartClock();
        tick(*r, clock, 1, 16);
        QCOMPARE(r->frameIndex(), 3);
        tick(*r, clock, 10, 125);
        QCOMPARE(r->frameIndex(), 13);
        QCOMPARE(ended.count(), 0);
    }

    void aSlotThatSwitchesTheActionStopsTheStep()
    {
        Test::FakeClock clock;
        auto r = renderer();
        r->addActionFrames(PetAction::InteractClick, frames(2));
        r->addActionFrames(PetAction::IdleBreath, frames(4));
        connect(r.get(), &PetRenderer::frameSequenceEnded, r.get(),
                [&r](PetAction) { r->playSprite(PetAction::IdleBreath, 1.0f, false); });
        r->playSprite(PetAction::InteractClick, 1.0f, false);
        r->advanceSprite();
        tick(*r, clock, 1, 500); // four frame steps; the second ends the sequence
        QCOMPARE(r->currentAction(), PetAction::IdleBreath);
        QCOMPARE(r->frameIndex(), 0);
    }

    void sleepStartHoldsItsLastFrameAndBreathes()
    {
        Test::FakeClock clock;
        auto r = renderer();
        QSignalSpy ended(r.get(), &PetRenderer::frameSequenceEnded);
        r->addActionFrames(PetAction::SleepStart, frames(3));
        r->playSprite(PetAction::SleepStart, 1.0f, false);
        r->advanceSprite();
        tick(*r, clock, 10, 125);
        QCOMPARE(r->frameIndex(), 2);
        QCOMPARE(ended.count(), 0);
        QVERIFY(r->breathPhase() > 0.0f);
    }

    void loopWindows_data()
    {
        QTest::addColumn<int>("first");
        QTest::addColumn<int>("last");
        QTest::addColumn<QList<int>>("shown");
        QTest::addColumn<int>("ends");
        QTest::newRow("4..7") << 4 << 7 << QList<int>({1, 2, 3, 4, 5, 6, 7, 4, 5, 6, 7, 4}) << 0;
        QTest::newRow("5..2 becomes 5..5") << 5 << 2 << QList<int>({1, 2, 3, 4, 5, 5, 5, 5, 5, 5, 5, 5}) << 0;
        QTest::newRow("3..40 cut to 3..9") << 3 << 40 << QList<int>({1, 2, 3, 4, 5, 6, 7, 8, 9, 0, 1, 2}) << 1;
    }
    void loopWindows()
    {
        QFETCH(int, first);
        QFETCH(int, last);
        QFETCH(QList<int>, shown);
        QFETCH(int, ends);
        Test::FakeClock clock;
        auto r = renderer();
        QSignalSpy ended(r.get(), &PetRenderer::frameSequenceEnded);
        r->addActionFrames(PetAction::InteractClick, frames(10));
        r->setLoopWindow(PetAction::InteractClick, first, last);
        r->playSprite(PetAction::InteractClick, 1.0f, false);
        r->advanceSprite();
        QList<int> seen;
        for (int i = 0; i < shown.size(); ++i) {
            tick(*r, clock, 1, 125);
            seen << r->frameIndex();
        }
        QCOMPARE(seen, shown);
        QCOMPARE(ended.count(), ends);
    }

    void resumePointsAreConsumedOrDiscardedByTheNextSwitch()
    {
        auto r = renderer();
        r->addActionFrames(PetAction::SleepStart, frames(8));
        r->setResumeFrame(PetAction::SleepStart, 12);
        r->playSprite(PetAction::SleepStart, 1.0f, false);
        QCOMPARE(r->frameIndex(), 7);

        r->playSprite(PetAction::IdleBreath, 1.0f, false);
        r->setResumeFrame(PetAction::SleepStart, 3);
        r->playSprite(PetAction::SnoozePeek, 1.0f, false);
        r->playSprite(PetAction::SleepStart, 1.0f, false);
        QCOMPARE(r->frameIndex(), 0);
    }

    void withoutFramesOneLineNamesTheCharacter()
    {
        Test::TestProfile profile;
        QImage canvas(20, 20, QImage::Format_ARGB32_Premultiplied);
        QPainter painter(&canvas);
        DragonBonesRenderer bare(nullptr, nullptr);
        bare.drawSprite(&painter, canvas.rect());
        bare.drawSprite(&painter, canvas.rect());
        auto named = renderer();
        named->drawSprite(&painter, canvas.rect());
        QCOMPARE(profile.logText().count(QStringLiteral("[PetRender] no frames for '<no config>' -- drawing nothing")), 1);
        QCOMPARE(profile.logText().count(QStringLiteral("[PetRender] no frames for 'corgi' -- drawing nothing")), 1);
    }

    void drawingFallsBackToStillThenIdleAndMirrorsInPlace()
    {
        DragonBonesRenderer r(nullptr, nullptr);
        QImage half(100, 50, QImage::Format_ARGB32_Premultiplied);
        half.fill(Qt::transparent);
        {
            QPainter p(&half);
            p.fillRect(0, 0, 50, 50, Qt::red);
            p.fillRect(50, 0, 50, 50, Qt::blue);
        }
        r.addActionFrames(PetAction::IdleBreath, {half});
        r.playSprite(PetAction::EmotionSad, 1.0f, false);

        auto draw = [&r] {
            QImage canvas(140, 50, QImage::Format_ARGB32_Premultiplied);
            canvas.fill(Qt::transparent);
            QPainter painter(&canvas);
            r.drawSprite(&painter, QRect(20, 0, 100, 50));
            return canvas;
        };
        QImage plain = draw();
        QCOMPARE(plain.pixelColor(30, 25), QColor(Qt::red));
        QCOMPARE(plain.pixelColor(110, 25), QColor(Qt::blue));
        QCOMPARE(plain.pixelColor(10, 25).alpha(), 0);
        r.setMirrored(true);
        QImage mirrored = draw();
        QCOMPARE(mirrored.pixelColor(30, 25), QColor(Qt::blue));
        QCOMPARE(mirrored.pixelColor(110, 25), QColor(Qt::red));
        QCOMPARE(mirrored.pixelColor(10, 25).alpha(), 0);
        QCOMPARE(mirrored.pixelColor(130, 25).alpha(), 0);

        QImage still(10, 10, QImage::Format_ARGB32_Premultiplied);
        still.fill(Qt::green);
        r.setStillPixmap(still);
        r.setMirrored(false);
        QCOMPARE(draw().pixelColor(70, 25), QColor(Qt::green));
    }

    // An 8-bit frame is kept as the part that holds visible pixels and drawn from it: the picture
    // must be the whole frame's, edges and smoothing included, wherever the visible pixels lie.
    void indexedFramesDrawAsTheWholeFrame_data()
    {
        QTest::addColumn<QVector<QRect>>("blots");
        QTest::newRow("blot in the middle") << QVector<QRect>{QRect(12, 9, 14, 20)};
        QTest::newRow("pixels at the corners") << QVector<QRect>{QRect(0, 0, 1, 1), QRect(39, 39, 1, 1)};
        QTest::newRow("touching every edge") << QVector<QRect>{QRect(0, 17, 40, 3), QRect(20, 0, 2, 40)};
        QTest::newRow("nothing visible") << QVector<QRect>{};
    }
    void indexedFramesDrawAsTheWholeFrame()
    {
        QFETCH(QVector<QRect>, blots);
        QImage frame(40, 40, QImage::Format_Indexed8);
        frame.setColorTable({qRgba(0, 0, 0, 0), qRgba(200, 40, 90, 255), qRgba(20, 160, 60, 128)});
        frame.fill(0);
        for (int i = 0; i < blots.size(); ++i) {
            const QRect& blot = blots.at(i);
            for (int y = blot.top(); y <= blot.bottom(); ++y)
                for (int x = blot.left(); x <= blot.right(); ++x)
                    frame.setPixel(x, y, uint(1 + (x + y + i) % 2));
        }
        QRect visible;
        for (const QRect& blot : blots)
            visible |= blot;
        // Cut as the sheet cache cuts: a frame with nothing visible keeps one clear pixel.
        const QRect kept = visible.isEmpty() ? QRect(0, 0, 1, 1) : visible;
        const FramePiece piece{frame.copy(kept), kept.topLeft(), frame.size()};
        DragonBonesRenderer r(nullptr, nullptr);
        r.setActionFrames(PetAction::IdleBreath, SpriteFrames(1, [piece] {
            return std::make_shared<const QList<FramePiece>>(QList<FramePiece>{piece});
        }), 8);
        const QRect target(3, 2, 44, 44);
        QImage drawn(50, 48, QImage::Format_ARGB32_Premultiplied);
        drawn.fill(Qt::transparent);
        QImage whole = drawn;
        {
            QPainter painter(&drawn);
            r.drawSprite(&painter, target);
        }
        {
            QPainter painter(&whole);
            painter.setRenderHint(QPainter::Antialiasing);
            painter.setRenderHint(QPainter::SmoothPixmapTransform);
            painter.drawImage(target, frame.convertToFormat(QImage::Format_ARGB32_Premultiplied));
        }
        int worst = 0;
        for (int y = 0; y < drawn.height(); ++y) {
            for (int x = 0; x < drawn.width(); ++x) {
                const QRgb a = drawn.pixel(x, y), b = whole.pixel(x, y);
                worst = std::max({worst, std::abs(qRed(a) - qRed(b)), std::abs(qGreen(a) - qGreen(b)),
                                  std::abs(qBlue(a) - qBlue(b)), std::abs(qAlpha(a) - qAlpha(b))});
            }
        }
        // Rounding in the smoothing may differ by one step.
        QVERIFY2(worst <= 1, qPrintable(QStringLiteral("largest difference %1").arg(worst)));
        const QRect painted = QRegion(QBitmap::fromImage(drawn.createAlphaMask())).boundingRect();
        QCOMPARE(painted.isEmpty(), blots.isEmpty());
    }
};

MB_TEST_MAIN(PetRendererTest)
#include "PetRendererTest.moc"
