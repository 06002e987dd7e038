#include "windows/AboutPage.h"
#include "windows/HotkeyPage.h"
#include "windows/InstallerUpdate.h"
#include "windows/SettingsPanel.h"

#include "command/HotkeyManager.h"
#include "content/InviteService.h"
#include "content/WeatherManager.h"
#include "core/ConfigManager.h"
#include "core/EnvironmentOverrides.h"
#include "core/FileIo.h"
#include "core/ServerAddress.h"
#include "effects/AmbiencePlayer.h"
#include "effects/DeleteShredWatcher.h"
#include "platform/AutoStart.h"
#include "platform/GlobalHotkeys.h"
#include "platform/Registry.h"
#include "platform/SystemActions.h"
#include "server/ReleaseSigning.h"
#include "server/Routes.h"
#include "tests/support/ModalBoxes.h"
#include "tests/support/StandInServer.h"
#include "tests/support/TestProfile.h"
#include "ui/ShareDialog.h"

#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QCompleter>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFile>
#include <QGroupBox>
#include <QJsonDocument>
#include <QJsonObject>
#include <QKeySequenceEdit>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QSignalSpy>
#include <QTableWidget>
#include <QTextBrowser>
#include <QTimer>

#include <functional>
#include <memory>

namespace Sim = Platform::Hotkeys;
using Test::boxTextOf;

namespace {

enum Row { SystemRow = 1, WeatherRow = 2, HotkeyRow = 4, AiRow = 5, AboutRow = 6 };

QString u(const char* utf8)
{
    return QString::fromUtf8(utf8);
}

QPushButton* buttonIn(QWidget* root, const QString& label)
{
    const QList<QPushButton*> buttons = root->findChildren<QPushButton*>();
    for (QPushButton* button : buttons) {
        if (button->text() == label)
            return button;
    }
    return nullptr;
}

QByteArray fileBytes(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The process's resident memory in KiB.
qint64 residentKiB()
{
    const QList<QByteArray> lines = fileBytes(QStringLiteral("/proc/self/status")).split('\n');
    for (const QByteArray& line : lines) {
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').value(0).toLongLong();
    }
    return -1;
}

void press(QWidget* target, int key, Qt::KeyboardModifiers modifiers)
{
    QKeyEvent event(QEvent::KeyPress, key, modifiers);
    QApplication::sendEvent(target, &event);
}

// Without a `signature` the stand-in signs the digest with its demo key; an empty one stays unsigned.
QByteArray versionJson(const QString& latest, const QString& url, const QString& sha256 = QString(),
                       const QString& notes = QString(), const QString& signature = QString())
{
    QJsonObject object{{QStringLiteral("latest"), latest}, {QStringLiteral("url"), url}};
    if (!notes.isEmpty())
        object.insert(QStringLiteral("notes"), notes);
    if (!sha256.isEmpty())
        object.insert(QStringLiteral("sha256"), sha256);
    if (!signature.isNull())
        object.insert(QStringLiteral("signature"), signature);
    return QJsonDocument(object).toJson();
}

} // namespace

class SettingsPagesTest : public QObject
{
    Q_OBJECT

    std::unique_ptr<Test::TestProfile> m_profile;
    QPointer<SettingsPanel> m_panel;

    static Core::ConfigManager* config() { return Core::ConfigManager::instance(); }
    static HotkeyManager* hotkeys() { return HotkeyManager::instance(); }

    SettingsPanel* openPanel(int row)
    {
        m_panel = new SettingsPanel;
        m_panel->show();
        m_panel->findChild<QListWidget*>(QStringLiteral("settingsNav"))->setCurrentRow(row);
        return m_panel;
    }
    template<class T>
    T* child(const char* name)
    {
        T* found = m_panel->findChild<T*>(QString::fromLatin1(name));
        if (!found)
            qWarning("no child %s", name);
        return found;
    }
    QCheckBox* checkBox(const QString& label)
    {
        for (QCheckBox* box : m_panel->findChildren<QCheckBox*>()) {
            if (box->text() == label)
                return box;
        }
        return nullptr;
    }
    QPushButton* button(const char* label) { return buttonIn(m_panel, u(label)); }
    bool shown(const char* label)
    {
        QPushButton* found = button(label);
        return found && found->isVisible();
    }
    QPushButton* rowButton(int row)
    {
        return child<QTableWidget>("hotkeyTable")->cellWidget(row, 1)->findChild<QPushButton*>();
    }
    QString rowKeys(int row) { return child<QTableWidget>("hotkeyTable")->item(row, 0)->text(); }

    // Clicks "检查更新" and waits for the check to end; the status line it leaves.
    QString runCheck()
    {
        QPushButton* check = button("检查更新");
        check->click();
        [&] { QTRY_VERIFY_WITH_TIMEOUT(check->isEnabled(), 10000); }();
        return child<QLabel>("checkStatus")->text();
    }
    QString downloadStatus()
    {
        QLabel* status = child<QLabel>("updateStatus");
        [&] {
            QTRY_VERIFY_WITH_TIMEOUT(status->text() != u("正在下载更新..."), 20000);
        }();
        return status->text();
    }

private slots:
    void init()
    {
        m_profile = std::make_unique<Test::TestProfile>();
        hotkeys()->registerAll();
        Platform::SystemActions::simClearRecords();
    }
    void cleanup()
    {
        delete m_panel;
        Sim::simSetTaken(3, 84, false);
        Sim::simSetTaken(3, 0x26, false);
        Sim::simSetTaken(3, 0x25, false);
        Desktop::DeleteShredWatcher::instance()->setEnabled(false);
        Desktop::AmbiencePlayer::instance()->stop();
        Desktop::AmbiencePlayer::instance()->reset();
        ServerAddress::instance().setServerBaseUrl(QString());
        InstallerUpdate::setLimits({});
        hotkeys()->restoreDefaults();
        m_profile.reset();
    }

