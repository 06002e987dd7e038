#include "core/ConfigManager.h"
#include "core/Logger.h"
#include "effects/AmbiencePlayer.h"
#include "tests/support/FakeClock.h"
#include "tests/support/TestProfile.h"
#include "tools/FuncWindow.h"
#include "tools/PomodoroPage.h"
#include "tools/PomoRing.h"
#include "tools/ToolsTexts.h"

#include <QFileDialog>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QSpinBox>
#include <QTimer>
#include <QToolButton>
#include <QUuid>

#include <functional>

namespace {
// Runs `act` on the next modal window of type T (a dialog opened from inside another one included).
template<class T>
void whenModal(std::function<void(T*)> act)
{
    auto* poll = new QTimer;
    poll->setInterval(5);
    QObject::connect(poll, &QTimer::timeout, [poll, act] {
        if (T* modal = qobject_cast<T*>(QApplication::activeModalWidget())) {
            poll->stop();
            poll->deleteLater();
            act(modal);
        }
    });
    poll->start();
}

void writeFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(bytes);
}

QJsonArray readArray(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QJsonDocument::fromJson(file.readAll()).array();
}

QJsonObject record(const QString& date, const QString& time, int minutes, const QString& preset)
{
    return {{"date", date}, {"time", time}, {"workMin", minutes}, {"preset", preset}};
}

QStringList actionTexts(const QMenu* menu)
{
    QStringList out;
    for (const QAction* action : menu->actions())
        out << (action->isSeparator() ? QStringLiteral("|") : action->text());
    return out;
}
} // namespace

class FuncWindowPomodoroTest : public QObject
{
    Q_OBJECT

    std::unique_ptr<Test::TestProfile> m_profile;
    std::unique_ptr<Test::FakeClock> m_clock;
    std::unique_ptr<FuncWindow> m_window;
    QStringList m_lines;
    QStringList m_spoken;
    Logger::Observer m_oldObserver;

    FuncWindow* window()
    {
        if (!m_window) {
            m_window = std::make_unique<FuncWindow>();
            connect(m_window.get(), &FuncWindow::pomodoroComplete, this, [this](const QString& line) { m_spoken << line; });
        }
        return m_window.get();
    }
    PomodoroPage* page() { return window()->findChild<PomodoroPage*>(); }

    // Ticks until the phase ends; the number of ticks it took.
    int runPhase()
    {
        if (!page()->m_pomoTimer->isActive())
            page()->m_pomoStart->click();
        const int state = page()->m_pomoState;
        int ticks = 0;
        while (page()->m_pomoState == state && ticks < 10000) {
            page()->onPomodoroTick();
            ++ticks;
        }
        return ticks;
    }

    QString status() { return page()->m_pomoStatus->text(); }

private slots:
    void init()
    {
        m_profile = std::make_unique<Test::TestProfile>();
        m_clock = std::make_unique<Test::FakeClock>(QDateTime(QDate(2026, 3, 14), QTime(9, 0)));
        // The ambience choices are logged, never heard.
        Core::ConfigManager::instance()->write(Core::Keys::audioEnabled, false);
        m_lines.clear();
        m_spoken.clear();
        m_oldObserver = Logger::instance().setObserver([this](int level, const QString& category, const QString& message) {
            m_lines << QStringLiteral("[%1][%2] %3").arg(Logger::levelLetter(level), category, message);
        });
    }
    void cleanup()
    {
        m_window.reset();
        Logger::instance().setObserver(m_oldObserver);
        m_clock.reset();
        m_profile.reset();
    }

