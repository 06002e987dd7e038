#include "command/CustomApps.h"
#include "command/RulerOverlay.h"
#include "core/ConfigManager.h"
#include "tests/support/FakeClock.h"
#include "tests/support/ModalDialogs.h"
#include "tests/support/TestProfile.h"
#include "tools/FuncWindow.h"
#include "tools/ToolsPage.h"
#include "tools/ToolIconPainter.h"
#include "tools/ToolsTexts.h"

#include <QButtonGroup>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QStackedWidget>
#include <QStandardPaths>
#include <QStyle>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolButton>

namespace {
using Texts::text;

const QByteArray NfsMounts = "/dev/sda1 / ext4 rw 0 0\nsrv:/share /mnt/nfs nfs4 rw 0 0\n";

// The texts of every label of a list's rows, one string per row.
QStringList rowTexts(const QWidget* rows)
{
    QStringList out;
    for (const QWidget* row : rows->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly)) {
        QStringList parts;
        for (const QLabel* label : row->findChildren<QLabel*>())
            parts << label->text();
        out << parts.join(QLatin1Char(' '));
    }
    return out;
}

bool samePixels(const QPixmap& a, const QPixmap& b)
{
    return a.toImage().convertToFormat(QImage::Format_ARGB32) == b.toImage().convertToFormat(QImage::Format_ARGB32);
}
} // namespace

class FuncWindowToolsTest : public QObject
{
    Q_OBJECT

    std::unique_ptr<Test::TestProfile> m_profile;
    std::unique_ptr<Test::FakeClock> m_clock;
    std::unique_ptr<FuncWindow> m_window;
    QTemporaryDir m_files;

    FuncWindow* window()
    {
        if (!m_window)
            m_window = std::make_unique<FuncWindow>();
        return m_window.get();
    }
    ToolsPage* page() { return window()->findChild<ToolsPage*>(); }

    QString file(const QString& name, bool executable = false) const
    {
        const QString path = m_files.filePath(name);
        QFile f(path);
        f.open(QIODevice::WriteOnly);
        f.write("#!/bin/sh\n");
        f.close();
        if (executable)
            f.setPermissions(f.permissions() | QFile::ExeOwner);
        return path;
    }

    static void setRaw(const QStringList& entries)
    {
        Core::ConfigManager::instance()->setStored(Core::Keys::customApps, entries);
    }

    QStringList barNames()
    {
        QStringList names;
        for (const QToolButton* button : qAsConst(page()->m_customToolButtons))
            names << button->toolTip().section(QLatin1Char('\n'), 0, 0);
        return names;
    }

    // The bar's widgets in layout order, built-in tools and "+" by their text.
    QStringList barOrder()
    {
        QStringList order;
        QHBoxLayout* bar = page()->m_toolsBarLayout;
        for (int i = 0; i < bar->count(); ++i) {
            if (auto* button = qobject_cast<QToolButton*>(bar->itemAt(i)->widget()))
                order << button->text();
        }
        return order;
    }

private slots:
    void init()
    {
        m_profile = std::make_unique<Test::TestProfile>();
        m_clock = std::make_unique<Test::FakeClock>(QDateTime(QDate(2026, 3, 14), QTime(9, 30, 5)));
        Command::setMountTableForTests(NfsMounts);
    }

    void cleanup()
    {
        m_window.reset();
        ToolsPage::setToolFileChooser({});
        Command::setMountTableForTests({});
        m_clock.reset();
        m_profile.reset();
    }

