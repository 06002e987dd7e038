#include "command/CustomApps.h"
#include "core/ConfigManager.h"
#include "pets/PetShortcuts.h"
#include "pets/PetsTexts.h"
#include "tests/support/FakePetView.h"
#include "tests/support/TestProfile.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTimer>

#include <memory>

using Desktop::PetShortcuts;

namespace {
const QByteArray NfsMounts = "/dev/sda1 / ext4 rw 0 0\nsrv:/share /mnt/nfs nfs4 rw 0 0\n";

QString t(const char* utf8)
{
    return QString::fromUtf8(utf8);
}

// Answers the next message box with the button of this text and keeps what it said.
class BoxAnswer
{
public:
    explicit BoxAnswer(const QString& button)
    {
        QTimer::singleShot(0, [this, button] { answer(button, 200); });
    }
    QString title;
    QString text;

private:
    void answer(const QString& button, int triesLeft)
    {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box) {
            if (triesLeft > 0)
                QTimer::singleShot(10, [this, button, triesLeft] { answer(button, triesLeft - 1); });
            return;
        }
        title = box->windowTitle();
        text = box->text();
        for (QAbstractButton* b : box->buttons()) {
            if (b->text() == button)
                b->click();
        }
    }
};
} // namespace

// The add and manage dialogs of the user's own shortcuts, offscreen on a temporary profile.
class PetShortcutsTest : public QObject
{
    Q_OBJECT

    std::unique_ptr<Test::TestProfile> m_profile;
    std::unique_ptr<Test::FakePetView> m_view;
    std::unique_ptr<PetShortcuts> m_shortcuts;
    QTemporaryDir m_workDir;

    PetShortcuts* pet()
    {
        m_view = std::make_unique<Test::FakePetView>();
        m_shortcuts = std::make_unique<PetShortcuts>(*m_view, nullptr);
        return m_shortcuts.get();
    }

    // The last answer the pet gave; empty when none.
    QString answer() const { return m_view->results.isEmpty() ? QString() : m_view->results.last().first; }

    static QDialog* addDialog(PetShortcuts* w, const QString& path, const QString& name)
    {
        w->showAddDialog();
        QDialog* dialog = w->addDialog();
        dialog->findChild<QLineEdit*>(QStringLiteral("addAppPath"))->setText(path);
        dialog->findChild<QLineEdit*>(QStringLiteral("addAppName"))->setText(name);
        return dialog;
    }

    static void save(QDialog* dialog)
    {
        dialog->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok)->click();
    }

    static QStringList stored() { return Core::ConfigManager::instance()->read(Core::Keys::customApps); }
    static void store(const QStringList& list)
    {
        for (const QString& entry : list)
            Core::ConfigManager::instance()->addCustomApp(entry.section(QLatin1Char('|'), 0, 0),
                                                          entry.section(QLatin1Char('|'), 1));
    }

    // Elements as an older or hand-edited settings file may hold them.
    static void setRaw(const QStringList& list)
    {
        Core::ConfigManager::instance()->setStored(Core::Keys::customApps, list);
    }

    QString file(const QString& name, bool executable = false) const
    {
        const QString path = m_workDir.path() + QLatin1Char('/') + name;
        QFile f(path);
        f.open(QIODevice::WriteOnly);
        f.write("#!/bin/sh\n");
        f.close();
        if (executable)
            f.setPermissions(f.permissions() | QFile::ExeOwner);
        return path;
    }