    void focusAndBreak()
    {
        QCOMPARE(page()->m_pomoTime->text(), QStringLiteral("25:00"));
        QCOMPARE(status(), QStringLiteral("●  准备就绪"));
        QCOMPARE(page()->m_pomoRing->progress(), 0.0);
        QCOMPARE(page()->m_pomoRing->color(), QColor(216, 216, 216));
        const int points = Core::ConfigManager::instance()->pointsBalance();

        page()->m_pomoStart->click();
        QCOMPARE(page()->m_pomoStart->text(), QStringLiteral("暂停"));
        QCOMPARE(status(), QStringLiteral("●  专注中"));
        QCOMPARE(page()->m_pomoRing->progress(), 1.0);
        QCOMPARE(page()->m_pomoRing->color(), QColor(255, 140, 66));
        QVERIFY(page()->m_pomoTimer->isActive());
        QCOMPARE(page()->m_pomoTimer->interval(), 1000);

        // A focus length changed while focusing waits for the next ready state.
        page()->m_focusSpin->setValue(50);
        QCOMPARE(page()->m_focusSeconds, 1500);
        for (int i = 0; i < 1500; ++i)
            page()->onPomodoroTick();
        QCOMPARE(page()->m_pomoTime->text(), QStringLiteral("00:00"));
        QCOMPARE(page()->m_pomoState, 1);
        QCOMPARE(page()->m_pomoRing->progress(), 0.0);
        QVERIFY(m_spoken.isEmpty());

        page()->onPomodoroTick();
        QCOMPARE(page()->m_pomoState, 2);
        QCOMPARE(status(), QStringLiteral("●  休息中"));
        QCOMPARE(page()->m_pomoStart->text(), QStringLiteral("开始"));
        QVERIFY(!page()->m_pomoTimer->isActive());
        QCOMPARE(page()->m_pomoRing->progress(), 1.0);
        QCOMPARE(page()->m_pomoRing->color(), QColor(39, 174, 96));
        QCOMPARE(page()->m_pomoTime->text(), QStringLiteral("05:00"));
        QCOMPARE(m_spoken, QStringList{QStringLiteral("汪汪！标准专注25分钟专注结束啦~ 主人休息5分钟，喝口水活动一下！🐾")});
        QCOMPARE(Core::ConfigManager::instance()->read(Core::Keys::pomoDate), QDate(2026, 3, 14));
        QCOMPARE(Core::ConfigManager::instance()->pointsBalance(), points + 1);
        QCOMPARE(readArray(PomodoroPage::pomodoroHistoryPath()),
                 QJsonArray{record(QStringLiteral("2026-03-14"), QStringLiteral("09:00"), 25, QStringLiteral("标准专注"))});
        QCOMPARE(page()->m_historyToggle->text(), QStringLiteral("▼ 历史 · 今日 1 · 共 1 次"));

        // A break length changed during the break counts in the ring at once.
        page()->m_breakSpin->setValue(10);
        QCOMPARE(page()->m_pomoRing->progress(), 0.5);
        QCOMPARE(runPhase(), 601);
        QCOMPARE(page()->m_pomoState, 0);
        QCOMPARE(m_spoken.last(), QStringLiteral("休息结束！标准专注25分钟完成！主人准备好了就开始下一个吧~🔥"));
        QCOMPARE(page()->m_pomoTime->text(), QStringLiteral("25:00"));
        QCOMPARE(readArray(PomodoroPage::pomodoroHistoryPath()).size(), 1);
    }

    void linesShareOneCounter()
    {
        page()->m_focusSpin->setValue(1);
        page()->m_breakSpin->setValue(1);
        QStringList expected;
        for (int n = 0; n < 5; ++n) {
            QCOMPARE(runPhase(), 61);
            page()->resetPomodoro();
            expected << QString::fromUtf8(Texts::PomoFocusEndLines[n % 4]);
        }
        runPhase();
        runPhase();
        expected << QString::fromUtf8(Texts::PomoFocusEndLines[5 % 4]) << QString::fromUtf8(Texts::PomoBreakEndLines[6 % 3]);
        QCOMPARE(m_spoken.size(), expected.size());
        for (int i = 0; i < expected.size(); ++i) {
            QString line = expected.at(i);
            line.replace(QLatin1String("%1"), QStringLiteral("标准专注"))
                .replace(QLatin1String("%2"), QStringLiteral("1"))
                .replace(QLatin1String("%3"), QStringLiteral("1"));
            QCOMPARE(m_spoken.at(i), line);
        }
    }

