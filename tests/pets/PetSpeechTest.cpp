#include "announce/AnnounceStore.h"
#include "companion/FoodCatalog.h"
#include "core/ConfigManager.h"
#include "pets/PetSpeech.h"
#include "pets/PetsTexts.h"
#include "platform/OpenUrl.h"
#include "platform/PetWindowFlags.h"
#include "tests/support/EventLoopProbe.h"
#include "tests/support/FakePetView.h"
#include "tests/support/TestProfile.h"
#include "ui/BubbleLook.h"

#include <QApplication>
#include <QGuiApplication>
#include <QLabel>
#include <QScreen>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolButton>

#include <algorithm>
#include <memory>

using Desktop::PetSpeech;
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

// Bubbles, cards, toasts and badges beside a fake pet window on the 800 x 600 offscreen screen.
class PetSpeechTest : public QObject
{
    Q_OBJECT

    std::unique_ptr<Test::TestProfile> m_profile;
    std::unique_ptr<Test::FakePetView> m_view;
    std::unique_ptr<PetSpeech> m_speech;

    QWidget* petAt(int x, int y)
    {
        m_view = std::make_unique<Test::FakePetView>();
        m_speech = std::make_unique<PetSpeech>(*m_view, nullptr);
        QWidget* pet = m_view->petWindow();
        // Frameless as the pet window is: where it stands is where it draws.
        pet->setWindowFlags(Qt::FramelessWindowHint);
        pet->resize(200, 100);
        pet->show();
        pet->move(x, y);
        return pet;
    }

    // A letter from the server, unread: the letter badge shows over the pet.
    static QToolButton* addUnreadLetter(const QString& id)
    {
        Core::AnnounceItem item;
        item.id = id;
        Core::AnnounceStore::instance()->finishBootstrap();
        Core::AnnounceStore::instance()->add(item, QByteArray());
        return window<QToolButton>("letterButton");
    }

    // A folder for the pictures to look at: TEST_PICTURE_DIR when set, else a throw-away one.
    QTemporaryDir m_scratch;
    QString pictureDir() const
    {
        const QString wanted = qEnvironmentVariable("TEST_PICTURE_DIR");
        return wanted.isEmpty() ? m_scratch.path() : wanted;
    }
    void savePicture(QWidget* w, const QString& name)
    {
        QVERIFY2(w && w->isVisible(), qPrintable(name));
        const QImage picture = w->grab().toImage();
        QVERIFY(!picture.isNull());
        QVERIFY(picture.save(pictureDir() + QLatin1Char('/') + name + QStringLiteral(".png")));
    }

private slots:
    void init() { m_profile = std::make_unique<Test::TestProfile>(); }

    void cleanup()
    {
        m_speech.reset();
        m_view.reset();
        m_profile.reset();
    }

    void aPetAtTheTopGetsItsBubblesBelow()
    {
        QWidget* pet = petAt(300, 0);
        const int petBottom = pet->y() + pet->height();
        m_speech->showQuote(QStringLiteral("quote"), 0);
        QVERIFY(window("bubbleLabel")->y() >= petBottom);
        m_speech->showCard(QStringLiteral("card"), true, 0);
        QVERIFY(window("bubbleLabel")->y() >= petBottom);
        m_speech->showResult(QStringLiteral("result"), true);
        QVERIFY(window("bubbleLabel")->y() >= petBottom);
        m_speech->showPoints(5);
        QVERIFY(window("pointsToast")->y() >= petBottom);

        m_speech->showBubble(QStringLiteral("line"));
        QLabel* line = window<QLabel>("lineBubble");
        // Nearest edge is the top: it starts above the screen, then slides into place below the pet.
        QVERIFY(bottomOf(line) < 0);
        QTRY_VERIFY_WITH_TIMEOUT(line->y() >= petBottom, 2000);
    }

    void theLineBubbleFliesInFromTheNearestEdge()
    {
        petAt(0, 250);
        m_speech->showBubble(QStringLiteral("from the left"));
        QLabel* line = window<QLabel>("lineBubble");
        QCOMPARE(line->x(), -4 - line->width());
        QCOMPARE(Look::flyInStart(QRect(600, 250, 200, 100), QPoint(610, 150), QSize(100, 40), QRect(0, 0, 800, 600)),
                 QPoint(800 + 3 + 100, 150));
    }

