#include "core/EnvironmentOverrides.h"
#include "core/Singleton.h"
#include "tests/support/TestProfile.h"

namespace {

QStringList g_gone;

template <char Name>
struct Probe
{
    ~Probe() { g_gone.append(QString(QLatin1Char(Name))); }
};

// Deleted directly by its owner, like the need system in its tests.
struct SelfForgetting
{
    ~SelfForgetting() { Core::Singleton<SelfForgetting>::forget(this); }
};

} // namespace

class SingletonTest : public QObject
{
    Q_OBJECT

private slots:
    void init() { g_gone.clear(); }

    void resetAllDeletesTheNewestFirstAndBuildsAfresh()
    {
        Probe<'a'>* a = Core::Singleton<Probe<'a'>>::resettable();
        Core::Singleton<Probe<'b'>>::resettable();
        Core::Singleton<Probe<'c'>>::resettable();
        QCOMPARE(Core::Singleton<Probe<'a'>>::resettable(), a);
        Core::Singleton<Probe<'b'>>::reset();
        Core::Singletons::resetAll();
        QCOMPARE(g_gone, QStringList({"b", "c", "a"}));
        Core::Singletons::resetAll();
        QCOMPARE(g_gone.size(), 3);
        Core::Singleton<Probe<'a'>>::resettable();
        Core::Singletons::resetAll();
        QCOMPARE(g_gone.size(), 4);
    }

    void anObjectDeletedDirectlyIsNotDeletedAgain()
    {
        SelfForgetting* first = Core::Singleton<SelfForgetting>::resettable();
        delete first;
        Core::Singletons::resetAll();
        SelfForgetting* second = Core::Singleton<SelfForgetting>::resettable();
        QVERIFY(second);
        Core::Singleton<SelfForgetting>::reset();
    }

    void aNewProfileForgetsTheValuesReadOnce()
    {
        qputenv("MB_TEST_ONCE", "first");
        QCOMPARE(Env::once("MB_TEST_ONCE"), QStringLiteral("first"));
        qputenv("MB_TEST_ONCE", "second");
        QCOMPARE(Env::once("MB_TEST_ONCE"), QStringLiteral("first"));
        {
            Test::TestProfile profile;
            QCOMPARE(Env::once("MB_TEST_ONCE"), QStringLiteral("second"));
        }
        qunsetenv("MB_TEST_ONCE");
    }
};

MB_TEST_MAIN(SingletonTest)
#include "SingletonTest.moc"