    void systemSwitchesWriteTheirKeysAndReachTheirServices()
    {
        Core::ConfigManager* c = config();
        const struct {
            const char* label;
            std::function<bool()> stored;
            bool def;
        } switches[] = {
            {"启用音效", [c] { return c->read(Core::Keys::audioEnabled); }, true},
            {"开机自启", [c] { return c->read(Core::Keys::autoStart); }, false},
            {"删除文件时播放粉碎特效", [c] { return c->read(Core::Keys::deleteShredEffect); }, false},
            {"全屏时自动隐藏桌宠", [c] { return c->read(Core::Keys::autoHideOnFullscreen); }, false},
            {"接收糯糯来信（公告）", [c] { return c->read(Core::Keys::announceEnabled); }, true},
            {"接收局域网公告", [c] { return c->read(Core::Keys::lanAnnounceEnabled); }, true},
        };
        openPanel(SystemRow);
        for (const auto& s : switches) {
            QCheckBox* box = checkBox(u(s.label));
            QVERIFY2(box, s.label);
            QCOMPARE(box->isChecked(), s.def);
            box->click();
            QCOMPARE(s.stored(), !s.def);
            box->click();
            QCOMPARE(s.stored(), s.def);
        }

        const auto runValue = [] {
            return Platform::Registry::contains(Platform::Registry::CurrentUser, Platform::AutoStart::RunKey,
                                                Platform::AutoStart::ValueName);
        };
        checkBox(u("开机自启"))->click();
        QVERIFY(runValue());
        checkBox(u("开机自启"))->click();
        QVERIFY(!runValue());

        checkBox(u("删除文件时播放粉碎特效"))->click();
        QVERIFY(Desktop::DeleteShredWatcher::instance()->isEnabled());
        checkBox(u("删除文件时播放粉碎特效"))->click();
        QVERIFY(!Desktop::DeleteShredWatcher::instance()->isEnabled());

        Desktop::AmbiencePlayer* ambience = Desktop::AmbiencePlayer::instance();
        ambience->play(QStringLiteral("waves"));
        QTRY_VERIFY_WITH_TIMEOUT(ambience->isPlaying(), 20000);
        checkBox(u("启用音效"))->click();
        QVERIFY(!ambience->isPlaying());

        const QList<QComboBox*> combos = m_panel->findChildren<QComboBox*>();
        const auto comboWithTip = [&combos](const char* tip) -> QComboBox* {
            for (QComboBox* combo : combos) {
                if (combo->toolTip() == u(tip))
                    return combo;
            }
            return nullptr;
        };
        QComboBox* walk = comboWithTip("自己溜达的频率（关 / 安静 / 正常）");
        QComboBox* home = comboWithTip("自己回家的频率（关 / 安静 / 正常）");
        QVERIFY(walk && home);
        QCOMPARE(walk->currentIndex(), 2);
        walk->setCurrentIndex(0);
        QCOMPARE(config()->read(Core::Keys::idleWalkMode), Core::WalkMode::Off);
        home->setCurrentIndex(1);
        QCOMPARE(config()->read(Core::Keys::homeMode), 1);
        walk->setCurrentIndex(2);
        QCOMPARE(config()->read(Core::Keys::idleWalkMode), Core::WalkMode::Often);
    }

    void aiFieldsStoreTrimmedAndTheKeyOnlyProtected()
    {
        openPanel(AiRow);
        auto* key = child<QLineEdit>("aiKey");
        QCOMPARE(key->echoMode(), QLineEdit::Password);
        QCOMPARE(key->placeholderText(), QStringLiteral("sk-") + QString(32, QLatin1Char('x')));
        key->setText(QStringLiteral("  sk-live-4711  "));
        QCOMPARE(key->text(), QStringLiteral("  sk-live-4711  "));
        QCOMPARE(config()->aiApiKey(), QStringLiteral("sk-live-4711"));
        config()->save();
        const QByteArray ini = fileBytes(m_profile->iniPath());
        QVERIFY(ini.contains("enc:"));
        QVERIFY(!ini.contains("sk-live-4711"));

        QPushButton* show = button("显示");
        show->click();
        QCOMPARE(key->echoMode(), QLineEdit::Normal);
        QCOMPARE(show->text(), u("隐藏"));
        show->click();
        QCOMPARE(key->echoMode(), QLineEdit::Password);
        QCOMPARE(show->text(), u("显示"));

        auto* endpoint = child<QLineEdit>("aiEndpoint");
        QCOMPARE(endpoint->text(), QStringLiteral("https://api.deepseek.com/v1/chat/completions"));
        endpoint->clear();
        QCOMPARE(config()->read(Core::Keys::aiEndpoint), QString());
        QCOMPARE(endpoint->placeholderText(), QStringLiteral("https://api.deepseek.com/v1/chat/completions"));
        child<QLineEdit>("aiModel")->setText(QStringLiteral(" model-b "));
        QCOMPARE(config()->read(Core::Keys::aiModel), QStringLiteral("model-b"));
        key->clear();
        QCOMPARE(config()->aiApiKey(), QString());
    }

