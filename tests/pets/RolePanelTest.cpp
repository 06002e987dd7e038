#include "core/ConfigManager.h"
#include "pets/CharacterWidget.h"
#include "pets/CompanionHub.h"
#include "pets/MainWindow.h"
#include "pets/RolePanel.h"
#include "tests/support/TestProfile.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSlider>

#include <memory>

using Desktop::CompanionHub;

// The panel over the hub of a host window whose slots come from a settings fixture.
class RolePanelTest : public QObject
{
    Q_OBJECT

    std::unique_ptr<Test::TestProfile> m_profile;
    std::unique_ptr<MainWindow> m_host;

    CompanionHub* hub() { return CompanionHub::instance(); }

    void startDesktop(const QStringList& pets)
    {
        QString ini = QStringLiteral("[Slots]\nMigrated=true\nList=");
        QStringList ids;
        for (int i = 0; i < pets.size(); ++i)
            ids << QString::number(i);
        ini += ids.join(QStringLiteral(", ")) + QLatin1Char('\n');
        for (int i = 0; i < pets.size(); ++i)
            ini += QStringLiteral("Slot_%1\\Pet=%2\n").arg(i).arg(pets.at(i));
        m_profile->writeIni(ini);
        m_host = std::make_unique<MainWindow>();
    }

    static RolePanel* panel()
    {
        RolePanel* found = nullptr;
        int count = 0;
        for (QWidget* w : QApplication::topLevelWidgets()) {
            if (auto* p = qobject_cast<RolePanel*>(w)) {
                found = p;
                ++count;
            }
        }
        return count == 1 ? found : nullptr;
    }

    static RolePanel* openPanel()
    {
        RolePanel::showPanel();
        RolePanel* p = panel();
        if (!p)
            qFatal("no role panel, or more than one");
        return p;
    }

    // The controls of the rows now shown, top down.
    template <typename T>
    static QList<T*> controls(RolePanel* p, const char* name)
    {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        return p->findChildren<T*>(QLatin1String(name));
    }

    static QLabel* labelWith(RolePanel* p, const QString& prefix)
    {
        for (QLabel* l : p->findChildren<QLabel*>()) {
            if (l->text().startsWith(prefix))
                return l;
        }
        return nullptr;
    }

    static QString status(RolePanel* p)
    {
        // The status line is the label styled in #888888.
        for (QLabel* l : p->findChildren<QLabel*>()) {
            if (l->styleSheet().contains(QStringLiteral("#888888")))
                return l->text();
        }
        return QStringLiteral("<none>");
    }

    int lines(const QString& text) const { return m_profile->logText().count(text); }

private slots:
    void init() { m_profile = std::make_unique<Test::TestProfile>(); }

    void cleanup()
    {
        delete panel();
        m_host.reset();
        CompanionHub::resetInstance();
        m_profile.reset();
    }

    void theLastCompanionCannotBeRemoved()
    {
        startDesktop({QStringLiteral("corgi")});
        RolePanel* p = openPanel();
        QCOMPARE(p->windowTitle(), QStringLiteral("角色管理"));
        QVERIFY(labelWith(p, QStringLiteral("屏幕上 1 只（最多 6 只）")));
        const QList<QPushButton*> remove = controls<QPushButton>(p, "roleRemove");
        QCOMPARE(remove.size(), 1);
        QVERIFY(!remove.at(0)->isEnabled());
        QCOMPARE(remove.at(0)->toolTip(), QStringLiteral("至少要留一只在屏幕上；想全部收起来请用「隐藏角色」"));
        QCOMPARE(controls<QComboBox>(p, "roleSpecies").at(0)->currentData().toString(), QStringLiteral("corgi"));

        // Another through the add list: the rows are redrawn from the event loop, both removable.
        QComboBox* add = controls<QComboBox>(p, "roleAdd").at(0);
        QCOMPARE(add->itemText(0), QStringLiteral("再放一只到屏幕上…"));
        const int cat = add->findData(QStringLiteral("cat"));
        QVERIFY(cat > 0);
        emit add->activated(cat);
        QTRY_COMPARE(controls<QPushButton>(p, "roleRemove").size(), 2);
        QCOMPARE(lines(QStringLiteral("[RolePanel] addSlot: cat -> slot 1")), 1);
        QVERIFY(status(p).endsWith(QStringLiteral(" 已经到屏幕上来了")));
        for (QPushButton* b : controls<QPushButton>(p, "roleRemove")) {
            QVERIFY(b->isEnabled());
            QCOMPARE(b->toolTip(), QStringLiteral("让它离开屏幕（以后还能再加回来）"));
        }
        QCOMPARE(add->findData(QStringLiteral("cat")), -1);

        controls<QPushButton>(p, "roleRemove").at(1)->click();
        QCOMPARE(lines(QStringLiteral("[RolePanel] slot 1 removed")), 1);
        QCOMPARE(controls<QPushButton>(p, "roleRemove").size(), 1);
        QVERIFY(!hub()->widgetForSlot(1));
    }

