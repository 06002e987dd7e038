#include "command/BrightnessOverlay.h"
#include "core/ConfigManager.h"
#include "platform/SystemActions.h"
#include "tests/support/TestProfile.h"

#include <QLabel>
#include <QPainter>
#include <QSettings>

namespace Sim = Platform::SystemActions;

class BrightnessOverlayTest : public QObject
{
    Q_OBJECT
private slots:
    void init()
    {
        m_screens = {QRect(0, 0, 800, 600)};
        BrightnessOverlay::setScreenSource([this] { return m_screens; });
        Sim::simSetDesktop(Sim::SimDesktop{});
        Sim::simClearRecords();
        BrightnessOverlay::instance()->setLevel(100);
    }

    void levels()
    {
        BrightnessOverlay* overlay = BrightnessOverlay::instance();
        QVERIFY(!overlay->isVisible());
        QCOMPARE(overlay->level(), 100);
        const struct
        {
            int set;
            int level;
            bool visible;
            double opacity;
        } steps[] = {
            {98, 98, true, 0.017}, {99, 99, false, 0.017}, {-20, 0, true, 0.85},
            {50, 50, true, 0.425}, {150, 100, false, 0.425},
        };
        for (const auto& s : steps) {
            overlay->setLevel(s.set);
            QCOMPARE(overlay->level(), s.level);
            QCOMPARE(overlay->isVisible(), s.visible);
            QVERIFY(qAbs(overlay->dimOpacity() - s.opacity) < 1e-9);
            if (s.visible) {
                // Black painted at that alpha, the window itself opaque: a compositor that reads
                // the window's opacity late still blends it.
                const QColor painted = overlay->grab().toImage().pixelColor(3, 3);
                QCOMPARE(painted.rgb() & 0xffffff, 0u);
                QVERIFY(qAbs(painted.alphaF() - s.opacity) <= 1.0 / 255);
                QCOMPARE(overlay->windowOpacity(), 1.0);
            }
        }
        const Qt::WindowFlags flags = overlay->windowFlags();
        QVERIFY(flags & Qt::WindowTransparentForInput);
        QVERIFY(flags & Qt::BypassWindowManagerHint);   // a window manager's frame would take the clicks
        QVERIFY(flags & Qt::WindowDoesNotAcceptFocus);
        QVERIFY(overlay->testAttribute(Qt::WA_TransparentForMouseEvents));
        QVERIFY(overlay->testAttribute(Qt::WA_ShowWithoutActivating));
        QVERIFY(Sim::simRecords().isEmpty());   // a compositing desktop dims with the window alone
    }

    void sameLevelTwiceChangesNothing()
    {
        BrightnessOverlay* overlay = BrightnessOverlay::instance();
        overlay->setLevel(60);
        overlay->hide();   // stands for anything that moved the window since
        overlay->setLevel(60);
        QVERIFY(!overlay->isVisible());
        overlay->refresh();
        QVERIFY(overlay->isVisible());
    }

    void followsScreens()
    {
        BrightnessOverlay* overlay = BrightnessOverlay::instance();
        overlay->setLevel(40);
        QCOMPARE(overlay->geometry(), QRect(0, 0, 800, 600));
        // A second screen of another height, beside the first.
        m_screens.append(QRect(800, 0, 1024, 768));
        QCOMPARE(overlay->geometry(), QRect(0, 0, 800, 600));
        emit qGuiApp->screenAdded(qGuiApp->primaryScreen());
        QCOMPARE(overlay->geometry(), QRect(0, 0, 1824, 768));
        m_screens.removeFirst();
        emit qGuiApp->screenRemoved(qGuiApp->primaryScreen());
        QCOMPARE(overlay->geometry(), QRect(800, 0, 1024, 768));
        // Not dimmed: screens changing show nothing.
        overlay->setLevel(100);
        emit qGuiApp->screenAdded(qGuiApp->primaryScreen());
        QVERIFY(!overlay->isVisible());
    }

    void withoutCompositingManager()
    {
        Sim::SimDesktop desktop;
        desktop.composites = false;
        desktop.outputs = QStringList{QStringLiteral("*eDP-1 1920x1080"), QStringLiteral("HDMI-1 1280x1024"),
                                      QStringLiteral("DP-1")};
        Sim::simSetDesktop(desktop);
        BrightnessOverlay* overlay = BrightnessOverlay::instance();
        overlay->setLevel(50);
        QVERIFY(!overlay->isVisible());
        QCOMPARE(Sim::simDesktop().dimFactor, QStringLiteral("0.575"));
        QStringList dimmed;
        for (const Sim::SimRecord& r : Sim::simRecords()) {
            if (r.arguments.contains(QStringLiteral("--brightness")))
                dimmed.append(r.arguments.at(1) + QLatin1Char('=') + r.arguments.last());
        }
        QCOMPARE(dimmed, (QStringList{"eDP-1=0.575", "HDMI-1=0.575"}));   // connected outputs only
        overlay->setLevel(0);
        QCOMPARE(Sim::simDesktop().dimFactor, QStringLiteral("0.150"));
        overlay->setLevel(99);
        QCOMPARE(Sim::simDesktop().dimFactor, QStringLiteral("1.000"));
        QVERIFY(!overlay->isVisible());
    }

