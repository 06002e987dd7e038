#include "animation/PetConfig.h"
#include "app/ProgramOpeners.h"
#include "command/CommandInput.h"
#include "companion/Character.h"
#include "companion/CharacterLibrary.h"
#include "companion/CompanionTexts.h"
#include "companion/FoodCatalog.h"
#include "core/ConfigManager.h"
#include "games/CatchGameWidget.h"
#include "pets/CharacterWidget.h"
#include "pets/PetCommands.h"
#include "pets/PetMotion.h"
#include "pets/CompanionHub.h"
#include "pets/MainWindow.h"
#include "pets/PetHome.h"
#include "pets/PetToys.h"
#include "pets/PetsTexts.h"
#include "pets/WindowOpeners.h"
#include "tests/support/CharacterFolder.h"
#include "tests/support/PetWindowPeer.h"
#include "tests/support/TestProfile.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QEventLoop>
#include <QLabel>
#include <QMenu>
#include <QPointer>
#include <QTemporaryDir>
#include <QTimer>

#include <memory>

using Desktop::CharacterWidget;
using Desktop::CompanionHub;
using Desktop::PetAction;
using Peer = Test::PetWindowPeer;

namespace {
const QByteArray Sprites = "\"idle_breath\": {\"row\": 0, \"count\": 2}, \"move_run_loop\": {\"row\": 1, \"count\": 2}";
const QByteArray Actions =
    "\"idle_breath\": {\"anim\": \"idle\", \"loop\": true}, \"move_run_loop\": {\"anim\": \"run\", \"loop\": true}";
const QByteArray Display = "\"width\": 200, \"height\": 100";

QString t(const char* utf8)
{
    return QString::fromUtf8(utf8);
}

QStringList texts(const QMenu* menu)
{
    QStringList out;
    for (const QAction* action : menu->actions()) {
        if (!action->isSeparator())
            out.append(action->text());
    }
    return out;
}

QAction* entry(const QMenu* menu, const QString& text)
{
    for (QAction* action : menu->actions()) {
        if (action->text() == text)
            return action;
    }
    return nullptr;
}

QMenu* submenu(const QMenu* menu, const char* title)
{
    QAction* action = entry(menu, t(title));
    return action ? action->menu() : nullptr;
}
} // namespace

// The pet's context menu as its builder lays it out.
class CharacterWidgetMenuTest : public QObject
{
    Q_OBJECT

    std::unique_ptr<Test::TestProfile> m_profile;
    std::unique_ptr<MainWindow> m_host;
    QTemporaryDir m_workDir;
    QString m_savedDir;
    std::unique_ptr<QMenu> m_menu;
    std::unique_ptr<QLabel> m_hint;
    // The pet window destroys its nest; the test removes one left behind.

    CharacterWidget* pet(const QString& character = QStringLiteral("mover"))
    {
        m_host = std::make_unique<MainWindow>();
        CharacterWidget* w = CompanionHub::instance()->primaryWidget();
        w->loadPet(character);
        w->move(QPoint(200, 200));
        return w;
    }

    QMenu* menuOf(CharacterWidget* w)
    {
        m_menu = std::make_unique<QMenu>();
        m_hint = std::make_unique<QLabel>();
        w->buildContextMenu(m_menu.get(), m_hint.get());
        return m_menu.get();
    }

    // A nest in the room named; the pet's home opens it.
    static void giveNest(CharacterWidget* w, const QString& skin = QStringLiteral("grey_nest"))
    {
        config()->addOwnedSkin(skin);
        config()->setSkinBackground(skin);
        QVERIFY(w->home().nest());
    }

    static Core::ConfigManager* config() { return Core::ConfigManager::instance(); }

private slots:
    void initTestCase()
    {
        m_savedDir = QDir::currentPath();
        QDir::setCurrent(m_workDir.path());
        Test::writeCharacterFolder(m_workDir.path(), QStringLiteral("mover"), Sprites, Actions);
        Test::writeCharacterFolder(m_workDir.path(), QStringLiteral("sitter"), Sprites, Actions,
                                   ", \"capabilities\": {\"move\": false}");
        Test::writeCharacterFolder(m_workDir.path(), QStringLiteral("stayer"), Sprites, Actions,
                                   ", \"capabilities\": {\"move\": false, \"explore\": false}");
        Test::writeCharacterFolder(m_workDir.path(), QStringLiteral("sprout"), Sprites, Actions, QByteArray(), Display,
                                   40, ", \"kind\": \"plant\"");
    }

    void cleanupTestCase() { QDir::setCurrent(m_savedDir); }