    void barTakesProgramsInOrder_data()
    {
        QTest::addColumn<QStringList>("entries");
        QTest::addColumn<QStringList>("hidden");
        QTest::addColumn<QStringList>("shown");
        QTest::addColumn<bool>("full");
        const QStringList seven{"A|/opt/a.exe", "B|/opt/b.exe", "Hid|/opt/h.exe", "Txt|/opt/notes.txt",
                                "C|/opt/c.exe", "D|/opt/d.exe", "E|/opt/e.exe"};
        QTest::newRow("hidden and text file left out") << seven << QStringList{"Hid"}
                                                       << QStringList{"A", "B", "C", "D", "E"} << true;
        QTest::newRow("an eighth never shows") << (QStringList(seven) << "F|/opt/f.exe") << QStringList{"Hid"}
                                               << QStringList{"A", "B", "C", "D", "E"} << true;
        QTest::newRow("linux programs") << QStringList{"Run|@run", "App|@app.desktop", "Img|/opt/x.AppImage",
                                                       "Sh|/mnt/nfs/x.sh", "Plain|@plain", "Dir|/opt/", "|/opt/n.exe",
                                                       "Nopath|"}
                                        << QStringList{} << QStringList{"Run", "App", "Img", "Sh"} << false;
        QTest::newRow("hidden names match exactly") << QStringList{"Calc|/opt/calc.exe"} << QStringList{"calc"}
                                                    << QStringList{"Calc"} << false;
        QTest::newRow("path after the first bar") << QStringList{"Pipe|/opt/a|b.sh"} << QStringList{}
                                                  << QStringList{"Pipe"} << false;
    }

    void barTakesProgramsInOrder()
    {
        QFETCH(QStringList, entries);
        QFETCH(QStringList, hidden);
        QFETCH(QStringList, shown);
        QFETCH(bool, full);
        for (QString& entry : entries) {
            const int at = entry.indexOf(QLatin1Char('@'));
            if (at >= 0)
                entry = entry.left(at) + file(entry.mid(at + 1), entry.endsWith(QLatin1String("@run")));
        }
        setRaw(entries);
        for (const QString& name : hidden)
            Core::ConfigManager::instance()->setToolHidden(name, true);

        QCOMPARE(barNames(), shown);
        QStringList order{text(Texts::ToolStopwatch), text(Texts::ToolCounter), text(Texts::ToolRuler)};
        for (const QToolButton* button : qAsConst(page()->m_customToolButtons))
            order << button->text();
        order << QStringLiteral("+");
        QCOMPARE(barOrder(), order);
        QCOMPARE(page()->m_addToolButton->toolTip(), text(full ? Texts::ToolBarFull : Texts::ToolAddTip));
        QVERIFY(page()->m_addToolButton->isEnabled());
        // Left out is not removed: the pets' shortcut menu still lists them.
        QCOMPARE(Core::ConfigManager::instance()->read(Core::Keys::customApps), entries);
    }

    void buttonShowsNameIconAndTip()
    {
        const QString longName = QStringLiteral("一个名字特别特别长的小工具");
        setRaw({longName + QStringLiteral("|/opt/long.exe"), QStringLiteral("Net|//srv/share/tool.exe"),
                QStringLiteral("Nfs|/mnt/nfs/tool.sh")});
        const QList<QToolButton*> buttons = page()->m_customToolButtons;
        QCOMPARE(buttons.size(), 3);
        QVERIFY(buttons.at(0)->text().endsWith(QChar(0x2026)));
        QVERIFY(buttons.at(0)->text().size() < longName.size());
        QCOMPARE(buttons.at(0)->toolTip(),
                 longName + QStringLiteral("\n/opt/long.exe\n") + text(Texts::ToolCustomTip));

        const QPixmap generic = buttons.at(1)->style()->standardIcon(QStyle::SP_FileIcon).pixmap(32, 32).scaled(
            22, 22, Qt::KeepAspectRatio, Qt::SmoothTransformation);
        for (int i : {1, 2}) {
            const QPixmap icon = buttons.at(i)->icon().pixmap(22, 22);
            QCOMPARE(icon.size(), QSize(22, 22));
            QVERIFY2(samePixels(icon, generic), qPrintable(buttons.at(i)->toolTip()));
        }
    }