    void capturedKeysBindThroughTheManager()
    {
        const struct {
            const char* name;
            QList<QPair<int, Qt::KeyboardModifiers>> presses;   // the last one ends the capture
            const char* warning;                                // null: none
            QString stored;                                     // "Hotkey/calc" afterwards
            QString shown;
        } cases[] = {
            {"lone modifiers are swallowed",
             {{Qt::Key_Control, Qt::ControlModifier}, {Qt::Key_Alt, Qt::ControlModifier | Qt::AltModifier},
              {Qt::Key_K, Qt::ControlModifier | Qt::AltModifier}},
             nullptr, QStringLiteral("3,75"), QStringLiteral("Ctrl+Alt+K")},
            {"shift alone", {{Qt::Key_F5, Qt::ShiftModifier}}, "快捷键需包含 Ctrl 或 Alt", QString(), QStringLiteral("Ctrl+Alt+1")},
            {"backspace", {{Qt::Key_Backspace, Qt::ControlModifier}}, "该按键不支持作为全局快捷键", QString(), QStringLiteral("Ctrl+Alt+1")},
            {"delete", {{Qt::Key_Delete, Qt::ControlModifier}}, "该按键不支持作为全局快捷键", QString(), QStringLiteral("Ctrl+Alt+1")},
            {"home", {{Qt::Key_Home, Qt::ControlModifier}}, "该按键不支持作为全局快捷键", QString(), QStringLiteral("Ctrl+Alt+1")},
            {"space", {{Qt::Key_Space, Qt::ControlModifier | Qt::ShiftModifier}}, nullptr, QStringLiteral("6,32"),
             QStringLiteral("Ctrl+Shift+Space")},
            {"windows key dropped", {{Qt::Key_J, Qt::ControlModifier | Qt::MetaModifier}}, nullptr, QStringLiteral("2,74"),
             QStringLiteral("Ctrl+J")},
            {"taken", {{Qt::Key_T, Qt::ControlModifier | Qt::AltModifier}}, "该组合键已被占用或无法注册，已保留原值",
             QString(), QStringLiteral("Ctrl+Alt+1")},
            {"escape", {{Qt::Key_Escape, Qt::NoModifier}}, nullptr, QString(), QStringLiteral("Ctrl+Alt+1")},
        };
        Sim::simSetTaken(3, 84, true);
        openPanel(HotkeyRow);
        for (const auto& c : cases) {
            button("恢复默认快捷键")->click();
            QCOMPARE(rowKeys(3), QStringLiteral("Ctrl+Alt+1"));
            rowButton(3)->click();
            QCOMPARE(rowButton(3)->text(), u("取消"));
            for (int i = 0; i + 1 < c.presses.size(); ++i)
                press(m_panel, c.presses.at(i).first, c.presses.at(i).second);
            QVERIFY2(m_panel->m_hotkeyPage->m_capturing, c.name);
            const auto last = c.presses.last();
            if (c.warning)
                QCOMPARE(boxTextOf([&] { press(m_panel, last.first, last.second); }), u(c.warning));
            else
                press(m_panel, last.first, last.second);
            QVERIFY2(!m_panel->m_hotkeyPage->m_capturing, c.name);
            QCOMPARE(rowButton(3)->text(), u("修改"));
            QCOMPARE(config()->hotkey(QStringLiteral("calc")), c.stored);
            QCOMPARE(rowKeys(3), c.shown);
        }
        // The binding that was kept is still held: the taken case left Ctrl+Alt+1 grabbed.
        bool held = false;
        for (const Sim::Grab& grab : Sim::simGrabs())
            held = held || (grab.modifiers == 3 && grab.vk == 49);
        QVERIFY(held);
    }

    // The window manager holds Ctrl+Alt+Up: the row says it is not registered, as long as hot keys are on.
    void aDefaultHeldElsewhereIsMarkedUnregistered()
    {
        Sim::simSetTaken(3, 0x26, true);
        hotkeys()->registerAll();
        openPanel(HotkeyRow);
        auto* table = child<QTableWidget>("hotkeyTable");
        QCOMPARE(rowKeys(6), u("Ctrl+Alt+Up (未注册)"));
        QCOMPARE(table->item(6, 0)->toolTip(), u("该组合键已被占用或无法注册"));
        QCOMPARE(rowKeys(7), QStringLiteral("Ctrl+Alt+Down"));
        QVERIFY(table->item(7, 0)->toolTip().isEmpty());

        checkBox(u("启用全局快捷键"))->click();
        QCOMPARE(rowKeys(6), QStringLiteral("Ctrl+Alt+Up"));
        QVERIFY(table->item(6, 0)->toolTip().isEmpty());
        checkBox(u("启用全局快捷键"))->click();
        QCOMPARE(rowKeys(6), u("Ctrl+Alt+Up (未注册)"));

        // Bound to a free combination, the mark goes.
        rowButton(6)->click();
        press(m_panel, Qt::Key_U, Qt::ControlModifier | Qt::AltModifier);
        QCOMPARE(rowKeys(6), QStringLiteral("Ctrl+Alt+U"));
        QVERIFY(table->item(6, 0)->toolTip().isEmpty());
    }

