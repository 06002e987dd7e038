#include "core/ConfigManager.h"
#include "tests/support/TestProfile.h"

#include <functional>
#include <type_traits>

using Core::ConfigManager;
namespace Keys = Core::Keys;

namespace {

// A key with a range, planted, read and written through the store as whole numbers.
struct RangedKey
{
    // As a hand-edited file holds it, before the store reads the file.
    std::function<void(Test::TestProfile&, const QString&)> plant;
    std::function<int()> read;
    std::function<void(int)> write;
    std::function<QString()> stored;
};

// A signalled key is written through its setter, the only way the store takes it.
template<class K>
RangedKey ranged(K key, int (*shown)(int) = nullptr, void (ConfigManager::*setter)(typename K::Value) = nullptr)
{
    std::function<void(int)> write = [key, setter](int value) {
        if constexpr (Core::IsSignalled<K>::value)
            (ConfigManager::instance()->*setter)(typename K::Value(value));
        else
            ConfigManager::instance()->write(key, typename K::Value(value));
    };
    return {[key](Test::TestProfile& profile, const QString& text) { profile.plant().setStored(key, text); },
            [key, shown] {
                const int value = int(ConfigManager::instance()->read(key));
                return shown ? shown(value) : value;
            },
            write, [key] { return ConfigManager::instance()->stored(key).toString(); }};
}

// Whether the store takes the key through each door that changes it without a signal.
template<class K, class = void>
struct Writable : std::false_type
{
};
template<class K>
struct Writable<K, std::void_t<decltype(std::declval<ConfigManager&>().write(std::declval<const K&>(),
                                                                             std::declval<typename K::Value>()))>>
    : std::true_type
{
};
template<class K, class = void>
struct WritableSynced : std::false_type
{
};
template<class K>
struct WritableSynced<K, std::void_t<decltype(std::declval<ConfigManager&>().writeSynced(
                             std::declval<const K&>(), std::declval<typename K::Value>()))>> : std::true_type
{
};
template<class K, class = void>
struct Clearable : std::false_type
{
};
template<class K>
struct Clearable<K, std::void_t<decltype(std::declval<ConfigManager&>().clear(std::declval<const K&>()))>>
    : std::true_type
{
};
template<class K, class = void>
struct Storable : std::false_type
{
};
template<class K>
struct Storable<K, std::void_t<decltype(std::declval<ConfigManager&>().setStored(std::declval<const K&>(),
                                                                                 std::declval<QVariant>()))>>
    : std::true_type
{
};
template<class K>
constexpr bool anyDoorOpen = Writable<K>::value || WritableSynced<K>::value || Clearable<K>::value
                             || Storable<K>::value
                             || std::is_convertible_v<const K&, const Core::Key<typename K::Value>&>;

// A plain key goes through every door, so the check sees them; a signalled one through none, nor
// through anything that takes a plain key (the settings rows among them).
static_assert(Writable<Core::Key<QString>>::value && WritableSynced<Core::Key<QString>>::value
              && Clearable<Core::Key<QString>>::value && Storable<Core::Key<QString>>::value);
static_assert(!anyDoorOpen<std::decay_t<decltype(Keys::petName)>>);
static_assert(!anyDoorOpen<std::decay_t<decltype(Keys::characterSize)>>);
static_assert(!anyDoorOpen<std::decay_t<decltype(Keys::pointsBalance)>>);
static_assert(!anyDoorOpen<std::decay_t<decltype(Keys::idleWalkMode)>>);

} // namespace

Q_DECLARE_METATYPE(RangedKey)

class SettingsKeysTest : public QObject
{
    Q_OBJECT
private slots:
    // Each clamp sits at its key: what a hand-edited file holds reads within the range, and a
    // write is kept within it, except where the key keeps what it was given.
    void aKeyKeepsItsRange_data()
    {
        QTest::addColumn<RangedKey>("key");
        QTest::addColumn<QString>("planted");
        QTest::addColumn<int>("read");
        QTest::addColumn<int>("written");
        QTest::addColumn<QString>("stored");
        QTest::newRow("home mode above") << ranged(Keys::homeMode) << "7" << 2 << -1 << "0";
        QTest::newRow("home mode quiet") << ranged(Keys::homeMode) << "1" << 1 << 1 << "1";
        QTest::newRow("walk mode below") << ranged(Keys::idleWalkMode, nullptr, &ConfigManager::setIdleWalkMode) << "-3" << 0 << 5 << "2";
        QTest::newRow("bubble density") << ranged(Keys::bubbleBgDensity) << "250" << 100 << -5 << "0";
        QTest::newRow("veil below") << ranged(Keys::wallpaperVeil, nullptr, &ConfigManager::setWallpaperVeil) << "40" << 102 << 255 << "191";
        QTest::newRow("veil inside") << ranged(Keys::wallpaperVeil, nullptr, &ConfigManager::setWallpaperVeil) << "150" << 150 << 102 << "102";
        // Only what is read is held: the bonus days are written as given.
        QTest::newRow("plant bonus") << ranged(Keys::plantGrowthBonus.at(QStringLiteral("cactus"))) << "-1.5" << 0
                                     << -2 << "-2";
        // The store keeps the volume as written; what plays takes it within 0..100.
        QTest::newRow("volume") << ranged(Keys::audioVolume, Keys::audibleVolume) << "250" << 100 << -40 << "-40";
    }
    void aKeyKeepsItsRange()
    {
        QFETCH(RangedKey, key);
        QFETCH(QString, planted);
        QFETCH(int, read);
        QFETCH(int, written);
        QFETCH(QString, stored);
        Test::TestProfile profile;
        key.plant(profile, planted);
        QCOMPARE(key.read(), read);
        key.write(written);
        QCOMPARE(key.stored(), stored);
    }
};

MB_TEST_MAIN(SettingsKeysTest)
#include "SettingsKeysTest.moc"
