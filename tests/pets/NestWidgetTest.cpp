#include "core/ConfigManager.h"
#include "pets/CameraButton.h"
#include "pets/NestWidget.h"
#include "platform/WindowStack.h"
#include "tests/support/FakeClock.h"
#include "tests/support/TestProfile.h"
#include "ui/BubbleLook.h"
#include "ui/HomeScene.h"

#include <QApplication>
#include <QCursor>
#include <QImage>
#include <QMouseEvent>
#include <QPainter>
#include <QSignalSpy>
#include <QStyleHints>

#include <memory>

using Desktop::CameraButton;
using Desktop::HomeCharacter;
using Desktop::NestWidget;

namespace {
// A character of a plain colour whose line-up rectangle is `width` wide in a room without a yard
// (base height 192).
HomeCharacter character(int slot, int width = 60, const QColor& colour = QColor(40, 90, 200))
{
    QPixmap frame(width, 192);
    frame.fill(colour);
    HomeCharacter c;
    c.frame = frame;
    c.slotId = slot;
    return c;
}

void move(QWidget* w, const QPoint& pos)
{
    QMouseEvent event(QEvent::MouseMove, pos, w->mapToGlobal(pos), Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(w, &event);
}

// Paint events a window receives.
class PaintCounter : public QObject
{
public:
    int paints = 0;
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Paint)
            ++paints;
        return false;
    }
};

struct NestSpies
{
    explicit NestSpies(NestWidget* nest)
        : expand(nest, &NestWidget::expandRequested)
        , summon(nest, &NestWidget::summonRequested)
        , collapse(nest, &NestWidget::collapseRequested)
        , dismiss(nest, &NestWidget::dismissRequested)
        , menu(nest, &NestWidget::contextMenuRequested)
        , moved(nest, &NestWidget::homeCharacterMoved)
    {
    }
    QSignalSpy expand, summon, collapse, dismiss, menu, moved;
    QList<int> counts() const
    {
        return {int(expand.count()), int(summon.count()), int(collapse.count()), int(dismiss.count()),
                int(menu.count()), int(moved.count())};
    }
};
} // namespace

// The nest window and the camera button under offscreen input, and their pictures.
class NestWidgetTest : public QObject
{
    Q_OBJECT

    std::unique_ptr<Test::TestProfile> m_profile;

    void chooseRoom(const QString& id)
    {
        Core::ConfigManager* config = Core::ConfigManager::instance();
        config->addOwnedSkin(id);
        config->setSkinBackground(id);
    }

    static void savePicture(const QImage& image, const QString& name)
    {
        const QString dir = qEnvironmentVariable("MB_TEST_PICTURES");
        if (!dir.isEmpty())
            image.save(dir + QLatin1Char('/') + name);
    }

    static QImage grab(QWidget* w)
    {
        return w->grab().toImage().convertToFormat(QImage::Format_ARGB32);
    }

private slots:
    void init() { m_profile = std::make_unique<Test::TestProfile>(); }
    void cleanup() { m_profile.reset(); }

    // Folded, a left press summons in a room without a yard and asks to expand in one with a
    // yard; the second press of a double-click summons in both. The nest never resizes itself.
    void foldedPresses_data()
    {
        QTest::addColumn<QString>("room");
        QTest::addColumn<QList<int>>("press");
        QTest::addColumn<QList<int>>("doubleClick");
        QTest::newRow("no yard") << "grey_nest" << QList<int>{0, 1, 0, 0, 0, 0} << QList<int>{0, 2, 0, 0, 0, 0};
        QTest::newRow("yard") << "hillside_cottage_1" << QList<int>{1, 0, 0, 0, 0, 0}
                              << QList<int>{1, 1, 0, 0, 0, 0};
    }
    void foldedPresses()
    {
        QFETCH(QString, room);
        QFETCH(QList<int>, press);
        QFETCH(QList<int>, doubleClick);
        chooseRoom(room);
        {
            NestWidget nest;
            nest.show();
            NestSpies spies(&nest);
            QTest::mouseClick(&nest, Qt::LeftButton, {}, QPoint(48, 48));
            QCOMPARE(spies.counts(), press);
            QCOMPARE(nest.size(), QSize(96, 96));
        }
        NestWidget nest;
        nest.show();
        NestSpies spies(&nest);
        QTest::mouseClick(&nest, Qt::LeftButton, {}, QPoint(48, 48));
        QTest::mouseDClick(&nest, Qt::LeftButton, {}, QPoint(48, 48));
        QTest::mouseRelease(&nest, Qt::LeftButton, {}, QPoint(48, 48));
        QCOMPARE(spies.counts(), doubleClick);
    }