    // The user's own Ctrl+Alt+Left, saved before the desktop took it, is marked as the default rows are.
    void aCustomKeyHeldElsewhereIsMarkedUnregistered()
    {
        config()->addCustomHotkey(QStringLiteral("上一首"), QStringLiteral("3,37"));
        config()->addCustomHotkey(QStringLiteral("显示桌面"), QStringLiteral("3,74"));
        Sim::simSetTaken(3, 0x25, true);
        hotkeys()->registerAll();
        openPanel(HotkeyRow);
        auto* custom = child<QTableWidget>("customHotkeyTable");
        QCOMPARE(custom->item(0, 0)->text(), u("Ctrl+Alt+Left (未注册)"));
        QCOMPARE(custom->item(0, 0)->toolTip(), u("该组合键已被占用或无法注册"));
        QCOMPARE(custom->item(1, 0)->text(), QStringLiteral("Ctrl+Alt+J"));
        QVERIFY(custom->item(1, 0)->toolTip().isEmpty());

        checkBox(u("启用全局快捷键"))->click();
        QCOMPARE(custom->item(0, 0)->text(), QStringLiteral("Ctrl+Alt+Left"));
    }

    void rowButtonsAndTheCustomTable()
    {
        hotkeys()->setCustomBinding(QStringLiteral("显示桌面"), 3, 74);
        hotkeys()->setCustomBinding(QStringLiteral("显示桌面"), 3, 75);
        config()->addCustomHotkey(QStringLiteral("截图"), QStringLiteral("x;y"));
        openPanel(HotkeyRow);

        // Another row's button only ends a capture.
        rowButton(3)->click();
        rowButton(7)->click();
        QVERIFY(!m_panel->m_hotkeyPage->m_capturing);
        QCOMPARE(rowButton(3)->text(), u("修改"));
        QCOMPARE(rowButton(7)->text(), u("修改"));

        auto* custom = child<QTableWidget>("customHotkeyTable");
        QCOMPARE(custom->rowCount(), 3);
        QCOMPARE(custom->item(0, 0)->text(), QStringLiteral("Ctrl+Alt+J"));
        QCOMPARE(custom->item(1, 1)->text(), u("显示桌面"));
        QCOMPARE(custom->item(2, 0)->text(), QStringLiteral("x;y"));
        qobject_cast<QPushButton*>(custom->cellWidget(1, 2))->click();
        QCOMPARE(custom->rowCount(), 1);
        QCOMPARE(config()->read(Core::Keys::customHotkeys), QStringList{u("x;y|截图")});

        // One add dialog at a time; a bound command is not offered again, a saved one joins the table.
        hotkeys()->setCustomBinding(u("讲个笑话"), 3, 75);
        button("添加自定义快捷键")->click();
        button("添加自定义快捷键")->click();
        QCOMPARE(m_panel->findChildren<QDialog*>(QStringLiteral("customHotkeyDialog")).size(), 1);
        QPointer<QDialog> dialog = m_panel->findChild<QDialog*>(QStringLiteral("customHotkeyDialog"));
        auto* command = dialog->findChild<QComboBox*>();
        QVERIFY(command->findText(u("显示桌面")) >= 0);
        QCOMPARE(command->findText(u("讲个笑话")), -1);
        QCOMPARE(command->findText(u("静音")), -1);
        QPushButton* save = dialog->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok);
        QCOMPARE(boxTextOf([save] { save->click(); }), u("请填写命令并按下快捷键"));
        command->setEditText(u("  亮度调到 50 "));
        auto* keys = dialog->findChild<QKeySequenceEdit*>();
        keys->setKeySequence(QKeySequence(Qt::SHIFT | Qt::Key_F9));
        QCOMPARE(boxTextOf([save] { save->click(); }), u("快捷键需包含 Ctrl 或 Alt"));
        QVERIFY(dialog && dialog->isVisible());
        keys->setKeySequence(QKeySequence(Qt::CTRL | Qt::Key_F9));
        save->click();
        QTRY_VERIFY(!dialog);
        QCOMPARE(config()->read(Core::Keys::customHotkeys).constLast(), u("2,120|亮度调到 50"));
        QCOMPARE(custom->rowCount(), 3);
        QCOMPARE(custom->item(2, 0)->text(), QStringLiteral("Ctrl+F9"));
    }

    void restoringDefaultsAndTheSwitch()
    {
        hotkeys()->setBinding(QStringLiteral("mute"), 3, 80);
        hotkeys()->setCustomBinding(QStringLiteral("显示桌面"), 3, 74);
        openPanel(HotkeyRow);
        QCOMPARE(rowKeys(8), QStringLiteral("Ctrl+Alt+P"));
        auto* enable = child<QCheckBox>("hotkeyEnabled");
        enable->click();
        QVERIFY(!config()->read(Core::Keys::hotkeyEnabled));
        QVERIFY(Sim::simGrabs().isEmpty());
        enable->click();
        QCOMPARE(Sim::simGrabs().size(), 11);

        enable->click();
        button("恢复默认快捷键")->click();
        QCOMPARE(rowKeys(8), QStringLiteral("Ctrl+Alt+M"));
        QCOMPARE(child<QTableWidget>("customHotkeyTable")->rowCount(), 0);
        QVERIFY(config()->read(Core::Keys::customHotkeys).isEmpty());
        QVERIFY(config()->hotkey(QStringLiteral("mute")).isEmpty());
        QVERIFY(enable->isChecked());
        QCOMPARE(Sim::simGrabs().size(), 10);
    }

