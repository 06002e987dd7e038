#pragma once

#include "core/Texts.h"

// The texts that only the command table, box and executor show (UTF-8); the texts that two rooms share stay in
// core/Texts.h.
namespace Texts {

// Command table: each row's display name, description and trigger words ("|"-joined, tried in order)
inline constexpr CommandText CmdBrightnessUp{"亮度增加", "提高屏幕亮度", "亮度增加"};
inline constexpr CommandText CmdBrightnessDown{"亮度减少", "降低屏幕亮度", "亮度减少"};
inline constexpr CommandText CmdBrightness{"调整亮度", "调整屏幕亮度", "亮度"};
inline constexpr CommandText CmdResolution{"设置分辨率", "调整屏幕分辨率", "分辨率|设置分辨率"};
inline constexpr CommandText CmdVolumeUp{"音量增加", "增加音量", "音量增加|声音变大|增加音量|增大音量|提高音量|调高音量|调大音量"};
inline constexpr CommandText CmdVolumeDown{"音量减少", "减少音量", "音量减少|声音变小|减少音量|减小音量|降低音量|调低音量|调小音量"};
inline constexpr CommandText CmdVolume{"音量已调好啦~", "设置音量大小", "音量"};
inline constexpr CommandText CmdMute{"静音", "切换静音状态", "静音|已静音~"};
inline constexpr CommandText CmdLock{"锁屏", "锁定电脑", "锁屏|锁定"};
inline constexpr CommandText CmdHibernate{"休眠", "进入休眠模式", "休眠"};
inline constexpr CommandText CmdSwitchUser{"切换用户", "切换到其他用户", "切换用户|切换账号|换用户"};
inline constexpr CommandText CmdSleep{"睡眠", "进入睡眠模式", "睡眠"};
inline constexpr CommandText CmdShutdown{"关机", "关闭电脑", "关机|关闭电脑"};
inline constexpr CommandText CmdRestart{"重启", "重新启动电脑", "重启|重新启动"};
inline constexpr CommandText CmdOpenFolder{"打开文件夹", "打开文件夹", "打开文件夹|打开目录"};
inline constexpr CommandText CmdCreateFile{"创建文件", "创建文件", "创建文件|新建文件"};
inline constexpr CommandText CmdDeleteFile{"删除文件", "删除文件", "删除文件|移除文件"};
inline constexpr CommandText CmdCamera{"开启摄像头", "打开摄像头预览", "摄像头|打开摄像头|开启摄像头"};
inline constexpr CommandText CmdMicrophone{"打开麦克风", "打开麦克风设置", "麦克风|打开麦克风|开启麦克风"};
inline constexpr CommandText CmdFirewall{"防火墙", "打开防火墙设置", "防火墙|防火墙设置|关闭防火墙|开启防火墙"};
inline constexpr CommandText CmdWindowsSettings{"Windows设置", "打开Windows系统设置", "Windows设置|设置窗口|系统设置"};
inline constexpr CommandText CmdCloseApp{"关闭应用", "关闭应用程序", "关闭|退出"};
inline constexpr CommandText CmdNetworkConnect{"连接网络", "连接网络", "连接WiFi|连接网络"};
inline constexpr CommandText CmdNetworkDisconnect{"断开网络", "断开网络", "断开网络|断开连接"};
inline constexpr CommandText CmdSetTime{"设置时间", "设置系统时间", "设置时间|修改时间"};
inline constexpr CommandText CmdCleanup{"一键加速", "清理系统缓存和临时文件", "一键加速|清理缓存|清理垃圾|系统清理|加速"};
inline constexpr CommandText CmdBluetoothOn{"打开蓝牙", "打开蓝牙", "打开蓝牙|开启蓝牙"};
inline constexpr CommandText CmdBluetoothOff{"关闭蓝牙", "关闭蓝牙", "关闭蓝牙|关蓝牙"};
inline constexpr CommandText CmdClearDesktop{"清理桌面", "清理桌面", "清理桌面"};
inline constexpr CommandText CmdShowDesktop{"显示桌面", "显示桌面", "显示桌面|回到桌面"};
inline constexpr CommandText CmdEnvironmentVariables{"环境变量", "打开系统环境变量设置", "环境|环境变量|环境变量设置"};
inline constexpr CommandText CmdDiskManagement{"磁盘管理", "打开磁盘管理", "磁盘|磁盘管理|硬盘管理|磁盘管理器"};
inline constexpr CommandText CmdDisplaySettings{"显示设置", "打开显示设置", "显示设置|屏幕设置|显示器设置"};
inline constexpr CommandText CmdUninstallPrograms{"卸载程序", "打开卸载程序", "卸载|卸载程序|卸载软件|添加删除程序"};
inline constexpr CommandText CmdDatetimeSettings{"日期时间", "打开日期时间和时区设置", "日期时间|日期和时间|时间和日期"};
inline constexpr CommandText CmdPerformanceOptions{"性能选项", "打开系统性能选项", "系统性能|性能选项|性能设置"};
inline constexpr CommandText CmdSystemProperties{"系统属性", "打开系统属性", "系统属性|本机信息"};
inline constexpr CommandText CmdScreenKeyboard{"屏幕键盘", "打开屏幕键盘", "屏幕键盘|虚拟键盘"};
inline constexpr CommandText CmdGetTime{"获取时间", "获取当前时间", "时间|现在几点"};
inline constexpr CommandText CmdScreenshot{"截图", "截取屏幕", "截图|截屏"};
inline constexpr CommandText CmdAppCalc{"计算器", "打开计算器", "计算器|calc"};
inline constexpr CommandText CmdAppNotepad{"记事本", "打开记事本", "记事本|notepad"};
inline constexpr CommandText CmdAppPaint{"画图", "打开画图", "画图|mspaint"};
inline constexpr CommandText CmdAppTaskmgr{"任务管理器", "打开任务管理器", "任务管理器|taskmgr"};
inline constexpr CommandText CmdAppControl{"控制面板", "打开控制面板", "控制面板|control"};
inline constexpr CommandText CmdAppCmd{"命令提示符", "打开命令提示符", "命令提示符|cmd"};
inline constexpr CommandText CmdAppExplorer{"资源管理器", "打开资源管理器", "资源管理器|explorer"};
inline constexpr CommandText CmdAppBrowser{"浏览器", "打开浏览器", "浏览器"};
inline constexpr CommandText CmdAppSnipping{"截图工具", "打开截图工具", "截图工具|snippingtool"};
inline constexpr CommandText CmdAppWrite{"写字板", "打开写字板", "写字板|write"};
inline constexpr CommandText CmdAppNetwork{"网络设置", "打开网络连接设置", "网络设置|网络连接|ncpa.cpl"};
inline constexpr CommandText CmdAppRemote{"远程桌面", "打开远程桌面连接", "远程桌面|远程桌面连接|远程连接|mstsc"};
inline constexpr CommandText CmdAppPrinter{"打印机", "打开打印机设置", "打印机"};
inline constexpr CommandText CmdAppMouse{"鼠标设置", "打开鼠标属性", "鼠标设置|鼠标属性|鼠标|main.cpl"};
inline constexpr CommandText CmdAppServices{"服务管理", "打开系统服务管理", "服务管理|服务管理器|系统服务|服务|services.msc"};
inline constexpr CommandText CmdAppInternet{"Internet选项", "打开Internet选项", "Internet选项|浏览器设置|inetcpl.cpl"};
inline constexpr CommandText CmdAppMagnify{"放大镜", "打开放大镜", "放大镜|屏幕放大|放大器|magnify"};
inline constexpr CommandText CmdAppDevmgmt{"设备管理器", "打开设备管理器", "设备管理器|devmgmt.msc"};
inline constexpr CommandText CmdAppPower{"电源选项", "打开电源选项设置", "电源选项|powercfg.cpl"};
inline constexpr CommandText CmdAppRegedit{"注册表编辑器", "打开注册表编辑器", "注册表编辑器|注册表|regedit"};
inline constexpr CommandText CmdAppMsconfig{"系统配置", "打开系统配置", "系统配置|msconfig"};
inline constexpr CommandText CmdAppCleanmgr{"磁盘清理", "打开磁盘清理工具", "磁盘清理|cleanmgr"};
inline constexpr CommandText CmdAppDxdiag{"DirectX诊断", "打开DirectX诊断工具", "DirectX诊断|dxdiag|directx"};
inline constexpr CommandText CmdAppPowershell{"PowerShell", "打开Windows PowerShell", "powershell|PowerShell"};
inline constexpr CommandText CmdAppCompmgmt{"计算机管理", "打开计算机管理", "计算机管理|compmgmt.msc"};
inline constexpr CommandText CmdWhatName{"你叫什么名字", "询问我的名字", "你叫什么名字|你叫啥|你叫什么|你的名字|你是谁"};
inline constexpr CommandText CmdTellJoke{"讲个笑话", "随机讲一个笑话", "讲个笑话|讲笑话|说个笑话|来个笑话|讲一个笑话|讲个冷笑话|笑话"};
inline constexpr CommandText CmdTellRiddle{"出个谜语", "出一个谜语考考你", "出个谜语|出谜语|说个谜语|来个谜语|猜个谜语|出个谜|猜谜语|谜语"};
inline constexpr CommandText CmdRevealRiddle{"揭晓谜底", "揭晓当前谜语的谜底", "揭晓|揭晓谜底|谜底|谜底是什么|谜底是啥|答案是什么|答案是啥"};
inline constexpr CommandText CmdShowFavorites{"我的收藏", "打开功能页的收藏夹", "我的收藏|收藏夹|查看收藏"};
inline constexpr CommandText CmdLanAnnounce{"局域网公告", "发公告：把一条文字广播到同一局域网的桌宠", "发公告|发通知|局域网公告"};
inline constexpr CommandText CmdLanAnnounceImage{"发图", "发图：把一张照片（可附一句话）广播到同一局域网的桌宠", "发图|发图片|发照片|发张图"};

// Intent resolution: the open word, and the words that mark a text as talk for the pet
inline constexpr char OpenWord[] = "打开";
inline constexpr const char* QuestionWords[] = {"可不可以", "能否", "是不是", "多少", "几", "哪", "为啥",
                                                "为什么", "如何", "怎样", "怎么", "什么", "呢", "吗"};
inline constexpr const char* RequestWords[] = {"夸夸", "陪我", "你能", "你会", "请问", "聊",
                                               "唱", "告诉", "推荐", "介绍", "说", "讲"};
inline constexpr const char* Interjections[] = {"哎", "唉", "噢", "嗯", "哦", "嘛", "啦", "呀", "啊"};

// Command executor: the pet's answers per action (success line and detail, failure line and detail)
inline constexpr ActionTexts ExecLock{"已锁屏，主人再见~", "电脑已锁屏", "锁屏失败了…", "无法执行锁屏操作"};
inline constexpr ActionTexts ExecSwitchUser{"切换中~", "正在切换到登录界面", "切换失败了…", "无法切换用户"};
inline constexpr ActionTexts ExecHibernate{"深度休眠中~", "电脑即将进入休眠", "休眠失败了…", "无法进入休眠模式"};
inline constexpr ActionTexts ExecSleep{"晚安主人~", "电脑即将进入睡眠", "睡不着呢…", "无法进入睡眠模式"};
inline constexpr ActionTexts ExecShutdown{"关机啦，下次见~", "电脑即将关闭", "关机失败了…", "无法执行关机操作"};
inline constexpr ActionTexts ExecRestart{"重启中，马上回来~", "电脑即将重启", "重启失败了…", "无法执行重启操作"};
inline constexpr ActionTexts ExecVolumeUp{"声音变大啦~", "音量已增加", "操作失败了…", "无法调整音量"};
inline constexpr ActionTexts ExecVolumeDown{"声音变小啦~", "音量已减少", "操作失败了…", "无法调整音量"};
inline constexpr ActionTexts ExecMute{"已静音~", "静音状态已切换", "操作失败了…", "无法切换静音"};
inline constexpr ActionTexts ExecCamera{"已打开摄像头~", "摄像头已开启", "打不开摄像头呢…", "无法打开摄像头"};
inline constexpr ActionTexts ExecMicrophone{"麦克风已打开~", "麦克风设置已打开", "打不开麦克风呢…", "无法打开麦克风设置"};
inline constexpr ActionTexts ExecFirewall{"已打开防火墙设置~", "防火墙设置已打开", "操作失败了…", "无法启动"};
inline constexpr ActionTexts ExecWindowsSettings{"已打开Windows设置~", "Windows系统设置已打开", "操作失败了…", "无法启动"};
inline constexpr ActionTexts ExecCleanup{"已清理完成~", "系统缓存已清理", "清理失败了呢…", "无法完成清理"};
inline constexpr ActionTexts ExecBluetoothOn{"蓝牙已打开~", "蓝牙已开启", "蓝牙操作失败了…", "无法操作蓝牙"};
inline constexpr ActionTexts ExecBluetoothOff{"蓝牙已关闭~", "蓝牙已关闭", "蓝牙操作失败了…", "无法操作蓝牙"};
inline constexpr ActionTexts ExecClearDesktop{"桌面已整理干净~", "桌面图标已整理", "整理失败了呢…", "无法清理桌面"};
inline constexpr ActionTexts ExecShowDesktop{"已回到桌面~", "已最小化所有窗口", "操作失败了…", "无法显示桌面"};
inline constexpr ActionTexts ExecArrangeDesktop{"桌面已自动排列~", "桌面图标已整理整齐", "排列失败了呢…", "无法排列桌面图标"};
inline constexpr ActionTexts ExecEnvironmentVariables{"已打开环境变量设置~", "系统环境变量设置已打开", "打开失败了呢…", "无法打开环境变量设置"};
inline constexpr ActionTexts ExecNetworkDisconnect{"已断开网络~", "网络连接已断开", "断不开呢…", "无法断开网络"};
inline constexpr char ExecNeedsAdmin[] = "这个需要管理员权限呢…";
inline constexpr char ExecNeedsConfirm[] = "需要主人确认~";
inline constexpr char ExecConfirmShutdown[] = "要关机吗，主人？";
inline constexpr char ExecConfirmRestart[] = "要重启吗，主人？";
inline constexpr char ExecConfirmCloseApp[] = "要关闭 %1 吗？";
inline constexpr char ExecConfirmDelete[] = "要删除 %1 吗？";
inline constexpr char ExecConfirmCleanup[] = "要清空回收站和临时文件吗？";
inline constexpr char ExecSayMore[] = "再说清楚一点嘛~";
inline constexpr char ExecAskApp[] = "想关闭什么呢？";
inline constexpr char ExecAskPath[] = "路径是什么呢？";
inline constexpr char ExecAskTime[] = "时间是什么呢？";
inline constexpr char ExecAskSsid[] = "WiFi名字是什么呢？";
inline constexpr char ExecOpened[] = "已打开啦~";
inline constexpr char ExecOpenFailed[] = "打不开呢…";
inline constexpr char ExecCannotStart[] = "无法启动";
inline constexpr char ExecOperationFailed[] = "操作失败了…";
inline constexpr char ExecVolumeSet[] = "音量已调好啦~";
inline constexpr char ExecBrightnessSet[] = "亮度已调好啦~";
inline constexpr char ExecBrightnessFailed[] = "调整失败了呢…";
inline constexpr char ExecBrightnessFailedDetail[] = "无法调整屏幕亮度";
inline constexpr char ExecResolutionSet[] = "分辨率已设置~";
inline constexpr char ExecResolutionFailed[] = "设置失败了呢…";
inline constexpr char ExecResolutionUnreadable[] = "这个格式我看不懂呢…";
inline constexpr char ExecResolutionFailedDetail[] = "无法调整屏幕分辨率";
inline constexpr char ExecFolderOpened[] = "已打开文件夹~";
inline constexpr char ExecFolderFailedDetail[] = "无法打开指定文件夹";
inline constexpr char ExecSiteOpened[] = "已打开网站~";
inline constexpr char ExecAppClosed[] = "已关闭啦~";
inline constexpr char ExecAppCloseFailed[] = "关不掉呢…";
inline constexpr char ExecAppCloseFailedDetail[] = "无法关闭";
inline constexpr char ExecFileCreated[] = "文件已创建~";
inline constexpr char ExecFileCreateFailed[] = "创建失败了呢…";
inline constexpr char ExecFileCreateFailedDetail[] = "无法创建文件";
inline constexpr char ExecFileDeleted[] = "文件已删除~";
inline constexpr char ExecFileDeleteFailed[] = "删除失败了呢…";
inline constexpr char ExecFileDeleteFailedDetail[] = "无法删除文件";
inline constexpr char ExecTimeSet[] = "时间已设置~";
inline constexpr char ExecTimeSetFailed[] = "设置失败了呢…";
inline constexpr char ExecTimeSetFailedDetail[] = "无法设置系统时间";
inline constexpr char ExecScreenshotFailed[] = "截图失败了…";
inline constexpr char ExecScreenshotFailedDetail[] = "无法完成截图";
inline constexpr char ExecNow[] = "现在是 %1";
inline constexpr char ExecNetworkConnected[] = "已连上网络啦~";
inline constexpr char ExecNetworkConnectFailed[] = "连不上呢…";
inline constexpr char ExecNetworkConnectFailedDetail[] = "无法连接到";
inline constexpr char ExecMyName[] = "我叫%1~";
inline constexpr char ExecDefaultName[] = "栗墩墩";
inline constexpr char ExecDiskManagement[] = "磁盘管理";
inline constexpr char ExecDisplaySettings[] = "显示设置";
inline constexpr char ExecUninstallPrograms[] = "卸载程序";
inline constexpr char ExecDateTimeSettings[] = "日期时间";
inline constexpr char ExecPerformanceOptions[] = "性能选项";
inline constexpr char ExecSystemProperties[] = "系统属性";
inline constexpr char ExecScreenKeyboard[] = "屏幕键盘";

// Command box: the mode buttons with their tips and placeholders, and the example hints
inline constexpr CommandModeText CommandModes[] = {
    {"✨", "自动：自动识别指令", ""},
    {"🔔", "提醒：创建提醒任务", "输入提醒内容，如：喝水~"},
    {"🌐", "网页：打开浏览器搜索", "输入要搜索的内容…"},
    {"💬", "AI：直接和我聊天", "输入想和我聊的话…"},
    {"⚙️", "命令：执行系统命令", "输入要执行的命令…"},
    {"📢", "公告：发文字或图片到局域网", "发公告文字，或直接贴张图片发出去~"},
};
inline constexpr const char* CommandHints[] = {"试试：问我叫什么名字", "试试：截图", "试试：声音调最大",
                                               "试试：打开计算器", "试试：1080p 分辨率", "试试：锁屏",
                                               "试试：音量调到 50"};

// Camera window
inline constexpr char CameraTitle[] = "摄像头";
inline constexpr char CameraMaximize[] = "[+]";
inline constexpr char CameraRestore[] = "[-]";
inline constexpr char CameraClose[] = "X";
inline constexpr char CameraMissing[] = "未检测到摄像头\n请检查摄像头连接";

// Screen ruler
inline constexpr char RulerLengthMode[] = "量长度";
inline constexpr char RulerAngleMode[] = "量角度";
inline constexpr char RulerLengthHint[] = "Esc 退出 · Shift 吸附 · Tab 换量角度 · 右键退出";
inline constexpr char RulerAngleHint[] =
    "点一下定顶点，按住拖出第一条边，再点一下定第二条边 · Esc 退出 · Shift 吸附 · Tab 换量长度 · 右键退出";
inline constexpr char RulerSeparator[] = " · ";
inline constexpr char RulerCentimetres[] = "约 %1 cm";
inline constexpr char RulerDegrees[] = "%1°";
inline constexpr char RulerPixels[] = "%1 px";

// Program shortcuts: the add and manage dialogs
inline constexpr char AppKindProgram[] = "程序";
inline constexpr char AppKindFolder[] = "文件夹";
inline constexpr char AppKindFile[] = "文件";

} // namespace Texts