    // The pet says and the history keeps what was counted down, under the task's name.
    void taskChosenBeforeSpinChange()
    {
        page()->selectPreset(QStringLiteral("d2"));
        QCOMPARE(page()->m_taskButton->text(), QStringLiteral("深度工作 ▼"));
        QCOMPARE(page()->m_pomoTime->text(), QStringLiteral("45:00"));
        QCOMPARE(page()->m_breakSpin->value(), 10);
        page()->m_focusSpin->setValue(30);
        QCOMPARE(runPhase(), 1801);
        QVERIFY(m_spoken.last().startsWith(QStringLiteral("汪汪！深度工作30分钟专注结束啦~ 主人休息10分钟")));
        QCOMPARE(readArray(PomodoroPage::pomodoroHistoryPath()).last(),
                 QJsonValue(record(QStringLiteral("2026-03-14"), QStringLiteral("09:00"), 30, QStringLiteral("深度工作"))));

        // A task chosen while a phase runs names the phase but leaves its lengths.
        page()->m_pomoStart->click();
        page()->selectPreset(QStringLiteral("d4"));
        QCOMPARE(page()->m_remainingSeconds, 600);
        QCOMPARE(page()->m_focusSpin->value(), 30);
    }

    // A task name holding placeholders is said as it was typed.
    void taskNamesWithPlaceholders()
    {
        writeFile(PomodoroPage::pomodoroPresetsPath(), R"([{"id":"p","name":"读%2书%3","workMin":1,"breakMin":2}])");
        page()->selectPreset(QStringLiteral("p"));
        runPhase();
        QCOMPARE(m_spoken.last(), QStringLiteral("汪汪！读%2书%31分钟专注结束啦~ 主人休息2分钟，喝口水活动一下！🐾"));
        runPhase();
        QCOMPARE(m_spoken.last(), QStringLiteral("休息结束！读%2书%31分钟完成！主人准备好了就开始下一个吧~🔥"));
    }

    void pauseAndResume()
    {
        page()->m_pomoStart->click();
        for (int i = 0; i < 10; ++i)
            page()->onPomodoroTick();
        page()->m_pomoStart->click();
        QCOMPARE(page()->m_pomoStart->text(), QStringLiteral("开始"));
        QCOMPARE(status(), QStringLiteral("●  准备就绪"));
        QVERIFY(!page()->m_pomoTimer->isActive());
        QCOMPARE(page()->m_pomoState, 1);
        QCOMPARE(page()->m_pomoTime->text(), QStringLiteral("24:50"));

        page()->m_pomoStart->click();
        QCOMPARE(status(), QStringLiteral("●  专注中"));
        QCOMPARE(page()->m_pomoStart->text(), QStringLiteral("暂停"));
        page()->onPomodoroTick();
        QCOMPARE(page()->m_pomoTime->text(), QStringLiteral("24:49"));
        QCOMPARE(runPhase(), 1490);

        // A break not yet started runs its full length; a paused one goes on where it stopped.
        page()->m_pomoStart->click();
        QCOMPARE(page()->m_pomoTime->text(), QStringLiteral("05:00"));
        for (int i = 0; i < 5; ++i)
            page()->onPomodoroTick();
        page()->m_pomoStart->click();
        QCOMPARE(page()->m_pomoState, 2);
        page()->m_pomoStart->click();
        QCOMPARE(status(), QStringLiteral("●  休息中"));
        QCOMPARE(page()->m_pomoTime->text(), QStringLiteral("04:55"));

        page()->resetPomodoro();
        QCOMPARE(page()->m_pomoState, 0);
        QCOMPARE(page()->m_pomoTime->text(), QStringLiteral("25:00"));
        QVERIFY(!page()->m_pomoTimer->isActive());
    }

    void formatFocusDuration_data()
    {
        QTest::addColumn<int>("minutes");
        QTest::addColumn<QString>("shown");
        QTest::newRow("45") << 45 << QStringLiteral("45 分钟");
        QTest::newRow("60") << 60 << QStringLiteral("1 小时");
        QTest::newRow("90") << 90 << QStringLiteral("1 小时 30 分");
        QTest::newRow("120") << 120 << QStringLiteral("2 小时");
    }
    void formatFocusDuration()
    {
        QFETCH(int, minutes);
        QFETCH(QString, shown);
        QCOMPARE(PomodoroPage::formatFocusDuration(minutes), shown);
    }