    void init()
    {
        m_profile = std::make_unique<Test::TestProfile>();
        // The catch game opens through the program's openers; one test swaps its own in.
        installWindowOpeners();
    }

    void cleanup()
    {
        m_menu.reset();
        m_hint.reset();
        m_host.reset();
        CompanionHub::resetInstance();
        m_profile.reset();
    }

    // The tools window, the role panel and the statistics panel open through what app/ hands in;
    // an open panel only comes forward, and without openers the entries do nothing.
    void toolsAndStatisticsOpenThroughTheOpeners()
    {
        int tools = 0;
        int roles = 0;
        int panels = 0;
        QPointer<QWidget> panel;
        Desktop::WindowOpeners::Openers openers;
        openers.showTools = [&tools] { ++tools; };
        openers.showRoles = [&roles] { ++roles; };
        openers.newStatsPanel = [&panels, &panel] {
            ++panels;
            panel = new QWidget;
            return panel.data();
        };
        Desktop::WindowOpeners::set(openers);
        CharacterWidget* w = pet();
        entry(menuOf(w), t(Texts::MenuTools))->trigger();
        QCOMPARE(tools, 1);
        entry(submenu(menuOf(w), Texts::MenuRole), t(Texts::MenuManageRoles))->trigger();
        QCOMPARE(roles, 1);
        entry(menuOf(w), t(Texts::MenuStats))->trigger();
        entry(menuOf(w), t(Texts::MenuStats))->trigger();
        QCOMPARE(panels, 1);
        QVERIFY(panel && panel->isVisible());
        delete panel.data();

        Desktop::WindowOpeners::set({});
        entry(menuOf(w), t(Texts::MenuTools))->trigger();
        entry(submenu(menuOf(w), Texts::MenuRole), t(Texts::MenuManageRoles))->trigger();
        entry(menuOf(w), t(Texts::MenuStats))->trigger();
        QCOMPARE(tools, 1);
        QCOMPARE(roles, 1);
        QCOMPARE(panels, 1);
    }

    void rowsOfAPet()
    {
        CharacterWidget* w = pet();
        QMenu* menu = menuOf(w);
        QCOMPARE(texts(menu), (QStringList{t(Texts::MenuRole), t(Texts::MenuTools), t(Texts::MenuShortcuts),
                                           t(Texts::MenuInteract), t(Texts::MenuFeed), t(Texts::MenuToys),
                                           t(Texts::MenuStats), t(Texts::MenuShop), t(Texts::MenuAnnouncements),
                                           t(Texts::MenuSettings), t(Texts::MenuMood), t(Texts::MenuQuit)}));
        QVERIFY(menu->styleSheet().startsWith(QStringLiteral("QMenu::item { padding: 4px 16px 4px 4px; }")));
        for (QAction* action : menu->actions()) {
            if (QMenu* sub = action->menu()) {
                QCOMPARE(sub->parent(), menu);
                QVERIFY(sub->styleSheet().isEmpty());
            }
        }
        // Without a nest none of the home rows.
        QCOMPARE(texts(submenu(menu, Texts::MenuRole)),
                 (QStringList{t(Texts::MenuSwitchCharacter), t(Texts::MenuHideCharacter), t(Texts::MenuManageRoles)}));
        QCOMPARE(texts(submenu(menu, Texts::MenuInteract)),
                 (QStringList{t(Texts::MenuExplore), t(Texts::MenuRun), t(Texts::MenuWander), t(Texts::MenuCatWand),
                              t(Texts::MenuPaperPlane), t(Texts::MenuCatchFood)}));
        // Only the firework toys are offered, none held.
        QCOMPARE(texts(submenu(menu, Texts::MenuToys)), QStringList{t(Texts::MenuNoToys)});
        QVERIFY(!entry(submenu(menu, Texts::MenuToys), t(Texts::MenuNoToys))->isEnabled());
        QCOMPARE(texts(submenu(menu, Texts::MenuShortcuts)),
                 (QStringList{t(Texts::MenuAddShortcut), t(Texts::MenuManageShortcuts)}));
    }

