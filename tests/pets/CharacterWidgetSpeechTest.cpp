#include "announce/AnnounceStore.h"
#include "companion/FoodCatalog.h"
#include "pets/CharacterWidget.h"
#include "pets/CompanionHub.h"
#include "pets/PetSpeech.h"
#include "tests/support/CharacterFolder.h"
#include "tests/support/PetWindowPeer.h"
#include "tests/support/TestProfile.h"

#include <QApplication>
#include <QDir>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdlib>
#include <memory>

using Desktop::CharacterWidget;
using Peer = Test::PetWindowPeer;

namespace {
QWidget* window(const QString& name)
{
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (w->objectName() == name)
            return w;
    }
    return nullptr;
}
} // namespace

// What the pet window itself gives its speech: the photo on the food check-in card, and the look of
// the bubbles, cards and badges it shows through it.
class CharacterWidgetSpeechTest : public QObject
{
    Q_OBJECT

    std::unique_ptr<Test::TestProfile> m_profile;
    std::unique_ptr<CharacterWidget> m_pet;
    QTemporaryDir m_scratch;

    CharacterWidget* petAt(int x, int y)
    {
        m_pet = std::make_unique<CharacterWidget>();
        m_pet->resize(200, 100);
        m_pet->show();
        m_pet->move(x, y);
        return m_pet.get();
    }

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
        Peer::speech(pet)->showResult(QStringLiteral("已为你打开记事本"), true);
        matchesReference(window("bubbleLabel"), QStringLiteral("result-ok"));
        Peer::speech(pet)->showResult(QStringLiteral("没有找到这个程序"), false);
        matchesReference(window("bubbleLabel"), QStringLiteral("result-failed"));
        Peer::speech(pet)->showRiddle(QStringLiteral("糯糯: 什么东西越洗越脏？"));
        matchesReference(window("riddleCard"), QStringLiteral("riddle-card"));
        QTest::mousePress(window("riddleCard"), Qt::LeftButton);
        matchesReference(window("riddleChip"), QStringLiteral("riddle-chip"));
        pet->showPointsToast(25, 300);
        matchesReference(window("pointsToast"), QStringLiteral("points-toast"));
        pet->showGainToast({QStringLiteral("积分 +20"), QStringLiteral("心情 +5")});
        matchesReference(window("gainToast"), QStringLiteral("gain-toast"));
        Peer::speech(pet)->showMealStars(5);
        matchesReference(window("starsBadge"), QStringLiteral("star-badge"));
        Peer::speech(pet)->showFoodCheckIn(FoodCatalog::all().value(0).id);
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