    void weatherFollowsTheServiceSignals()
    {
        Core::WeatherManager* weather = Core::WeatherManager::instance();
        weather->setDistrict(QStringLiteral("101280102"), u("天河区"), u("广州市"), u("广东"));
        openPanel(WeatherRow);
        auto* location = child<QLabel>("weatherLocation");
        auto* box = child<QLabel>("weatherBox");
        QCOMPARE(location->text(), u("已关闭"));
        QCOMPARE(box->text(), u("暂无天气数据"));

        // On: the city's districts load; with no weather host set the query fails at once.
        checkBox(u("开启天气联动功能"))->click();
        QCOMPARE(location->text(), u("广东 - 广州市 - 天河区"));
        QVERIFY(location->styleSheet().contains(QStringLiteral("#2ecc71")));
        QVERIFY(box->text().startsWith(QStringLiteral("Failed: ")));
        auto* districts = child<QComboBox>("weatherDistricts");
        QVERIFY(districts->count() > 1);
        QCOMPARE(districts->currentText(), u("天河区"));

        WeatherData data;
        data.text = u("晴");
        data.temp = 20;
        data.feelsLike = 18;
        data.windDir = u("东北风");
        data.windScale = QStringLiteral("3");
        data.humidity = 45;
        data.obsTime = QStringLiteral("2024-05-12T08:30+08:00");
        data.valid = true;
        emit weather->weatherUpdated(data);
        QCOMPARE(box->text(), u("[晴] 20 C (feels 18 C)\n东北风 3 | humidity 45%\nupdate: 2024-05-12 08:30"));
        emit weather->weatherError(QStringLiteral("<b>timeout</b>"));
        QCOMPARE(location->text(), u("定位失败，请手动选择城市"));
        QVERIFY(location->styleSheet().contains(QStringLiteral("#e74c3c")));
        emit weather->weatherUpdated(data);
        QCOMPARE(location->text(), u("广东 - 广州市 - 天河区"));
        data.text = QStringLiteral("<b>%2</b>");
        data.obsTime = QStringLiteral("2024-05-12T8");
        emit weather->weatherUpdated(data);
        QCOMPARE(box->text().section(QLatin1Char('\n'), 0, 0), QStringLiteral("[<b>%2</b>] 20 C (feels 18 C)"));
        QCOMPARE(box->text().section(QLatin1Char('\n'), 2), QStringLiteral("update: 2024-05-12 8"));
        QCOMPARE(box->textFormat(), Qt::PlainText);

        emit weather->weatherError(QStringLiteral("<b>timeout</b>"));
        QCOMPARE(box->text(), QStringLiteral("Failed: <b>timeout</b>"));
        QVERIFY(box->styleSheet().contains(QStringLiteral("#fff5f5")));
        emit weather->weatherUpdated(data);
        QVERIFY(box->styleSheet().contains(QStringLiteral("#f0f8ff")));

        // A new list keeps the current district and stores nothing.
        const QString stored = config()->dataDir() + QStringLiteral("/weather_config.json");
        const QByteArray before = fileBytes(stored);
        QVERIFY(!before.isEmpty());
        emit weather->districtListReady(weather->districtNames());
        QCOMPARE(districts->currentText(), u("天河区"));
        QCOMPARE(fileBytes(stored), before);

        auto* refresh = child<QPushButton>("weatherRefresh");
        refresh->click();
        QVERIFY(!refresh->isEnabled());
        auto* unlock = refresh->findChild<QTimer*>();
        QVERIFY(unlock && unlock->isActive());
        QCOMPARE(unlock->interval(), 8000);
        QVERIFY(unlock->isSingleShot());
        unlock->start(1);
        QTRY_VERIFY(refresh->isEnabled());

        emit weather->locationFailed();
        QCOMPARE(location->text(), u("定位失败，请手动选择城市"));
        weather->setEnabled(false);
    }

    // The location service answers an error: every built-in city's districts can be picked by hand,
    // each with its own city, the pick is stored as a located one is and its weather shows.
    void aDistrictCanBeChosenAfterAFailedLocation()
    {
        Test::StandInServer server;
        const QString westLakeId = QStringLiteral("101210106");
        server.writeDataFile("weather/key.txt", "k1\n");
        server.writeDataFile("weather/" + westLakeId + ".json",
                             R"({"code":"200","now":{"obsTime":"2024-05-01T10:10+08:00","temp":"21","feelsLike":"20",)"
                             R"("text":"多云","windDir":"北风","windScale":"2","humidity":"60"}})");
        qputenv(Env::WeatherHost, server.baseUrl().toUtf8());
        qputenv(Env::WeatherKey, "k1");
        qputenv(Env::IpLocationUrl, (server.baseUrl() + "/iplocation").toUtf8());
        const struct Unset
        {
            ~Unset()
            {
                Core::WeatherManager::instance()->setEnabled(false);
                qunsetenv(Env::WeatherHost);
                qunsetenv(Env::WeatherKey);
                qunsetenv(Env::IpLocationUrl);
            }
        } unset;
        Core::WeatherManager* weather = Core::WeatherManager::instance();
        QSignalSpy failed(weather, &Core::WeatherManager::locationFailed);
        openPanel(WeatherRow);
        checkBox(u("开启天气联动功能"))->click();
        QTRY_COMPARE(failed.count(), 1);
        QCOMPARE(child<QLabel>("weatherLocation")->text(), u("定位失败，请手动选择城市"));
        auto* districts = child<QComboBox>("weatherDistricts");
        const int westLake = districts->findText(u("杭州市 · 西湖区"));
        QVERIFY(westLake >= 0);
        QCOMPARE(districts->itemData(westLake).toString(), westLakeId);
        QVERIFY(districts->findText(u("深圳市 · 南山区")) >= 0);
        QCOMPARE(districts->currentIndex(), -1);
        QCompleter* completer = districts->completer();
        completer->setCompletionPrefix(u("西湖"));
        QCOMPARE(completer->completionCount(), 1);
        QCOMPARE(completer->currentCompletion(), u("杭州市 · 西湖区"));
        completer->setCompletionPrefix(u("杭州"));
        QVERIFY(completer->completionCount() > 1);

        districts->setCurrentIndex(westLake);
        const DistrictInfo chosen = weather->currentDistrict();
        QCOMPARE(chosen.id, westLakeId);
        QCOMPARE(chosen.name, u("西湖区"));
        QCOMPARE(chosen.city, u("杭州市"));
        const QJsonObject stored =
            QJsonDocument::fromJson(fileBytes(config()->dataDir() + QStringLiteral("/weather_config.json"))).object();
        QCOMPARE(stored.value(QStringLiteral("districtId")).toString(), westLakeId);
        QCOMPARE(stored.value(QStringLiteral("districtName")).toString(), u("西湖区"));
        QCOMPARE(stored.value(QStringLiteral("cityName")).toString(), u("杭州市"));
        QCOMPARE(stored.value(QStringLiteral("province")).toString(), QString());
        QTRY_VERIFY_WITH_TIMEOUT(child<QLabel>("weatherBox")->text().startsWith(u("[多云] 21 C")), 10000);
        QCOMPARE(child<QLabel>("weatherLocation")->text(), u("杭州市 - 西湖区"));
    }