    void vanishedToolWarnsEveryClickAndStays()
    {
        setRaw({QStringLiteral("Gone|/nowhere/gone.sh")});
        QToolButton* button = page()->m_customToolButtons.value(0);
        QVERIFY(button);
        for (int click = 0; click < 2; ++click) {
            QString shown;
            Test::onModal([&shown](QWidget* box) {
                shown = static_cast<QMessageBox*>(box)->text();
                Test::clickButton(box, QStringLiteral("OK"));
            });
            button->click();
            QCOMPARE(shown, text(Texts::ToolGone).arg(QStringLiteral("Gone")));
        }
        QCOMPARE(barNames(), QStringList{"Gone"});
        QCOMPARE(Core::ConfigManager::instance()->read(Core::Keys::customApps).size(), 1);
    }

    void entryAddedElsewhereAppearsAtNextShow()
    {
        window()->show();
        QVERIFY(barNames().isEmpty());
        Core::ConfigManager::instance()->addCustomApp(QStringLiteral("Later"), QStringLiteral("/opt/later.exe"));
        window()->hide();
        window()->show();
        QCOMPARE(barNames(), QStringList{"Later"});
    }

    void addCustomToolNamesAndUnhides()
    {
        Core::ConfigManager* config = Core::ConfigManager::instance();
        const QString tool = file(QStringLiteral("tool.sh"));
        QDir(m_files.path()).mkdir(QStringLiteral("other"));
        const QString sameBase = m_files.filePath(QStringLiteral("other/tool.sh"));
        QFile(tool).copy(sameBase);
        config->write(Core::Keys::appLauncherLastDir, QStringLiteral("/nowhere/gone"));
        QStringList startDirs;
        QString next = tool;
        ToolsPage::setToolFileChooser([&](QWidget*, const QString& startDir) {
            startDirs << startDir;
            return next;
        });

        page()->addCustomTool();
        QCOMPARE(config->read(Core::Keys::appLauncherLastDir), m_files.path());
        QCOMPARE(barNames(), QStringList{"tool"});

        // Removed from the bar, then picked again: the same entry comes back.
        config->setToolHidden(QStringLiteral("tool"), true);
        page()->refreshToolsBar();
        QVERIFY(barNames().isEmpty());
        page()->addCustomTool();
        QCOMPARE(barNames(), QStringList{"tool"});
        QCOMPARE(config->read(Core::Keys::customApps).size(), 1);

        next = sameBase;
        page()->addCustomTool();
        QCOMPARE(barNames(), (QStringList{"tool", "tool (2)"}));
        QCOMPARE(config->read(Core::Keys::appLauncherLastDir), m_files.filePath(QStringLiteral("other")));
        // A vanished last folder is not offered; the one that is there is.
        const QString desktop = QStandardPaths::writableLocation(QStandardPaths::DesktopLocation);
        QCOMPARE(startDirs.first(), QFileInfo(desktop).isDir() ? desktop : QDir::homePath());
        QCOMPARE(startDirs.at(1), m_files.path());

        next = file(QStringLiteral("a|b.sh"));
        page()->addCustomTool();
        QCOMPARE(barNames().last(), QStringLiteral("a_b"));
        QCOMPARE(Command::customApps().last().path, next);

        next.clear();
        page()->addCustomTool();
        QCOMPARE(config->read(Core::Keys::customApps).size(), 3);
    }

    void fullBarOnlyExplains()
    {
        QStringList five;
        for (int i = 0; i < 5; ++i)
            five << QStringLiteral("T%1|/opt/t%1.exe").arg(i);
        setRaw(five);
        bool chooserAsked = false;
        ToolsPage::setToolFileChooser([&](QWidget*, const QString&) {
            chooserAsked = true;
            return QStringLiteral("/opt/sixth.exe");
        });
        QString shown;
        Test::onModal([&shown](QWidget* box) {
            shown = static_cast<QMessageBox*>(box)->text();
            Test::clickButton(box, QStringLiteral("OK"));
        });
        page()->m_addToolButton->click();
        QCOMPARE(shown, text(Texts::ToolBarLimit));
        QVERIFY(!chooserAsked);
        QCOMPARE(Core::ConfigManager::instance()->read(Core::Keys::customApps), five);
    }