    // The first press grows the nest as the hub does, so the second press of a double click lands
    // elsewhere in the window; Qt may or may not pair the two. The presses' times and screen points
    // decide: a double click calls every pet home, and only once.
    void aDoubleClickSummonsWhateverTheFirstPressDid_data()
    {
        QTest::addColumn<QString>("room");
        QTest::addColumn<QString>("second");   // how the second press arrives
        QTest::addColumn<int>("afterMs");
        QTest::addColumn<QPoint>("shift");     // from the first press, on the screen
        QTest::addColumn<QList<int>>("counts");
        const int interval = QGuiApplication::styleHints()->mouseDoubleClickInterval();
        QTest::newRow("plain press in the grown nest") << "hillside_cottage_1" << "press" << 150 << QPoint(1, 1)
                                                       << QList<int>{1, 1, 0, 0, 0, 0};
        QTest::newRow("paired by Qt") << "hillside_cottage_1" << "double" << 150 << QPoint(0, 0)
                                      << QList<int>{1, 1, 0, 0, 0, 0};
        QTest::newRow("too late") << "hillside_cottage_1" << "press" << interval << QPoint(0, 0)
                                  << QList<int>{1, 0, 0, 1, 0, 0};
        QTest::newRow("too far") << "hillside_cottage_1" << "press" << 150 << QPoint(20, 0)
                                 << QList<int>{1, 0, 0, 1, 0, 0};
        QTest::newRow("no yard, plain press") << "grey_nest" << "press" << 150 << QPoint(0, 0)
                                              << QList<int>{0, 2, 0, 0, 0, 0};
    }
    void aDoubleClickSummonsWhateverTheFirstPressDid()
    {
        QFETCH(QString, room);
        QFETCH(QString, second);
        QFETCH(int, afterMs);
        QFETCH(QPoint, shift);
        QFETCH(QList<int>, counts);
        chooseRoom(room);
        NestWidget nest;
        nest.move(400, 400);
        nest.show();
        NestSpies spies(&nest);
        // The hub's answer: the open square around the badge.
        connect(&nest, &NestWidget::expandRequested, &nest, [&nest] {
            nest.setExpanded(true);
            nest.move(nest.pos() - QPoint(112, 112));
        });
        const QPoint at = nest.mapToGlobal(QPoint(48, 48));
        const auto send = [&nest](QEvent::Type type, const QPoint& global, ulong time) {
            QMouseEvent event(type, nest.mapFromGlobal(global), global, Qt::LeftButton,
                              type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton, Qt::NoModifier);
            event.setTimestamp(time);
            QApplication::sendEvent(&nest, &event);
        };
        send(QEvent::MouseButtonPress, at, 10000);
        send(QEvent::MouseButtonRelease, at, 10060);
        QCOMPARE(nest.isExpanded(), room == QLatin1String("hillside_cottage_1"));
        const ulong time = 10000 + ulong(afterMs);
        const bool paired = second == QLatin1String("double");
        send(paired ? QEvent::MouseButtonDblClick : QEvent::MouseButtonPress, at + shift, time);
        send(QEvent::MouseButtonRelease, at + shift, time + 60);
        QCOMPARE(spies.counts(), counts);
    }