    void tasksMadeAndDeleted()
    {
        QCOMPARE(page()->m_presets.size(), 4);
        page()->rebuildTaskMenu();
        QCOMPARE(actionTexts(page()->m_taskMenu),
                 (QStringList{QStringLiteral("标准专注"), QStringLiteral("深度工作"), QStringLiteral("学习模式"),
                              QStringLiteral("休闲提醒")}));
        QVERIFY(page()->m_taskMenu->actions().first()->isChecked());

        whenModal<QDialog>([](QDialog* dialog) {
            dialog->findChild<QLineEdit*>()->setText(QStringLiteral("  番茄学习 "));
            dialog->findChildren<QSpinBox*>().at(0)->setValue(30);
            dialog->accept();
        });
        page()->openNewTaskDialog();
        const QJsonArray saved = readArray(PomodoroPage::pomodoroPresetsPath());
        QCOMPARE(saved.size(), 1);
        const QString id = saved.at(0).toObject().value("id").toString();
        QVERIFY(!QUuid::fromString(id).isNull() && !id.contains(QLatin1Char('{')));
        QCOMPARE(saved.at(0).toObject(),
                 (QJsonObject{{"id", id}, {"name", QStringLiteral("番茄学习")}, {"workMin", 30}, {"breakMin", 5}}));
        QCOMPARE(page()->m_currentPresetId, id);
        QCOMPARE(page()->m_pomoTime->text(), QStringLiteral("30:00"));
        page()->rebuildTaskMenu();
        QCOMPARE(actionTexts(page()->m_taskMenu).mid(4), (QStringList{QStringLiteral("番茄学习"), QStringLiteral("|"),
                                                                  QStringLiteral("管理预设…")}));

        QStringList listed;
        bool deleteEnabledAfter = true;
        QString question;
        whenModal<QDialog>([&](QDialog* manager) {
            auto* list = manager->findChild<QListWidget*>();
            listed << list->item(0)->text();
            list->item(0)->setSelected(true);
            whenModal<QMessageBox>([&](QMessageBox* box) {
                question = box->text();
                box->button(QMessageBox::Yes)->click();
            });
            manager->findChild<QPushButton*>(QStringLiteral("pomoDeleteSelected"))->click();
            listed << list->item(0)->text();
            QCOMPARE(list->item(0)->flags(), Qt::NoItemFlags);
            deleteEnabledAfter = manager->findChild<QPushButton*>(QStringLiteral("pomoDeleteSelected"))->isEnabled();
            manager->accept();
        });
        page()->openPresetManager();
        QCOMPARE(listed, (QStringList{QStringLiteral("番茄学习 · 30/5 分钟"), QStringLiteral("暂无自定义预设")}));
        QCOMPARE(question, QStringLiteral("确定删除选中的 1 个预设？"));
        QVERIFY(!deleteEnabledAfter);
        QCOMPARE(page()->m_currentPresetId, QStringLiteral("d1"));
        QCOMPARE(page()->m_taskButton->text(), QStringLiteral("标准专注 ▼"));
        QCOMPARE(page()->m_pomoTime->text(), QStringLiteral("25:00"));
        QCOMPARE(readArray(PomodoroPage::pomodoroPresetsPath()), QJsonArray());
    }

    void storedTasksAreChecked()
    {
        // Lengths out of range or missing come in as a usable task; a damaged file is kept aside.
        writeFile(PomodoroPage::pomodoroPresetsPath(),
                  R"([{"id":"z","name":"零","workMin":0,"breakMin":0},
                      {"id":"m","name":"缺","workMin":"x"},
                      {"id":"big","name":"大","workMin":500,"breakMin":90},
                      {"id":"n","name":""}, 7])");
        QCOMPARE(page()->m_presets.size(), 7);
        const auto find = [this](const QString& id) {
            for (const PomodoroPreset& p : page()->m_presets)
                if (p.id == id)
                    return qMakePair(p.workMin, p.breakMin);
            return qMakePair(-1, -1);
        };
        QCOMPARE(find(QStringLiteral("z")), qMakePair(1, 1));
        QCOMPARE(find(QStringLiteral("m")), qMakePair(25, 5));
        QCOMPARE(find(QStringLiteral("big")), qMakePair(120, 60));
        page()->selectPreset(QStringLiteral("z"));
        QCOMPARE(runPhase(), 61);
        m_window.reset();

