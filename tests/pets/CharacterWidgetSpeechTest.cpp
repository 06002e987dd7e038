#include "announce/AnnounceStore.h"
#include "companion/FoodCatalog.h"
#include "core/ConfigManager.h"
#include "pets/CharacterWidget.h"
#include "pets/CompanionHub.h"
#include "platform/OpenUrl.h"
#include "platform/PetWindowFlags.h"
#include "tests/support/CharacterFolder.h"
#include "tests/support/TestProfile.h"
#include "ui/BubbleLook.h"

#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QTemporaryDir>
#include <QToolButton>

#include <algorithm>
#include <cstdlib>
#include <memory>

using Desktop::CharacterWidget;
namespace Look = Desktop::BubbleLook;

namespace {
template <typename T = QWidget>
T* window(const QString& name)
{
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (w->objectName() == name)
            return qobject_cast<T*>(w);
    }
    return nullptr;
}

int bottomOf(const QWidget* w)
{
    return w->y() + w->height();
}

const QString Hostile = QStringLiteral("<b>x</b><img src=/etc/passwd>");
} // namespace

// Bubbles, cards, toasts and badges of a pet on the 800 x 600 offscreen screen.
class CharacterWidgetSpeechTest : public QObject
{
    Q_OBJECT

    std::unique_ptr<Test::TestProfile> m_profile;
    std::unique_ptr<CharacterWidget> m_pet;

    CharacterWidget* petAt(int x, int y)
    {
        m_pet = std::make_unique<CharacterWidget>();
        m_pet->resize(200, 100);
        m_pet->show();
        m_pet->move(x, y);
        return m_pet.get();
    }

    // A throw-away folder for a test's own files.
    QTemporaryDir m_scratch;
    static QString referenceDir()
    {
        return qEnvironmentVariable("MB_SOURCE_DIR") + QStringLiteral("/tests/pets/speech-pictures");
    }

    // The window looks as its reference picture does: the same size, and all but a few edge pixels
    // of the glyphs' smoothing within a small step of it. With TEST_PICTURE_DIR set the picture is
    // also written there, to look at or to take as the new reference.
    void matchesReference(QWidget* w, const QString& name)
    {
        QVERIFY2(w && w->isVisible(), qPrintable(name));
        const QImage picture = w->grab().toImage().convertToFormat(QImage::Format_ARGB32);
        const QString wanted = qEnvironmentVariable("TEST_PICTURE_DIR");
        if (!wanted.isEmpty())
            QVERIFY(picture.save(wanted + QLatin1Char('/') + name + QStringLiteral(".png")));
        const QImage reference =
            QImage(referenceDir() + QLatin1Char('/') + name + QStringLiteral(".png")).convertToFormat(QImage::Format_ARGB32);
        QVERIFY2(!reference.isNull(), qPrintable(name + QStringLiteral(": no reference picture")));
        QCOMPARE(picture.size(), reference.size());
        int off = 0;
        for (int y = 0; y < picture.height(); ++y) {
            for (int x = 0; x < picture.width(); ++x) {
                const QRgb a = picture.pixel(x, y);
                const QRgb b = reference.pixel(x, y);
                const int step = std::max({std::abs(qRed(a) - qRed(b)), std::abs(qGreen(a) - qGreen(b)),
                                           std::abs(qBlue(a) - qBlue(b)), std::abs(qAlpha(a) - qAlpha(b))});
                off += step > kPixelStep ? 1 : 0;
            }
        }
        QVERIFY2(off * 200 <= picture.width() * picture.height(),
                 qPrintable(QStringLiteral("%1: %2 pixels differ").arg(name).arg(off)));
    }
    static constexpr int kPixelStep = 24;

private slots:
    void init() { m_profile = std::make_unique<Test::TestProfile>(); }

    void cleanup()
    {
        m_pet.reset();
        Desktop::CompanionHub::resetInstance();
        m_profile.reset();
    }