    // Rounded windows show and take the mouse only where they paint, at whatever size their newest
    // content gives them: the desktop shows round the corners (the simulated desktop composites, so
    // the shape is the input shape).
    void bubblesAreCutToTheirRoundedShape_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::newRow("line bubble") << "lineBubble";
        QTest::newRow("result card") << "bubbleLabel";
        QTest::newRow("riddle card") << "riddleCard";
    }
    void bubblesAreCutToTheirRoundedShape()
    {
        QFETCH(QString, kind);
        petAt(300, 300);
        const QString shortText = QStringLiteral("圆角");
        const QString longText = QStringLiteral("早上想了十个起床的理由，被窝只用一句就说服了我：再睡五分钟。");
        QSize shortSize;
        for (const QString& text : {shortText, longText, shortText}) {
            if (kind == QLatin1String("lineBubble")) {
                m_speech->showBubble(text);
            } else if (kind == QLatin1String("riddleCard")) {
                m_speech->showRiddle(text);
            } else {
                m_speech->showResult(text, true);
            }
            QWidget* bubble = window(kind);
            QVERIFY(bubble && bubble->isVisible());
            QVERIFY(bubble->testAttribute(Qt::WA_TranslucentBackground));
            const QImage own = bubble->grab().toImage().convertToFormat(QImage::Format_ARGB32);
            const std::optional<QRegion> shape = Platform::simInputShape(bubble);
            QVERIFY(shape.has_value());
            int painted = 0;
            int wrong = 0;
            for (int y = 0; y < own.height(); ++y) {
                for (int x = 0; x < own.width(); ++x) {
                    const int alpha = qAlpha(own.pixel(x, y));
                    painted += alpha == 255 ? 1 : 0;
                    if (alpha == 255 || alpha == 0)
                        wrong += shape->contains(QPoint(x, y)) == (alpha == 255) ? 0 : 1;
                }
            }
            QVERIFY2(wrong == 0, qPrintable(QStringLiteral("%1: %2 pixels cut wrongly").arg(text).arg(wrong)));
            QCOMPARE(qAlpha(own.pixel(0, 0)), 0);
            QVERIFY(painted > own.width() * own.height() / 2);
            if (text == longText)
                QVERIFY(own.width() * own.height() > shortSize.width() * shortSize.height() * 2);
            shortSize = own.size();
        }
    }

    // A bubble lays out a bounded part of a runaway text, cut between two characters as the
    // user reads them (never inside a surrogate pair or before a combining mark).
    void bubbleTextsAreBounded_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("shown");
        const int max = Look::MaxBubbleChars;
        const QString cat = QString::fromUtf8("猫");
        const QString face = QString::fromUcs4(U"\U0001F63A");
        QTest::newRow("within") << cat.repeated(max) << cat.repeated(max);
        QTest::newRow("one over") << cat.repeated(max + 1) << cat.repeated(max) + QChar(0x2026);
        QTest::newRow("pair across the bound")
            << cat.repeated(max - 1) + face + cat << cat.repeated(max - 1) + QChar(0x2026);
        QTest::newRow("combining mark after the bound")
            << cat.repeated(max - 1) + QStringLiteral("e\u0301") + cat << cat.repeated(max - 1) + QChar(0x2026);
    }
    void bubbleTextsAreBounded()
    {
        QFETCH(QString, text);
        QFETCH(QString, shown);
        QCOMPARE(Look::boundedText(text), shown);
    }

    // A chat answer of a million characters: the bubble shows the start of it beside the pet and
    // the program does not stand still laying it out.
    void aRunawayAnswerShowsBoundedBesideThePet()
    {
        QWidget* pet = petAt(300, 480);
        const QString answer = QString::fromUtf8("很长的回答。").repeated(1000000 / 6);
        int ticks = 0;
        Test::EventLoopProbe probe([&ticks] { ++ticks; });
        probe.start();
        QTimer::singleShot(0, m_speech.get(), [this, &answer] { m_speech->showQuote(answer, 0); });
        QTRY_VERIFY(window("bubbleLabel") && window("bubbleLabel")->isVisible());
        const int shownAt = ticks;
        QTRY_VERIFY(ticks > shownAt);
        QVERIFY2(probe.longestStepMs() < 200, qPrintable(QString::number(probe.longestStepMs())));
        // As much of its start as fits in a third of the screen's height.
        auto* bubble = window<QLabel>("bubbleLabel");
        const QString shown = bubble->text();
        QVERIFY2(shown.size() > 100 && shown.endsWith(QChar(0x2026)) && answer.startsWith(shown.chopped(1)),
                 qPrintable(shown.left(40)));
        QVERIFY(bubble->height() <= 600 / 3);
        QCOMPARE(m_speech->bubbleText(), shown);
        QCOMPARE(bottomOf(bubble), pet->y() - 16);
    }

    // Shows `text` as one kind of bubble or card and answers the label that holds the text.
    QLabel* say(const QString& kind, const QString& text)
    {
        if (kind == QLatin1String("line")) {
            m_speech->showBubble(text);
            return window<QLabel>("lineBubble");
        }
        if (kind == QLatin1String("titled line")) {
            m_speech->showBubble(text, QStringLiteral("事件提醒"));
            return window<QLabel>("lineBubble");
        }
        if (kind == QLatin1String("riddle")) {
            m_speech->showRiddle(text);
            return window<QLabel>("riddleCard");
        }
        if (kind == QLatin1String("announcement")) {
            m_speech->showAnnounceCard(QStringLiteral("text"), text, QByteArray());
            return window("announceCard")->findChild<QLabel*>(QStringLiteral("announceText"));
        }
        if (kind == QLatin1String("quote"))
            m_speech->showQuote(text, 0);
        else if (kind == QLatin1String("light card"))
            m_speech->showCard(text, true, 0);
        else if (kind == QLatin1String("dark card"))
            m_speech->showCard(text, true, 1);
        else
            m_speech->showResult(text, true);
        return window<QLabel>("bubbleLabel");
    }
    static QStringList everyKind()
    {
        return {QStringLiteral("line"), QStringLiteral("titled line"), QStringLiteral("quote"), QStringLiteral("light card"),
                QStringLiteral("dark card"), QStringLiteral("result"), QStringLiteral("riddle"), QStringLiteral("announcement")};
    }

    // A reminder of some 600 characters, and longer texts: every bubble and card, titled or not,
    // shows as much of the start as a third of the screen holds, whole lines ending in "…".
    void everyBubbleAndCardIsBounded_data()
    {
        QTest::addColumn<QString>("kind");
        for (const QString& kind : everyKind())
            QTest::newRow(qPrintable(kind)) << kind;
    }
    void everyBubbleAndCardIsBounded()
    {
        QFETCH(QString, kind);
        petAt(300, 420);
        const QString reminder = QString::fromUtf8("下午三点去楼下取快递，顺便把上周借的书还了。").repeated(28);
        QVERIFY(reminder.size() > 600);
        for (const QString& text : {reminder, reminder.repeated(10)}) {
            QLabel* label = say(kind, text);
            // A card shown again lays out its new content on the next turn of the event loop.
            QTRY_VERIFY(label && label->isVisible());
            QVERIFY2(label->height() <= 600 / 3, qPrintable(QString::number(label->height())));
            QVERIFY(label->height() >= label->heightForWidth(label->width()));
            const QString shown = kind == QLatin1String("titled line") ? m_speech->bubbleText().section(QLatin1Char('\n'), 0, 0)
                                                                         : label->text();
            QVERIFY2(shown.size() > 50 && shown.endsWith(QChar(0x2026)) && text.startsWith(shown.chopped(1)),
                     qPrintable(shown.right(20)));
            if (kind == QLatin1String("titled line"))
                QVERIFY(label->text().contains(QStringLiteral("事件提醒")));
        }
    }

    // "亮度已调好啦~" and other short answers stand on one line: a bubble grows to its text, up to its width.
    void aShortTextStandsOnOneLine_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<int>("widest");
        const QList<int> widths{300, 300, 320, 280, 360, 320, 320};
        for (int i = 0; i < widths.size(); ++i)
            QTest::newRow(qPrintable(everyKind().at(i))) << everyKind().at(i) << widths.at(i);
    }
    void aShortTextStandsOnOneLine()
    {
        QFETCH(QString, kind);
        QFETCH(int, widest);
        petAt(300, 300);
        const int oneLine = say(kind, QStringLiteral("亮"))->height();
        for (const char* answer : {"亮度已调好啦~", "音量已调到 50% 啦，随时叫我~"}) {
            QLabel* label = say(kind, QString::fromUtf8(answer));
            QVERIFY2(label->height() == oneLine, answer);
            QVERIFY(label->width() < widest);
        }
        QLabel* label = say(kind, QString::fromUtf8("亮度已调好啦~").repeated(8));
        QCOMPARE(label->width(), widest);
        QVERIFY(label->height() > oneLine);
    }

    void quoteLinkAndFavouriteStackUnderTheBubble()
    {
        QWidget* pet = petAt(300, 300);
        m_speech->showQuote(QStringLiteral("一句话"), 0, QStringLiteral("猫 粮"), QStringLiteral("一句话"), 2);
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
        QWidget* pet = petAt(300, 300);
        m_speech->showBubble(QStringLiteral("line"));
        m_speech->showQuote(QStringLiteral("quote"), 0);
        QCOMPARE(window("bubbleLabel")->y(), pet->y() + pet->height() + 8);
        QCOMPARE(m_speech->bubbleText(), QStringLiteral("quote"));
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
        petAt(300, 300);
        const QString shortText = QStringLiteral("晴 12°C");
        m_speech->showCard(shortText, true, 1);
        QLabel* card = window<QLabel>("bubbleLabel");
        QCOMPARE(card->width(), QFontMetrics(card->font()).horizontalAdvance(shortText) + 40);
        m_speech->showCard(QString(80, QChar(0x6674)), true, 1);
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
        petAt(300, 300);
        m_speech->showQuote(QStringLiteral("q"), 0, QStringLiteral("q"), QStringLiteral("q"));
        QVERIFY(window("bubbleLabel")->styleSheet().contains(QStringLiteral("'Noto Sans'")));
        QVERIFY(!window("bubbleLabel")->styleSheet().contains(QStringLiteral("Microsoft YaHei")));
        QVERIFY(window("searchButton")->styleSheet().contains(QStringLiteral("'Microsoft YaHei'")));
        QVERIFY(window("favoriteButton")->styleSheet().contains(QStringLiteral("'Microsoft YaHei'")));
        m_speech->showBubble(QStringLiteral("l"));
        QVERIFY(window("lineBubble")->styleSheet().contains(QStringLiteral("'Noto Sans'")));
        m_speech->showMealStars(4);
        QVERIFY(window("starsBadge")->styleSheet().contains(QStringLiteral("'Microsoft YaHei'")));
    }

    void outsideTextStaysPlain()
    {
        petAt(300, 300);
        const auto plain = [](const QString& name) {
            QLabel* label = window<QLabel>(name);
            return label && label->textFormat() == Qt::PlainText && label->text().contains(Hostile);
        };
        m_speech->showBubble(Hostile);
        QVERIFY(plain(QStringLiteral("lineBubble")));
        m_speech->showBubble(Hostile, Hostile);
        QCOMPARE(window<QLabel>("lineBubble")->text().count(QStringLiteral("&lt;b&gt;x&lt;/b&gt;&lt;img src=/etc/passwd&gt;")), 2);
        QVERIFY(!window<QLabel>("lineBubble")->text().contains(QStringLiteral("<img")));
        m_speech->showQuote(Hostile, 0);
        QVERIFY(plain(QStringLiteral("bubbleLabel")));
        m_speech->showCard(Hostile, false, 0);
        QVERIFY(plain(QStringLiteral("bubbleLabel")));
        m_speech->showCard(Hostile, true, 1);
        QVERIFY(plain(QStringLiteral("bubbleLabel")));
        m_speech->showResult(Hostile, false);
        QVERIFY(plain(QStringLiteral("bubbleLabel")));
        m_speech->showRiddle(Hostile);
        QVERIFY(plain(QStringLiteral("riddleCard")));
        m_speech->showAnnounceCard(QStringLiteral("text"), Hostile, QByteArray());
        const QLabel* announceText = window("announceCard")->findChild<QLabel*>(QStringLiteral("announceText"));
        QVERIFY(announceText && announceText->textFormat() == Qt::PlainText && announceText->text() == Hostile);
        m_speech->showLanFeed(Hostile, QByteArray());
        const QLabel* lanText = window("lanFeed")->findChild<QLabel*>(QStringLiteral("lanRowText"));
        QVERIFY(lanText && lanText->textFormat() == Qt::PlainText && lanText->text() == Hostile);
        m_speech->showGainLines({Hostile});
        QVERIFY(window<QLabel>("gainToast")->text().contains(QStringLiteral("&lt;img src=/etc/passwd&gt;")));
        QVERIFY(!window<QLabel>("gainToast")->text().contains(QStringLiteral("<img")));
    }

    void gainToastsStackOverTheBubble()
    {
        petAt(300, 300);
        m_speech->showQuote(QStringLiteral("quote"), 0);
        m_speech->showGainLines({QStringLiteral("积分 +5")});
        QLabel* gain = window<QLabel>("gainToast");
        QCOMPARE(gain->y(), window("bubbleLabel")->y() - 4 - gain->height());

        gain->hide();
        FoodItem plain;
        m_speech->showFoodGains(&plain);
        QVERIFY(!gain->isVisible());
        plain.energyGain = 3;
        plain.satietyGain = 10;
        m_speech->showFoodGains(&plain);
        QCOMPARE(gain->text(), QStringLiteral("饱食 +10<br/>精力 +3"));
    }

    void mealStarsAndCheckInBadge()
    {
        QWidget* pet = petAt(300, 300);
        m_speech->showMealStars(4);
        QCOMPARE(window<QLabel>("starsBadge")->text(), QStringLiteral("★★★"));
        m_speech->showMealStars(3);
        QCOMPARE(window<QLabel>("starsBadge")->text(), QStringLiteral("★★"));

        m_speech->showFoodCheckIn(QStringLiteral("no_such_food"));
        QCOMPARE(window<QLabel>("foodCheckInBadge")->text(), QStringLiteral("no_such_food"));
        QToolButton* checkIn = window<QToolButton>("foodCheckInButton");
        QVERIFY(checkIn->isVisible());
        QCOMPARE(checkIn->x(), pet->x() + pet->width() + 8);
        checkIn->click();
        QVERIFY(!checkIn->isVisible());
    }

    void cameraIconLens()
    {
        const QImage icon = PetSpeech::paintCameraIcon(40).toImage();
        QCOMPARE(icon.size(), QSize(40, 40));
        QCOMPARE(icon.pixelColor(20, 23).rgb(), QColor(120, 160, 215).rgb());   // the glass
        QCOMPARE(icon.pixelColor(20, 30).rgb(), QColor(70, 80, 95).rgb());      // the ring, 6.8 px out
        QCOMPARE(icon.pixelColor(20, 32).rgb(), QColor(255, 255, 255).rgb());   // the body, 8.8 px out
        QCOMPARE(icon.pixelColor(1, 1).alpha(), 0);
    }

    // What the pet shows holds it in place; each window by its own reason.
    void whatItShowsKeepsThePetInPlace_data()
    {
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QString>("reason");
        // A line said counts as the pet's latest speech, which keeps a typed text from the web search.
        QTest::addColumn<bool>("said");
        QTest::newRow("nothing") << "" << "" << false;
        QTest::newRow("quote") << "quote" << "bubble" << true;
        QTest::newRow("result") << "result" << "bubble" << true;
        QTest::newRow("line") << "line" << "reminder" << true;
        QTest::newRow("announcement") << "announce" << "card" << false;
        QTest::newRow("riddle") << "riddle" << "riddle" << false;
        QTest::newRow("toast") << "points" << "" << true;
    }
    void whatItShowsKeepsThePetInPlace()
    {
        QFETCH(QString, shown);
        QFETCH(QString, reason);
        QFETCH(bool, said);
        petAt(300, 300);
        if (shown == QLatin1String("quote"))
            m_speech->showQuote(QStringLiteral("q"), 0);
        else if (shown == QLatin1String("result"))
            m_speech->showResult(QStringLiteral("r"), true);
        else if (shown == QLatin1String("line"))
            m_speech->showBubble(QStringLiteral("l"));
        else if (shown == QLatin1String("announce"))
            m_speech->showAnnounceCard(QStringLiteral("text"), QStringLiteral("a"), QByteArray());
        else if (shown == QLatin1String("riddle"))
            m_speech->showRiddle(QStringLiteral("q"));
        else if (shown == QLatin1String("points"))
            m_speech->showPoints(3);
        QCOMPARE(QString::fromLatin1(m_speech->busyReason()), reason);
        QCOMPARE(m_speech->bubbleShown(), reason == QLatin1String("bubble"));
        QCOMPARE(m_speech->lastSpeechMs() > 0, said);
    }

    // A left click folds and unfolds the riddle card, a right click closes it and forgets the riddle.
    void clicksOnTheRiddle_data()
    {
        QTest::addColumn<QList<int>>("buttons");
        QTest::addColumn<bool>("card");
        QTest::addColumn<bool>("chip");
        QTest::newRow("fold") << QList<int>{Qt::LeftButton} << false << true;
        QTest::newRow("fold and unfold") << QList<int>{Qt::LeftButton, Qt::LeftButton} << true << false;
        QTest::newRow("close") << QList<int>{Qt::RightButton} << false << false;
    }
    void clicksOnTheRiddle()
    {
        QFETCH(QList<int>, buttons);
        QFETCH(bool, card);
        QFETCH(bool, chip);
        petAt(300, 300);
        m_speech->showRiddle(QStringLiteral("q"));
        QSignalSpy closed(m_speech.get(), &Desktop::PetSpeech::riddleClosed);
        for (int button : buttons) {
            QWidget* shown = window("riddleCard")->isVisible() ? window("riddleCard") : window("riddleChip");
            QTest::mousePress(shown, Qt::MouseButton(button));
        }
        QCOMPARE(window("riddleCard")->isVisible(), card);
        QCOMPARE(window("riddleChip")->isVisible(), chip);
        QCOMPARE(closed.count(), !card && !chip ? 1 : 0);
    }

    // The riddle takes the place of the quote before it, link and all, and its card and chip
    // keep beside the pet as it walks.
    void theRiddleStandsBesideThePet()
    {
        QWidget* pet = petAt(300, 300);
        m_speech->showQuote(QStringLiteral("答案"), 0, QStringLiteral("问题"), QStringLiteral("答案"));
        QVERIFY(window("searchButton")->isVisible());
        m_speech->showRiddle(QStringLiteral("什么东西越洗越脏？"));
        for (const char* name : {"bubbleLabel", "searchButton", "favoriteButton"})
            QVERIFY2(!window(QLatin1String(name))->isVisible(), name);

        for (const char* name : {"riddleCard", "riddleChip"}) {
            QWidget* shown = window(QLatin1String(name));
            QVERIFY2(shown->isVisible(), name);
            const QPoint offset = shown->pos() - pet->pos();
            const QPoint closeOffset = window("riddleClose")->pos() - shown->pos();
            pet->move(pet->pos() + QPoint(150, 40));
            m_speech->followPet();
            QCOMPARE(shown->pos() - pet->pos(), offset);
            if (shown->objectName() == QLatin1String("riddleCard")) {
                QCOMPARE(window("riddleClose")->pos() - shown->pos(), closeOffset);
                QTest::mousePress(shown, Qt::LeftButton);
            }
        }
    }

    void badgesStackAboveTheNameTag_data()
    {
        QTest::addColumn<bool>("tagShown");
        QTest::newRow("no name tag") << false;
        QTest::newRow("name tag") << true;
    }
    void badgesStackAboveTheNameTag()
    {
        QFETCH(bool, tagShown);
        QWidget* pet = petAt(300, 300);
        QLabel tag(QStringLiteral("糯糯"));
        tag.resize(60, 20);
        if (tagShown) {
            tag.show();
            m_view->tag = &tag;
        }
        const int above = tagShown ? tag.height() + 4 : 0;
        m_speech->showFoodCheckIn(QStringLiteral("no_such_food"));
        QLabel* badge = window<QLabel>("foodCheckInBadge");
        QCOMPARE(badge->y(), pet->y() - badge->height() - 4 - above);
        m_speech->showMealStars(4);
        QLabel* stars = window<QLabel>("starsBadge");
        QCOMPARE(stars->y(), pet->y() - stars->height() - 6 - above - badge->height() - 4);
    }

    void whatFloatsBesideThePetFollowsItAndHidesWithIt()
    {
        QWidget* pet = petAt(300, 300);
        QToolButton* letter = addUnreadLetter(QStringLiteral("a"));
        QVERIFY(letter && letter->isVisible());
        pet->move(400, 350);
        m_speech->followPet();
        QCOMPARE(letter->x() + letter->width(), pet->x() + pet->width());
        QCOMPARE(letter->y(), pet->y() - letter->height() - 4);

        m_speech->showQuote(QStringLiteral("q"), 0, QString(), QStringLiteral("q"));
        m_speech->hideWithPet();
        for (const char* name : {"letterButton", "bubbleLabel", "favoriteButton"})
            QVERIFY2(!window(QLatin1String(name))->isVisible(), name);
    }

    // With unread letters, whatever stands over the badge's place above the pet leaves the badge
    // whole beside it, on the screen; once that window has gone the badge is back at its place.
    void theLetterBadgeStepsAsideFromWhatStandsOverThePet_data()
    {
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QStringList>("windows");
        QTest::addColumn<int>("petX");
        const QStringList bubble{QStringLiteral("bubbleLabel")};
        const QStringList line{QStringLiteral("lineBubble")};
        QTest::newRow("line bubble") << "line" << line << 300;
        QTest::newRow("titled bubble") << "titled" << line << 300;
        QTest::newRow("long bubble") << "long" << line << 300;
        QTest::newRow("update bubble") << "update" << line << 300;
        QTest::newRow("update bubble, pet at the right edge") << "update" << line << 670;
        QTest::newRow("quote") << "quote" << bubble << 300;
        QTest::newRow("quote with link and favourite")
            << "linked" << QStringList{"bubbleLabel", "searchButton", "favoriteButton"} << 300;
        QTest::newRow("light card") << "light" << bubble << 300;
        QTest::newRow("dark card") << "dark" << bubble << 300;
        QTest::newRow("result") << "result" << bubble << 300;
        QTest::newRow("announce card") << "announce" << QStringList{"announceCard"} << 300;
        QTest::newRow("announce card, pet at the left edge") << "announce" << QStringList{"announceCard"} << 10;
        QTest::newRow("riddle") << "riddle" << QStringList{"riddleCard", "riddleClose"} << 300;
        QTest::newRow("folded riddle") << "chip" << QStringList{"riddleChip"} << 300;
        QTest::newRow("points toast") << "points" << QStringList{"pointsToast"} << 300;
        QTest::newRow("gain toast") << "gain" << QStringList{"gainToast"} << 300;
        QTest::newRow("meal stars") << "stars" << QStringList{"starsBadge"} << 300;
        QTest::newRow("check-in badge") << "check-in" << QStringList{"foodCheckInBadge", "foodCheckInButton"} << 300;
        QTest::newRow("LAN feed") << "lan" << QStringList{"lanFeed"} << 300;
    }
    void theLetterBadgeStepsAsideFromWhatStandsOverThePet()
    {
        QFETCH(QString, shown);
        QFETCH(QStringList, windows);
        QFETCH(int, petX);
        QWidget* pet = petAt(petX, 300);
        pet->resize(120, 120);
        QToolButton* letter = addUnreadLetter(QStringLiteral("a"));
        QVERIFY(letter && letter->isVisible());
        const QRect usual = letter->geometry();

        const QString longText =
            QStringLiteral("今天的风有点大，出门记得带上外套和伞，路上慢慢走，到了给我报个平安，我在这里等你回来。");
        if (shown == QLatin1String("line"))
            m_speech->showBubble(QStringLiteral("该喝水啦"));
        else if (shown == QLatin1String("titled"))
            m_speech->showBubble(QStringLiteral("该喝水啦，起来走两步~"), QStringLiteral("喝水提醒"));
        else if (shown == QLatin1String("long"))
            m_speech->showBubble(longText);
        else if (shown == QLatin1String("update"))
            m_speech->showBubble(QString::fromUtf8(Texts::PetUpdateFound).arg(QStringLiteral("2.4.0")));
        else if (shown == QLatin1String("quote"))
            m_speech->showQuote(QStringLiteral("山中何事？松花酿酒。"), 0);
        else if (shown == QLatin1String("linked"))
            m_speech->showQuote(QStringLiteral("山中何事？"), 0, QStringLiteral("山中"), QStringLiteral("山中何事？"));
        else if (shown == QLatin1String("light") || shown == QLatin1String("dark"))
            m_speech->showCard(longText, true, shown == QLatin1String("dark") ? 1 : 0);
        else if (shown == QLatin1String("result"))
            m_speech->showResult(QStringLiteral("已为你打开记事本"), true);
        else if (shown == QLatin1String("announce"))
            m_speech->showAnnounceCard(QStringLiteral("text"), longText, QByteArray());
        else if (shown == QLatin1String("riddle") || shown == QLatin1String("chip"))
            m_speech->showRiddle(QStringLiteral("什么东西越洗越脏？"));
        else if (shown == QLatin1String("points"))
            m_speech->showPoints(25);
        else if (shown == QLatin1String("gain"))
            m_speech->showGainLines({QStringLiteral("积分 +20")});
        else if (shown == QLatin1String("stars"))
            m_speech->showMealStars(5);
        else if (shown == QLatin1String("check-in"))
            m_speech->showFoodCheckIn(QStringLiteral("no_such_food"));
        else if (shown == QLatin1String("lan"))
            m_speech->showLanFeed(longText, QByteArray());
        if (shown == QLatin1String("chip"))
            QTest::mousePress(window("riddleCard"), Qt::LeftButton);

        QList<QWidget*> over;
        for (const QString& name : windows)
            over.append(window(name));
        const auto standsOver = [&over](const QRect& place) {
            return std::any_of(over.begin(), over.end(),
                               [&place](const QWidget* w) { return w->isVisible() && w->geometry().intersects(place); });
        };
        // The line bubble flies in across the pet: the badge is looked at once the first window has
        // come above the pet, over the badge's place.
        QTRY_VERIFY_WITH_TIMEOUT(standsOver(usual) && over.first()->geometry().bottom() < pet->y(),
                                 2000);
        QVERIFY(letter->isVisible());
        QVERIFY2(!standsOver(letter->geometry()),
                 qPrintable(QStringLiteral("badge at %1,%2").arg(letter->x()).arg(letter->y())));
        const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
        QVERIFY(screen.contains(letter->geometry()));

        for (QWidget* w : over)
            w->hide();
        QCOMPARE(letter->geometry(), usual);
    }

    void picturesToLookAt()
    {
        petAt(300, 300);
        m_speech->showBubble(QStringLiteral("该喝水啦，起来走两步~"), QStringLiteral("喝水提醒"));
        savePicture(window("lineBubble"), QStringLiteral("line-bubble-titled"));
        m_speech->showQuote(QStringLiteral("山中何事？松花酿酒，春水煎茶。"), 0, QStringLiteral("松花酿酒"),
                             QStringLiteral("山中何事？松花酿酒，春水煎茶。"), 2);
        savePicture(window("bubbleLabel"), QStringLiteral("quote"));
        savePicture(window("searchButton"), QStringLiteral("quote-search-link"));
        savePicture(window("favoriteButton"), QStringLiteral("quote-favorite"));
        m_speech->showCard(QStringLiteral("今天晴，出门记得防晒哦"), true, 0);
        savePicture(window("bubbleLabel"), QStringLiteral("card-light"));
        m_speech->showCard(QStringLiteral("晚上好！外面 12°C，多穿点"), true, 1);
        savePicture(window("bubbleLabel"), QStringLiteral("card-dark"));
        m_speech->showResult(QStringLiteral("已为你打开记事本"), true);
        savePicture(window("bubbleLabel"), QStringLiteral("result-ok"));
        m_speech->showResult(QStringLiteral("没有找到这个程序"), false);
        savePicture(window("bubbleLabel"), QStringLiteral("result-failed"));
        m_speech->showRiddle(QStringLiteral("糯糯: 什么东西越洗越脏？"));
        savePicture(window("riddleCard"), QStringLiteral("riddle-card"));
        QTest::mousePress(window("riddleCard"), Qt::LeftButton);
        savePicture(window("riddleChip"), QStringLiteral("riddle-chip"));
        m_speech->showPoints(25);
        savePicture(window("pointsToast"), QStringLiteral("points-toast"));
        m_speech->showGainLines({QStringLiteral("积分 +20"), QStringLiteral("心情 +5")});
        savePicture(window("gainToast"), QStringLiteral("gain-toast"));
        m_speech->showMealStars(5);
        savePicture(window("starsBadge"), QStringLiteral("star-badge"));
        m_speech->showFoodCheckIn(FoodCatalog::all().value(0).id);
        savePicture(window("foodCheckInButton"), QStringLiteral("check-in-icon"));
        savePicture(window("foodCheckInBadge"), QStringLiteral("check-in-badge"));
        for (const char* id : {"a", "b", "c"})
            addUnreadLetter(QLatin1String(id));
        savePicture(window("letterButton"), QStringLiteral("letter-button"));
    }
};

MB_TEST_MAIN(PetSpeechTest)
#include "PetSpeechTest.moc"