    void withNoWayToDim()
    {
        Sim::SimDesktop desktop;
        desktop.composites = false;
        desktop.missingPrograms = QStringList{QStringLiteral("xrandr")};
        Sim::simSetDesktop(desktop);
        BrightnessOverlay* overlay = BrightnessOverlay::instance();
        QVERIFY(!overlay->setLevel(50));
        QCOMPARE(overlay->level(), 100);
        QVERIFY(!overlay->setLevel(100));
        QVERIFY(!overlay->isVisible());
        desktop.missingPrograms.clear();
        Sim::simSetDesktop(desktop);
        QVERIFY(overlay->setLevel(50));
        QCOMPARE(overlay->level(), 50);
    }

    // Dimmed outputs outlive the process: the level is marked while they are dimmed, and the next
    // start or a regular exit brings them back.
    void dimmedOutputsComeBack()
    {
        Test::TestProfile profile;
        Core::ConfigManager* config = Core::ConfigManager::instance();
        Sim::SimDesktop desktop;
        desktop.composites = false;
        Sim::simSetDesktop(desktop);
        BrightnessOverlay* overlay = BrightnessOverlay::instance();
        QVERIFY(overlay->setLevel(10));
        QCOMPARE(Sim::simDesktop().dimFactor, QStringLiteral("0.235"));
        QCOMPARE(QSettings(profile.iniPath(), QSettings::IniFormat).value("Display/DimmedBrightness").toInt(), 10);

        // The start after a crash finds the mark.
        BrightnessOverlay::restoreOutputs();
        QCOMPARE(Sim::simDesktop().dimFactor, QStringLiteral("1.000"));
        QCOMPARE(config->read(Core::Keys::dimmedBrightness), 100);
        Sim::simClearRecords();
        BrightnessOverlay::restoreOutputs();
        QVERIFY(Sim::simRecords().isEmpty());   // nothing left to undo

        // Back at full brightness by a command: no mark stays.
        QVERIFY(overlay->setLevel(30));
        QCOMPARE(config->read(Core::Keys::dimmedBrightness), 30);
        QVERIFY(overlay->setLevel(100));
        QCOMPARE(config->read(Core::Keys::dimmedBrightness), 100);

        // A level that could not be applied leaves the mark as it was, dimmed or not.
        const auto xrandrThere = [&desktop](bool there) {
            desktop.missingPrograms = there ? QStringList() : QStringList{QStringLiteral("xrandr")};
            Sim::simSetDesktop(desktop);
        };
        xrandrThere(false);
        QVERIFY(!overlay->setLevel(40));
        QCOMPARE(config->read(Core::Keys::dimmedBrightness), 100);
        xrandrThere(true);
        QVERIFY(overlay->setLevel(60));
        xrandrThere(false);
        QVERIFY(!overlay->setLevel(20));
        QCOMPARE(config->read(Core::Keys::dimmedBrightness), 60);
        xrandrThere(true);
        QVERIFY(overlay->setLevel(100));

        // A compositing desktop dims with a window that goes with the process: nothing to mark.
        Sim::simSetDesktop(Sim::SimDesktop{});
        QVERIFY(overlay->setLevel(20));
        QCOMPARE(config->read(Core::Keys::dimmedBrightness), 100);
    }

    // A picture of a window under the overlay at 50, blended as a compositing manager would.
    void picture()
    {
        QLabel below(QStringLiteral("栗墩墩 · 亮度 50"));
        below.setAlignment(Qt::AlignCenter);
        below.setStyleSheet(QStringLiteral("background:#f4e3c1; color:#5a3b1c; font-size:28px;"));
        below.resize(400, 160);
        BrightnessOverlay* overlay = BrightnessOverlay::instance();
        m_screens = {QRect(0, 0, 400, 160)};
        overlay->setLevel(50);
        QImage picture = below.grab().toImage();
        QPainter painter(&picture);
        painter.drawPixmap(0, 0, overlay->grab());
        painter.end();
        const QColor dimmed = picture.pixelColor(5, 5);
        QVERIFY(qAbs(dimmed.red() - qRound(0xf4 * (1 - 0.425))) <= 3);
        const QString out = qEnvironmentVariable("MB_BINARY_DIR", QDir::tempPath()) + QStringLiteral("/brightness-50.png");
        QVERIFY(picture.save(out));
        qInfo("picture: %s", qPrintable(out));
    }

private:
    QList<QRect> m_screens;
};

MB_TEST_MAIN(BrightnessOverlayTest)
#include "BrightnessOverlayTest.moc"