    void homeRowsWithANest()
    {
        CharacterWidget* w = pet();
        giveNest(w);
        QMenu* role = submenu(menuOf(w), Texts::MenuRole);
        QCOMPARE(texts(role), (QStringList{t(Texts::MenuSwitchCharacter), t(Texts::MenuHideCharacter),
                                           t(Texts::MenuSettleHere), t(Texts::MenuGoHome), t(Texts::MenuFoldHome),
                                           t(Texts::MenuManageRoles)}));
        QVERIFY(entry(role, t(Texts::MenuGoHome))->isEnabled());
        // Not while the user is typing into the command box.
        w->commands().showCommandInput();
        QVERIFY(!entry(submenu(menuOf(w), Texts::MenuRole), t(Texts::MenuGoHome))->isEnabled());
        Peer::commands(w)->commandInput()->hide();
        // Nor while a food-catching round runs.
        w->show();
        Peer::toys(w)->startCatchGame();
        QVERIFY(!entry(submenu(menuOf(w), Texts::MenuRole), t(Texts::MenuGoHome))->isEnabled());
        w->findChild<Ui::CatchGameWidget*>()->stopGame();
        Peer::setCornerMode(w, true);
        config()->write(Core::Keys::homeSkinHidden, true);
        role = submenu(menuOf(w), Texts::MenuRole);
        QVERIFY(!entry(role, t(Texts::MenuGoHome))->isEnabled());
        QAction* toggle = entry(role, t(Texts::MenuShowHome));
        QVERIFY(toggle);
        toggle->trigger();
        QVERIFY(config()->read(Core::Keys::homeSkinHidden));   // on the next turn only
        QTRY_VERIFY(!config()->read(Core::Keys::homeSkinHidden));
        QVERIFY(m_profile->logText().contains(QStringLiteral("home shown")));
    }

    void aBoxTheMenuHidesLeavesHomeOpen()
    {
        CharacterWidget* w = pet();
        giveNest(w);
        w->show();
        w->commands().showCommandInput();
        bool shown = false, boxHidden = false, homeEnabled = false;
        QTimer::singleShot(0, this, [&] {
            const QWidgetList windows = QApplication::topLevelWidgets();
            for (QWidget* window : windows) {
                auto* menu = qobject_cast<QMenu*>(window);
                if (!menu || !menu->isVisible())
                    continue;
                QMenu* role = submenu(menu, Texts::MenuRole);
                if (!role)
                    continue;
                shown = true;
                boxHidden = !Peer::commands(w)->commandInput()->isVisible();
                homeEnabled = entry(role, t(Texts::MenuGoHome))->isEnabled();
                menu->close();
            }
        });
        Peer::showContextMenu(w, w->mapToGlobal(QPoint(10, 10)));
        QVERIFY(shown);
        QVERIFY(boxHidden);
        QVERIFY(homeEnabled);
    }

    void plantRowsFollowTheYardAndTheHome()
    {
        CharacterWidget* w = pet(QStringLiteral("sprout"));
        giveNest(w);
        QMenu* menu = menuOf(w);
        QMenu* role = submenu(menu, Texts::MenuRole);
        QVERIFY(!entry(role, t(Texts::MenuPlantInside)));
        QVERIFY(!entry(role, t(Texts::MenuPlantOutside)));
        QVERIFY(!entry(role, t(Texts::MenuSettleHere)));
        QVERIFY(!entry(role, t(Texts::MenuGoHome)));
        QVERIFY(entry(role, t(Texts::MenuFoldHome)));
        QVERIFY(entry(menu, t(Texts::MenuWater)));
        QVERIFY(submenu(menu, Texts::MenuFertilize));

        giveNest(w, QStringLiteral("hillside_cottage_1"));
        w->home().movePlantInside();
        QVERIFY(w->home().atHome());
        role = submenu(menuOf(w), Texts::MenuRole);
        QVERIFY(!entry(role, t(Texts::MenuPlantInside))->isEnabled());
        QVERIFY(entry(role, t(Texts::MenuPlantOutside))->isEnabled());
    }

    void catWandOutStaysStoppable()
    {
        CharacterWidget* w = pet();
        Peer::toys(w)->startCatWand();
        const QPoint centre = w->frameGeometry().center();
        QVERIFY(Peer::motion(w)->runToPoint(centre + QPoint(centre.x() > 600 ? -300 : 300, 0), false, false, true));
        QMenu* interact = submenu(menuOf(w), Texts::MenuInteract);
        QVERIFY(!entry(interact, t(Texts::MenuCatWand)));
        QAction* stop = entry(interact, t(Texts::MenuStopCatWand));
        QVERIFY(stop && stop->isEnabled());
        QVERIFY(!entry(interact, t(Texts::MenuRun))->isEnabled());
        QVERIFY(!entry(interact, t(Texts::MenuWander))->isEnabled());
        stop->trigger();
        QTRY_VERIFY(!Peer::toys(w)->catWandActive());
        Peer::motion(w)->endRun(false);
    }