    void versionCheckOutcomes()
    {
        Test::StandInServer server;
        InstallerUpdate::Limits limits;
        limits.checkTimeoutMs = 500;
        InstallerUpdate::setLimits(limits);
        openPanel(AboutRow);
        auto* box = child<QGroupBox>("updateBox");
        QVERIFY(box->isHidden());

        QCOMPARE(runCheck(), QStringLiteral("Not configured"));
        QVERIFY(server.requests().isEmpty());
        ServerAddress::instance().setServerBaseUrl(server.baseUrl());

        const QString good = QStringLiteral("/api/installer/1.5.10");
        const struct {
            const char* name;
            QByteArray body;
            StandIn::Fault fault;
            QString status;
        } cases[] = {
            {"newer", versionJson(QStringLiteral("1.5.10"), good), {}, QString()},
            {"same", versionJson(QStringLiteral("1.5.2"), good), {}, u("已是最新版本")},
            {"shorter", versionJson(QStringLiteral("1.5"), good), {}, u("已是最新版本")},
            {"status 500", versionJson(QStringLiteral("1.6.0"), good), {0, 500}, QStringLiteral("Update check failed")},
            {"too slow", versionJson(QStringLiteral("1.6.0"), good), {3000}, QStringLiteral("Update check failed")},
            {"not JSON", QByteArray("<html>1.6.0</html>"), {}, QStringLiteral("Update check failed")},
            {"at another host", versionJson(QStringLiteral("1.6.0"), QStringLiteral("@evil.example/x")), {},
             QStringLiteral("Update check failed")},
            {"scheme-relative", versionJson(QStringLiteral("1.6.0"), QStringLiteral("//evil/x")), {},
             QStringLiteral("Update check failed")},
            {"absolute", versionJson(QStringLiteral("1.6.0"), QStringLiteral("http://other/x")), {},
             QStringLiteral("Update check failed")},
        };
        for (const auto& c : cases) {
            server.writeDataFile(QStringLiteral("version.json"), c.body);
            server.clearFaults();
            server.setFault(QStringLiteral("/api/version"), c.fault);
            QCOMPARE(runCheck(), c.status);
            QVERIFY2(box->isVisible() == c.status.isEmpty(), c.name);
        }
        server.clearFaults();

        server.writeDataFile(QStringLiteral("version.json"),
                             versionJson(QStringLiteral("1.6.0"), good, QString(), QStringLiteral("<b>快</b>\n第二行")));
        QCOMPARE(runCheck(), QString());
        QCOMPARE(child<QLabel>("updateNotes")->text(),
                 QStringLiteral("<span style='color:#999;font-size:11px;'>") + u("更新内容") +
                     QStringLiteral("</span><br>&lt;b&gt;") + u("快&lt;/b&gt;<br>第二行"));
        QVERIFY(button("立即更新")->isVisible());
        QVERIFY(!button("打开所在文件夹")->isVisible());
    }

