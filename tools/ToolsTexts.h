#pragma once

#include "core/Texts.h"

// The texts that only the tools window and the reminders show (UTF-8); the texts that two rooms share stay in
// core/Texts.h.
namespace Texts {

// Reminders and sick care
inline constexpr const char* ReminderSleepLines[] = {
    "主人，已经很晚了，该休息了哦~",
    "熬夜对身体不好，快去睡觉吧！",
    "汪汪！现在已经很晚了，主人该休息了！",
    "少熬夜，多休息，才能陪糯糯玩得更久哦~",
    "夜已深，主人该睡觉啦，晚安~",
    "主人还在熬夜吗？快去休息吧，糯糯会担心的！",
    "已经很晚了，让身体休息一下吧！",
    "熬夜是健康的大敌，主人要爱惜身体哦~",
};
inline constexpr const char* ReminderSedentaryLines[] = {
    "主人坐了好久啦，起来伸个懒腰活动一下吧~",
    "汪！久坐伤腰，起来走动走动，我帮你看着时间！",
    "坐太久啦，起来喝口水、看看窗外放松眼睛~",
    "主人该起身活动一下啦，肩颈会感谢你的~",
    "起来动一动吧！久坐会让小肚子找上门的~",
    "汪！站起来拉伸一下，让血液流动起来！",
    "主人，活动时间到啦，起来走两步再继续~",
    "久坐模式启动太久啦，起来放松一下腰和脖子~",
};
inline constexpr const char* ReminderDrinkWaterLines[] = {
    "主人该喝水啦，身体在呼唤水分~",
    "汪！喝水时间到，一口也好呀~",
    "来杯水吧，皮肤和大脑都会感谢你的~",
    "该补水啦！别等口渴才想起来喝~",
    "主人喝口水休息一下吧~",
    "水是生命之源，来一杯吧~",
    "汪！记得多喝水，糯糯帮你记着呢~",
    "喝口水润润嗓子，再继续战斗吧~",
};
inline constexpr const char* ReminderEyeCareLines[] = {
    "主人，盯着屏幕好久啦，抬头看看远处吧~",
    "汪！该给眼睛放个假了，看看 6 米以外的景物~",
    "眼睛也要休息，闭眼转一转，或者望望远~",
    "记住 20-20-20：每 20 分钟，看 6 米外 20 秒~",
    "盯久了眼睛会干，眨眨眼、看看远处放松一下~",
    "汪！让眼睛歇一会儿，看看绿色和远方吧~",
    "主人眼睛累不累？起身走两步，顺便远眺一下~",
    "屏幕看久了，抬头看看远处，眼睛会舒服很多~",
};
inline constexpr const char* ReminderEndOfWorkLines[] = {
    "今天辛苦啦，该下班好好休息了~",
    "汪汪！下班时间到，别让工作绑架生活~",
    "主人该下班啦，收拾一下去放松吧~",
    "工作做不完的，该下班就下班吧~",
    "今天的努力已经够啦，下班犒劳一下自己~",
    "叮！下班提醒，主人记得按时吃饭哦~",
};
inline constexpr const char* ReminderBirthdayLines[] = {
    "主人，生日快乐！糯糯永远陪着你~",
    "汪汪！今天是你的生日，祝你天天开心！",
    "生日快乐！又长大一岁啦，越来越棒~",
    "主人的生日到啦，糯糯准备了满满的祝福！",
    "祝你生日快乐，愿望都能实现哦~",
};
inline constexpr const char* ReminderHolidayLines[] = {
    "今天是%1，主人节日快乐呀~",
    "%1到啦！糯糯祝你开开心心~",
    "汪！%1快乐，别忘了好好庆祝一下！",
    "今天是%1，愿主人一切顺利~",
    "%1快乐！糯糯一直在你身边哦~",
};
inline constexpr const char* ReminderAnniversaryLines[] = {
    "纪念日快乐！还记得这一天吗？糯糯一直记着~",
    "今天是特别的一天，主人纪念日快乐~",
    "汪汪！重要的日子到啦，好好珍惜~",
    "纪念日快乐，愿这一天充满美好回忆~",
    "今天值得庆祝，主人纪念日快乐~",
};
inline constexpr char ReminderTreatmentTitle[] = "治疗提醒";
inline constexpr const char* ReminderTreatmentLines[] = {
    "该%1啦，别忘啦~",
    "到点%1了，糯糯提醒你~",
    "主人，该%1了，坚持一下~",
    "该%1啦，按时治疗好得快~",
    "糯糯提醒：该%1啦~",
    "到%1的时间啦，主人别忘了~",
};
inline constexpr char ReminderCheckInTitle[] = "每日关心";
inline constexpr const char* ReminderCheckInLines[] = {
    "今天感觉好点了吗？糯糯一直陪着你~",
    "身体怎么样啦？不舒服就多休息，剩下的交给糯糯~",
    "主人好些了吗？糯糯一直在你身边~",
    "记得好好休息，心情好起来病也好得快~",
    "糯糯有点担心你，今天感觉如何？",
    "别着急，慢慢恢复，糯糯陪你~",
};
inline constexpr char RecoveryTitle[] = "康复啦";
inline constexpr const char* RecoveryLines[] = {
    "太好了！你终于康复啦，糯糯为你开心~",
    "汪汪！看到你恢复健康，糯糯太高兴了~",
    "主人康复啦！以后也要健健康康的哦~",
};
// The festival calendar's names, in calendar order (nine festivals and the 24 solar terms)
inline constexpr const char* FestivalNames[] = {
    "元旦", "小寒", "大寒", "立春", "情人节", "雨水", "惊蛰", "妇女节", "春分", "清明", "谷雨",
    "劳动节", "立夏", "小满", "儿童节", "芒种", "夏至", "小暑", "大暑", "立秋", "处暑", "白露",
    "教师节", "秋分", "国庆节", "寒露", "霜降", "立冬", "小雪", "大雪", "冬至", "平安夜", "圣诞节",
};

// Tools window: frame and side bar
inline constexpr char ToolsTitle[] = "功能";
inline constexpr char ToolsNavTimed[] = "定时事件";
inline constexpr char ToolsNavPomodoro[] = "番茄钟";
inline constexpr char ToolsNavTools[] = "小工具";
inline constexpr char ToolsNavDailyRead[] = "每日一读";
inline constexpr char ToolsNavFavorites[] = "我的收藏";
inline constexpr char ToolsNavDiary[] = "日记";
inline constexpr char ToolsNavShowcase[] = "秀一秀";
// Tools window: timed events page and editor
inline constexpr char TimedAddEvent[] = "添加事件";
inline constexpr char TimedEdit[] = "编辑";
inline constexpr char TimedDelete[] = "删除";
inline constexpr char TimedDeleteQuestion[] = "确定要删除该事件吗？";
inline constexpr char TimedEmptyList[] = "No events yet. Click \"+ Add\" to create one.";
inline constexpr char TimedSummary[] = "共 %1 个事件, %2 个待执行";
inline constexpr char TimedEnableTip[] = "勾选 = 到点执行；取消勾选 = 暂不执行";
inline constexpr char TimedEvery[] = "每";
inline constexpr char TimedStateDisabled[] = "已停用";
inline constexpr char TimedStateMissed[] = "已错过";
inline constexpr char TimedStateDone[] = "已执行";
inline constexpr char TimedStatePending[] = "待执行";
inline constexpr char TimedActionReminder[] = "提醒";
inline constexpr char TimedActionShutdown[] = "关机";
inline constexpr char TimedActionRestart[] = "重启";
inline constexpr char TimedActionRun[] = "运行程序";
inline constexpr char TimedUnitDay[] = "天";
inline constexpr char TimedUnitWeek[] = "周";
inline constexpr char TimedUnitMonth[] = "月";
inline constexpr char TimedFieldDescription[] = "事件描述";
inline constexpr char TimedFieldTime[] = "触发时间";
inline constexpr char TimedFieldAction[] = "动作类型";
inline constexpr char TimedFieldProgram[] = "程序路径";
inline constexpr char TimedDescriptionHint[] = "Enter event description...";
inline constexpr char TimedPathHint[] = "select or type exe path...";
inline constexpr char TimedRepeat[] = "循环:";
inline constexpr char TimedBrowse[] = "浏览...";
inline constexpr char TimedSave[] = "保存";
inline constexpr char TimedCancel[] = "取消";
inline constexpr char TimedCustomProgram[] = "✨ 自定义程序...";
inline constexpr char TimedPrograms[] = "计算器|记事本|画图|任务管理器|控制面板|命令提示符|资源管理器|浏览器|截图工具|写字板|"
                                        "服务管理|设备管理器|注册表编辑器|系统配置|磁盘清理|PowerShell|计算机管理|电源选项|"
                                        "网络设置|远程桌面|打印机|鼠标设置|Internet选项|放大镜|DirectX诊断";
// Tools window: confirming a timed shutdown or restart
inline constexpr char TaskPowerShutdownText[] = "「%1」到点了。\n\n确定现在关机吗？";
inline constexpr char TaskPowerRestartText[] = "「%1」到点了。\n\n确定现在重启吗？";
inline constexpr char TaskPowerShutdownNow[] = "立即关机";
inline constexpr char TaskPowerRestartNow[] = "立即重启";
// Tools window: the diary's AI comment and weekly review
inline constexpr char DiaryCommentEmpty[] = "AI 这次没回上话，过会儿再点一次「编辑 → 保存」试试";
inline constexpr char WeeklyReviewTitle[] = "本周回顾";
inline constexpr char WeeklyReviewEmpty[] = "保存后我会给你写句点评~";
inline constexpr char WeeklyReviewNoPoints[] = "积分不足（回顾需 10 积分）";
inline constexpr char WeeklyReviewCopy[] = "复制";

// Diary AI
inline constexpr char DiaryCommentPrompt[] =
    "你是桌宠「栗墩墩」，会温柔地陪用户。请读下面的日记，用一句话（30字内）温暖地点评它，然后从「开心/平静/低落/焦虑」中判断一个情绪。"
    "严格返回 JSON：{\"comment\":\"点评\",\"emotion\":\"happy或calm或low或anxious\"}。日记：\n%1";
inline constexpr char DiaryReviewPrompt[] =
    "你是桌宠「栗墩墩」。下面是用户最近 7 篇日记（日期在前），请写一段 150 字内的温情怀旧回顾，像老朋友说话，不提具体日期。\n%1";
inline constexpr char EmotionHappy[] = "开心";
inline constexpr char EmotionCalm[] = "平静";
inline constexpr char EmotionLow[] = "低落";
inline constexpr char EmotionAnxious[] = "焦虑";
inline constexpr char EmotionUnknown[] = "未知";

// Tools window: the diary page
inline constexpr char DiaryHeading[] = "AI 情绪日记";
inline constexpr char DiaryLocalNote[] = "仅保存在本机";
inline constexpr char DiaryAiNote[] = "点评发AI";
inline constexpr char DiaryDateFormat[] = "yyyy年MM月dd日";
inline constexpr char DiaryTitleHint[] = "标题（选填）";
inline constexpr char DiaryEditorHint[] = "今天过得怎么样？写点什么吧…";
inline constexpr char DiaryNew[] = "✕ 新建";
inline constexpr char DiaryEdit[] = "✏️ 编辑";
inline constexpr char DiaryCancelEdit[] = "✏️ 取消编辑";
inline constexpr char DiarySave[] = "保存";
inline constexpr char DiaryDelete[] = "🗑 删除";
inline constexpr char DiaryEditing[] = "正在编辑 %1 · 保存将更新这条";
inline constexpr char DiaryCommentDefault[] = "保存后我会给你写句点评~";
inline constexpr char DiaryNoAi[] = "未配置 AI，点评不可用，日记仍可正常记录";
inline constexpr char DiaryHistory[] = "历史";
inline constexpr char DiaryHistoryCount[] = " 篇";
inline constexpr char DiaryHistoryEmpty[] = "还没有日记，写一篇吧";
inline constexpr char DiaryUntitled[] = "（无标题）";
inline constexpr char DiaryPrivateMarker[] = "🔒 ";
inline constexpr char DiaryAddImage[] = "＋ 添加图片";
inline constexpr char DiaryImageFilter[] = "图片 (*.png *.jpg *.jpeg *.bmp *.gif *.webp)";
inline constexpr char DiaryMakePrivate[] = "设为私密";
inline constexpr char DiaryMakePublic[] = "取消私密";
inline constexpr char DiaryPaperTip[] = "点皮肤卡片换纸，带🔒的好看纸需积分解锁";
inline constexpr char DiaryDeleteQuestion[] = "删除这条日记？正文和图片会一起删掉，删除后无法恢复。";
inline constexpr char DiaryEmptiedQuestion[] = "内容已清空，删除这条日记吗？\n正文和图片会一起删掉，删除后无法恢复。";
inline constexpr char DiaryDeleteTitle[] = "删除日记";
inline constexpr char DiaryDeleted[] = "已删除~";
inline constexpr char DiaryKept[] = "已取消，原日记没有改动";
inline constexpr char DiarySaved[] = "记好啦~";
inline constexpr char DiarySaveFailed[] = "没保存上，请检查磁盘空间或文件权限~";
inline constexpr char DiaryUpdated[] = "已更新~";
inline constexpr char DiaryWriting[] = "正在写点评…";
inline constexpr char DiaryEmptySave[] = "写点什么再保存吧";
inline constexpr char DiaryZoomImage[] = "🔍 放大图片";
inline constexpr char DiaryDeleteImage[] = "🗑 删除图片";
inline constexpr char DiaryLockedLine[] = "🔒 日记已加密，点上方「🔒 密码」输入密码解锁";
// Tools window: the diary's password lock
inline constexpr char DiaryLockedTitle[] = "日记已加密";
inline constexpr char DiaryEntryNeedsPassword[] = "这篇日记需要密码";
inline constexpr char DiaryPasswordTitle[] = "🔒 密码";
inline constexpr char DiaryLockOnTip[] = "🔒 已上锁";
inline constexpr char DiaryLockOffTip[] = "🔓 未上锁（点击上锁）";
inline constexpr char DiaryUnlockQuestion[] = "关闭密码锁需要验证当前密码，确定继续？";
inline constexpr char DiaryPasswordHint[] = "密码提示：";
inline constexpr char DiaryCurrentPassword[] = "请输入当前密码：";
inline constexpr char DiaryPasswordEmpty[] = "密码不能为空";
inline constexpr char DiaryPasswordWrong[] = "密码错误，请重试";
inline constexpr char DiaryPasswordMismatch[] = "两次输入的密码不一致";
inline constexpr char DiarySetPasswordTitle[] = "设置日记密码";
inline constexpr char DiaryNewPassword[] = "请输入新密码：";
inline constexpr char DiaryRepeatPassword[] = "请再输入一次：";
inline constexpr char DiaryPasswordSet[] = "密码已设置，日记已上锁";
inline constexpr char DiaryLockRemoved[] = "已解锁，日记不再需要密码";
inline constexpr char DiaryCancel[] = "取消";
inline constexpr char DiaryConfirm[] = "确定";
// Tools window: the diary's papers
inline constexpr char DiaryPaperClassic[] = "经典米黄";
inline constexpr char DiaryPaperAzure[] = "淡蓝格子";
inline constexpr char DiaryPaperKraft[] = "牛皮纸";
inline constexpr char DiaryPaperBlush[] = "淡粉手账";
inline constexpr char DiaryPaperGrid[] = "网格纸";
inline constexpr char DiaryPaperTwilight[] = "暮色星纹";
inline constexpr char DiaryPaperCurrent[] = "✓ ";
inline constexpr char DiaryPaperLocked[] = "🔒 ";
inline constexpr char DiaryPaperPriceTip[] = "%1 · 解锁需 %2 积分";
inline constexpr char DiaryPaperUnlockTitle[] = "解锁日记背景";
inline constexpr char DiaryPaperShortfall[] = "积分不足：还需 %1 分才能解锁「%2」";
inline constexpr char DiaryPaperUnlockQuestion[] = "花费 %1 积分解锁「%2」？\n当前剩余 %3 积分，解锁后永久可用。";
inline constexpr char DiaryPaperUnlock[] = "解锁";

// Tools window: pomodoro
inline constexpr char PomoTaskTip[] = "切换任务";
inline constexpr char PomoNewTaskTip[] = "新建任务";
inline constexpr char PomoStatusPrefix[] = "●  ";
inline constexpr char PomoReady[] = "准备就绪";
inline constexpr char PomoFocusing[] = "专注中";
inline constexpr char PomoOnBreak[] = "休息中";
inline constexpr char PomoStart[] = "开始";
inline constexpr char PomoPause[] = "暂停";
inline constexpr char PomoReset[] = "重置";
inline constexpr char PomoFocusLength[] = "专注时长";
inline constexpr char PomoBreakLength[] = "休息时长";
inline constexpr char PomoMinuteSuffix[] = "分钟";
inline constexpr char PomoAmbience[] = "音景";
inline constexpr char PomoAmbienceTip[] = "专注时循环播放的背景音";
inline constexpr char PomoTaskNone[] = "任务";
inline constexpr char PomoMenuArrow[] = " ▼";
inline constexpr char PomoManagePresets[] = "管理预设…";
inline constexpr const char* PomoFocusEndLines[] = {
    "汪汪！%1%2分钟专注结束啦~ 主人休息%3分钟，喝口水活动一下！🐾",
    "棒棒哒！%1完成%2分钟~ 休息%3分钟，糯糯帮主人看着时间！⏰",
    "%1专注完成！主人好厉害，专注了%2分钟呢！喝杯水放松一下~☕",
    "叮！%1%2分钟到啦~ 主人快去休息%3分钟，糯糯等你回来继续！⭐",
};
inline constexpr const char* PomoBreakEndLines[] = {
    "休息到啦！%1已完成%2分钟，主人真棒！继续下一个吗？糯糯陪你~💪",
    "休息结束！%1%2分钟完成！主人准备好了就开始下一个吧~🔥",
    "时间到！要继续%1吗？糯糯已经准备好陪你啦~🐾",
};
inline constexpr char PomoPresetStandard[] = "标准专注";
inline constexpr char PomoPresetDeep[] = "深度工作";
inline constexpr char PomoPresetStudy[] = "学习模式";
inline constexpr char PomoPresetLeisure[] = "休闲提醒";
inline constexpr char PomoNewTaskTitle[] = "+ 新建任务";
inline constexpr char PomoTaskName[] = "任务名称";
inline constexpr char PomoTaskNamePlaceholder[] = "enter name";
inline constexpr char PomoSave[] = "保存";
inline constexpr char PomoCancel[] = "取消";
inline constexpr char PomoNoCustomPresets[] = "暂无自定义预设";
inline constexpr char PomoDeleteSelected[] = "删除选中";
inline constexpr char PomoClose[] = "关闭";
inline constexpr char PomoConfirmDelete[] = "确定删除选中的 %1 个预设？";
inline constexpr char PomoPresetItem[] = "%1 · %2/%3 分钟";
inline constexpr char PomoHistory[] = "历史";
inline constexpr char PomoShare[] = "分享";
inline constexpr char PomoNoHistory[] = "暂无专注记录";
inline constexpr char PomoHistoryItem[] = "%1 · 专注%2分 · %3";
inline constexpr char PomoBackToTimer[] = "◀ 返回番茄钟";
inline constexpr char PomoHistoryToggle[] = "▼ 历史 · 今日 %1 · 共 %2 次";
inline constexpr char PomoPosterTitle[] = "我的积累 · 专注";
inline constexpr char PomoPosterBigLabel[] = "完成的番茄钟";
inline constexpr char PomoPosterTotal[] = "累计专注";
inline constexpr char PomoPosterToday[] = "今日专注";
inline constexpr char PomoPosterWeek[] = "近 7 天";
inline constexpr char PomoPosterDays[] = "专注天数";
inline constexpr char PomoPosterTopTask[] = "最常专注";
inline constexpr char PomoPosterTimes[] = "%1 次";
inline constexpr char PomoPosterDayCount[] = "%1 天";
inline constexpr char PomoPosterFooter[] = "静下心来专注了 %1，糯糯都看在眼里~";
inline constexpr char PomoMinutes[] = "%1 分钟";
inline constexpr char PomoHours[] = "%1 小时";
inline constexpr char PomoHoursMinutes[] = "%1 小时 %2 分";
inline constexpr char AmbienceNone[] = "无";
inline constexpr char AmbienceAdd[] = "添加音频…";
inline constexpr char AmbienceRemoveMenu[] = "移除自定义音景";
inline constexpr char AmbienceFileFilter[] =
    "音频 (*.wav *.mp3 *.m4a *.aac *.flac *.ogg *.wma *.mp4 *.m4v *.mov *.3gp);;所有文件 (*.*)";
inline constexpr char AmbienceBoxTitle[] = "音景";
inline constexpr char AmbienceImportFailed[] = "这个音频加不进来：%1";
inline constexpr char AmbienceTooLongReason[] = "太长了，请用 30 分钟以内的音频";
inline constexpr char AmbienceDecodeReason[] = "解码失败（系统没有这个格式的解码器）";
inline constexpr char AmbienceWriteReason[] = "写文件失败";
inline constexpr char AmbienceConfirmRemove[] = "从音景列表里移除「%1」？文件会一起删掉。";

// Tools window: daily reading and favourites
inline constexpr char DailyEmptyLibrary[] = "内容库还是空的，等主人补充~";
inline constexpr char DailyNextCategory[] = "换类别";
inline constexpr char DailyNextItem[] = "换一条";
inline constexpr char DailyPreference[] = "偏好：";
inline constexpr const char* DailyPreferences[] = {"随机轮换", "只看诗词", "只看冷知识", "只看名言", "只看谚语"};
inline constexpr char DailyAuthorDash[] = " —— ";
inline constexpr char DailyPoemTitle[] = "《%1》";
inline constexpr char DailyHeader[] = "%1 · %2";
inline constexpr char FavoritesShare[] = "分享";
inline constexpr char FavoritesEmpty[] = "还没有收藏的内容哦~\n看到喜欢的，点气泡下方的小爱心收藏~";
inline constexpr char FavoritesReplay[] = "再看看";
inline constexpr char FavoritesDelete[] = "删除";
inline constexpr char FavoritesPosterTitle[] = "我的积累 · 收藏";
inline constexpr char FavoritesPosterBigLabel[] = "收藏的内容";
inline constexpr char FavoritesPosterCount[] = "%1 条";
inline constexpr char FavoritesPosterFooter[] = "最近收藏：『%1』";

// The back button of the games and tool pages, as the self-test walks look for it.
inline constexpr char BackButton[] = "← 返回";
// Tools page: the tools bar, stopwatch, counter and ruler launcher; the games showcase
inline constexpr char ToolStopwatch[] = "计时器";
inline constexpr char ToolCounter[] = "计数器";
inline constexpr char ToolRuler[] = "尺子";
inline constexpr char ToolAddTip[] = "添加自己的小工具：选一个程序，它会出现在这条工具条上";
inline constexpr char ToolBarFull[] = "工具条满了（最多 5 个）";
inline constexpr char ToolCustomTip[] = "右键可以把不想要的从这条工具条上拿掉";
inline constexpr char ToolAddTitle[] = "添加小工具";
inline constexpr char ToolGone[] = "「%1」这个位置已经不在了…";
inline constexpr char ToolBarLimit[] = "这条工具条最多放 5 个自建工具，已经满了。还想再加的话，用桌宠右键菜单里的「快捷方式」，那边不限数量。";
inline constexpr char ToolAddFilter[] = "所有文件 (*)";
inline constexpr char ToolRemoveFromBar[] = "从工具条移除";
inline constexpr char ToolShortcutKept[] = "快捷方式保留";
inline constexpr char StopwatchLapButton[] = "Lap";
inline constexpr char StopwatchStart[] = "开始";
inline constexpr char StopwatchPause[] = "暂停";
inline constexpr char StopwatchReset[] = "重置";
inline constexpr char StopwatchLapInfo[] = "%1 · 已过 %2";
inline constexpr char CounterPlusButton[] = "+1";
inline constexpr char CounterMinusButton[] = "-1";
inline constexpr char CounterReset[] = "重置";
inline constexpr char RulerLauncherExplain[] = "在屏幕上量一段距离：按住左键拖一条线，松开就停住不动。刻度画在线的上方、按厘米标数字（中间每一小格是 5 毫米），可以把实物贴着线比；按住 Shift 时自动吸附成横线或竖线（就是十字准线那个用法）。另一档量角度，量的是两条边之间的夹角。下面两个按钮直接把对应的那一档调出来，不用再去屏幕角上找切换。";
inline constexpr char RulerLauncherLength[] = "调出尺子";
inline constexpr char RulerLauncherAngle[] = "调出角度尺";
inline constexpr char RulerLauncherNote[] = "刻度上的厘米是按显示器自报的物理尺寸换出来的，用来量实物够用，不做精密测量；读数和刻度对不上时，多半是显示器报错了自己的尺寸。量角度那一档不画刻度，只给度数（按边长的比例画弧）。按 Esc、右键或双击退出。";
inline constexpr char GamesShare[] = "分享我的秀一秀";
inline constexpr char GamesLine[] = "小玩法，随手玩一把";
inline constexpr char GamesPosterTitle[] = "我的秀一秀";
inline constexpr char GamesPosterBigLabel[] = "玩过的玩法";
inline constexpr char GamesSchulteSize[] = "舒尔特 %1×%2";
inline constexpr char GamesPlayedCount[] = "%1 / %2";

} // namespace Texts