    void catchFoodStartsOneRoundAtATime()
    {
        CharacterWidget* w = pet();
        w->show();
        QAction* play = entry(submenu(menuOf(w), Texts::MenuInteract), t(Texts::MenuCatchFood));
        QVERIFY(play && play->isEnabled());
        play->trigger();
        QTRY_VERIFY(Peer::toys(w)->catchGameRunning());
        QVERIFY(!entry(submenu(menuOf(w), Texts::MenuInteract), t(Texts::MenuCatchFood))->isEnabled());
    }

    void capabilitiesRemoveInteractions()
    {
        CharacterWidget* w = pet(QStringLiteral("sitter"));
        QCOMPARE(texts(submenu(menuOf(w), Texts::MenuInteract)), QStringList{t(Texts::MenuExplore)});
        w->loadPet(QStringLiteral("stayer"));
        QMenu* menu = menuOf(w);
        QVERIFY(!entry(menu, t(Texts::MenuInteract)));
        QVERIFY(menu->findChildren<QMenu*>().size() == 4);   // the unshown submenu is gone
    }

    void feedBagAndCoupons()
    {
        config()->addToInventory(Core::Keys::feedInventory, QStringLiteral("cat_tuna"), 2);   // another pet's food
        config()->addFeedCoupons(2);
        CharacterWidget* w = pet();
        QMenu* feed = submenu(menuOf(w), Texts::MenuFeed);
        const QString moon = FoodCatalog::find(QStringLiteral("fest_moon"))->name;
        const QString dragon = FoodCatalog::find(QStringLiteral("fest_dragon"))->name;
        const QStringList offered = texts(feed);
        QCOMPARE(offered.first(), t(Texts::PetBagEmpty));
        QVERIFY(!entry(feed, t(Texts::PetBagEmpty))->isEnabled());
        QCOMPARE(offered.at(1), t(Texts::MenuCouponHeader).arg(2));
        QVERIFY(offered.contains(moon + t(Texts::MenuCouponFood)));
        QVERIFY(offered.contains(dragon + t(Texts::MenuCouponFood)));
        for (const QString& line : offered)
            QVERIFY(!line.startsWith(FoodCatalog::find(QStringLiteral("cat_tuna"))->name));

        config()->addToInventory(Core::Keys::feedInventory, QStringLiteral("fest_moon"), 1);
        config()->addToInventory(Core::Keys::feedInventory, QStringLiteral("senbei_pack"), 3);
        feed = submenu(menuOf(w), Texts::MenuFeed);
        const QStringList held = texts(feed);
        QCOMPARE(held.at(0), moon + QStringLiteral("  ×1"));
        QCOMPARE(held.at(1), FoodCatalog::find(QStringLiteral("senbei_pack"))->name + QStringLiteral("  ×3 ") + t(Texts::FoodUnitPiece));
        QVERIFY(!held.contains(moon + t(Texts::MenuCouponFood)));
        QVERIFY(held.contains(dragon + t(Texts::MenuCouponFood)));
        QVERIFY(!entry(feed, held.at(0))->icon().isNull());
    }

    void plantBagCountsPellets()
    {
        config()->addToInventory(Core::Keys::feedInventory, QStringLiteral("fertilizer"), 3);
        config()->addToInventory(Core::Keys::feedInventory, QStringLiteral("corgi_bone"), 1);
        CharacterWidget* w = pet(QStringLiteral("sprout"));
        QCOMPARE(texts(submenu(menuOf(w), Texts::MenuFertilize)),
                 QStringList{FoodCatalog::find(QStringLiteral("fertilizer"))->name + QStringLiteral("  ×3 粒")});
    }

    void toysHeldAreListed()
    {
        config()->addToInventory(Core::Keys::toyInventory, QStringLiteral("confetti_cannon"), 2);
        config()->addToInventory(Core::Keys::toyInventory, QStringLiteral("golden_willow"), 1);
        config()->takeFromInventory(Core::Keys::toyInventory, QStringLiteral("golden_willow"), 1);
        config()->addOwnedToy(QStringLiteral("yarn_ball"));   // reusable but not offered
        CharacterWidget* w = pet();
        const QStringList toys = texts(submenu(menuOf(w), Texts::MenuToys));
        QCOMPARE(toys.size(), 1);
        QVERIFY(toys.first().endsWith(QStringLiteral("  ×2")));
    }

