#include "games/RecordBurst.h"
#include "platform/PetWindowFlags.h"
#include "tests/support/TestProfile.h"
#include "tests/support/TopLevelWindows.h"

#include <QGuiApplication>
#include <QScreen>

#include <algorithm>

namespace {
RecordBurst* onlyBurst()
{
    const QList<QWidget*> shown = Test::visibleTopLevels(QStringLiteral("recordBurst"));
    return shown.size() == 1 ? dynamic_cast<RecordBurst*>(shown.first()) : nullptr;
}

int liveCount(const RecordBurst* burst)
{
    const auto& all = burst->particles();
    return int(std::count_if(all.begin(), all.end(), [](const RecordBurst::Particle& p) { return !p.dead; }));
}

int longestLife(const RecordBurst* burst)
{
    int longest = 0;
    for (const RecordBurst::Particle& p : burst->particles())
        longest = std::max(longest, p.maxLife);
    return longest;
}
} // namespace

class RecordBurstTest : public QObject
{
    Q_OBJECT

private slots:
    void cleanup()
    {
        Test::deleteTopLevels(QStringLiteral("recordBurst"));
    }

    void windowFitsAnchorAndScreen_data()
    {
        QTest::addColumn<QRect>("anchor");
        QTest::addColumn<QRect>("available");
        QTest::addColumn<QRect>("expected");
        const QRect screen(0, 0, 1000, 800);
        QTest::newRow("tiny anchor") << QRect(200, 300, 10, 10) << screen << QRect(64, 155, 280, 220);
        QTest::newRow("wide anchor") << QRect(100, 300, 500, 40) << screen << QRect(109, 185, 480, 220);
        QTest::newRow("tall anchor") << QRect(300, 400, 120, 100) << screen << QRect(219, 248, 280, 360);
        QTest::newRow("right edge") << QRect(960, 300, 40, 20) << screen << QRect(720, 165, 280, 220);
        QTest::newRow("top left corner") << QRect(0, 0, 20, 20) << screen << QRect(0, 0, 280, 220);
        QTest::newRow("no screen") << QRect(960, 300, 40, 20) << QRect() << QRect(839, 165, 280, 220);
    }

    void windowFitsAnchorAndScreen()
    {
        QFETCH(QRect, anchor);
        QFETCH(QRect, available);
        QFETCH(QRect, expected);
        QCOMPARE(RecordBurst::windowRectFor(anchor, available), expected);
    }

    void emptyAnchorShowsAndLogsNothing()
    {
        Test::TestProfile profile;
        RecordBurst::play(QRect(), true);
        RecordBurst::play(QRect(50, 50, 0, 30), false);
        QVERIFY(Test::visibleTopLevels(QStringLiteral("recordBurst")).isEmpty());
        QVERIFY(!profile.logText().contains(QStringLiteral("record burst")));
    }

    void smallBurstIsOneWaveAndClosesWhenAllAreDead()
    {
        Test::TestProfile profile;
        RecordBurst::play(QRect(200, 300, 10, 10), false);
        RecordBurst* burst = onlyBurst();
        QVERIFY(burst);
        QCOMPARE(burst->size(), QSize(280, 220));
        QCOMPARE(burst->glowRadius(), 60.0);
        QCOMPARE(burst->riseSpan(), 24.0);
        QCOMPARE(burst->center(), QPointF(140, 154));
        QVERIFY(profile.logText().contains(QStringLiteral("[PlayFx] record burst small anchor=10x10 win=280x220 at %1,%2")
                                               .arg(burst->x())
                                               .arg(burst->y())));

        // Click-through, topmost, never focused: the extended styles once per burst, also over a second show.
        QVERIFY(burst->testAttribute(Qt::WA_TransparentForMouseEvents));
        QVERIFY(burst->windowFlags() & Qt::WindowDoesNotAcceptFocus);
        QVERIFY(burst->windowFlags() & Qt::WindowStaysOnTopHint);
        burst->hide();
        burst->show();
        QCOMPARE(Platform::simEffectWindowStyles(burst), QList<quint32>{0x080800A0});
        QVERIFY(QGuiApplication::focusWindow() != burst->windowHandle());

        burst->onTick();
        QCOMPARE(int(burst->particles().size()), 12);
        QCOMPARE(burst->waves(), 1);
        const int closesAt = (longestLife(burst) + 15) / 16 * 16;
        while (burst->isVisible()) {
            QVERIFY2(burst->elapsedMs() < closesAt, "a burst outlived its sparkles");
            QVERIFY(liveCount(burst) > 0);
            burst->onTick();
        }
        QCOMPARE(burst->elapsedMs(), closesAt);
        QCOMPARE(liveCount(burst), 0);
        QCOMPARE(int(burst->particles().size()), 12);
    }

    void bigBurstAddsASecondWaveAndLastsAtLeast620Ms()
    {
        Test::TestProfile profile;
        const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
        RecordBurst::play(QRect(screen.right() - 30, screen.top() + 200, 40, 20), true);
        RecordBurst* burst = onlyBurst();
        QVERIFY(burst);
        QCOMPARE(burst->geometry().right(), screen.right());
        QVERIFY(profile.logText().contains(QStringLiteral("record burst big anchor=40x20 win=280x220")));

        for (int tick = 1; tick <= 11; ++tick)
            burst->onTick();
        QCOMPARE(int(burst->particles().size()), 12);
        QCOMPARE(burst->elapsedMs(), 176);
        burst->onTick();
        QCOMPARE(int(burst->particles().size()), 20);
        QCOMPARE(burst->waves(), 2);
        while (burst->isVisible())
            burst->onTick();
        QVERIFY(burst->elapsedMs() >= 620);
        QCOMPARE(liveCount(burst), 0);
    }
};

MB_TEST_MAIN(RecordBurstTest)
#include "RecordBurstTest.moc"
