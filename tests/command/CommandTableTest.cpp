#include "command/CommandParser.h"
#include "tests/support/TestProfile.h"

#include <QSet>

class CommandTableTest : public QObject
{
    Q_OBJECT
private slots:
    void rowsInOrder()
    {
        const QStringList expected = QStringLiteral(
            "brightness_up brightness_down brightness resolution volume_up volume_down volume mute lock hibernate "
            "switch_user sleep shutdown restart open_folder create_file delete_file camera microphone firewall "
            "windows_settings close_app network_connect network_disconnect set_time cleanup bluetooth_on "
            "bluetooth_off clear_desktop show_desktop environment_variables disk_management display_settings "
            "uninstall_programs datetime_settings performance_options system_properties screen_keyboard get_time "
            "screenshot app_calc app_notepad app_paint app_taskmgr app_control app_cmd app_explorer app_browser "
            "app_snipping app_write app_network app_remote app_printer app_mouse app_services app_internet "
            "app_magnify app_devmgmt app_power app_regedit app_msconfig app_cleanmgr app_dxdiag app_powershell "
            "app_compmgmt what_name tell_joke tell_riddle reveal_riddle show_favorites lan_announce "
            "lan_announce_image").split(QLatin1Char(' '));
        Command::CommandParser parser;
        QStringList ids;
        for (const Command::CommandInfo& row : parser.commands()) {
            ids.append(row.id);
            QVERIFY2(!row.name.isEmpty() && !row.description.isEmpty(), qPrintable(row.id));
            QVERIFY2(row.category >= 0 && row.category <= 10, qPrintable(row.id));
            QVERIFY2(!row.keywords.split(QLatin1Char('|')).contains(QString()), qPrintable(row.id));
        }
        QCOMPARE(ids.size(), 72);
        QCOMPARE(ids, expected);
        QCOMPARE(QSet<QString>(ids.cbegin(), ids.cend()).size(), 72);
        for (const char* none : {"open_site", "app_custom", "arrange_desktop"})
            QVERIFY(!ids.contains(QLatin1String(none)));
    }

    void flagsAndTexts()
    {
        Command::CommandParser parser;
        QStringList confirm, admin;
        const Command::CommandInfo* volume = nullptr;
        const Command::CommandInfo* mute = nullptr;
        for (const Command::CommandInfo& row : parser.commands()) {
            if (row.needsConfirm)
                confirm.append(row.id);
            if (row.requiresAdmin && !row.needsConfirm)
                admin.append(row.id);
            if (row.id == QLatin1String("volume"))
                volume = &row;
            if (row.id == QLatin1String("mute"))
                mute = &row;
        }
        // The cleanup empties the trash for good, so it asks like a shutdown does.
        QCOMPARE(confirm, (QStringList{"shutdown", "restart", "delete_file", "close_app", "cleanup"}));
        QCOMPARE(admin, (QStringList{"set_time", "bluetooth_on", "bluetooth_off", "app_services"}));
        QVERIFY(volume && mute);
        QCOMPARE(volume->name, QStringLiteral("音量已调好啦~"));
        QCOMPARE(volume->keywords, QStringLiteral("音量"));
        QCOMPARE(mute->keywords, QStringLiteral("静音|已静音~"));
        QCOMPARE(parser.commands().at(62).name, QStringLiteral("DirectX诊断"));
        QCOMPARE(parser.commands().at(71).description,
                 QStringLiteral("发图：把一张照片（可附一句话）广播到同一局域网的桌宠"));
    }
};

MB_TEST_MAIN(CommandTableTest)
#include "CommandTableTest.moc"