private slots:
    void initTestCase() { QDir(m_workDir.path()).mkdir(QStringLiteral("projects")); }

    void init() { m_profile = std::make_unique<Test::TestProfile>(); }

    void cleanup()
    {
        m_shortcuts.reset();
        m_view.reset();
        Command::setMountTableForTests({});
        m_profile.reset();
    }

    void kinds_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<int>("kind");
        QTest::newRow("folder") << "/srv/data/" << 1;
        QTest::newRow("old folder mark") << "D:\\资料\\" << 1;
        QTest::newRow("program suffix in capitals") << "/opt/A.EXE" << 0;
        QTest::newRow("executable script") << "@run" << 0;
        QTest::newRow("desktop entry") << "@app.desktop" << 0;
        QTest::newRow("plain file") << "@notes" << 2;
        QTest::newRow("missing file without suffix") << "/nowhere/readme" << 2;
        QTest::newRow("script on the network") << "/mnt/nfs/run.sh" << 2;
    }

    void kinds()
    {
        QFETCH(QString, path);
        QFETCH(int, kind);
        Command::setMountTableForTests(NfsMounts);
        if (path.startsWith(QLatin1Char('@')))
            path = file(path.mid(1), path == QLatin1String("@run"));
        QCOMPARE(Command::appKind(path), kind);
    }

    void localPaths_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<bool>("local");
        QTest::newRow("root") << "/" << true;
        QTest::newRow("beside a network mount") << "/mnt/nfsx/a" << true;
        QTest::newRow("network mount") << "/mnt/nfs" << false;
        QTest::newRow("inside a network mount") << "/mnt/nfs/a/b" << false;
        QTest::newRow("share") << "//srv/share/a" << false;
        QTest::newRow("drive letter") << "C:/Windows" << false;
        QTest::newRow("relative") << "tools/a" << false;
    }

    void localPaths()
    {
        QFETCH(QString, path);
        QFETCH(bool, local);
        Command::setMountTableForTests(NfsMounts);
        QCOMPARE(Command::isLocalDrivePath(path), local);
    }

    void saveAppendsAndSays()
    {
        PetShortcuts* w = pet();
        store({QStringLiteral("旧|/opt/old")});
        QPointer<QDialog> dialog = addDialog(w, QStringLiteral("/opt/wx/wx"), QStringLiteral(" 微信 "));
        QVERIFY(dialog->isVisible() && !dialog->isModal());
        QCOMPARE(dialog->width(), 460);
        QVERIFY(dialog->grab().save(QStringLiteral("/tmp/i34-add-app.png")));
        save(dialog);
        QCOMPARE(stored(), (QStringList{QStringLiteral("旧|/opt/old"), QStringLiteral("微信|/opt/wx/wx")}));
        QTRY_VERIFY(dialog.isNull());
        QVERIFY(!w->addDialog());
        QCOMPARE(answer(), t(Texts::AddAppDone).arg(QStringLiteral("微信")));
    }

    void saveRefusals_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("message");
        QTest::newRow("no name") << "/opt/x" << " " << t(Texts::AddAppMissing);
        QTest::newRow("no path") << "" << "x" << t(Texts::AddAppMissing);
        QTest::newRow("path stored under another name")
            << "/opt/wx/wx" << "WeChat" << t("这个路径已经添加过了（名字「微信」），不重复添加");
        // The stored record would end the name at the bar.
        QTest::newRow("name with a bar") << "/usr/bin/gcc" << "work|gcc" << t("名字里不能有「|」");
    }

    void saveRefusals()
    {
        QFETCH(QString, path);
        QFETCH(QString, name);
        QFETCH(QString, message);
        PetShortcuts* w = pet();
        store({QStringLiteral("微信|/opt/wx/wx")});
        QDialog* dialog = addDialog(w, path, name);
        BoxAnswer box(QStringLiteral("OK"));
        save(dialog);
        QCOMPARE(box.title, t(Texts::MenuAddShortcut));
        QCOMPARE(box.text, message);
        QCOMPARE(stored(), QStringList{QStringLiteral("微信|/opt/wx/wx")});
        QVERIFY(w->addDialog() && w->addDialog()->isVisible());
        QVERIFY(answer().isEmpty());
    }

    void sameNameAsksToOverwrite_data()
    {
        QTest::addColumn<QString>("answer");
        QTest::addColumn<QStringList>("after");
        QTest::newRow("保存") << t(Texts::AddAppSave) << QStringList{"b|/opt/b", t("微信|/opt/new")};
        QTest::newRow("取消") << t(Texts::AddAppCancel) << QStringList{t("微信|/opt/old"), "b|/opt/b"};
    }

    void sameNameAsksToOverwrite()
    {
        QFETCH(QString, answer);
        QFETCH(QStringList, after);
        PetShortcuts* w = pet();
        store({QStringLiteral("微信|/opt/old"), QStringLiteral("b|/opt/b")});
        QDialog* dialog = addDialog(w, QStringLiteral("/opt/new"), QStringLiteral("微信"));
        BoxAnswer box(answer);
        save(dialog);
        QCOMPARE(box.text, t("「微信」已存在，覆盖原来的路径吗？"));
        QCOMPARE(stored(), after);
    }

    // A handed-over path that would not show as what it is opens nothing and is not kept as the last folder.
    void handedOverPathsWithHiddenCharactersAreRefused_data()
    {
        QTest::addColumn<QString>("folder");
        QTest::newRow("line feed") << QStringLiteral("evil\nAppLauncher");
        QTest::newRow("carriage return") << QStringLiteral("evil\rx");
        QTest::newRow("tab") << QStringLiteral("evil\tx");
        QTest::newRow("right-to-left override") << (QStringLiteral("evil") + QChar(0x202E) + QStringLiteral("txt.exe"));
    }
    void handedOverPathsWithHiddenCharactersAreRefused()
    {
        QFETCH(QString, folder);
        const QString path = m_workDir.path() + QLatin1Char('/') + folder + QStringLiteral("/tool.sh");
        QDir().mkpath(QFileInfo(path).absolutePath());
        Core::ConfigManager::instance()->write(Core::Keys::appLauncherLastDir, m_workDir.path());
        PetShortcuts* w = pet();
        w->showAddDialog(path);
        QVERIFY(!w->addDialog());
        QCOMPARE(Core::ConfigManager::instance()->read(Core::Keys::appLauncherLastDir), m_workDir.path());
        QVERIFY(!Command::rememberLauncherDir(QFileInfo(path).absolutePath()));
        QCOMPARE(Core::ConfigManager::instance()->read(Core::Keys::appLauncherLastDir), m_workDir.path());
    }

    void localFolderGetsItsMark()
    {
        Command::setMountTableForTests(NfsMounts);
        PetShortcuts* w = pet();
        const QString folder = m_workDir.path() + QStringLiteral("/projects");
        QDialog* dialog = addDialog(w, folder, QStringLiteral("项目"));
        save(dialog);
        QCOMPARE(stored(), QStringList{QStringLiteral("项目|") + folder + QLatin1Char('/')});
        QCOMPARE(Command::appKind(folder + QLatin1Char('/')), 1);

        // A handed-over path fills the field alone; a second hand-over only raises the open dialog.
        w->showAddDialog(folder);
        QLineEdit* path = w->addDialog()->findChild<QLineEdit*>(QStringLiteral("addAppPath"));
        QCOMPARE(path->text(), folder + QLatin1Char('/'));
        QVERIFY(w->addDialog()->findChild<QLineEdit*>(QStringLiteral("addAppName"))->text().isEmpty());
        QCOMPARE(Core::ConfigManager::instance()->read(Core::Keys::appLauncherLastDir), m_workDir.path());
        QCOMPARE(stored().size(), 1);
        QDialog* open = w->addDialog();
        w->showAddDialog(QStringLiteral("/mnt/nfs/tools"));
        QCOMPARE(w->addDialog(), open);
        QCOMPARE(path->text(), folder + QLatin1Char('/'));

        // On a network mount nothing is probed: no folder mark.
        path->setText(QStringLiteral("/mnt/nfs/tools"));
        w->addDialog()->findChild<QLineEdit*>(QStringLiteral("addAppName"))->setText(QStringLiteral("工具"));
        save(w->addDialog());
        QCOMPARE(stored().last(), QStringLiteral("工具|/mnt/nfs/tools"));
    }

    void manageTableListsAndDeletes()
    {
        Command::setMountTableForTests(NfsMounts);
        PetShortcuts* w = pet();
        const QString notes = file(QStringLiteral("notes.txt"));
        const QString gone = m_workDir.path() + QStringLiteral("/gone.txt");
        store({QStringLiteral("笔记|") + notes, QStringLiteral("没了|") + gone, QStringLiteral("网盘|/mnt/nfs/gone.txt"),
               QStringLiteral("项目|") + m_workDir.path() + QStringLiteral("/projects/"), QStringLiteral("程序|//srv/tools/A.EXE")});
        setRaw(stored() + QStringList{QStringLiteral("无竖线"), QStringLiteral("|/opt/nameless/")});
        w->showManageDialog();
        QDialog* dialog = w->manageDialog();
        QVERIFY(dialog && dialog->isVisible());
        QCOMPARE(dialog->size(), QSize(480, 340));
        auto* table = dialog->findChild<QTableWidget*>(QStringLiteral("manageAppsTable"));
        QStringList names, kinds;
        for (int row = 0; row < table->rowCount(); ++row) {
            names << table->item(row, 0)->text();
            kinds << table->item(row, 1)->text();
        }
        QCOMPARE(names, (QStringList{t("程序"), t("项目"), t("笔记"), t("没了（找不到了）"), t("网盘")}));
        QCOMPARE(kinds, (QStringList{t("程序"), t("文件夹"), t("文件"), t("文件"), t("文件")}));
        QCOMPARE(table->item(3, 0)->foreground().color(), QColor(QStringLiteral("#b0b0b0")));
        QCOMPARE(table->item(3, 2)->foreground().color(), QColor(QStringLiteral("#d08080")));
        QCOMPARE(table->item(4, 2)->foreground().color(), QColor(QStringLiteral("#888888")));
        QCOMPARE(table->item(3, 0)->data(Qt::UserRole).toString(), t("没了"));
        auto* empty = dialog->findChild<QLabel*>(QStringLiteral("manageAppsEmpty"));
        QVERIFY(!empty->isVisible());
        QVERIFY(dialog->grab().save(QStringLiteral("/tmp/i34-manage-apps.png")));

        w->showManageDialog();
        QCOMPARE(w->manageDialog(), dialog);

        auto* remove = dialog->findChild<QPushButton*>(QStringLiteral("manageAppsDelete"));
        table->selectRow(3);
        {
            BoxAnswer box(t(Texts::ManageAppsDelete));
            remove->click();
            QCOMPARE(box.text, t("确定删除「没了」吗？"));
        }
        QCOMPARE(table->rowCount(), 4);
        QVERIFY(!stored().join(QLatin1Char(';')).contains(t("没了")));
        while (table->rowCount() > 0) {
            table->selectRow(0);
            BoxAnswer box(t(Texts::ManageAppsDelete));
            remove->click();
        }
        QVERIFY(empty->isVisible());
    }

    void aShortcutThatIsGoneSaysSo()
    {
        PetShortcuts* w = pet();
        w->open(t("微信"), m_workDir.path() + QStringLiteral("/no-such-program"));
        QCOMPARE(m_view->results, (QList<QPair<QString, bool>>{{t("「微信」这个位置已经不在了…"), false}}));
    }
};

MB_TEST_MAIN(PetShortcutsTest)
#include "PetShortcutsTest.moc"
