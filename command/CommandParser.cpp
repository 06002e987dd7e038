#include "command/CommandParser.h"

#include "command/CommandTexts.h"
#include "command/CustomApps.h"
#include "command/SiteTable.h"
#include "core/Logger.h"
#include "core/WebSearch.h"

#include <QRegularExpression>

#include <algorithm>

namespace Command {

namespace {

struct Synonym
{
    QString canonical;
    QStringList words;
};

// In ascending order of the canonical words, the order they are applied in.
const QList<Synonym>& synonyms()
{
    static const QList<Synonym> table = [] {
        const auto s = [](const char* canonical, std::initializer_list<const char*> words) {
            Synonym row{QString::fromUtf8(canonical), {}};
            for (const char* w : words)
                row.words.append(QString::fromUtf8(w));
            return row;
        };
        return QList<Synonym>{
            s("亮度", {"屏幕亮度", "明亮", "亮度"}),
            s("休眠", {"休眠", "深度睡眠"}),
            s("关机", {"关机", "关闭电脑", "关电脑"}),
            s("关闭", {"关闭", "退出", "结束"}),
            s("减少", {"减小", "调低", "调小", "降低", "变小", "减弱", "调暗"}),
            s("分辨率", {"分辨率", "屏幕分辨率", "设置分辨率"}),
            s("增加", {"增大", "调高", "调大", "提高", "变大", "增强", "调亮"}),
            s("截图", {"截屏", "截图", "屏幕截图", "抓屏"}),
            s("打开", {"打开", "启动", "运行", "开启"}),
            s("断开", {"断开", "断开连接", "断开网络", "断网"}),
            s("时间", {"时间", "现在几点", "当前时间", "几点了"}),
            s("显示桌面", {"显示桌面", "回到桌面", "最小化所有"}),
            s("清理桌面", {"清理桌面", "整理桌面", "收拾桌面"}),
            s("睡眠", {"睡眠", "待机", "挂起"}),
            s("设置时间", {"设置时间", "修改时间", "调时间"}),
            s("连接", {"连接", "联接", "连上"}),
            s("重启", {"重启", "重新启动", "重开机"}),
            s("锁屏", {"锁屏", "锁定屏幕", "锁定电脑"}),
            s("静音", {"静音", "无声", "静音切换"}),
            s("音量", {"声音", "音频", "音量"}),
        };
    }();
    return table;
}

struct Preset
{
    const char* name;
    int width;
    int height;
};
constexpr Preset ResolutionPresets[] = {
    {"1080p", 1920, 1080}, {"2k", 2560, 1440}, {"480p", 854, 480}, {"4k", 3840, 2160}, {"720p", 1280, 720}};

const QString& openWord()
{
    static const QString word = QString::fromUtf8(Texts::OpenWord);
    return word;
}

template <std::size_t N>
QStringList wordList(const char* const (&words)[N])
{
    QStringList list;
    for (const char* w : words)
        list.append(QString::fromUtf8(w));
    return list;
}

bool isTalk(const QString& text)
{
    static const QStringList questions = wordList(Texts::QuestionWords);
    static const QStringList requests = wordList(Texts::RequestWords);
    static const QStringList interjections = wordList(Texts::Interjections);
    const auto any = [&](const QStringList& words, auto test) {
        return std::any_of(words.cbegin(), words.cend(), test);
    };
    return any(questions, [&](const QString& w) { return text.contains(w); })
           || any(requests, [&](const QString& w) { return text.startsWith(w); })
           || any(interjections, [&](const QString& w) { return text.contains(w); });
}

// Where `word` stands in `text`, compared without case, blanks inside the text skipped: the end of
// its first occurrence, or -1 with `start` untouched.
int findLoosely(const QString& text, const QString& word, int* start)
{
    for (int i = 0; i < text.size(); ++i) {
        if (text.at(i).isSpace())
            continue;
        int t = i, w = 0;
        while (w < word.size() && t < text.size()) {
            if (text.at(t).isSpace()) {
                ++t;
                continue;
            }
            if (text.at(t).toCaseFolded() != word.at(w).toCaseFolded())
                break;
            ++t;
            ++w;
        }
        if (w == word.size()) {
            *start = i;
            return t;
        }
    }
    return -1;
}

// The command word as the user may have typed it: itself, or with a canonical word inside it
// spelled as one of the synonyms that become it.
QStringList typedForms(const QString& commandWord)
{
    QStringList forms{commandWord};
    for (const Synonym& row : synonyms()) {
        const int at = commandWord.indexOf(row.canonical);
        if (at < 0)
            continue;
        for (const QString& w : row.words) {
            if (w != row.canonical)
                forms.append(QString(commandWord).replace(at, row.canonical.size(), w));
        }
    }
    return forms;
}

// The typed text after the command word, trimmed, cut where the word (or the synonym that produced
// it) stands in the typed text itself: blanks or synonyms before it cannot move the cut.
QString textAfter(const QString& typed, const QString& commandWord)
{
    int bestStart = -1, bestEnd = -1;
    for (const QString& form : typedForms(commandWord)) {
        int start = -1;
        const int end = findLoosely(typed, form, &start);
        if (end >= 0 && (bestStart < 0 || start < bestStart || (start == bestStart && end > bestEnd))) {
            bestStart = start;
            bestEnd = end;
        }
    }
    return bestEnd < 0 ? QString() : typed.mid(bestEnd).trimmed();
}

void webSearch(ParsedCommand& result, const QString& text)
{
    result.action = QStringLiteral("open_site");
    result.params.insert(QStringLiteral("url"), Core::webSearchUrl(text));
    result.params.insert(QStringLiteral("site"), text);
    result.displayName = text;
    result.valid = true;
    result.isWebSearch = true;
}

// The rest of the typed text after the first of `words` it holds; false when it holds none.
bool restAfterFirstOf(const QString& typed, std::initializer_list<const char*> words, QString* rest)
{
    for (const char* w : words) {
        const QString word = QString::fromUtf8(w);
        const int at = typed.indexOf(word);
        if (at >= 0) {
            *rest = typed.mid(at + word.size()).trimmed();
            return true;
        }
    }
    return false;
}

void setParameters(const CommandInfo& row, const QString& typed, const QString& normalized, QVariantMap& params)
{
    const auto cut = [&](const char* word, const char* key) {
        const QString commandWord = QString::fromUtf8(word);
        if (normalized.contains(commandWord))
            params.insert(QString::fromLatin1(key), textAfter(typed, commandWord));
    };
    const QString& id = row.id;
    if (id == QLatin1String("open_folder")) {
        cut("打开文件夹", "path");
    } else if (id.startsWith(QLatin1String("app_"))) {
        params.insert(QStringLiteral("app"), row.name);
    } else if (id == QLatin1String("close_app")) {
        cut("关闭", "app");
    } else if (id == QLatin1String("create_file")) {
        cut("创建文件", "path");
    } else if (id == QLatin1String("delete_file")) {
        cut("删除文件", "path");
    } else if (id == QLatin1String("network_connect")) {
        const QString commandWord = QStringLiteral("连接");
        if (normalized.contains(commandWord)) {
            QString ssid = textAfter(typed, commandWord);
            ssid.remove(QStringLiteral("wifi")).remove(QStringLiteral("WiFi"));
            params.insert(QStringLiteral("ssid"), ssid.trimmed());
        }
    } else if (id == QLatin1String("set_time")) {
        cut("设置时间", "time");
    } else if (id == QLatin1String("volume") || id == QLatin1String("brightness")) {
        const int level = parseLevel(typed);
        if (level >= 0)
            params.insert(QStringLiteral("level"), level);
    } else if (id == QLatin1String("resolution")) {
        static const QRegularExpression size(QStringLiteral("(\\d+)\\s*[xX*]\\s*(\\d+)"));
        const QRegularExpressionMatch m = size.match(typed);
        int width = 0, height = 0;
        if (m.hasMatch()) {
            width = m.captured(1).toInt();
            height = m.captured(2).toInt();
        } else if (!findResolutionPreset(typed, &width, &height)) {
            return;
        }
        params.insert(QStringLiteral("width"), width);
        params.insert(QStringLiteral("height"), height);
    } else if (id == QLatin1String("lan_announce")) {
        QString rest;
        if (restAfterFirstOf(typed, {"发公告", "发通知", "局域网公告"}, &rest))
            params.insert(QStringLiteral("text"), rest);
    } else if (id == QLatin1String("lan_announce_image")) {
        QString rest;
        if (restAfterFirstOf(typed, {"发图片", "发图", "发照片", "发张图"}, &rest))
            params.insert(QStringLiteral("rest"), rest);
    }
}

bool customAppRoute(const QString& normalized, ParsedCommand& result)
{
    if (normalized.isEmpty())
        return false;
    const QString& open = openWord();
    const QString s = normalized.startsWith(open) && normalized.size() > open.size() ? normalized.mid(open.size())
                                                                                      : normalized;
    int best = -1, bestLength = 0;
    const QList<CustomApp> apps = customApps();
    for (int i = 0; i < apps.size(); ++i) {
        const CustomApp& app = apps.at(i);
        if (app.name.isEmpty() || app.path.isEmpty())
            continue;
        const QString m = normalizeCommandText(app.name);
        if (m.isEmpty())
            continue;
        if (s == m) {
            best = i;
            break;
        }
        if (s.startsWith(m) && m.size() > bestLength) {
            best = i;
            bestLength = m.size();
        }
    }
    if (best < 0)
        return false;
    result.action = QStringLiteral("app_custom");
    result.params.insert(QStringLiteral("app"), apps.at(best).path);
    result.displayName = apps.at(best).name;
    result.valid = true;
    return true;
}

} // namespace

CommandParser::CommandParser(QObject* parent)
    : QObject(parent)
{
    buildCommandTable();
}

void CommandParser::buildCommandTable()
{
    const auto row = [](const char* id, const Texts::CommandText& text, int category, bool requiresAdmin,
                        bool needsConfirm) {
        return CommandInfo{QString::fromLatin1(id), QString::fromUtf8(text.name), QString::fromUtf8(text.description),
                           category, QString::fromUtf8(text.keywords), requiresAdmin, needsConfirm};
    };
    // The order decides which row wins when a text holds words of several rows.
    m_commands = {
        row("brightness_up", Texts::CmdBrightnessUp, 0, false, false),
        row("brightness_down", Texts::CmdBrightnessDown, 0, false, false),
        row("brightness", Texts::CmdBrightness, 0, false, false),
        row("resolution", Texts::CmdResolution, 0, false, false),
        row("volume_up", Texts::CmdVolumeUp, 1, false, false),
        row("volume_down", Texts::CmdVolumeDown, 1, false, false),
        row("volume", Texts::CmdVolume, 1, false, false),
        row("mute", Texts::CmdMute, 1, false, false),
        row("lock", Texts::CmdLock, 2, false, false),
        row("hibernate", Texts::CmdHibernate, 2, false, false),
        row("switch_user", Texts::CmdSwitchUser, 2, false, false),
        row("sleep", Texts::CmdSleep, 2, false, false),
        row("shutdown", Texts::CmdShutdown, 2, true, true),
        row("restart", Texts::CmdRestart, 2, true, true),
        row("open_folder", Texts::CmdOpenFolder, 3, false, false),
        row("create_file", Texts::CmdCreateFile, 3, false, false),
        row("delete_file", Texts::CmdDeleteFile, 3, true, true),
        row("camera", Texts::CmdCamera, 9, false, false),
        row("microphone", Texts::CmdMicrophone, 1, false, false),
        row("firewall", Texts::CmdFirewall, 8, false, false),
        row("windows_settings", Texts::CmdWindowsSettings, 8, false, false),
        row("close_app", Texts::CmdCloseApp, 4, true, true),
        row("network_connect", Texts::CmdNetworkConnect, 5, false, false),
        row("network_disconnect", Texts::CmdNetworkDisconnect, 5, false, false),
        row("set_time", Texts::CmdSetTime, 6, true, false),
        row("cleanup", Texts::CmdCleanup, 8, false, true),
        row("bluetooth_on", Texts::CmdBluetoothOn, 8, true, false),
        row("bluetooth_off", Texts::CmdBluetoothOff, 8, true, false),
        row("clear_desktop", Texts::CmdClearDesktop, 7, false, false),
        row("show_desktop", Texts::CmdShowDesktop, 7, false, false),
        row("environment_variables", Texts::CmdEnvironmentVariables, 8, false, false),
        row("disk_management", Texts::CmdDiskManagement, 8, false, false),
        row("display_settings", Texts::CmdDisplaySettings, 8, false, false),
        row("uninstall_programs", Texts::CmdUninstallPrograms, 8, false, false),
        row("datetime_settings", Texts::CmdDatetimeSettings, 8, false, false),
        row("performance_options", Texts::CmdPerformanceOptions, 8, false, false),
        row("system_properties", Texts::CmdSystemProperties, 8, false, false),
        row("screen_keyboard", Texts::CmdScreenKeyboard, 8, false, false),
        row("get_time", Texts::CmdGetTime, 6, false, false),
        row("screenshot", Texts::CmdScreenshot, 9, false, false),
        row("app_calc", Texts::CmdAppCalc, 8, false, false),
        row("app_notepad", Texts::CmdAppNotepad, 8, false, false),
        row("app_paint", Texts::CmdAppPaint, 8, false, false),
        row("app_taskmgr", Texts::CmdAppTaskmgr, 8, false, false),
        row("app_control", Texts::CmdAppControl, 8, false, false),
        row("app_cmd", Texts::CmdAppCmd, 8, false, false),
        row("app_explorer", Texts::CmdAppExplorer, 8, false, false),
        row("app_browser", Texts::CmdAppBrowser, 8, false, false),
        row("app_snipping", Texts::CmdAppSnipping, 8, false, false),
        row("app_write", Texts::CmdAppWrite, 8, false, false),
        row("app_network", Texts::CmdAppNetwork, 5, false, false),
        row("app_remote", Texts::CmdAppRemote, 5, false, false),
        row("app_printer", Texts::CmdAppPrinter, 8, false, false),
        row("app_mouse", Texts::CmdAppMouse, 8, false, false),
        row("app_services", Texts::CmdAppServices, 8, true, false),
        row("app_internet", Texts::CmdAppInternet, 8, false, false),
        row("app_magnify", Texts::CmdAppMagnify, 8, false, false),
        row("app_devmgmt", Texts::CmdAppDevmgmt, 8, false, false),
        row("app_power", Texts::CmdAppPower, 8, false, false),
        row("app_regedit", Texts::CmdAppRegedit, 8, false, false),
        row("app_msconfig", Texts::CmdAppMsconfig, 8, false, false),
        row("app_cleanmgr", Texts::CmdAppCleanmgr, 8, false, false),
        row("app_dxdiag", Texts::CmdAppDxdiag, 8, false, false),
        row("app_powershell", Texts::CmdAppPowershell, 8, false, false),
        row("app_compmgmt", Texts::CmdAppCompmgmt, 8, false, false),
        row("what_name", Texts::CmdWhatName, 10, false, false),
        row("tell_joke", Texts::CmdTellJoke, 10, false, false),
        row("tell_riddle", Texts::CmdTellRiddle, 10, false, false),
        row("reveal_riddle", Texts::CmdRevealRiddle, 10, false, false),
        row("show_favorites", Texts::CmdShowFavorites, 10, false, false),
        row("lan_announce", Texts::CmdLanAnnounce, 5, false, false),
        row("lan_announce_image", Texts::CmdLanAnnounceImage, 5, false, false),
    };
    m_lowerKeywords.clear();
    for (const CommandInfo& info : m_commands)
        m_lowerKeywords.append(info.keywords.toLower().split(QLatin1Char('|')));
}

bool CommandParser::tableRoute(const QString& text, const QString& normalized, ParsedCommand& result) const
{
    for (int i = 0; i < m_commands.size(); ++i) {
        const QStringList& words = m_lowerKeywords.at(i);
        // Most keywords are ruled out by their first character alone, far cheaper than a substring search.
        if (std::none_of(words.cbegin(), words.cend(), [&](const QString& w) {
                return w.isEmpty() || (normalized.contains(w.at(0)) && normalized.contains(w));
            }))
            continue;
        const CommandInfo& row = m_commands.at(i);
        result.action = row.id;
        result.needsConfirm = row.needsConfirm;
        result.requiresAdmin = row.requiresAdmin;
        result.displayName = row.name;
        result.valid = true;
        setParameters(row, text, normalized, result.params);
        return true;
    }
    return false;
}

ParsedCommand CommandParser::resolve(const QString& text)
{
    ParsedCommand result;
    result.rawText = text;
    const QString normalized = normalizeCommandText(expandSynonyms(text));
    const int openAt = normalized.indexOf(openWord());
    logDebug(LogCategory::SiteDiag,
             QStringLiteral("expanded=") + normalized + QStringLiteral(" openIdx=") + QString::number(openAt));

    if (openAt >= 0) {
        QString keyword = normalized.mid(openAt + openWord().size()).trimmed();
        static const QRegularExpression punctuation(QStringLiteral("[，。！？,.!? ]"));
        keyword.remove(punctuation);
        const std::optional<SiteEntry> site = keyword.isEmpty() ? std::nullopt : findSite(keyword);
        logDebug(LogCategory::SiteDiag, QStringLiteral("keyword=") + keyword + QStringLiteral(" sites=")
                                            + QString::number(loadSites().size()) + QStringLiteral(" hit=")
                                            + (site ? site->name + QStringLiteral(" -> ") + site->url
                                                    : QStringLiteral("(none)")));
        if (site) {
            result.action = QStringLiteral("open_site");
            result.params.insert(QStringLiteral("url"), site->url);
            result.params.insert(QStringLiteral("site"), site->name);
            result.displayName = site->name;
            result.valid = true;
            return result;
        }
        const bool namesCommand =
            !keyword.isEmpty()
            && (std::any_of(m_commands.cbegin(), m_commands.cend(),
                            [&](const CommandInfo& row) { return row.name.contains(keyword); })
                || isCustomAppName(normalizeCommandText(keyword)));
        // A local path never leaves the machine as a search text.
        if (!keyword.isEmpty() && !namesCommand && !holdsLocalPath(text)) {
            webSearch(result, keyword);
            return result;
        }
    }

    if (tableRoute(text, normalized, result) || customAppRoute(normalized, result))
        return result;

    const QString typed = text.trimmed();
    if (typed.isEmpty() || isTalk(typed) || holdsLocalPath(typed))
        return result;
    webSearch(result, typed);
    return result;
}

QStringList CommandParser::suggest(const QString& text)
{
    if (text.isEmpty()) {
        return {QString::fromUtf8(Texts::CmdLock.name),       QString::fromUtf8(Texts::CmdVolumeUp.name),
                QString::fromUtf8(Texts::CmdScreenshot.name), QString::fromUtf8(Texts::CmdSleep.name),
                QString::fromUtf8(Texts::CmdBrightness.name), QString::fromUtf8(Texts::CmdResolution.name)};
    }
    const QString lower = text.toLower();
    QStringList names;
    for (const CommandInfo& row : m_commands) {
        if (row.name.toLower().contains(lower))
            names.append(row.name);
    }
    for (const CustomApp& app : customApps()) {
        if (!app.name.isEmpty() && app.name.toLower().contains(lower))
            names.append(app.name);
    }
    return names;
}

QStringList CommandParser::parameterlessCommands(const QSet<QString>& leaveOut) const
{
    static const QSet<QString> ids = [] {
        QSet<QString> set;
        for (const char* id : {"brightness_up", "brightness_down", "volume_up", "volume_down", "mute", "lock",
                               "switch_user", "sleep", "hibernate", "shutdown", "restart", "camera", "microphone",
                               "firewall", "windows_settings", "cleanup", "bluetooth_on", "bluetooth_off",
                               "clear_desktop", "show_desktop", "arrange_desktop", "environment_variables",
                               "disk_management", "display_settings", "uninstall_programs", "datetime_settings",
                               "performance_options", "system_properties", "screen_keyboard", "get_time",
                               "screenshot", "tell_joke", "tell_riddle"})
            set.insert(QString::fromLatin1(id));
        return set;
    }();
    QStringList names;
    for (const CommandInfo& row : m_commands) {
        // Every row of the table's "app_" ids opens its one program.
        const bool parameterless = ids.contains(row.id) || row.id.startsWith(QLatin1String("app_"));
        if (parameterless && !leaveOut.contains(row.id))
            names.append(row.name);
    }
    return names;
}

QString normalizeCommandText(const QString& text)
{
    QString out;
    out.reserve(text.size());
    for (const QChar c : text.toLower()) {
        if (!c.isSpace())
            out.append(c);
    }
    return out;
}

QString expandSynonyms(const QString& text)
{
    QString current = text.toLower();
    for (const Synonym& row : synonyms()) {
        if (current.contains(row.canonical))
            continue;
        for (const QString& w : row.words) {
            if (w != row.canonical && current.contains(w)) {
                current.replace(w, row.canonical);
                break;
            }
        }
    }
    return current;
}

int parseLevel(const QString& text)
{
    if (text.contains(QStringLiteral("最大")) || text.contains(QStringLiteral("最高")))
        return 100;
    if (text.contains(QStringLiteral("最小")) || text.contains(QStringLiteral("最低")))
        return 0;
    if (text.contains(QStringLiteral("一半")))
        return 50;
    static const QRegularExpression percent(QStringLiteral("(\\d+)\\s*%"));
    const QRegularExpressionMatch p = percent.match(text);
    if (p.hasMatch())
        return qBound(0, p.captured(1).toInt(), 100);
    static const QRegularExpression number(QStringLiteral("(\\d+)"));
    const QRegularExpressionMatch n = number.match(text);
    return n.hasMatch() ? n.captured(1).toInt() : -1;
}

bool findResolutionPreset(const QString& text, int* width, int* height)
{
    for (const Preset& preset : ResolutionPresets) {
        if (text.contains(QLatin1String(preset.name), Qt::CaseInsensitive)) {
            *width = preset.width;
            *height = preset.height;
            return true;
        }
    }
    return false;
}

bool isCustomAppName(const QString& normalizedName)
{
    if (normalizedName.isEmpty())
        return false;
    const QList<CustomApp> apps = customApps();
    return std::any_of(apps.cbegin(), apps.cend(),
                       [&](const CustomApp& app) { return normalizeCommandText(app.name) == normalizedName; });
}

bool holdsLocalPath(const QString& text)
{
    if (text.contains(QLatin1Char('\\')))
        return true;
    static const QRegularExpression drive(QStringLiteral("(?<![A-Za-z])[A-Za-z]:[\\\\/]"));
    if (drive.match(text).hasMatch())
        return true;
    static const QRegularExpression part(QStringLiteral("(?:^|\\s)(?:/|~/)"));
    return part.match(text).hasMatch();
}

} // namespace Command