        writeFile(PomodoroPage::pomodoroPresetsPath(), "{ not an array");
        QCOMPARE(page()->m_presets.size(), 4);
        page()->m_presets.append({QStringLiteral("u"), QStringLiteral("新"), 10, 2, false});
        page()->savePomodoroPresets();
        QCOMPARE(readArray(PomodoroPage::pomodoroPresetsPath()).size(), 1);
        QFile aside(PomodoroPage::pomodoroPresetsPath() + QStringLiteral(".bad"));
        QVERIFY(aside.open(QIODevice::ReadOnly));
        QCOMPARE(aside.readAll(), QByteArray("{ not an array"));
    }

    void historyListAndToggle()
    {
        QJsonArray history;
        for (int i = 0; i < 10; ++i)
            history.append(record(QStringLiteral("2026-03-14"), QStringLiteral("08:%1").arg(i, 2, 10, QLatin1Char('0')), 25,
                                  i == 9 ? QString() : QStringLiteral("标准专注")));
        writeFile(PomodoroPage::pomodoroHistoryPath(), QJsonDocument(history).toJson());
        QCOMPARE(page()->m_historyToggle->text(), QStringLiteral("▼ 历史 · 今日 10 · 共 10 次"));
        QVERIFY(!page()->m_timerView->isHidden() && page()->m_historyView->isHidden());
        page()->m_historyToggle->click();
        QVERIFY(page()->m_timerView->isHidden() && !page()->m_historyView->isHidden());
        QCOMPARE(page()->m_historyToggle->text(), QStringLiteral("◀ 返回番茄钟"));
        QCOMPARE(page()->m_historyList->count(), 10);
        QCOMPARE(page()->m_historyList->item(0)->text(), QStringLiteral("08:09 · 专注25分 · "));
        QCOMPARE(page()->m_historyList->item(9)->text(), QStringLiteral("08:00 · 专注25分 · 标准专注"));
        QVERIFY(page()->m_historyShare->isEnabled());
        page()->m_historyToggle->click();
        QVERIFY(!page()->m_timerView->isHidden());
        QCOMPARE(page()->m_historyToggle->text(), QStringLiteral("▼ 历史 · 今日 10 · 共 10 次"));
    }

    void historyKeepsTwoHundred()
    {
        QJsonArray history;
        for (int i = 0; i < 200; ++i)
            history.append(record(QStringLiteral("2026-03-01"), QString::number(i), 25, QStringLiteral("x")));
        writeFile(PomodoroPage::pomodoroHistoryPath(), QJsonDocument(history).toJson());
        page()->recordPomodoroHistory(30, QStringLiteral("y"));
        const QJsonArray kept = readArray(PomodoroPage::pomodoroHistoryPath());
        QCOMPARE(kept.size(), 200);
        QCOMPARE(kept.first().toObject().value("time").toString(), QStringLiteral("1"));
        QCOMPARE(kept.last().toObject(), record(QStringLiteral("2026-03-14"), QStringLiteral("09:00"), 30, QStringLiteral("y")));
        QCOMPARE(page()->m_historyToggle->text(), QStringLiteral("▼ 历史 · 今日 1 · 共 200 次"));
    }

    void damagedHistoryIsSetAside()
    {
        writeFile(PomodoroPage::pomodoroHistoryPath(), "garbage");
        FuncWindow* w = window();
        QCOMPARE(page()->m_historyList->count(), 1);
        QCOMPARE(page()->m_historyList->item(0)->text(), QStringLiteral("暂无专注记录"));
        QVERIFY(!(page()->m_historyList->item(0)->flags() & Qt::ItemIsSelectable));
        QVERIFY(!page()->m_historyShare->isEnabled());
        page()->sharePomodoroPoster();
        QVERIFY(!w->findChild<QDialog*>());
        page()->recordPomodoroHistory(25, QStringLiteral("a"));
        QCOMPARE(readArray(PomodoroPage::pomodoroHistoryPath()).size(), 1);
        QFile aside(PomodoroPage::pomodoroHistoryPath() + QStringLiteral(".bad"));
        QVERIFY(aside.open(QIODevice::ReadOnly));
        QCOMPARE(aside.readAll(), QByteArray("garbage"));
        QVERIFY(page()->m_historyShare->isEnabled());
    }

    void focusPoster()
    {
        const QDate today(2026, 3, 14);
        const QJsonArray history{record("2026-03-01", "08:00", 45, QStringLiteral("读书")),
                                 record("2026-03-08", "08:00", 30, QStringLiteral("写作")),
                                 record("2026-03-14", "08:00", 15, QStringLiteral("读书")),
                                 record("2026-03-14", "09:00", 0, QStringLiteral("写作")),
                                 QJsonObject{{"date", "2026-03-20"}}};
        const PosterSpec spec = PomodoroPage::pomodoroPosterSpec(history, today);
        QCOMPARE(spec.title, QStringLiteral("我的积累 · 专注"));
        QCOMPARE(spec.bigValue, QStringLiteral("5"));
        QCOMPARE(spec.bigLabel, QStringLiteral("完成的番茄钟"));
        const QList<QPair<QString, QString>> rows{{QStringLiteral("累计专注"), QStringLiteral("1 小时 30 分")},
                                                  {QStringLiteral("今日专注"), QStringLiteral("2 次")},
                                                  {QStringLiteral("近 7 天"), QStringLiteral("4 次")},
                                                  {QStringLiteral("专注天数"), QStringLiteral("4 天")},
                                                  {QStringLiteral("最常专注"), QStringLiteral("写作")}};
        QCOMPARE(spec.rows, rows);
        QCOMPARE(spec.footer, QStringLiteral("静下心来专注了 1 小时 30 分，糯糯都看在眼里~"));

        const QJsonArray unnamed{record("2026-03-14", "08:00", 25, QString())};
        QCOMPARE(PomodoroPage::pomodoroPosterSpec(unnamed, today).rows.last().second, QStringLiteral("任务"));

        writeFile(PomodoroPage::pomodoroHistoryPath(), QJsonDocument(history).toJson());
        page()->sharePomodoroPoster();
        auto* shown = window()->findChild<QDialog*>();
        QVERIFY(shown && shown->isVisible() && !shown->isModal());
        QCOMPARE(shown->windowTitle(), QStringLiteral("我的积累 · 专注"));
        QVERIFY(shown->testAttribute(Qt::WA_DeleteOnClose));
    }

    void ambienceChoices()
    {
        QMenu* menu = page()->m_ambienceButton->menu();
        page()->buildAmbienceMenu();
        QStringList texts = actionTexts(menu);
        QCOMPARE(texts.first(), QStringLiteral("无"));
        QVERIFY(menu->actions().first()->isChecked());
        QCOMPARE(texts.mid(texts.size() - 2), (QStringList{QStringLiteral("|"), QStringLiteral("添加音频…")}));
        QCOMPARE(page()->m_ambienceButton->text(), QStringLiteral("无 ▼"));

        // Chosen while ready it is only stored; focusing starts it.
        page()->setAmbience(QStringLiteral("rain"));
        QVERIFY(m_lines.contains(QStringLiteral("[I][Pomodoro] ambience -> rain")));
        QCOMPARE(Core::ConfigManager::instance()->read(Core::Keys::pomodoroAmbience), QStringLiteral("rain"));
        QVERIFY(m_lines.filter(QStringLiteral("start rain")).isEmpty());
        page()->m_pomoStart->click();
        QCOMPARE(m_lines.filter(QStringLiteral("[Ambience] start rain")).size(), 1);
        page()->setAmbience(QStringLiteral("waves"));
        QCOMPARE(m_lines.filter(QStringLiteral("[Ambience] start waves")).size(), 1);
        page()->m_pomoStart->click();
        page()->setAmbience(QStringLiteral("fire"));
        QVERIFY(m_lines.filter(QStringLiteral("[Ambience] start fire")).isEmpty());
        m_window.reset();
        QCOMPARE(page()->m_ambienceId, QStringLiteral("fire"));
    }

    void ownSoundscapes()
    {
        const QString source = m_profile->root() + QStringLiteral("/雨夜窗边的很长很长很长很长很长的录音名字.wav");
        writeFile(source, QByteArray("RIFF\0\0\0\0WAVE", 12) + QByteArray(48, '\0'));
        QString id;
        QVERIFY(Desktop::AmbiencePlayer::importFile(source, &id));
        page()->setAmbience(id);
        const QString label = page()->m_ambienceButton->text();
        QVERIFY(label.endsWith(QStringLiteral("… ▼")));
        QVERIFY(page()->m_ambienceButton->fontMetrics().horizontalAdvance(label.chopped(2)) <= 108);
        QCOMPARE(PomodoroPage::ambienceName(QStringLiteral("gone")), QStringLiteral("无"));

        page()->buildAmbienceMenu();
        QMenu* remove = nullptr;
        for (QAction* action : page()->m_ambienceButton->menu()->actions())
            if (action->menu())
                remove = action->menu();
        QVERIFY(remove && remove->title() == QStringLiteral("移除自定义音景"));
        QCOMPARE(remove->actions().size(), 1);

        whenModal<QMessageBox>([](QMessageBox* box) { box->button(QMessageBox::No)->click(); });
        remove->actions().first()->trigger();
        QCOMPARE(page()->m_ambienceId, id);
        QString asked;
        whenModal<QMessageBox>([&asked](QMessageBox* box) {
            asked = box->text();
            box->button(QMessageBox::Yes)->click();
        });
        remove->actions().first()->trigger();
        QCOMPARE(asked, QStringLiteral("从音景列表里移除「雨夜窗边的很长很长很长很长很长的录音名字」？文件会一起删掉。"));
        QCOMPARE(page()->m_ambienceId, QStringLiteral("none"));
        QCOMPARE(Core::ConfigManager::instance()->read(Core::Keys::pomodoroAmbience), QStringLiteral("none"));
        QCOMPARE(PomodoroPage::ambienceName(id), QStringLiteral("无"));
    }

    void importFailures_data()
    {
        QTest::addColumn<QString>("error");
        QTest::addColumn<QString>("reason");
        QTest::newRow("too long") << "too long" << QStringLiteral("太长了，请用 30 分钟以内的音频");
        QTest::newRow("decode") << "decode" << QStringLiteral("解码失败（系统没有这个格式的解码器）");
        QTest::newRow("write") << "write" << QStringLiteral("写文件失败");
        QTest::newRow("other") << "busy" << QStringLiteral("busy");
    }
    void importFailures()
    {
        QFETCH(QString, error);
        QFETCH(QString, reason);
        QCOMPARE(PomodoroPage::ambienceImportReason(error), reason);
    }

    void importThroughTheDialog()
    {
        const QString source = m_profile->root() + QStringLiteral("/notes.txt");
        writeFile(source, "text");
        QString warning;
        whenModal<QFileDialog>([&](QFileDialog* dialog) {
            whenModal<QMessageBox>([&warning](QMessageBox* box) {
                warning = box->windowTitle() + QLatin1Char('|') + box->text();
                box->accept();
            });
            dialog->selectFile(source);
            QMetaObject::invokeMethod(dialog, "accept");
        });
        page()->importAmbienceAudio();
        QCOMPARE(warning, QStringLiteral("音景|这个音频加不进来：unsupported: txt"));
        QCOMPARE(page()->m_ambienceId, QStringLiteral("none"));
    }
};

MB_TEST_MAIN(FuncWindowPomodoroTest)
#include "FuncWindowPomodoroTest.moc"