    void sixFillTheScreen()
    {
        startDesktop({QStringLiteral("corgi"), QStringLiteral("cat"), QStringLiteral("fox"),
                      QStringLiteral("hamster"), QStringLiteral("rabbit"), QStringLiteral("red_panda")});
        RolePanel* p = openPanel();
        QVERIFY(labelWith(p, QStringLiteral("屏幕上 6 只（最多 6 只）")));
        QComboBox* add = controls<QComboBox>(p, "roleAdd").at(0);
        QVERIFY(add->isEnabled());
        add->setCurrentIndex(1);
        emit add->activated(1);
        QCOMPARE(status(p), QStringLiteral("屏幕上已经放满了"));
        QCOMPARE(add->currentIndex(), 0);
        QCOMPARE(controls<QFrame>(p, "roleRow").size(), 6);
    }

    void rowSizesSettleOnFives()
    {
        startDesktop({QStringLiteral("corgi"), QStringLiteral("cat")});
        RolePanel* p = openPanel();
        QSlider* size = controls<QSlider>(p, "roleSize").at(1);
        for (const auto& step : {std::pair<int, int>{42, 40}, std::pair<int, int>{43, 45}}) {
            size->setValue(step.first);
            const QString line = QStringLiteral("[RolePanel] slot 1 size %1").arg(step.second);
            QTRY_COMPARE(lines(line), 1);
            // The settled size is logged once: no second line may follow within the spell.
            QTest::qWait(600);
            QCOMPARE(lines(line), 1);
            QCOMPARE(size->value(), step.second);
            QCOMPARE(hub()->slotSize(1, -1), step.second);
        }
        QCOMPARE(hub()->slotSize(0, -1), -1);
    }

    void oneSizeForAll()
    {
        startDesktop({QStringLiteral("corgi"), QStringLiteral("cat"), QStringLiteral("fox")});
        RolePanel* p = openPanel();
        QSlider* all = controls<QSlider>(p, "roleAllSize").at(0);
        all->setValue(73);
        QTRY_COMPARE(lines(QStringLiteral("[RolePanel] all slots size -> 73")), 1);
        for (int slot : {0, 1, 2})
            QCOMPARE(hub()->slotSize(slot, -1), 73);
        QCOMPARE(Core::ConfigManager::instance()->read(Core::Keys::characterSize), 73);
        for (QSlider* row : controls<QSlider>(p, "roleSize"))
            QCOMPARE(row->value(), 73);
        // No row logs a size of its own within the spell.
        QTest::qWait(400);
        QVERIFY(!m_profile->logText().contains(QStringLiteral("size 73")));
    }

    void namesAndCharacters()
    {
        startDesktop({QStringLiteral("corgi"), QStringLiteral("cat")});
        hub()->setSlotName(0, QStringLiteral("豆豆"));
        RolePanel* p = openPanel();
        QLineEdit* name = controls<QLineEdit>(p, "roleName").at(0);
        QCOMPARE(name->text(), QStringLiteral("豆豆"));
        name->setText(QStringLiteral("  豆豆 "));
        emit name->editingFinished();
        QCOMPARE(lines(QStringLiteral("renamed")), 0);
        name->setText(QStringLiteral(" 团团 "));
        emit name->editingFinished();
        QCOMPARE(hub()->slotName(0, QString()), QStringLiteral("团团"));
        QCOMPARE(lines(QStringLiteral("[RolePanel] slot 0 renamed\r\n")), 1);
        QVERIFY(!m_profile->logText().contains(QStringLiteral("团团")));

        QComboBox* species = controls<QComboBox>(p, "roleSpecies").at(1);
        emit species->activated(species->findData(QStringLiteral("cat")));
        QCOMPARE(lines(QStringLiteral("[RolePanel] slot 1 ->")), 0);
        emit species->activated(species->findData(QStringLiteral("fox")));
        QCOMPARE(lines(QStringLiteral("[RolePanel] slot 1 -> fox")), 1);
        QCOMPARE(hub()->slotPet(1), QStringLiteral("fox"));
    }

    void aRemovalElsewhereRedrawsThePanel()
    {
        startDesktop({QStringLiteral("corgi"), QStringLiteral("cat"), QStringLiteral("fox")});
        RolePanel* p = openPanel();
        QCOMPARE(controls<QFrame>(p, "roleRow").size(), 3);
        QVERIFY(hub()->removeSlot(2));
        QTRY_COMPARE_WITH_TIMEOUT(controls<QFrame>(p, "roleRow").size(), 2, 1500);
        QVERIFY(labelWith(p, QStringLiteral("屏幕上 2 只（最多 6 只）")));
    }

    void aSecondOpenRaisesTheFirst()
    {
        startDesktop({QStringLiteral("corgi"), QStringLiteral("cat"), QStringLiteral("fox")});
        RolePanel* first = openPanel();
        RolePanel::showPanel();
        QCOMPARE(panel(), first);
        QVERIFY(first->testAttribute(Qt::WA_DeleteOnClose));

        first->close();
        QTRY_VERIFY(!panel());
        RolePanel::showPanel();
        QVERIFY(panel() && panel() != first);
    }
};

MB_TEST_MAIN(RolePanelTest)
#include "RolePanelTest.moc"
