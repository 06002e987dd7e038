#include "core/ConfigManager.h"
#include "pets/CharacterWidget.h"
#include "pets/CompanionHub.h"
#include "pets/MainWindow.h"
#include "pets/PetsTexts.h"
#include "tests/support/CharacterFolder.h"
#include "tests/support/TestProfile.h"

#include <QDir>
#include <QLabel>
#include <QMenu>
#include <QTemporaryDir>

#include <memory>

using Desktop::CharacterWidget;
using Desktop::CompanionHub;

namespace {
const QByteArray Sprites = "\"idle_breath\": {\"row\": 0, \"count\": 2}";
const QByteArray Actions = "\"idle_breath\": {\"anim\": \"idle\", \"loop\": true}";

QString t(const char* utf8)
{
    return QString::fromUtf8(utf8);
}
} // namespace

// The shortcuts submenu of the pet's context menu, offscreen on a temporary profile.
class CharacterWidgetShortcutsTest : public QObject
{
    Q_OBJECT

    std::unique_ptr<Test::TestProfile> m_profile;
    std::unique_ptr<MainWindow> m_host;
    QTemporaryDir m_workDir;
    QString m_savedDir;

    CharacterWidget* pet()
    {
        m_host = std::make_unique<MainWindow>();
        CharacterWidget* w = CompanionHub::instance()->primaryWidget();
        w->loadPet(QStringLiteral("plain"));
        w->move(200, 200);
        w->show();
        return w;
    }

    // Elements as an older or hand-edited settings file may hold them.
    static void setRaw(const QStringList& list)
    {
        Core::ConfigManager::instance()->setStored(Core::Keys::customApps, list);
    }

private slots:
    void initTestCase()
    {
        m_savedDir = QDir::currentPath();
        QDir::setCurrent(m_workDir.path());
        Test::writeCharacterFolder(m_workDir.path(), QStringLiteral("plain"), Sprites, Actions);
    }

    void cleanupTestCase() { QDir::setCurrent(m_savedDir); }

    void init() { m_profile = std::make_unique<Test::TestProfile>(); }

    void cleanup()
    {
        m_host.reset();
        CompanionHub::resetInstance();
        m_profile.reset();
    }

    void menuGroupsTheShortcuts()
    {
        CharacterWidget* w = pet();
        setRaw({QStringLiteral("|/opt/nameless/"), QStringLiteral("无竖线")});
        QMenu menu;
        QLabel hint;
        w->buildContextMenu(&menu, &hint);
        QMenu* shortcuts = nullptr;
        for (QAction* action : menu.actions()) {
            if (action->text() == t(Texts::MenuShortcuts))
                shortcuts = action->menu();
        }
        QVERIFY(shortcuts);
        QStringList shown;
        for (QAction* action : shortcuts->actions())
            shown << (action->isSeparator() ? QStringLiteral("-") : action->text());
        QCOMPARE(shown, (QStringList{t(Texts::MenuAddShortcut), "-", "-", t(Texts::MenuManageShortcuts)}));

    }
};

MB_TEST_MAIN(CharacterWidgetShortcutsTest)
#include "CharacterWidgetShortcutsTest.moc"