    void installerDownloadVerifiesBeforeStarting()
    {
        Test::StandInServer server;
        ServerAddress::instance().setServerBaseUrl(server.baseUrl());
        const QString path = InstallerUpdate::setupFilePath(QStringLiteral("1.6.0"));
        QVERIFY(path.endsWith(QStringLiteral("/MossBellSetup_1.6.0.exe")));
        QCOMPARE(InstallerUpdate::setupFilePath(QStringLiteral("1.6/../0 x")).section(QLatin1Char('/'), -1),
                 QStringLiteral("MossBellSetup_1.6..0x.exe"));
        const QString url = QStringLiteral("/api/installer/1.6.0");
        openPanel(AboutRow);
        const auto installs = [] {
            QList<Platform::SystemActions::SimRecord> started;
            for (const auto& record : Platform::SystemActions::simRecords()) {
                if (record.operation == QStringLiteral("install update"))
                    started << record;
            }
            return started;
        };

        // A body cut short, and one whose digest differs, leave nothing behind.
        server.writeDataFile(QStringLiteral("version.json"),
                             versionJson(QStringLiteral("1.6.0"), url, StandIn::installerSha256()));
        server.setTruncated(url);
        QCOMPARE(runCheck(), QString());
        button("立即更新")->click();
        QCOMPARE(downloadStatus(), u("下载失败，请重试"));
        QVERIFY(button("立即更新")->isEnabled());
        QVERIFY(!QFile::exists(path + QStringLiteral(".part")) && !QFile::exists(path));
        server.clearFaults();
        server.writeDataFile(QStringLiteral("version.json"),
                             versionJson(QStringLiteral("1.6.0"), url, QString(64, QLatin1Char('0'))));
        QCOMPARE(runCheck(), QString());
        button("立即更新")->click();
        QCOMPARE(downloadStatus(), u("下载失败，请重试"));
        QVERIFY(!QFile::exists(path + QStringLiteral(".part")) && !QFile::exists(path));

        // The right digest, signed by a key the program does not trust: refused as soon as it arrives,
        // with nothing to click and nothing kept.
        server.writeDataFile(QStringLiteral("version.json"),
                             versionJson(QStringLiteral("1.6.0"), url, StandIn::installerSha256()));
        QCOMPARE(runCheck(), QString());
        button("立即更新")->click();
        QCOMPARE(downloadStatus(), u("安装包校验未通过，没有启动"));
        QVERIFY(!shown("立即安装") && !shown("立即更新"));
        QVERIFY(!QFile::exists(path + QStringLiteral(".part")) && !QFile::exists(path));

        // The right digest and a trusted signature: ready, and only the click asks to start it.
        config()->write(Core::Keys::releasePublicKey, StandIn::demoReleasePublicKey());
        QCOMPARE(runCheck(), QString());
        button("立即更新")->click();
        QCOMPARE(downloadStatus(), u("安装包已下载，点「立即安装」开始安装"));
        QCOMPARE(QFileInfo(path).size(), StandIn::kInstallerBytes);
        QVERIFY(!QFile::exists(path + QStringLiteral(".part")));
        QCOMPARE(m_panel->findChild<QProgressBar*>()->value(), 100);
        QVERIFY(installs().isEmpty());
        button("打开所在文件夹")->click();
        QCOMPARE(Platform::SystemActions::simRecords().constLast().arguments, QStringList{QFileInfo(path).absolutePath()});

        // Only a digest signed by the trusted release key is offered to start, as one argument. The
        // stand-in signs with its demo key, which the shipped setting does not trust; the installer
        // already downloaded is judged again against each offer.
        config()->write(Core::Keys::releasePublicKey, Core::Keys::releasePublicKey.def);
        const QString otherDigest(64, QLatin1Char('0'));
        const struct {
            const char* name;
            QString sha256;
            QString signature;   // null: the stand-in signs
            bool trustDemoKey;
            bool starts;
        } signatures[] = {
            {"demo-signed, shipped key", StandIn::installerSha256(), QString(), false, false},
            {"demo-signed, demo key set", StandIn::installerSha256(), QString(), true, true},
            {"no digest", QString(), QString(), true, false},
            {"no signature", StandIn::installerSha256(), QStringLiteral(""), true, false},
            {"signature of another digest", StandIn::installerSha256(), StandIn::signDigest(otherDigest), true, false},
            {"not a signature", StandIn::installerSha256(), QStringLiteral("c2lnbmVk"), true, false},
        };
        for (const auto& c : signatures) {
            if (c.trustDemoKey)
                config()->write(Core::Keys::releasePublicKey, StandIn::demoReleasePublicKey());
            server.writeDataFile(QStringLiteral("version.json"),
                                 versionJson(QStringLiteral("1.6.0"), url, c.sha256, QString(), c.signature));
            QCOMPARE(runCheck(), QString());
            if (c.sha256.isEmpty()) {
                // Without a digest nothing on disk counts as the offer's: it is fetched, then refused.
                QVERIFY(!shown("立即安装"));
                button("立即更新")->click();
                QCOMPARE(downloadStatus(), u("安装包校验未通过，没有启动"));
            }
            const int before = installs().size();
            if (c.starts) {
                QCOMPARE(button("立即安装")->text(), u("立即安装"));
                button("立即安装")->click();
                QCOMPARE(installs().size(), before + 1);
                QCOMPARE(installs().constLast().program, QStringLiteral("xdg-open"));
                QCOMPARE(installs().constLast().arguments, QStringList{path});
            } else {
                QVERIFY2(!shown("立即安装"), c.name);
                QCOMPARE(child<QLabel>("updateStatus")->text(), u("安装包校验未通过，没有启动"));
            }
        }
    }

