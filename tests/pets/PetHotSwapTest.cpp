#include "pets/PetHotSwap.h"
#include "pets/PetsTexts.h"
#include "tests/support/FakeClock.h"
#include "tests/support/FakePetView.h"
#include "tests/support/TestProfile.h"

#include <memory>

namespace {
const QString OneSlot = QStringLiteral("[Slots]\nMigrated=true\nList=0\nSlot_0\\Pet=corgi\n");
} // namespace

// A silent update of the pet's own character, applied once nothing the pet does depends on the
// loaded pictures, on a fake window of slot 0.
class PetHotSwapTest : public QObject
{
    Q_OBJECT

    std::unique_ptr<Test::TestProfile> m_profile;
    std::unique_ptr<Test::FakeClock> m_clock;
    std::unique_ptr<Test::FakePetView> m_view;

    bool logged(const QString& text) const { return m_profile->logText().contains(text); }

private slots:
    void init()
    {
        m_profile = std::make_unique<Test::TestProfile>();
        m_profile->writeIni(OneSlot);
        m_clock = std::make_unique<Test::FakeClock>();
        m_view = std::make_unique<Test::FakePetView>();
    }
    void cleanup()
    {
        m_view.reset();
        m_clock.reset();
        m_profile.reset();
    }

    void aSilentUpdateWaitsUntilThePetIsFree_data()
    {
        QTest::addColumn<bool>("desktop");
        QTest::addColumn<QString>("character");
        QTest::addColumn<bool>("swapped");
        QTest::newRow("its own character") << true << "corgi" << true;
        QTest::newRow("another character") << true << "cat" << false;
        QTest::newRow("a preview") << false << "corgi" << false;
    }
    void aSilentUpdateWaitsUntilThePetIsFree()
    {
        QFETCH(bool, desktop);
        QFETCH(QString, character);
        QFETCH(bool, swapped);
        Desktop::PetHotSwap swap(*m_view, desktop, nullptr);
        m_view->swappable = false;
        swap.onUpdateReady(character, QStringLiteral("1.2"));
        QCOMPARE(swap.pending(), swapped);
        if (!swapped) {
            QCOMPARE(swap.retryMs(), -1);
            return;
        }
        QTRY_COMPARE(swap.retryMs(), 3000);
        QCOMPARE(m_view->packageReloads, 0);
        m_view->swappable = true;
        QTRY_VERIFY_WITH_TIMEOUT(!swap.pending(), 5000);
        QCOMPARE(m_view->packageReloads, 1);
        QVERIFY(logged(QStringLiteral("hot swap corgi -> v1.2")));
        QCOMPARE(m_view->notes, QStringList{QString::fromUtf8(Texts::PetHotSwapped)});
    }
};

MB_TEST_MAIN(PetHotSwapTest)
#include "PetHotSwapTest.moc"