    void rightAndMiddlePresses()
    {
        NestWidget nest;
        nest.move(200, 150);
        nest.show();
        NestSpies spies(&nest);
        QTest::mousePress(&nest, Qt::RightButton, {}, QPoint(10, 20));
        QCOMPARE(spies.menu.count(), 1);
        QCOMPARE(spies.menu.first().first().toPoint(), nest.mapToGlobal(QPoint(10, 20)));
        QCOMPARE(spies.dismiss.count(), 0);

        nest.setExpanded(true);
        QCOMPARE(nest.size(), QSize(320, 320));
        QTest::mousePress(&nest, Qt::MiddleButton, {}, QPoint(10, 20));
        QCOMPARE(spies.counts(), (QList<int>{0, 0, 0, 0, 1, 0}));
        QTest::mousePress(&nest, Qt::RightButton, {}, QPoint(10, 20));
        QTest::mousePress(&nest, Qt::LeftButton, {}, QPoint(10, 20));
        QCOMPARE(spies.dismiss.count(), 2);
        QCOMPARE(spies.menu.count(), 1);
    }

    // A press on a character asks nothing until it is released: then it only dismisses, unless it
    // became a drag, which keeps the character's centre half its width inside the home.
    void draggingCharacters()
    {
        NestWidget nest;
        nest.show();
        nest.setExpanded(true);
        nest.setHomeCharacters({character(2)});
        NestSpies spies(&nest);
        const QPoint onIt(160, 115);

        QTest::mousePress(&nest, Qt::LeftButton, {}, onIt);
        QVERIFY(nest.isHoldingCharacter());
        move(&nest, onIt + QPoint(QApplication::startDragDistance() - 1, 0));
        QTest::mouseRelease(&nest, Qt::LeftButton, {}, onIt);
        QCOMPARE(spies.counts(), (QList<int>{0, 0, 0, 1, 0, 0}));

        QTest::mousePress(&nest, Qt::LeftButton, {}, onIt);
        move(&nest, QPoint(0, 115));
        QCOMPARE(nest.homeCharacters().first().centerFrac, 0.09375);
        move(&nest, QPoint(320, 115));
        QCOMPARE(nest.homeCharacters().first().centerFrac, 0.90625);
        QTest::mouseRelease(&nest, Qt::LeftButton, {}, QPoint(320, 115));
        QCOMPARE(spies.moved.count(), 1);
        QCOMPARE(spies.moved.first(), (QList<QVariant>{2, 0.90625}));
        QVERIFY(m_profile->logText().contains(QStringLiteral("home character 2 dragged to 0.906")));
        QCOMPARE(spies.dismiss.count(), 1);

        // An entry of no companion is logged but reported to nobody.
        nest.setHomeCharacters({character(-1)});
        QTest::mousePress(&nest, Qt::LeftButton, {}, onIt);
        move(&nest, QPoint(40, 115));
        QTest::mouseRelease(&nest, Qt::LeftButton, {}, QPoint(40, 115));
        QCOMPARE(spies.moved.count(), 1);
        QVERIFY(m_profile->logText().contains(QStringLiteral("home character -1 dragged to 0.1")));
    }

    void characterListsWhilePressedAndUnchanged()
    {
        NestWidget nest;
        nest.show();
        nest.setExpanded(true);
        const QVector<HomeCharacter> one{character(0)};
        nest.setHomeCharacters(one);
        QTest::mousePress(&nest, Qt::LeftButton, {}, QPoint(160, 115));
        nest.setHomeCharacters({character(0), character(1)});
        QCOMPARE(nest.homeCharacters().size(), 1);
        QTest::mouseRelease(&nest, Qt::LeftButton, {}, QPoint(160, 115));

        PaintCounter counter;
        QCoreApplication::processEvents();
        nest.installEventFilter(&counter);
        nest.setHomeCharacters(QVector<HomeCharacter>(one));
        QCoreApplication::processEvents();
        QCOMPARE(counter.paints, 0);
        nest.setHomeCharacters({character(0), character(1)});
        QCoreApplication::processEvents();
        QCOMPARE(nest.homeCharacters().size(), 2);
        QVERIFY(counter.paints > 0);
    }

