#include "pets/CharacterWidget.h"
#include "pets/CompanionHub.h"
#include "tests/support/CharacterFolder.h"
#include "tests/support/TestProfile.h"

#include <QDir>
#include <QTemporaryDir>

#include <memory>

using Desktop::CharacterWidget;

// What the pet window itself gives its speech: the photo on the food check-in card.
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
};

MB_TEST_MAIN(CharacterWidgetSpeechTest)
#include "CharacterWidgetSpeechTest.moc"