    void anInstallerOnDiskCountsOnlyWhenItsDigestMatchesAndTheCapHolds()
    {
        Test::StandInServer server;
        ServerAddress::instance().setServerBaseUrl(server.baseUrl());
        const QString path = InstallerUpdate::setupFilePath(QStringLiteral("1.6.0"));
        const QString url = QStringLiteral("/api/installer/1.6.0");
        server.writeDataFile(QStringLiteral("version.json"),
                             versionJson(QStringLiteral("1.6.0"), url, StandIn::installerSha256()));
        QDir().mkpath(QFileInfo(path).absolutePath());
        config()->write(Core::Keys::releasePublicKey, StandIn::demoReleasePublicKey());
        openPanel(AboutRow);
        const auto installerRequests = [&server, url] {
            int n = 0;
            for (const StandIn::RecordedRequest& r : server.requests())
                n += r.path == url;
            return n;
        };

        // A damaged, older or cut-short file at the installer's name is fetched again over it; the
        // offer's own installer is ready at once.
        const std::string real = StandIn::installerBody();
        const QByteArray installer(real.data(), int(real.size()));
        const struct {
            const char* name;
            QByteArray content;
        } onDisk[] = {
            {"larger than 1 MiB, other bytes", QByteArray(1048577, 'x')},
            {"cut short", installer.left(installer.size() / 2)},
            {"one byte changed", QByteArray(installer).replace(4096, 1, "\x01")},
        };
        int requests = 0;
        for (const auto& c : onDisk) {
            QVERIFY(Core::FileIo::writeFileAtomic(path, c.content));
            QCOMPARE(runCheck(), QString());
            QVERIFY2(button("立即安装") == nullptr, c.name);
            button("立即更新")->click();
            QCOMPARE(downloadStatus(), u("安装包已下载，点「立即安装」开始安装"));
            QCOMPARE(installerRequests(), ++requests);
            QVERIFY2(InstallerUpdate::verify(path, StandIn::installerSha256()), c.name);
        }
        QCOMPARE(runCheck(), QString());
        QVERIFY(button("立即安装") != nullptr);
        QCOMPARE(installerRequests(), requests);

        // A body without end stops at the cap, read in pieces rather than held.
        QFile::remove(path);
        InstallerUpdate::Limits limits;
        limits.maxInstallerBytes = 48 * 1024 * 1024;
        InstallerUpdate::setLimits(limits);
        StandIn::Fault endless;
        endless.endless = true;
        server.setFault(url, endless);
        QCOMPARE(runCheck(), QString());
        [[maybe_unused]] const qint64 before = residentKiB();
        button("立即更新")->click();
        QCOMPARE(downloadStatus(), u("下载失败，请重试"));
        QVERIFY(server.server().streamedBytes() > limits.maxInstallerBytes / 2);
#ifndef __SANITIZE_ADDRESS__
        // The address sanitizer holds freed pieces back, so only a plain build shows the flat line.
        QVERIFY2(residentKiB() - before < 24 * 1024, qPrintable(QString::number(residentKiB() - before)));
#endif
        QVERIFY(!QFile::exists(path + QStringLiteral(".part")) && !QFile::exists(path));
    }

    void inviteBoxShareAndLegalTexts()
    {
        QApplication::clipboard()->setText(QStringLiteral("kept"));
        openPanel(AboutRow);
        auto* code = child<QLabel>("inviteCode");
        auto* copy = child<QPushButton>("inviteCopy");
        auto* summary = child<QLabel>("inviteSummary");
        QCOMPARE(code->text(), QStringLiteral("--"));
        QCOMPARE(summary->text(), u("还没有好友用过你的码，分享出去试试"));
        copy->click();
        QCOMPARE(copy->text(), u("复制"));
        QCOMPARE(QApplication::clipboard()->text(), QStringLiteral("kept"));

        config()->setMyInviteCode(QStringLiteral("AB12CD"));
        config()->setInviteStats(0, 0, 5);
        emit Core::InviteService::instance()->summaryChanged(0, 0, 5);
        QCOMPARE(code->text(), QStringLiteral("mbAB12CD"));
        QCOMPARE(summary->text(), u("已邀请 0 人 · 已得 0 积分 · 待发 5"));
        copy->click();
        QCOMPARE(QApplication::clipboard()->text(), QStringLiteral("mbAB12CD"));
        QCOMPARE(copy->text(), u("已复制"));
        // The label holds for its time on the real timer.
        QTest::qWait(1200);
        QCOMPARE(copy->text(), u("已复制"));
        QTRY_COMPARE_WITH_TIMEOUT(copy->text(), u("复制"), 1000);

        auto* input = child<QLineEdit>("inviteInput");
        QCOMPARE(input->maxLength(), 8);
        input->setText(QStringLiteral("   "));
        button("领取积分")->click();
        QCOMPARE(input->text(), QStringLiteral("   "));
        QVERIFY(config()->read(Core::Keys::inviteCode).isEmpty());
        input->setText(QStringLiteral("mbxy34zw"));
        button("领取积分")->click();
        QCOMPARE(config()->read(Core::Keys::inviteCode), QStringLiteral("XY34ZW"));
        QVERIFY(input->text().isEmpty());

        button("分享给朋友")->click();
        button("分享给朋友")->click();
        QCOMPARE(m_panel->findChildren<ShareDialog*>().size(), 1);

        const auto legalText = [this](const QString& resource) {
            QString shown;
            QSize size;
            auto* poll = new QTimer(this);
            connect(poll, &QTimer::timeout, poll, [poll, &shown, &size] {
                auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
                if (!dialog || dialog->objectName() != QStringLiteral("legalDialog"))
                    return;
                shown = dialog->findChild<QTextBrowser*>()->toPlainText();
                size = dialog->size();
                buttonIn(dialog, u("关闭"))->click();
                poll->deleteLater();
            });
            poll->start(5);
            AboutPage::showLegalText(m_panel, resource, u("第三方组件"));
            return qMakePair(shown, size);
        };
        const auto thirdParty = legalText(QStringLiteral(":/legal/third_party.txt"));
        for (const char* part : {"Qt 5", "qrcodegen", "stb_image", "libsodium", "libarchive", "curl"})
            QVERIFY2(thirdParty.first.contains(QLatin1String(part)), part);
        QCOMPARE(thirdParty.second, QSize(560, 620));
        QCOMPARE(legalText(QStringLiteral(":/legal/gone.txt")).first, u("文档缺失: :/legal/gone.txt"));
    }
};

MB_TEST_MAIN(SettingsPagesTest)
#include "SettingsPagesTest.moc"