    void menuRemovesFromBarOnly()
    {
        setRaw({QStringLiteral("Keep|/opt/keep.exe"), QStringLiteral("Drop|/opt/drop.exe")});
        QCOMPARE(barNames().size(), 2);
        QStringList actions;
        QTimer::singleShot(0, [&actions] {
            auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
            QVERIFY(menu);
            for (const QAction* action : menu->actions())
                actions << (action->isSeparator() ? QStringLiteral("|")
                                                  : action->text() + (action->isEnabled() ? "" : "(off)"));
            menu->setActiveAction(menu->actions().first());
            QTest::keyClick(menu, Qt::Key_Return);
        });
        page()->showCustomToolMenu(QStringLiteral("Drop"), QPoint(5, 5));
        QCOMPARE(actions, (QStringList{text(Texts::ToolRemoveFromBar), "|", text(Texts::ToolShortcutKept) + "(off)"}));
        QCOMPARE(barNames(), QStringList{"Keep"});
        QCOMPARE(Core::ConfigManager::instance()->read(Core::Keys::customApps).size(), 2);
    }

    void builtinToolsSwitchPanels()
    {
        QCOMPARE(page()->m_toolPanels->currentIndex(), 0);
        QVERIFY(page()->m_builtinTools->button(0)->isChecked());
        page()->m_builtinTools->button(2)->click();
        QCOMPARE(page()->m_toolPanels->currentIndex(), 2);
        const QIcon icon = static_cast<QToolButton*>(page()->m_builtinTools->button(2))->icon();
        QVERIFY(!samePixels(icon.pixmap(22, 22, QIcon::Normal, QIcon::Off), icon.pixmap(22, 22, QIcon::Normal, QIcon::On)));
        QVERIFY(samePixels(icon.pixmap(22, 22, QIcon::Normal, QIcon::On),
                           paintToolIcon(QStringLiteral("ruler"), 22, QColor(224, 120, 48))));
    }

    void formatHms_data()
    {
        QTest::addColumn<int>("seconds");
        QTest::addColumn<QString>("shown");
        QTest::newRow("zero") << 0 << "00:00:00";
        QTest::newRow("minute and five") << 65 << "00:01:05";
        QTest::newRow("hours") << 3600 * 9 + 59 * 60 + 59 << "09:59:59";
        QTest::newRow("a hundred hours") << 360000 << "100:00:00";
    }

    void formatHms()
    {
        QFETCH(int, seconds);
        QFETCH(QString, shown);
        QCOMPARE(ToolsPage::formatHms(seconds), shown);
    }

    void stopwatchLapsPauseAndReset()
    {
        const auto tick = [this](int n) {
            for (int i = 0; i < n; ++i)
                page()->onStopwatchTick();
        };
        QVERIFY(!page()->m_lapButton->isEnabled());
        QVERIFY(!page()->m_stopwatchTimer->isActive());
        page()->m_stopwatchStart->click();
        QVERIFY(page()->m_stopwatchTimer->isActive());
        QCOMPARE(page()->m_stopwatchStart->text(), text(Texts::StopwatchPause));
        tick(10);
        page()->m_lapButton->click();
        tick(15);
        page()->m_lapButton->click();
        tick(5);
        QCOMPARE(rowTexts(page()->m_lapRows), (QStringList{"#1 00:00:10 +00:00:10", "#2 00:00:25 +00:00:15"}));
        QCOMPARE(page()->m_lapInfo->text(), QStringLiteral("#2 · 已过 00:00:05"));
        QCOMPARE(page()->m_stopwatchTime->text(), QStringLiteral("00:00:30"));

        page()->m_stopwatchStart->click();
        QVERIFY(!page()->m_stopwatchTimer->isActive());
        QVERIFY(!page()->m_lapButton->isEnabled());
        QCOMPARE(page()->m_stopwatchStart->text(), text(Texts::StopwatchStart));
        QCOMPARE(page()->m_stopwatchTime->text(), QStringLiteral("00:00:30"));
        page()->m_stopwatchStart->click();
        tick(1);
        QCOMPARE(page()->m_stopwatchTime->text(), QStringLiteral("00:00:31"));

        // Reset while running.
        page()->resetStopwatch();
        QVERIFY(!page()->m_stopwatchTimer->isActive());
        QVERIFY(!page()->m_lapButton->isEnabled());
        QCOMPARE(page()->m_stopwatchTime->text(), QStringLiteral("00:00:00"));
        QVERIFY(page()->m_lapInfo->text().isEmpty());
        QVERIFY(page()->m_laps.isEmpty());
        QApplication::sendPostedEvents();
        QVERIFY(rowTexts(page()->m_lapRows).isEmpty());
    }