    void aPetAtTheTopGetsItsBubblesBelow()
    {
        CharacterWidget* pet = petAt(300, 0);
        const int petBottom = pet->y() + pet->height();
        pet->showQuoteBubble(QStringLiteral("quote"), 0);
        QVERIFY(window("bubbleLabel")->y() >= petBottom);
        pet->showCardBubble(QStringLiteral("card"), true, 0);
        QVERIFY(window("bubbleLabel")->y() >= petBottom);
        pet->showResultBubble(QStringLiteral("result"), true);
        QVERIFY(window("bubbleLabel")->y() >= petBottom);
        pet->showPointsToast(5, 100);
        QVERIFY(window("pointsToast")->y() >= petBottom);

        pet->showBubble(QStringLiteral("line"));
        QLabel* line = window<QLabel>("lineBubble");
        // Nearest edge is the top: it starts above the screen, then slides into place below the pet.
        QVERIFY(bottomOf(line) < 0);
        QTRY_VERIFY_WITH_TIMEOUT(line->y() >= petBottom, 2000);
    }

    void theLineBubbleFliesInFromTheNearestEdge()
    {
        CharacterWidget* pet = petAt(0, 250);
        pet->showBubble(QStringLiteral("from the left"));
        QLabel* line = window<QLabel>("lineBubble");
        QCOMPARE(line->x(), -4 - line->width());
        QCOMPARE(Look::flyInStart(QRect(600, 250, 200, 100), QPoint(610, 150), QSize(100, 40), QRect(0, 0, 800, 600)),
                 QPoint(800 + 3 + 100, 150));
    }

