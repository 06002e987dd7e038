#include "app/Application.h"
#include "effects/BoxBurst.h"
#include "platform/PetWindowFlags.h"
#include "tests/effects/EffectTestSupport.h"
#include "tests/support/TestProfile.h"
#include "tests/support/TopLevelWindows.h"

#include <QApplication>
#include <QFile>
#include <QTemporaryDir>

#include <memory>

using Desktop::BoxBurst;

// Coins and stars bursting out of the explore chest.
class BoxBurstTest : public QObject
{
    Q_OBJECT

    std::unique_ptr<Test::TestProfile> m_profile;

    static BoxBurst* onlyBurst()
    {
        const QList<QWidget*> windows = Test::visibleTopLevels(QStringLiteral("boxBurst"));
        return windows.size() == 1 ? qobject_cast<BoxBurst*>(windows.first()) : nullptr;
    }

private slots:
    void init() { m_profile = std::make_unique<Test::TestProfile>(); }
    void cleanup()
    {
        Test::deleteTopLevels(QStringLiteral("boxBurst"));
        m_profile.reset();
    }

    void placement_data()
    {
        QTest::addColumn<QRect>("pet");
        QTest::addColumn<QRect>("window");
        QTest::addColumn<QPointF>("origin");
        QTest::addColumn<double>("unit");
        QTest::newRow("96 px") << QRect(500, 400, 96, 96) << QRect(484, 306, 249, 211) << QPointF(89, 164) << 1.0;
        QTest::newRow("48 px") << QRect(500, 400, 48, 48) << QRect(500 + 36 - 44, 400 + 35 - 81, 124, 105)
                               << QPointF(44, 81) << 0.5;
        QTest::newRow("20 px: smallest unit") << QRect(500, 400, 20, 10) << QRect(500 + 15 - 18, 400 + 7 - 24, 52, 32)
                                              << QPointF(18, 24) << 0.25;
        // At the right edge the window moves left and the chest moves right within it.
        QTest::newRow("right edge") << QRect(1850, 400, 96, 96) << QRect(1920 - 249, 306, 249, 211)
                                    << QPointF(1923 - 1671, 164) << 1.0;
        QTest::newRow("top left") << QRect(-40, -60, 96, 96) << QRect(0, 0, 249, 211) << QPointF(33, 10) << 1.0;
    }
    void placement()
    {
        QFETCH(QRect, pet);
        QFETCH(QRect, window);
        QFETCH(QPointF, origin);
        QFETCH(double, unit);
        const BoxBurst::Placement p = BoxBurst::placement(pet, QRect(0, 0, 1920, 1080));
        QCOMPARE(p.window, window);
        QCOMPARE(p.origin, origin);
        QCOMPARE(p.unit, unit);
    }

    void emptyPetShowsNothing()
    {
        Test::LineCatcher log(LogCategory::BoxBurst);
        BoxBurst::play(QRect());
        BoxBurst::play(QRect(10, 10, 0, 40));
        QVERIFY(Test::visibleTopLevels(QStringLiteral("boxBurst")).isEmpty());
        QVERIFY(log.lines.isEmpty());
    }

    void playsClickThroughAndClosesAt1900ms()
    {
        Test::LineCatcher log(LogCategory::BoxBurst);
        BoxBurst::play(QRect(500, 400, 96, 96));
        QCOMPARE(log.lines, QStringList(QStringLiteral("chest burst 249x211 at 484,306 unit=1.000")));
        BoxBurst* burst = onlyBurst();
        QVERIFY(burst);
        QCOMPARE(Platform::simEffectWindowStyles(burst), QList<quint32>{0x080800A0});
        QVERIFY(burst->testAttribute(Qt::WA_TransparentForMouseEvents));
        // 118 steps are 1888 ms, the 119th reaches 1900.
        for (int i = 0; i < 118; ++i)
            burst->step();
        QVERIFY(burst->isVisible());
        burst->step();
        QVERIFY(!burst->isVisible());
    }

    void filmWritesTwentyFramesOverThePet()
    {
        QTemporaryDir dir;
        QImage pet(96, 96, QImage::Format_ARGB32);
        pet.fill(Qt::transparent);
        {
            QPainter painter(&pet);
            painter.setRenderHint(QPainter::Antialiasing);
            painter.setBrush(QColor(150, 100, 60));
            painter.setPen(Qt::NoPen);
            painter.drawEllipse(QRect(10, 20, 60, 70));
            painter.setBrush(QColor(120, 70, 30));
            painter.drawRect(QRect(60, 60, 30, 22));
        }
        const QString picture = dir.filePath(QStringLiteral("pet.png"));
        QVERIFY(pet.save(picture));

        Test::LineCatcher log(LogCategory::BoxBurst);
        const QString prefix = dir.filePath(QStringLiteral("burst_"));
        BoxBurst::film(QRect(500, 400, 96, 96), picture, prefix);
        QCOMPARE(log.lines.size(), 20);
        QCOMPARE(log.lines.first(), QStringLiteral("film ") + prefix + QStringLiteral("00.png"));
        QCOMPARE(log.lines.last(), QStringLiteral("film ") + prefix + QStringLiteral("19.png"));
        QVERIFY(Test::visibleTopLevels(QStringLiteral("boxBurst")).isEmpty());

        const QImage frame = QImage(prefix + QStringLiteral("05.png")).convertToFormat(QImage::Format_ARGB32);
        QCOMPARE(frame.size(), QSize(249, 211));
        Test::saveEffectPicture(frame, QStringLiteral("box-burst-05"));
        // The pet stands where it was (its body at 500+40, 400+55 globally); coins fly above the chest.
        QCOMPARE(QColor(frame.pixel(540 - 484, 455 - 306)), QColor(150, 100, 60));
        int gold = 0;
        for (int y = 0; y < 164; ++y) {
            for (int x = 0; x < frame.width(); ++x) {
                const QColor c = QColor::fromRgba(frame.pixel(x, y));
                gold += c.alpha() > 200 && c.red() > 200 && c.green() > 150 && c.blue() < 140;
            }
        }
        QVERIFY2(gold > 20, qPrintable(QString::number(gold)));
        // The last frame is taken at 1900 ms, when the window would close.
        QVERIFY(QFile::exists(prefix + QStringLiteral("19.png")));
    }

    void unwritablePrefixLogsAndGoesOn()
    {
        QTemporaryDir dir;
        const QString blocker = dir.filePath(QStringLiteral("file"));
        QFile file(blocker);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.close();
        Test::LineCatcher log(LogCategory::BoxBurst);
        BoxBurst::film(QRect(500, 400, 96, 96), dir.filePath(QStringLiteral("missing.png")),
                       blocker + QStringLiteral("/burst_"));
        QCOMPARE(log.lines.size(), 20);
        QCOMPARE(log.lines.filter(QStringLiteral("film SAVE FAILED")).size(), 20);
    }
};

MB_TEST_MAIN(BoxBurstTest)
#include "BoxBurstTest.moc"