    void counterStepsBelowZeroAndResets()
    {
        page()->m_builtinTools->button(1)->click();
        QPushButton* minus = nullptr;
        QPushButton* plus = nullptr;
        QPushButton* reset = nullptr;
        for (QPushButton* button : page()->m_toolPanels->widget(1)->findChildren<QPushButton*>()) {
            if (button->text() == text(Texts::CounterMinusButton))
                minus = button;
            else if (button->text() == text(Texts::CounterPlusButton))
                plus = button;
            else if (button->text() == text(Texts::CounterReset))
                reset = button;
        }
        QVERIFY(minus && plus && reset);
        minus->click();
        QCOMPARE(page()->m_counterLabel->text(), QStringLiteral("-1"));
        plus->click();
        plus->click();
        QCOMPARE(page()->m_counterLabel->text(), QStringLiteral("1"));
        QCOMPARE(rowTexts(page()->m_counterRows),
                 (QStringList{"--1 09:30:05", "+0 09:30:05", "+1 09:30:05"}));
        reset->click();
        QCOMPARE(page()->m_counterLabel->text(), QStringLiteral("0"));
        QVERIFY(rowTexts(page()->m_counterRows).isEmpty());
    }

    void valuesSurviveHideAndShow()
    {
        FuncWindow* w = window();
        w->show();
        page()->m_stopwatchStart->click();
        page()->onStopwatchTick();
        page()->addLap();
        page()->counterPlus();
        w->close();
        QVERIFY(!w->isVisible());
        QVERIFY(page()->m_stopwatchTimer->isActive());
        page()->onStopwatchTick();
        FuncWindow::showWindow(nullptr);
        QCOMPARE(FuncWindow::current(), w);
        QCOMPARE(page()->m_stopwatchTime->text(), QStringLiteral("00:00:02"));
        QCOMPARE(page()->m_laps.size(), 1);
        QCOMPARE(page()->m_counterLabel->text(), QStringLiteral("1"));
    }

    void lapSpikeTakesLapsAtBuild()
    {
        qputenv("MB_TOOL_LAP_SPIKE", "3");
        window();
        qunsetenv("MB_TOOL_LAP_SPIKE");
        QCOMPARE(page()->m_laps.size(), 3);
        QCOMPARE(rowTexts(page()->m_lapRows),
                 (QStringList{"#1 00:00:00 +00:00:00", "#2 00:00:00 +00:00:00", "#3 00:00:00 +00:00:00"}));
        QVERIFY(page()->m_lapButton->isEnabled());
    }

    void rulerButtonsOpenTheirMode()
    {
        QWidget* panel = page()->m_toolPanels->widget(2);
        for (bool angle : {false, true}) {
            Test::clickButton(panel, text(angle ? Texts::RulerLauncherAngle : Texts::RulerLauncherLength));
            RulerOverlay* overlay = RulerOverlay::current();
            QVERIFY(overlay);
            QCOMPARE(overlay->angleMode(), angle);
            overlay->close();
            QTRY_VERIFY(!RulerOverlay::current());
        }
    }
};

MB_TEST_MAIN(FuncWindowToolsTest)
#include "FuncWindowToolsTest.moc"