    // Rounded windows show and take the mouse only where they paint: the desktop shows round the
    // corners (the simulated desktop composites, so the shape is the input shape).
    void bubblesAreCutToTheirRoundedShape_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::newRow("line bubble") << "lineBubble";
        QTest::newRow("result card") << "bubbleLabel";
    }
    void bubblesAreCutToTheirRoundedShape()
    {
        QFETCH(QString, kind);
        CharacterWidget* pet = petAt(300, 300);
        if (kind == QLatin1String("lineBubble"))
            pet->showBubble(QStringLiteral("圆角"));
        else
            pet->showResultBubble(QStringLiteral("已打开文件夹~"), true);
        QWidget* bubble = window(kind);
        QVERIFY(bubble && bubble->isVisible());
        QVERIFY(bubble->testAttribute(Qt::WA_TranslucentBackground));
        const QImage own = bubble->grab().toImage().convertToFormat(QImage::Format_ARGB32);
        QCOMPARE(qAlpha(own.pixel(0, 0)), 0);
        QCOMPARE(qAlpha(own.pixel(own.width() / 2, own.height() / 2)), 255);
        const std::optional<QRegion> shape = Platform::simInputShape(bubble);
        QVERIFY(shape.has_value());
        QVERIFY(!shape->contains(QPoint(0, 0)));
        QVERIFY(!shape->contains(QPoint(bubble->width() - 1, bubble->height() - 1)));
        QVERIFY(shape->contains(QPoint(bubble->width() / 2, bubble->height() / 2)));
    }

    void quoteLinkAndFavouriteStackUnderTheBubble()
    {
        CharacterWidget* pet = petAt(300, 300);
        pet->showQuoteBubble(QStringLiteral("一句话"), 0, QStringLiteral("猫 粮"), QStringLiteral("一句话"), 2);
        QWidget* bubble = window("bubbleLabel");
        QToolButton* link = window<QToolButton>("searchButton");
        QToolButton* favourite = window<QToolButton>("favoriteButton");
        QVERIFY(link->isVisible() && favourite->isVisible());
        QCOMPARE(link->y(), bottomOf(bubble) + 2);
        QCOMPARE(favourite->y(), bottomOf(link) + 4);
        QCOMPARE(bottomOf(bubble), pet->y() - favourite->height() - 24);

        link->click();
        QCOMPARE(Platform::simOpenedUrls().value(0), QStringLiteral("https://www.baidu.com/s?wd=%E7%8C%AB%20%E7%B2%AE"));
        favourite->click();
        QVERIFY(Core::ConfigManager::instance()->isFavorite(QStringLiteral("一句话")));
        QCOMPARE(favourite->text(), QStringLiteral("♥ 已收藏"));
    }

    void aQuoteWhileTheLineBubbleShowsGoesBelow()
    {
        CharacterWidget* pet = petAt(300, 300);
        pet->showBubble(QStringLiteral("line"));
        pet->showQuoteBubble(QStringLiteral("quote"), 0);
        QCOMPARE(window("bubbleLabel")->y(), pet->y() + pet->height() + 8);
        QCOMPARE(pet->bubbleText(), QStringLiteral("quote"));
    }

    void resultBubbleDuration_data()
    {
        QTest::addColumn<int>("characters");
        QTest::addColumn<int>("ms");
        QTest::newRow("10") << 10 << 5000;
        QTest::newRow("50") << 50 << 7500;
        QTest::newRow("200") << 200 << 12000;
    }
    void resultBubbleDuration()
    {
        QFETCH(int, characters);
        QFETCH(int, ms);
        QCOMPARE(Look::resultBubbleMs(QString(characters, QLatin1Char('x'))), ms);
    }

    void darkCardWidth()
    {
        CharacterWidget* pet = petAt(300, 300);
        const QString shortText = QStringLiteral("晴 12°C");
        pet->showCardBubble(shortText, true, 1);
        QLabel* card = window<QLabel>("bubbleLabel");
        QCOMPARE(card->width(), QFontMetrics(card->font()).horizontalAdvance(shortText) + 40);
        pet->showCardBubble(QString(80, QChar(0x6674)), true, 1);
        QCOMPARE(card->width(), 360);
        QVERIFY(card->wordWrap());
    }

    void readableTextColour_data()
    {
        QTest::addColumn<QString>("user");
        QTest::addColumn<int>("gray");
        QTest::addColumn<QString>("expected");
        QTest::newRow("no user colour") << QString() << 245 << QStringLiteral("#123456");
        QTest::newRow("invalid") << QStringLiteral("nope") << 245 << QStringLiteral("#123456");
        QTest::newRow("dark enough on light") << QStringLiteral("#202020") << 245 << QStringLiteral("#202020");
        QTest::newRow("white darkened twice on light") << QStringLiteral("#ffffff") << 245 << QStringLiteral("#a3a3a3");
        QTest::newRow("black on dark falls back to white") << QStringLiteral("#000000") << 40 << QStringLiteral("#ffffff");
        QTest::newRow("grey made lighter on dark") << QStringLiteral("#606060") << 40 << QColor(0x60, 0x60, 0x60).lighter(125).name();
    }
    void readableTextColour()
    {
        QFETCH(QString, user);
        QFETCH(int, gray);
        QFETCH(QString, expected);
        QCOMPARE(Look::readableTextColor(QStringLiteral("#123456"), user, gray), expected);
    }

    void anotherBubbleFontReplacesTheDefault()
    {
        Core::ConfigManager::instance()->setBubbleFontFamily(QStringLiteral("Noto Sans"));
        CharacterWidget* pet = petAt(300, 300);
        pet->showQuoteBubble(QStringLiteral("q"), 0, QStringLiteral("q"), QStringLiteral("q"));
        QVERIFY(window("bubbleLabel")->styleSheet().contains(QStringLiteral("'Noto Sans'")));
        QVERIFY(!window("bubbleLabel")->styleSheet().contains(QStringLiteral("Microsoft YaHei")));
        QVERIFY(window("searchButton")->styleSheet().contains(QStringLiteral("'Microsoft YaHei'")));
        QVERIFY(window("favoriteButton")->styleSheet().contains(QStringLiteral("'Microsoft YaHei'")));
        pet->showBubble(QStringLiteral("l"));
        QVERIFY(window("lineBubble")->styleSheet().contains(QStringLiteral("'Noto Sans'")));
        pet->showMealStars(4);
        QVERIFY(window("starsBadge")->styleSheet().contains(QStringLiteral("'Microsoft YaHei'")));
    }

    void outsideTextStaysPlain()
    {
        CharacterWidget* pet = petAt(300, 300);
        const auto plain = [](const QString& name) {
            QLabel* label = window<QLabel>(name);
            return label && label->textFormat() == Qt::PlainText && label->text().contains(Hostile);
        };
        pet->showBubble(Hostile);
        QVERIFY(plain(QStringLiteral("lineBubble")));
        pet->showBubble(Hostile, Hostile);
        QCOMPARE(window<QLabel>("lineBubble")->text().count(QStringLiteral("&lt;b&gt;x&lt;/b&gt;&lt;img src=/etc/passwd&gt;")), 2);
        QVERIFY(!window<QLabel>("lineBubble")->text().contains(QStringLiteral("<img")));
        pet->showQuoteBubble(Hostile, 0);
        QVERIFY(plain(QStringLiteral("bubbleLabel")));
        pet->showCardBubble(Hostile, false, 0);
        QVERIFY(plain(QStringLiteral("bubbleLabel")));
        pet->showCardBubble(Hostile, true, 1);
        QVERIFY(plain(QStringLiteral("bubbleLabel")));
        pet->showResultBubble(Hostile, false);
        QVERIFY(plain(QStringLiteral("bubbleLabel")));
        pet->setOpenRiddle(Hostile, QStringLiteral("a"), QString());
        pet->ensureRiddleCard();
        QVERIFY(plain(QStringLiteral("riddleCard")));
        pet->showAnnounceCard(QStringLiteral("1"), QStringLiteral("text"), Hostile, QByteArray());
        const QLabel* announceText = window("announceCard")->findChild<QLabel*>(QStringLiteral("announceText"));
        QVERIFY(announceText && announceText->textFormat() == Qt::PlainText && announceText->text() == Hostile);
        pet->showLanFeed(Hostile, QByteArray());
        const QLabel* lanText = window("lanFeed")->findChild<QLabel*>(QStringLiteral("lanRowText"));
        QVERIFY(lanText && lanText->textFormat() == Qt::PlainText && lanText->text() == Hostile);
        pet->showGainLines({Hostile});
        QVERIFY(window<QLabel>("gainToast")->text().contains(QStringLiteral("&lt;img src=/etc/passwd&gt;")));
        QVERIFY(!window<QLabel>("gainToast")->text().contains(QStringLiteral("<img")));
    }

    void gainToastsStackOverTheBubble()
    {
        CharacterWidget* pet = petAt(300, 300);
        pet->showQuoteBubble(QStringLiteral("quote"), 0);
        pet->showGainLines({QStringLiteral("积分 +5")});
        QLabel* gain = window<QLabel>("gainToast");
        QCOMPARE(gain->y(), window("bubbleLabel")->y() - 4 - gain->height());

        gain->hide();
        FoodItem plain;
        pet->showFoodGains(&plain);
        QVERIFY(!gain->isVisible());
        plain.energyGain = 3;
        plain.satietyGain = 10;
        pet->showFoodGains(&plain);
        QCOMPARE(gain->text(), QStringLiteral("饱食 +10<br/>精力 +3"));
    }

    void mealStarsAndCheckInBadge()
    {
        CharacterWidget* pet = petAt(300, 300);
        pet->showMealStars(4);
        QCOMPARE(window<QLabel>("starsBadge")->text(), QStringLiteral("★★★"));
        pet->showMealStars(3);
        QCOMPARE(window<QLabel>("starsBadge")->text(), QStringLiteral("★★"));

        pet->showFoodCheckIn(QStringLiteral("no_such_food"));
        QCOMPARE(window<QLabel>("foodCheckInBadge")->text(), QStringLiteral("no_such_food"));
        QToolButton* checkIn = window<QToolButton>("foodCheckInButton");
        QVERIFY(checkIn->isVisible());
        QCOMPARE(checkIn->x(), pet->x() + pet->width() + 8);
        checkIn->click();
        QVERIFY(!checkIn->isVisible());
    }

    void cameraIconLens()
    {
        const QImage icon = CharacterWidget::paintCameraIcon(40).toImage();
        QCOMPARE(icon.size(), QSize(40, 40));
        QCOMPARE(icon.pixelColor(20, 23).rgb(), QColor(120, 160, 215).rgb());   // the glass
        QCOMPARE(icon.pixelColor(20, 30).rgb(), QColor(70, 80, 95).rgb());      // the ring, 6.8 px out
        QCOMPARE(icon.pixelColor(20, 32).rgb(), QColor(255, 255, 255).rgb());   // the body, 8.8 px out
        QCOMPARE(icon.pixelColor(1, 1).alpha(), 0);
    }

    void checkInPhotoIsTheSpriteOnTransparency()
    {
        const QString savedDir = QDir::currentPath();
        QDir::setCurrent(m_scratch.path());
        Test::writeCharacterFolder(m_scratch.path(), QStringLiteral("square"), "\"idle_breath\": {\"row\": 0, \"count\": 2}",
                                   "\"idle_breath\": {\"anim\": \"idle\", \"loop\": true}",
                                   QByteArray(), "\"width\": 300, \"height\": 300");
        CharacterWidget* pet = petAt(300, 300);
        pet->loadPet(QStringLiteral("square"));
        QDir::setCurrent(savedDir);
        // A window of another size shows the photo keeps the base size.
        pet->resize(240, 120);
        const QImage photo = pet->checkInPhoto();
        QCOMPARE(photo.size(), QSize(300, 300));
        for (const QPoint& surround : {QPoint(0, 0), QPoint(299, 0), QPoint(0, 299), QPoint(299, 299), QPoint(150, 2),
                                       QPoint(2, 150), QPoint(150, 297), QPoint(297, 150)})
            QCOMPARE(photo.pixelColor(surround).alpha(), 0);
        QCOMPARE(photo.pixelColor(150, 150).alpha(), 255);
    }

    void bubblesCardsAndBadgesLookAsTheirReferences()
    {
        CharacterWidget* pet = petAt(300, 300);
        pet->showBubble(QStringLiteral("该喝水啦，起来走两步~"), QStringLiteral("喝水提醒"));
        matchesReference(window("lineBubble"), QStringLiteral("line-bubble-titled"));
        pet->showQuoteBubble(QStringLiteral("山中何事？松花酿酒，春水煎茶。"), 0, QStringLiteral("松花酿酒"),
                             QStringLiteral("山中何事？松花酿酒，春水煎茶。"), 2);
        matchesReference(window("bubbleLabel"), QStringLiteral("quote"));
        matchesReference(window("searchButton"), QStringLiteral("quote-search-link"));
        matchesReference(window("favoriteButton"), QStringLiteral("quote-favorite"));
        pet->showCardBubble(QStringLiteral("今天晴，出门记得防晒哦"), true, 0);
        matchesReference(window("bubbleLabel"), QStringLiteral("card-light"));
        pet->showCardBubble(QStringLiteral("晚上好！外面 12°C，多穿点"), true, 1);
        matchesReference(window("bubbleLabel"), QStringLiteral("card-dark"));
        pet->showResultBubble(QStringLiteral("已为你打开记事本"), true);
        matchesReference(window("bubbleLabel"), QStringLiteral("result-ok"));
        pet->showResultBubble(QStringLiteral("没有找到这个程序"), false);
        matchesReference(window("bubbleLabel"), QStringLiteral("result-failed"));
        pet->setOpenRiddle(QStringLiteral("什么东西越洗越脏？"), QStringLiteral("水"), QStringLiteral("糯糯: "));
        pet->ensureRiddleCard();
        matchesReference(window("riddleCard"), QStringLiteral("riddle-card"));
        QTest::mousePress(window("riddleCard"), Qt::LeftButton);
        matchesReference(window("riddleChip"), QStringLiteral("riddle-chip"));
        pet->showPointsToast(25, 300);
        matchesReference(window("pointsToast"), QStringLiteral("points-toast"));
        pet->showGainLines({QStringLiteral("积分 +20"), QStringLiteral("心情 +5")});
        matchesReference(window("gainToast"), QStringLiteral("gain-toast"));
        pet->showMealStars(5);
        matchesReference(window("starsBadge"), QStringLiteral("star-badge"));
        pet->showFoodCheckIn(FoodCatalog::all().value(0).id);
        matchesReference(window("foodCheckInButton"), QStringLiteral("check-in-icon"));
        matchesReference(window("foodCheckInBadge"), QStringLiteral("check-in-badge"));
        for (const char* id : {"a", "b", "c"}) {
            Core::AnnounceItem item;
            item.id = QLatin1String(id);
            Core::AnnounceStore::instance()->finishBootstrap();
            Core::AnnounceStore::instance()->add(item, QByteArray());
        }
        matchesReference(window("letterButton"), QStringLiteral("letter-button"));
    }
};

MB_TEST_MAIN(CharacterWidgetSpeechTest)
#include "CharacterWidgetSpeechTest.moc"