    // The pointer watch measures on the monotonic clock: one request 6 s after the pointer left,
    // none while a portrait shows, and the next one only after a change of size.
    void autoCollapse()
    {
        Test::FakeClock clock;
        NestWidget nest;
        nest.move(0, 0);
        nest.show();
        nest.setExpanded(true);
        NestSpies spies(&nest);
        QCursor::setPos(900, 700);
        clock.advanceMs(5999);
        nest.watchTick();
        QCOMPARE(spies.collapse.count(), 0);
        clock.advanceMs(1);
        nest.watchTick();
        QCOMPARE(spies.collapse.count(), 1);
        clock.advanceMs(60000);
        nest.watchTick();
        QCOMPARE(spies.collapse.count(), 1);
        nest.setExpanded(true);
        nest.watchTick();
        QCOMPARE(spies.collapse.count(), 1);

        nest.setExpanded(false);
        nest.setExpanded(true);
        QPixmap portrait(320, 320);
        portrait.fill(Qt::red);
        nest.setPortrait(portrait, 60000);
        clock.advanceMs(60000);
        nest.watchTick();
        QCOMPARE(spies.collapse.count(), 1);
        nest.setPortrait(QPixmap(), 0);
        clock.advanceMs(6000);
        nest.watchTick();
        QCOMPARE(spies.collapse.count(), 2);
    }

    void stackUnderNeedsAShownWindow()
    {
        Platform::WindowStack::simSetStack({});
        NestWidget nest;
        nest.stackUnder(WId(42));
        QVERIFY(Platform::WindowStack::simRequests().isEmpty());
        QVERIFY(!nest.isVisible());
        nest.show();
        nest.hide();
        nest.stackUnder(WId(0));
        QVERIFY(Platform::WindowStack::simRequests().isEmpty());
        nest.stackUnder(WId(42));
        QCOMPARE(Platform::WindowStack::simRequests(),
                 QStringList{QStringLiteral("below %1 42").arg(quint64(nest.winId()))});
        QVERIFY(nest.isVisible());
    }

    // A window that cuts itself whenever it is resized, rendered after a resize while hidden (as the
    // home and yard walks render their nests): the render delivers the resize, whose cut renders again.
    void aWindowCuttingItselfOnResizeRendersWhileHidden()
    {
        class SelfCutting : public QWidget
        {
        protected:
            void resizeEvent(QResizeEvent*) override { Desktop::BubbleLook::cutToPaintedPixels(this); }
            void paintEvent(QPaintEvent*) override { QPainter(this).fillRect(QRect(0, 0, 30, 20), Qt::red); }
        };
        SelfCutting window;
        window.resize(60, 40);
        QPixmap picture(window.size());
        picture.fill(Qt::transparent);
        window.render(&picture, QPoint(), QRegion(), QWidget::DrawChildren);
        const QImage image = picture.toImage();
        QCOMPARE(image.pixelColor(10, 10), QColor(Qt::red));
        QCOMPARE(image.pixelColor(50, 30).alpha(), 0);
    }