    void hideHintNamesTheHotKey()
    {
        QCOMPARE(CharacterWidget::hideHintFor(QString()), QStringLiteral("按 Ctrl+Alt+Z 恢复"));
        QCOMPARE(CharacterWidget::hideHintFor(QStringLiteral("Ctrl+Shift+F2")), QStringLiteral("按 Ctrl+Shift+F2 恢复"));
        CharacterWidget* w = pet();
        QMenu* menu = menuOf(w);
        QMenu* role = submenu(menu, Texts::MenuRole);
        emit role->hovered(entry(role, t(Texts::MenuHideCharacter)));
        QVERIFY(m_hint->isVisible());
        QCOMPARE(m_hint->text(), QStringLiteral("按 Ctrl+Alt+Z 恢复"));
        QVERIFY(m_hint->windowFlags() & Qt::ToolTip);
        emit role->hovered(entry(role, t(Texts::MenuSwitchCharacter)));
        QVERIFY(!m_hint->isVisible());
    }

    void switchingToTheSameCharacterReloads()
    {
        const QList<Desktop::Character*> roster = Core::CharacterLibrary::instance()->unlockedCharacters();
        QVERIFY(!roster.isEmpty());
        CharacterWidget* w = pet();
        w->switchCharacter(roster.first()->id());
        QCOMPARE(config()->read(Core::Keys::currentCharacter), roster.first()->id());
        QMenu menu;
        w->buildCharacterSwitchMenu(&menu);
        QCOMPARE(menu.actions().size(), roster.size());
        QAction* current = menu.actions().first();
        QVERIFY(current->isChecked());
        QPointer<Desktop::PetConfig> before = Peer::config(w);
        current->trigger();
        QCOMPARE(Peer::config(w), before.data());   // on the next turn only
        QTRY_VERIFY(Peer::config(w) != before.data() || !before);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!before);
        QCOMPARE(w->petId(), roster.first()->id());
    }

    // The row under the pointer or the keyboard is drawn in the highlight colour, in the menu and in
    // its submenus, and only that row.
    void theActiveRowIsHighlighted()
    {
        CharacterWidget* w = pet();
        QMenu* menu = menuOf(w);
        QMenu* role = submenu(menu, Texts::MenuRole);
        const auto highlighted = [](QMenu* shown, QAction* action) {
            const QImage picture = shown->grab().toImage();
            const QRgb highlight = shown->palette().color(QPalette::Highlight).rgb();
            const QRect row = shown->actionGeometry(action);
            int count = 0;
            for (int y = row.top(); y <= row.bottom(); ++y) {
                for (int x = row.left(); x <= row.right(); ++x)
                    count += picture.pixel(x, y) == highlight ? 1 : 0;
            }
            return count * 2 > row.width() * row.height();
        };
        for (QMenu* shown : {menu, role}) {
            shown->popup(QPoint(100, 100));
            QTRY_VERIFY(shown->isVisible());
            const QList<QAction*> rows = shown->actions();
            shown->setActiveAction(rows.at(1));
            QVERIFY(highlighted(shown, rows.at(1)));
            QVERIFY(!highlighted(shown, rows.at(0)));
            shown->hide();
        }
    }

    void submenuLinesUpWithItsEntry()
    {
        QMenu menu;
        menu.addAction(QStringLiteral("one"));
        menu.addAction(QStringLiteral("two"));
        menu.popup(QPoint(100, 200));
        QTRY_VERIFY(menu.isVisible());
        const int top = menu.y();
        const int h = menu.actionGeometry(menu.actions().first()).height();
        QVERIFY(h > 0);
        CharacterWidget::alignSubmenu(&menu);
        QCOMPARE(menu.y(), top - 3 - h / 2);
        menu.move(menu.x(), 2);
        CharacterWidget::alignSubmenu(&menu);
        QCOMPARE(menu.y(), 0);
        menu.hide();
    }

    void quitEndsTheLoopOnly()
    {
        CharacterWidget* w = pet();
        QVERIFY(w->isVisible());
        QMenu* menu = menuOf(w);
        QEventLoop loop;
        QTimer::singleShot(0, menu, [menu] { entry(menu, t(Texts::MenuQuit))->trigger(); });
        QTimer guard;
        guard.setSingleShot(true);
        bool timedOut = false;
        connect(&guard, &QTimer::timeout, &loop, [&] {
            timedOut = true;
            loop.exit(1);
        });
        guard.start(5000);
        QCOMPARE(loop.exec(), 0);
        QVERIFY(!timedOut);
        QVERIFY(w->isVisible());
    }
};

MB_TEST_MAIN(CharacterWidgetMenuTest)
#include "CharacterWidgetMenuTest.moc"