    // The folded badge: the room scaled into a rounded square, the hover ring, the flash ring and
    // the occupied dot; the expanded nest: the room at full size with the characters on its floor.
    void pictures()
    {
        chooseRoom(QStringLiteral("grey_nest"));
        NestWidget nest;
        nest.show();
        const QImage plain = grab(&nest);
        QCOMPARE(plain.pixelColor(0, 0).alpha(), 0);
        QVERIFY(plain.pixelColor(48, 10).alpha() == 255);
        QEvent enter(QEvent::Enter);
        QApplication::sendEvent(&nest, &enter);
        const QColor ring = grab(&nest).pixelColor(48, 1);
        QVERIFY2(ring.red() > 240 && ring.green() > 240 && ring.blue() > 240, qPrintable(ring.name()));
        nest.setOccupied(true);
        nest.flash();
        const QImage badge = grab(&nest);
        savePicture(badge, QStringLiteral("nest-badge.png"));
        QCOMPARE(badge.pixelColor(82, 82), QColor(217, 140, 0));
        QCOMPARE(badge.pixelColor(48, 3), QColor(217, 140, 0));

        nest.setExpanded(true);
        const QImage grey = grab(&nest);
        savePicture(grey, QStringLiteral("nest-grey.png"));
        QCOMPARE(grey.pixelColor(2, 2), QColor(0xEF, 0xEE, 0xE9));
        QCOMPARE(grey.pixelColor(160, 240), QColor(0xB9, 0xC1, 0xA0));
        QCOMPARE(grey.pixelColor(96, 240), QColor(0xA7, 0xB0, 0x8A));

        chooseRoom(QStringLiteral("hillside_cottage_1"));
        nest.setHomeCharacters({character(0, 40, Qt::red), character(1, 40, Qt::blue)});
        const QImage yard = grab(&nest);
        savePicture(yard, QStringLiteral("nest-cottage.png"));
        const QVector<QRect> rects = Desktop::lineUpCharacters(nest.homeCharacters(), 320, 0.13);
        QCOMPARE(rects.size(), 2);
        for (const QRect& r : rects) {
            QCOMPARE(r.height(), 41);
            QCOMPARE(r.bottom() + 1, 211);
        }
        QCOMPARE(yard.pixelColor(rects[0].center()), QColor(Qt::red));
        QCOMPARE(yard.pixelColor(rects[1].center()), QColor(Qt::blue));
        QCOMPARE(yard.pixelColor(rects[0].center().x(), 212).alpha(), 255);
        QVERIFY(yard.pixelColor(rects[0].center().x(), 212) != QColor(Qt::red));
    }

    void cameraButtonInput()
    {
        CameraButton button;
        button.show();
        QSignalSpy clicked(&button, &CameraButton::clicked);
        QSignalSpy hover(&button, &CameraButton::hoverChanged);

        QTest::mousePress(&button, Qt::LeftButton, {}, QPoint(23, 23));
        QTest::mouseRelease(&button, Qt::LeftButton, {}, QPoint(80, 23));
        QCOMPARE(clicked.count(), 0);
        QTest::mousePress(&button, Qt::RightButton, {}, QPoint(23, 23));
        QTest::mouseRelease(&button, Qt::LeftButton, {}, QPoint(23, 23));
        QCOMPARE(clicked.count(), 0);
        QTest::mouseClick(&button, Qt::LeftButton, {}, QPoint(23, 23));
        QTest::mouseDClick(&button, Qt::LeftButton, {}, QPoint(23, 23));
        QTest::mouseRelease(&button, Qt::LeftButton, {}, QPoint(23, 23));
        QCOMPARE(clicked.count(), 2);

        QEvent enter(QEvent::Enter);
        QEvent leave(QEvent::Leave);
        QApplication::sendEvent(&button, &enter);
        QTest::mousePress(&button, Qt::LeftButton, {}, QPoint(23, 23));
        QApplication::sendEvent(&button, &leave);
        QCOMPARE(hover.count(), 2);
        QCOMPARE(hover.at(0).first().toBool(), true);
        QCOMPARE(hover.at(1).first().toBool(), false);
    }

    // For side 46: the body's white, the hump above it, the lens in the disc's colours with its
    // white glint, the disc around them, transparency in the corners.
    void cameraButtonPicture()
    {
        CameraButton button;
        button.show();
        const QImage image = grab(&button);
        savePicture(image, QStringLiteral("camera-button.png"));
        QCOMPARE(image.size(), QSize(46, 46));
        QCOMPARE(image.pixelColor(0, 0).alpha(), 0);
        for (const QPoint& white : {QPoint(14, 30), QPoint(31, 19), QPoint(21, 15), QPoint(21, 23)})
            QCOMPARE(image.pixelColor(white), QColor(Qt::white));
        const QColor lens = image.pixelColor(25, 27);
        QVERIFY2(lens.red() == 255 && lens.green() < 160 && lens.blue() < 190, qPrintable(lens.name()));
        const QColor disc = image.pixelColor(23, 6);
        QVERIFY2(disc.red() == 255 && disc.green() > 120 && disc.green() < 160, qPrintable(disc.name()));
    }
};

MB_TEST_MAIN(NestWidgetTest)
#include "NestWidgetTest.moc"
