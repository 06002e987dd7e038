#pragma once

#include <QString>

// Every text the user sees, in one table (UTF-8). Features add their texts here, grouped by feature.
namespace Texts {

// A text of the table as the widgets take it.
inline QString text(const char* utf8)
{
    return QString::fromUtf8(utf8);
}

// Application
inline constexpr char AppName[] = "栗墩墩";
inline constexpr char PetSelfName[] = "糯糯";

// Companion hub: milestone bubbles, care lines, weather cards
inline constexpr char HubMilestone50[] = "第 %1 分达成！主人开始积攒好运啦，糯糯给你放个小烟花~ 🎉";
inline constexpr char HubMilestone100[] = "积分到 %1 啦！主人越来越棒，坚持就是胜利~ 💪";
inline constexpr char HubMilestone150[] = "%1 积分！小目标达成，下一站 500 分冲鸭~ 🚀";
inline constexpr char HubMilestone500[] = "破五百啦！%1 积分，主人把每一天都过成了小成就~ 🌟";
inline constexpr char HubMilestone1000[] = "1000 积分达成！主人是踏踏实实的行动派，糯糯太骄傲了~ 🏆";
inline constexpr char HubMilestone2500[] = "2500 分！主人这攒分速度，糯糯都想抄作业啦~ ✨";
inline constexpr char HubMilestone5000[] = "5000 积分！见证主人的坚持，糯糯陪你到更高处~ 🎯";
inline constexpr const char* HubStreakLines[] = {
    "连续 %1 天啦！主人把坚持变成了一种习惯，糯糯好感动。",
    "%1 天连击！主人的毅力比糯糯的尾巴还长~",
    "打卡 %1 天达成！每一天都没白过，都在变好的路上。",
    "连续 %1 天，主人真的很了不起，糯糯要向你学习！",
    "从第 1 天到第 %1 天，主人的坚持我都记在心里啦。",
    "%1 天连击达成，糯糯给你放个小烟花庆祝！🎉",
    "日拱一卒，功不唐捐。%1 天，主人做到了！",
    "连续 %1 天，这份坚持，值得一张大大的奖状！",
};
inline constexpr const char* HubRecordLines[] = {
    "今天完成 %1 个任务，破纪录啦！主人比昨天更棒！",
    "新纪录诞生！%1 个任务，糯糯都看呆了~",
    "主人今天完成了 %1 个任务，是史上最强的一天！",
    "破纪录啦！%1 个！糯糯想给你放烟花！🎉",
    "哇，%1 个任务，主人你认真起来真可怕~",
    "历史新高！主人越战越勇，糯糯为你骄傲。",
    "今天的 %1 个任务，够糯糯吹一整天了！",
    "破纪录的主人闪闪发光，%1 个任务，超厉害！",
};
inline constexpr char SlotFallbackName[] = "Slot %1";
inline constexpr char WeatherTyphoon[] = "台风来了！外面风大雨大，尽量不要出门~";
inline constexpr char WeatherHail[] = "有冰雹！主人待在室内别出门，注意安全！";
inline constexpr char WeatherRainEvening[] = "外面还在下雨，主人回家注意安全，记得带伞~";
inline constexpr char WeatherRain[] = "外面在下雨，主人出门记得带伞哦~";
inline constexpr char WeatherHot[] = "今天好热呀！%1℃，主人多喝水，小心中暑~";
inline constexpr char WeatherSnow[] = "下雪啦！主人注意保暖，出门小心路滑~";
inline constexpr char WeatherWindy[] = "外面风好大，%1级，出门注意安全！";
inline constexpr char WeatherDust[] = "外面有沙尘，出门记得戴口罩！";
inline constexpr char WeatherCold[] = "今天好冷！才%1℃，主人多穿件衣服别感冒了~";
inline constexpr char WeatherFog[] = "今天雾大，能见度低，开车走路都要小心~";
inline constexpr char WeatherHaze[] = "今天空气质量不太好，出门记得戴口罩哦~";
inline constexpr char WeatherHumid[] = "今天好潮湿，感觉闷闷的，主人注意通风哦~";
inline constexpr char WeatherDry[] = "今天好干燥，主人要多喝水呀！";
inline constexpr char WeatherFeelsHotter[] = "实际%1℃，但体感%2℃，闷闷的感觉更热了~";
inline constexpr char WeatherFeelsColder[] = "实际%1℃，但体感%2℃，有风感觉更冷~";
inline constexpr char WeatherGreetMorning[] = "早上好！今天外面%1，%2℃，%3~";
inline constexpr char WeatherGreetAfternoon[] = "下午好！今天外面%1，%2℃，%3~";
inline constexpr char WeatherGreetEvening[] = "晚上好！今天外面%1，%2℃，%3~";
inline constexpr char WeatherGreetNight[] = "夜深了，外面%1，%2℃，%3~";

// Pet window
inline constexpr char PetNoSprite[] = ":( no sprite";
inline constexpr char PetBegSatiety[] = "呜~ 肚子好饿呀，主人喂喂我嘛…";
inline constexpr char PetBegEnergy[] = "哈欠…好困呀，陪糯糯玩一会儿提提神好不好？";
inline constexpr char PetBegMood[] = "嘤…有点孤单，喂我点好吃的嘛？";
inline constexpr char PetPointsToast[] = "+%1 积分";
inline constexpr const char* PetLateNightLines[] = {
    "都这个点啦，主人还不睡，糯糯要跟着一起熬夜了~",
    "再大的事也没有觉大，主人快去睡吧。",
    "一点多了……糯糯打个哈欠，你什么时候才舍得去睡呀？",
    "夜越深越想让你早点休息，晚安从现在就作数。",
    "这么晚还在发光，主人是超人吗？超人也要睡觉的！",
    "凌晨的屏幕有点刺眼，主人关灯歇会儿好不好？",
    "糯糯数着钟声等你，等你忙完这一下，就带你去睡觉。",
    "夜猫子主人！明天的事交给明天的你，现在交给枕头~",
};
inline constexpr const char* PetReunionLines[] = {
    "你终于回来啦……这几天我可想你了。",
    "你都好久没来找我了，我还以为你不要我了呢。",
    "你去哪啦？糯糯这几天一直在这里等你。",
    "主人回来就好，这几天连空气都是安静的。",
    "我还以为你把糯糯忘在角落里了……",
    "欢迎回家！这几天我没怎么睡，就等你来看我一眼。",
    "好想你呀主人，以后别让我等这么久好不好？",
    "你回来我太高兴了，比过年还高兴！",
};
inline constexpr char PetAnniversaryCelebrated[] = "与糯糯相伴满 7 天啦！解锁图鉴·七日庆典";
inline constexpr char PetAnniversaryShort[] = "积分不足，还差 %1 积分才能开启庆典";
inline constexpr char PetGrowthBonus[] = "糯糯出门给你带回了 %1 积分！🎒";
inline constexpr char PetGrowthCoupon[] = "还捡到一张体验券，喂顶级大餐可以免费用~🎫";
inline constexpr char PetQuestionInvite[] = "\n（点我聊聊你的想法~）";
inline constexpr char PetQuoteAuthor[] = "\n—— ";
inline constexpr char PetUpdateFound[] = "发现新版本 v%1 啦，记得到 设置-关于 里点「检查更新」下载哦~";
// Reminders and sick care
inline constexpr char SickCareDefaultAction[] = "吃药";
inline constexpr char ReminderSleepTitle[] = "熬夜提醒";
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
inline constexpr char ReminderSedentaryTitle[] = "久坐提醒";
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
inline constexpr char ReminderDrinkWaterTitle[] = "喝水提醒";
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
inline constexpr char ReminderEyeCareTitle[] = "护眼提醒";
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
inline constexpr char ReminderEndOfWorkTitle[] = "下班提醒";
inline constexpr const char* ReminderEndOfWorkLines[] = {
    "今天辛苦啦，该下班好好休息了~",
    "汪汪！下班时间到，别让工作绑架生活~",
    "主人该下班啦，收拾一下去放松吧~",
    "工作做不完的，该下班就下班吧~",
    "今天的努力已经够啦，下班犒劳一下自己~",
    "叮！下班提醒，主人记得按时吃饭哦~",
};
inline constexpr char ReminderBirthdayTitle[] = "生日提醒";
inline constexpr const char* ReminderBirthdayLines[] = {
    "主人，生日快乐！糯糯永远陪着你~",
    "汪汪！今天是你的生日，祝你天天开心！",
    "生日快乐！又长大一岁啦，越来越棒~",
    "主人的生日到啦，糯糯准备了满满的祝福！",
    "祝你生日快乐，愿望都能实现哦~",
};
inline constexpr char ReminderHolidayTitle[] = "节日提醒";
inline constexpr const char* ReminderHolidayLines[] = {
    "今天是%1，主人节日快乐呀~",
    "%1到啦！糯糯祝你开开心心~",
    "汪！%1快乐，别忘了好好庆祝一下！",
    "今天是%1，愿主人一切顺利~",
    "%1快乐！糯糯一直在你身边哦~",
};
inline constexpr char ReminderAnniversaryTitle[] = "纪念日提醒";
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

// Toy catalogue
inline constexpr char ToyCatWand[] = "逗猫棒";
inline constexpr char ToyCatWandVerb[] = "随手一挥";
inline constexpr char ToyCatWandText[] = "挥一挥，精力就回来啦~";
inline constexpr char ToyYarnBall[] = "毛线球";
inline constexpr char ToyYarnBallVerb[] = "随手一滚";
inline constexpr char ToyYarnBallText[] = "滚一滚，玩到开心~";
inline constexpr char ToyRubberBall[] = "小皮球";
inline constexpr char ToyRubberBallVerb[] = "随手一弹";
inline constexpr char ToyRubberBallText[] = "弹一弹，精神满满~";
inline constexpr char ToyConfettiCannon[] = "🎉 彩带礼炮";
inline constexpr char ToyConfettiCannonVerb[] = "宠物脚边 · 小窗口";
inline constexpr char ToyConfettiCannonText[] = "在它脚边「啪」地炸开一小片彩带，随手就能来一发。";
inline constexpr char ToyGoldenWillow[] = "✨ 金丝银柳";
inline constexpr char ToyGoldenWillowVerb[] = "整屏 · 单管 1 发";
inline constexpr char ToyGoldenWillowText[] = "金色的柳条升到半空后垂下来，拖尾很长，能看完整段落下。";
inline constexpr char ToyChrysanthemum[] = "🎆 花开富贵";
inline constexpr char ToyChrysanthemumVerb[] = "整屏 · 一盒 8 响";
inline constexpr char ToyChrysanthemumText[] = "八朵花接连炸开，每朵都是球状带拖尾，一盒放完刚好一轮。";

// Room skins
inline constexpr char RoomGreyNest[] = "灰窝";
inline constexpr char RoomGreyNestText[] = "更换桌宠背景：中性灰的安静小窝";
inline constexpr char RoomWarmBedroom[] = "温馨小屋";
inline constexpr char RoomWarmBedroomText[] = "更换桌宠背景：暖木色小屋，门前有柔和的暖光";
inline constexpr char RoomHillsideCottage[] = "山坡小院";
inline constexpr char RoomHillsideCottageText[] = "更换桌宠背景：山坡下的小院，带院子、能住多个角色";

// Wallpapers
inline constexpr char WallpaperMistGreen[] = "晨雾";
inline constexpr char WallpaperWarmSand[] = "暖沙";
inline constexpr char WallpaperRainBlue[] = "雨后";
inline constexpr char WallpaperDuskRose[] = "暮云";
inline constexpr char WallpaperInkPaper[] = "素纸";

// Built-in characters
inline constexpr char CharacterCorgi[] = "柯基";
inline constexpr char CharacterCat[] = "猫咪";
inline constexpr char CharacterRedPanda[] = "小熊猫";
inline constexpr char CharacterRabbit[] = "小兔子";
inline constexpr char CharacterHamster[] = "小仓鼠";
inline constexpr char CharacterFox[] = "小狐狸";
inline constexpr char CharacterCactus[] = "仙人球";
inline constexpr char CharacterFlamingKaty[] = "长寿花";
inline constexpr char CharacterPhalaenopsis[] = "蝴蝶兰";
inline constexpr char CharacterFlamingoFlower[] = "红掌";
inline constexpr char CharacterMexicanSnowball[] = "月影多肉";
inline constexpr char CharacterAnimeGirl[] = "二次元少女";
inline constexpr char CharacterSwordsman[] = "武侠剑客";
inline constexpr char CharacterLimitedSanta[] = "圣诞限定";

// Daily content categories
inline constexpr char ContentCatRiddle[] = "谜语";
inline constexpr char ContentCatHumor[] = "搞笑";
inline constexpr char ContentCatMotive[] = "励志";
inline constexpr char ContentCatHeal[] = "治愈";
inline constexpr char ContentCatProverb[] = "民间谚语";
inline constexpr char ContentCatTrivia[] = "冷知识";
inline constexpr char ContentCatHealth[] = "健康小贴士";
inline constexpr char ContentCatAsk[] = "今日一问";
inline constexpr char ContentCatQuote[] = "名人名言";
inline constexpr char ContentCatPoem[] = "古诗词";
inline constexpr char ContentCatOther[] = "其他";

// Needs
inline constexpr char NeedSatiety[] = "饱食";
inline constexpr char NeedEnergy[] = "精力";
inline constexpr char NeedMood[] = "心情";

// Food catalogue
inline constexpr char FoodStarlightCookie[] = "星光小饼干";
inline constexpr char FoodMoonCan[] = "月亮罐头";
inline constexpr char FoodRainbowTower[] = "彩虹蛋糕";
inline constexpr char FoodSenbeiPack[] = "仙贝大礼包";
inline constexpr char FoodGoldenDragon[] = "金龙点心";
inline constexpr char FoodMonthlyCake[] = "暖心小蛋糕";
inline constexpr char FoodCorgiBone[] = "香脆狗粮";
inline constexpr char FoodRabbitCarrot[] = "脆甜胡萝卜";
inline constexpr char FoodHamsterSeed[] = "香葵瓜子";
inline constexpr char FoodFoxBerry[] = "鲜莓果篮";
inline constexpr char FoodPandaBamboo[] = "嫩竹叶";
inline constexpr char FoodCatFish[] = "小鱼干";
inline constexpr char FoodCorgiSteak[] = "豪华牛排大餐";
inline constexpr char FoodRabbitBerry[] = "果仁圣代";
inline constexpr char FoodHamsterCheese[] = "芝士奶酪屋";
inline constexpr char FoodFoxChicken[] = "香烤鸡腿";
inline constexpr char FoodPandaCake[] = "竹香蛋糕";
inline constexpr char FoodCatTuna[] = "金枪鱼盛宴";
inline constexpr char FoodFestSanta[] = "圣诞大餐";
inline constexpr char FoodFestMoon[] = "中秋月饼";
inline constexpr char FoodFestDragon[] = "端午粽子";
inline constexpr char FoodFestNewyear[] = "新年饺子";
inline constexpr char FoodExclusiveCookie[] = "绝版饼干";
inline constexpr char FoodFertilizer[] = "有机营养粒";
inline constexpr char FoodNutrientSolution[] = "无机全营养液";
inline constexpr char FoodUnitPiece[] = "枚";
inline constexpr char FoodUnitUse[] = "次";

// Invites
inline constexpr char InviteFriends[] = "邀请好友";
inline constexpr char InviteHeadingExisting[] = "朋友的邀请码";
inline constexpr char InviteHeadingNew[] = "你有邀请码吗？";
inline constexpr char InviteExplain[] = "填上好友的邀请码，你和好友都能得积分";
inline constexpr char InviteCodePlaceholder[] = "6 位邀请码";
inline constexpr char InviteLater[] = "以后再说";
inline constexpr char InviteClaim[] = "领取积分";
inline constexpr char InviteMyCode[] = "你的邀请码";
inline constexpr char InviteResultOk[] = "邀请码已生效，积分马上到账";
inline constexpr char InviteResultInvalid[] = "没找到这个邀请码，再看看？";
inline constexpr char InviteResultSelf[] = "不能填自己的邀请码";
inline constexpr char InviteResultAlready[] = "已经填过邀请码了";
inline constexpr char InviteResultLimit[] = "对方的邀请名额已满";

// Shell verbs
inline constexpr char AddToPetsVerb[] = "添加到栗墩墩";

// Share pictures and the share dialog
inline constexpr char ShareQrCaption[] = "长按/扫码进入下载页";
inline constexpr char ShareNoLinkNotice[] = "下载功能暂未开放，敬请期待";
inline constexpr char QuotePosterHeading[] = "一句喜欢的话";
inline constexpr char DownloadPosterDescription[] = "陪你办公、逗你开心、帮你记住每一件小事的小桌宠";
inline constexpr char ShareDialogTitle[] = "分享给朋友";
inline constexpr char ShareDialogSubtitle[] = "扫码或复制链接，把栗墩墩推荐给朋友";
inline constexpr char ShareCopyPoster[] = "复制海报";
inline constexpr char ShareCopiedPoster[] = "已复制";
inline constexpr char ShareCopyLink[] = "复制下载链接";
inline constexpr char ShareCopiedLink[] = "链接已复制";

// Saving
inline constexpr char SettingsNotSaved[] = "设置暂时存不下来，可能是磁盘满了；上一次的设置还在，腾出空间后会自动再存";

// Command table: each row's display name, description and trigger words ("|"-joined, tried in order)
struct CommandText
{
    const char* name;
    const char* description;
    const char* keywords;
};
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

// Pet window: bubbles, cards, toasts and tool buttons
inline constexpr char PetSearchLink[] = "🔍 浏览器搜索";
inline constexpr char PetFavorite[] = "♥ 收藏";
inline constexpr char PetFavorited[] = "♥ 已收藏";
inline constexpr char PetFoodCheckIn[] = "美食打卡";
inline constexpr char PetRiddleChipTip[] = "谜语还挂着：左键展开，右键放弃";
inline constexpr char PetRiddleCloseTip[] = "不猜了，关掉";
inline constexpr char PetLetters[] = "来信 %1";
inline constexpr char PetAnnounceTitle[] = "糯糯来信";
inline constexpr char PetGainSatiety[] = "饱食 +%1";
inline constexpr char PetGainEnergy[] = "精力 +%1";
inline constexpr char PetGainMood[] = "心情 +%1";
inline constexpr char PetFoodDropHint[] = "左键放下 · 右键取消";

// Command executor: the pet's answers per action (success line and detail, failure line and detail)
struct ActionTexts
{
    const char* okMessage;
    const char* okDetail;
    const char* failMessage;
    const char* failDetail;
};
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
inline constexpr char ExecNotUnderstood[] = "汪汪？没明白~";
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
struct CommandModeText
{
    const char* button;
    const char* tip;
    const char* placeholder;
};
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

// The pet's command road and its chat
inline constexpr char PetRiddleGuess[] = "汪！这个得靠主人自己琢磨~ 想好喊我“揭晓”就行🐾";
inline constexpr char PetRiddleNone[] = "先让我出个谜语吧~";
inline constexpr char PetRiddleReveal[] = "谜底是：";
inline constexpr char PetNoFunContent[] = "内容库里还没有笑话/谜语，等主人补充~";
inline constexpr char PetConfirmTitle[] = "确认操作";
inline constexpr char PetChatThinking[] = "嗯...让我想想~";
inline constexpr char PetChatNoAnswer[] = "呜...网络开小差了~";
inline constexpr char PetChatNoContent[] = "嗯嗯~";
inline constexpr char PetChatCutShort[] = " …(话太长被打断啦)";
inline constexpr char PetChatPersona[] =
    "You are %1, a cute desktop pet. Your name is %1. Answer cutely and briefly, under 30 words: ";
inline constexpr char PetChatDefaultName[] = "MossBell";
inline constexpr char PetLanEmpty[] = "公告内容不能为空哦~";
inline constexpr char PetLanOff[] = "局域网公告已关闭，先到设置里打开再发哦~";
inline constexpr char ReminderEventTitle[] = "事件提醒";

// Official announcements: the card, the board and saving their pictures
inline constexpr char AnnounceLabelHoliday[] = "节日";
inline constexpr char AnnounceLabelDisaster[] = "紧急";
inline constexpr char AnnounceLabelLocal[] = "公告";
inline constexpr char AnnounceLabelOther[] = "活动";
inline constexpr char AnnounceClose[] = "x";
inline constexpr char AnnouncePreview[] = "预览";
inline constexpr char AnnounceSave[] = "保存";
inline constexpr char AnnounceBoardTitle[] = "公告栏";
inline constexpr char AnnounceBoardEmpty[] = "还没有收到来信~";
inline constexpr char AnnounceEnded[] = "已结束";
inline constexpr char SaveImageCaption[] = "保存公告图片";
inline constexpr char SaveImageDefaultName[] = "图片预览";
inline constexpr char SaveImageFilter[] = "Images (*.png *.jpg *.jpeg *.bmp *.gif)";
inline constexpr char SaveImageDone[] = "已保存 %1";
inline constexpr char SaveImageFailed[] = "保存失败：%1";

// Mini games: the frame, photos and posters
inline constexpr char PlayStart[] = "开始";
inline constexpr char PlayAgain[] = "再来一次";
inline constexpr char PlayShare[] = "分享";
inline constexpr char PlaySnap[] = "拍下来";
inline constexpr char PlayBestNone[] = "最好成绩：还没玩过";
inline constexpr char PlayBest[] = "最好成绩：%1";
inline constexpr char PlayNotBetter[] = "没超过最好成绩，这局不加分";
inline constexpr char PlayRecordPoints[] = "新纪录！+%1 分";
inline constexpr char PlayRecordCapped[] = "新纪录！不过今天的积分已经拿满了";
inline constexpr char PlayBigLabel[] = "本次成绩";
inline constexpr char PlayFooterPlain[] = "随手玩一把，下次再战";
inline constexpr char PlayFooterAgain[] = "又破纪录了，稳";
inline constexpr char PlayFooterFirst[] = "第一局就是新纪录，开个好头";
inline constexpr char PlayPhotoCaption[] = "栗墩墩 · 秀一秀留念";
inline constexpr char PlayPhotoPrefix[] = "秀一秀";
inline constexpr char PlayPhotoSaved[] = "已存到「图片/栗墩墩」";
inline constexpr char PlayPosterTitle[] = "我的秀一秀 · %1";
inline constexpr char PlayRowBest[] = "最好成绩";
inline constexpr char PlayNotPlayed[] = "还没玩过";

// Mini games: Schulte grid
inline constexpr char SchulteTitle[] = "舒尔特方格";
inline constexpr char SchulteSubtitle[] = "从小到大挨着点，比谁手快";
inline constexpr char SchulteDescription[] = "从小到大挨着点：先点 1，再点 2，一路点到最后一个。左上角会告诉你下一个该点几。";
inline constexpr char SchulteSizeLabel[] = "格子大小";
inline constexpr char SchulteSizeButton[] = "%1×%1";
inline constexpr char SchulteNext[] = "下一个：%1";
inline constexpr char SchulteTime[] = "用时 %1 秒";
inline constexpr char SchulteSeconds[] = "%1 秒";
inline constexpr char SchulteRowBoard[] = "棋盘";
inline constexpr char SchulteBoardValue[] = "%1 × %2";

// Mini games: colour blocks
inline constexpr char ColorBlockTitle[] = "色块辨识";
inline constexpr char ColorBlockSubtitle[] = "一眼挑出颜色不一样的那个方块";
inline constexpr char ColorBlockDescription[] = "里面有一个方块颜色不一样，点它";
inline constexpr char ColorBlockStatus[] = "第 %1 关 · 格子 %2×%2";
inline constexpr char ColorBlockScore[] = "过到第 %1 关";
inline constexpr char ColorBlockBest[] = "第 %1 关";

// Mini games: 2048
inline constexpr char G2048Title[] = "2048 微版";
inline constexpr char G2048Subtitle[] = "滑动合数字，凑出大数字";
inline constexpr char G2048Description[] = "按一下方向键，整盘方块一起滑——不是只动一格";
inline constexpr char G2048RulesHeading[] = "一次按键会发生三件事";
inline constexpr char G2048Rules[] =
    "· 所有方块朝那个方向滑到底，贴着边排住\n· 碰到相同的数字就合并成双倍：2 + 2 → 4，4 + 4 → 8\n"
    "· 滑完以后，空格里会补一个新的 2 或 4\n"
    "· 先凑出一个 64 就是过第 1 关（一共 8 关，一路到 8192）；每过一关都会问你「继续冲」还是「见好就收」";
inline constexpr const char* G2048Directions[] = {"上", "下", "左", "右"};
inline constexpr char G2048KeysHint[] = "也可以直接按键盘方向键";
inline constexpr char G2048Status[] = "得分 %1 · 第 %2 关 / 共 %3 关 · 目标 %4";
inline constexpr char G2048Reached[] = "达成 %1！";
inline constexpr char G2048Continue[] = "第 %1 关 → 冲 %2";
inline constexpr char G2048Stop[] = "见好就收";
inline constexpr char G2048Points[] = "%1 分";
inline constexpr char G2048Score[] = "凑出 %1";
inline constexpr char G2048RowLargest[] = "最高方块";

// Mini games: vision test and screen calibration
inline constexpr char EyeTitle[] = "好视力";
inline constexpr char EyeSubtitle[] = "认屏幕上越来越小的 E，纯娱乐小游戏";
inline constexpr char EyeDistanceLabel[] = "你和屏幕的距离:";
inline constexpr char EyeDistanceItem[] = "%1 厘米";
inline constexpr char EyeCalibFirst[] = "先校准屏幕";
inline constexpr char EyeCalibAgain[] = "重新校准";
inline constexpr char EyeDisclaimer[] = "屏幕自测，受距离、屏幕尺寸、亮度、眨眼影响，只是个小游戏，不能替代医院检查。";
inline constexpr char EyeStart[] = "开始测试";
inline constexpr char EyeInfoNoLevel[] =
    "这块屏在这个距离下连一关都画不出来：重新校准屏幕（拿银行卡比着拖滑块），或者坐远一点再来。";
inline constexpr char EyeInfoUncalibrated[] = "先校准屏幕，才知道能测到第几关";
inline constexpr char EyeInfoLevels[] = "按这块屏幕和这个距离，最多能测到第 %1 关";
inline constexpr char EyeInfoFellBack[] = "标定值画不出一关，已按屏幕尺寸自动估算：这个距离下能玩 %1 关";
inline constexpr char EyeLevelLine[] = "第 %1 / %2 关";
inline constexpr const char* EyeDirections[] = {"上", "下", "左", "右"};
inline constexpr char EyeRule[] = "一排 E 从左到右依次作答，整排都对了才过这一关；一关答错 3 次要重玩";
inline constexpr char EyeKeysHint[] = "也可以直接按键盘方向键";
inline constexpr char EyeWrong[] = "答错了，这一排从头再来 —— 这一关还能错 %1 次";
inline constexpr char EyeAllPassed[] = "全部通关！";
inline constexpr char EyePassedTo[] = "过到第 %1 关";
inline constexpr char EyeLevelValue[] = "第 %1 关";
inline constexpr char EyeFarHint[] = "想到更高的关？坐远一点再来。";
inline constexpr char EyeRowDistance[] = "距离";
inline constexpr char CalibInstruction[] =
    "想让结果更准：拿一张银行卡（或身份证）贴在屏幕上，拖动滑块，让两条竖线之间的距离和卡片一样宽，再点「对好了」。"
    "不校准也能玩，会按屏幕自己报的尺寸估一个。";
inline constexpr char CalibDone[] = "对好了";
inline constexpr char CalibInfo[] = "对好了的话，这块屏大约 %1 英寸宽";
inline constexpr char CalibTooCoarse[] =
    "这个标定太粗了：按它在这个距离下连第一关的 E 都画不出来，画出来也糊成一团。没有保存，可以重新拖一次。";

// Mini games: flash digits
inline constexpr char FlashTitle[] = "看闪烁数字";
inline constexpr char FlashSubtitle[] = "数字一闪而过，你记住了几个";
inline constexpr char FlashDescription[] = "数字会闪一下，记住它，再按出来";
inline constexpr char FlashWatch[] = "看好了……";
inline constexpr char FlashType[] = "按出你看到的数字";
inline constexpr char FlashLevelLine[] = "第 %1 关 · %2 位数字 · 闪 %3 秒";
inline constexpr char FlashDelete[] = "删除";
inline constexpr char FlashBest[] = "第 %1 关";
inline constexpr char FlashScore[] = "其实是 %1，这局结束";

// Mini games: mental math
inline constexpr char MathTitle[] = "心算快答";
inline constexpr char MathSubtitle[] = "60 秒里，加减乘除能算对几道";
inline constexpr char MathDescription[] = "60 秒，四选一，题会越出越难；答错要扣时间，想清楚再点";
inline constexpr const char* MathTierNames[] = {"简单", "容易", "还好", "难", "困难", "非常难"};
inline constexpr char MathStatus[] = "%1 · 剩余 %2 秒 · 答对 %3 题";
inline constexpr char MathRight[] = "答对了";
inline constexpr char MathWrong[] = "答错了，是 %1（扣 %2 秒）";
inline constexpr char MathBest[] = "%1 题";
inline constexpr char MathScore[] = "答对 %1 题 · 冲到「%2」";
// Mini games: the word over a game's rules
inline constexpr char PlayHowTo[] = "玩法";

// Mini games: rhythm
inline constexpr char RhythmTitle[] = "节奏点击";
inline constexpr char RhythmSubtitle[] = "跟着小曲点，60 秒看总分";
inline constexpr char RhythmDescription[] = "跟着小曲的拍子点，踩准了就叠一个亮音";
inline constexpr const char* RhythmTuneNames[] = {"小星星", "欢乐颂", "两只老虎"};
inline constexpr char RhythmTuneLine[] = "这局的小曲：%1";
inline constexpr char RhythmHowTo[] = "怎么玩";
inline constexpr char RhythmRules[] =
    "· 跟着小曲点：每一拍响一个音，曲子会一路变快\n· 外圈一圈圈往里缩，缩到那条橙线上就点按钮\n"
    "· 踩准了会叠一个高八度的亮音——那一拍就算你弹的\n· 分越准越高：正踩上给 2 分，差一点点给 1 分\n"
    "· 没点到、或者还老远就急着点，都算错一次，只断连准、不结束";
inline constexpr char RhythmTap[] = "点这里";
inline constexpr char RhythmPerfect[] = "准！";
inline constexpr char RhythmNear[] = "差一点点";
inline constexpr char RhythmEarly[] = "点太早了";
inline constexpr char RhythmMiss[] = "没点到";
inline constexpr char RhythmStatus[] = "还剩 %1 秒 · %2 拍/分 · %3 分";
inline constexpr char RhythmStreak[] = "连准 %1";
inline constexpr char RhythmBest[] = "%1 分";
inline constexpr char RhythmScore[] = "这局得了 %1 分";
inline constexpr char RhythmRowStreak[] = "最长连准";
inline constexpr char RhythmRowPerfect[] = "准的拍数";
inline constexpr char RhythmPerfectValue[] = "%1 / %2 拍";

// Mini games: bubble wrap
inline constexpr char BubbleTitle[] = "捏泡泡纸";
inline constexpr char BubbleSubtitle[] = "戳破不复原，60 秒看手速";
inline constexpr char BubbleDescription[] = "戳破就不复原，戳完一整卷换新的一卷";
inline constexpr char BubbleRules[] =
    "· 一局 60 秒，戳破多少个就记多少\n· 戳破就瘪着，不会鼓回来——屏幕会被你越戳越空\n"
    "· 一整卷 48 个全戳光，会自动铺上新的一卷，接着戳\n· 手快就行，不用动脑子";
inline constexpr char BubbleStatus[] = "还剩 %1 秒 · 已戳破 %2 个";
inline constexpr char BubbleSheetLeft[] = "这一卷还剩 %1 个";
inline constexpr char BubbleBest[] = "%1 个";
inline constexpr char BubbleScore[] = "这局戳破 %1 个";
inline constexpr char BubbleRowPopped[] = "戳破个数";
inline constexpr char BubbleRowRate[] = "平均每秒";
inline constexpr char BubbleRate[] = "%1 个/秒";

// Mini games: number snake
inline constexpr char SnakeTitle[] = "数字蛇";
inline constexpr char SnakeSubtitle[] = "数字在身上爬，从尾巴一个一个吃掉";
inline constexpr char SnakeDescription[] = "点尾巴上最小的那个数";
inline constexpr char SnakeRules[] =
    "· 一局 60 秒，吃掉多少个就记多少\n· 尾巴上是最小的数，从尾巴一个一个吃\n· 点错了不吃掉，还要扣 1 秒\n"
    "· 吃光一条，下一条更长、也爬得更快";
inline constexpr char SnakeStatus[] = "还剩 %1 秒 · 已吃掉 %2 个";
inline constexpr char SnakeChainLeft[] = "第 %1 条 · 这条还剩 %2 个";
inline constexpr char SnakeTimeUp[] = "时间到";
inline constexpr char SnakeBest[] = "%1 个";
inline constexpr char SnakeScore[] = "这局吃掉 %1 个";
inline constexpr char SnakeRowEaten[] = "吃掉个数";
inline constexpr char SnakeRowLevel[] = "玩到第几条";

// Mini games: stick catch
inline constexpr char StickTitle[] = "接竹竿";
inline constexpr char StickSubtitle[] = "竹竿往下掉，接住好的、躲开朽木";
inline constexpr char StickDescription[] = "按 ← → 左右移动竹筐（A / D 也行）";
inline constexpr char StickRules[] =
    "· 一局 60 秒，按 ← → 移动竹筐接住掉下来的竹竿\n· 接住一根竹竿 +1 分\n"
    "· 朽木是红褐色、带裂纹的那种，接到 -2 分\n· 越到后面掉得越快，还可能一次掉好几根";
inline constexpr char StickStatus[] = "还剩 %1 秒 · 得分 %2";
inline constexpr char StickBest[] = "%1 分";
inline constexpr char StickScore[] = "这局得了 %1 分";
inline constexpr char StickRowGood[] = "接住竹竿";
inline constexpr char StickRowBad[] = "误接朽木";
inline constexpr char StickMarkGood[] = "+1";
inline constexpr char StickMarkBad[] = "-2";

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

// Role panel
inline constexpr char RoleTitle[] = "角色管理";
inline constexpr char RoleCount[] = "屏幕上 %1 只（最多 %2 只）";
inline constexpr char RoleHeadSpecies[] = "品种";
inline constexpr char RoleHeadName[] = "名字";
inline constexpr char RoleHeadSize[] = "大小";
inline constexpr char RoleAll[] = "全部角色";
inline constexpr char RoleAllTip[] = "一次把屏幕上所有角色调成同一个大小";
inline constexpr char RoleClose[] = "关闭";
inline constexpr char RoleNone[] = "屏幕上现在没有角色";
inline constexpr char RoleNamePlaceholder[] = "跟随设置";
inline constexpr char RoleNameTip[] = "留空则跟随设置里的名字";
inline constexpr char RoleRemove[] = "收起来";
inline constexpr char RoleRemoveTip[] = "让它离开屏幕（以后还能再加回来）";
inline constexpr char RoleKeepOne[] = "至少要留一只在屏幕上；想全部收起来请用「隐藏角色」";
inline constexpr char RoleAddFirst[] = "再放一只到屏幕上…";
inline constexpr char RoleFull[] = "屏幕上已经放满了";
inline constexpr char RoleAdded[] = "%1 已经到屏幕上来了";
// Pet window: meals, food on the desktop and the context menu
inline constexpr char PetBagEmpty[] = "（背包空空，先去商店逛逛~）";
inline constexpr char PetHappyWiggle[] = "今天心情超好，扭一扭！";
inline constexpr char MenuRole[] = "角色";
inline constexpr char MenuSwitchCharacter[] = "切换角色";
inline constexpr char MenuHideCharacter[] = "隐藏角色";
inline constexpr char MenuPlantInside[] = "搬进屋里";
inline constexpr char MenuPlantOutside[] = "搬出屋外";
inline constexpr char MenuSettleHere[] = "安家在这里";
inline constexpr char MenuGoHome[] = "回家";
inline constexpr char MenuFoldHome[] = "收起小窝";
inline constexpr char MenuShowHome[] = "显示小窝";
inline constexpr char MenuManageRoles[] = "角色管理…";
inline constexpr char MenuTools[] = "功能";
inline constexpr char MenuShortcuts[] = "快捷方式";
inline constexpr char MenuAddShortcut[] = "＋ 添加程序 / 文件夹 / 文件…";
inline constexpr char MenuManageShortcuts[] = "管理快捷方式…";
inline constexpr char MenuInteract[] = "互动";
inline constexpr char MenuPlayBall[] = "玩球";
inline constexpr char MenuExplore[] = "出门转转";
inline constexpr char MenuRun[] = "跑个来回";
inline constexpr char MenuWander[] = "四处逛逛";
inline constexpr char MenuStopCatWand[] = "不逗了";
inline constexpr char MenuCatWand[] = "逗猫棒";
inline constexpr char MenuPaperPlane[] = "纸飞机";
inline constexpr char MenuCatchFood[] = "接食物";
inline constexpr char MenuFertilize[] = "施肥";
inline constexpr char MenuFeed[] = "喂养";
inline constexpr char MenuWater[] = "浇水";
inline constexpr char MenuToys[] = "玩具";
inline constexpr char MenuStats[] = "统计";
inline constexpr char MenuShop[] = "商店";
inline constexpr char MenuAnnouncements[] = "公告";
inline constexpr char MenuSettings[] = "设置";
inline constexpr char MenuMood[] = "心情";
inline constexpr char MenuQuit[] = "退出";
inline constexpr char MenuFoodPackCount[] = "  ×%1 %2";
inline constexpr char MenuFoodCount[] = "  ×%1";
inline constexpr char MenuFoodUnitDefault[] = "粒";
inline constexpr char MenuCouponHeader[] = "🎫 体验券 ×%1 · 免费试吃顶级大餐";
inline constexpr char MenuCouponFood[] = " 🎫券";
inline constexpr char MenuReusableToy[] = "  · 可反复玩";
inline constexpr char MenuNoToys[] = "（背包里还没有玩具，去商店买一个吧~）";
inline constexpr char MenuHideHintDefault[] = "按 Ctrl+Alt+Z 恢复";
inline constexpr char MenuHideHint[] = "按 %1 恢复";
// Firework shows: the built-in presets' names
inline constexpr char FireworkWillow[] = "柳树";
inline constexpr char FireworkRingSalute[] = "环形礼炮";
inline constexpr char FireworkFirecracker[] = "连响鞭炮";
inline constexpr char FireworkConfettiCannon[] = "彩带礼炮";
inline constexpr char FireworkGoldenWillow[] = "金丝银柳";
inline constexpr char FireworkChrysanthemum[] = "花开富贵";

// Weather service
inline constexpr char WeatherUpdateFailed[] = "Weather update failed";
inline constexpr char WeatherApiError[] = "Weather API error: ";
// LAN feed panel
inline constexpr char LanFeedTitle[] = "局域网来信";
inline constexpr char LanFeedClose[] = "x";
inline constexpr char LanFeedJump[] = "回到最新";
inline constexpr char LanFeedPicture[] = "图片 %1";
// The companions' home
inline constexpr char HomeMenuHeader[] = "屋里";
inline constexpr char HomeMenuComeOut[] = "%1 出来";
inline constexpr char HomeCameraTip[] = "给全家福拍张照";
inline constexpr char HomeArrived[] = "终于回家啦~";
inline constexpr char HomeSettledHere[] = "好，这里就是家啦~";

// Paper plane
inline constexpr char PaperPlaneHint[] = "左键扔出 · 右键取消";

// Food-catching game
inline constexpr char CatchGameResult[] = "接到 %1 个好吃的~";

// Plant growth reel
inline constexpr char PlantReelTitle[] = "生长回放 · %1";
inline constexpr char PlantReelActionTitle[] = "动画回放 · %1 · %2";
inline constexpr char PlantReelGrowthStatus[] = "第 %1 / %2 格 · 约第 %3 天 · %4 秒一格";
inline constexpr char PlantReelFrameStatus[] = "第 %1 / %2 帧 · %3 秒一格";
inline constexpr char PlantReelPaused[] = "\u3000（暂停）";
inline constexpr char PlantReelSuspects[] = "红标 %1 格：半透明像素占比离群，逐格核对";
inline constexpr char PlantReelNoSuspects[] = "指标没发现可疑格";
inline constexpr char PlantReelHelp[] = "空格 暂停/继续 · ←/→ 单格 · 1/2/3 背景 · +/- 缩放 · Esc 关";
// Sounds: the generated soundscapes, and the reasons an import of a sound fails (the settings and
// tools windows show them)
inline constexpr char SoundscapeRain[] = "雨声";
inline constexpr char SoundscapeWaves[] = "海浪";
inline constexpr char SoundscapeFire[] = "壁炉";
inline constexpr char SoundscapeForest[] = "森林夜";
inline constexpr char ReminderImportUnreadable[] = "not a readable file";
inline constexpr char ReminderImportTooLarge[] = "file is %1 bytes, over the %2 byte limit";
inline constexpr char ReminderImportNoExtension[] = "file has no extension";
inline constexpr char ReminderImportBadName[] = "bad destination name";
inline constexpr char ReminderImportCopyFailed[] = "could not copy the file into the config directory";
inline constexpr char ReminderImportMoveFailed[] = "could not move the copy into place";
inline constexpr char ReminderImportNotAudio[] = "它不是能播放的音频文件（可用 WAV、MP3、OGG、FLAC、M4A、WMA）";
inline constexpr char AmbienceImportNotFound[] = "file not found";
inline constexpr char AmbienceImportUnsupported[] = "unsupported: %1";
inline constexpr char AmbienceImportNoFolder[] = "cannot create folder";
inline constexpr char AmbienceImportWrite[] = "write";
inline constexpr char AmbienceImportTooLong[] = "too long";
inline constexpr char AmbienceImportDecode[] = "decode";
inline constexpr char AmbienceImportBusy[] = "busy";
inline constexpr char AmbienceImportNotWave[] = "not a RIFF/WAVE file";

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

// Statistics panel
inline constexpr char StatsTitle[] = "统计";
inline constexpr char StatsGroupYours[] = "你的";
inline constexpr char StatsGroupPet[] = "桌宠的";
inline constexpr char StatsTabKeys[] = "按键";
inline constexpr char StatsTabCompanion[] = "陪伴";
inline constexpr char StatsTabCheckin[] = "打卡";
inline constexpr char StatsTabFeed[] = "喂食";
inline constexpr char StatsTabTaste[] = "口味";
inline constexpr char StatsTabGallery[] = "图鉴";
inline constexpr char StatsToday[] = "今日";
inline constexpr char StatsHistory[] = "历史";
inline constexpr char StatsTotalKeys[] = "总按键";
inline constexpr char StatsCopy[] = "复制:";
inline constexpr char StatsPaste[] = "粘贴:";
inline constexpr char StatsCut[] = "剪切:";
inline constexpr char StatsClick[] = "点击:";
inline constexpr char StatsRemarksCaption[] = "今日小话";
inline constexpr char StatsRankingCaption[] = "按键排行";
inline constexpr char StatsCharsRemark[] = "今日输入约 %1 字";
inline constexpr char StatsCharsEssays[] = "，够写 %1 篇小作文了~";
inline constexpr char StatsNightRemark[] = "深夜 %1 点还在打字，要注意休息呀~";
inline constexpr char StatsTopBackspace[] = "你最爱 Backspace，是不是总在删了又打？";
inline constexpr char StatsTopEnter[] = "说干就干，你是个果断派~";
inline constexpr char StatsTopShift[] = "Shift 频繁，打字常带大写~";
inline constexpr char StatsTopCtrl[] = "Ctrl 用得最多，快捷键爱好者~";
inline constexpr char StatsTopSpace[] = "空格打得最多，打字一定很有节奏~";
inline constexpr char StatsTopE[] = "E 键爱好者，玩游戏还是写代码？";
inline constexpr char StatsTopW[] = "W 键按得最多，前进键忠实用户~";
inline constexpr char StatsTopLetter[] = "『%1』是你按得最多的键~";
inline constexpr char StatsTopOther[] = "今天按了不少键，辛苦啦~";
inline constexpr char StatsWeekCaption[] = "本周";
inline constexpr char StatsWeekCompare[] = "较上周 %1";
inline constexpr char StatsFirstWeek[] = "首个周报周，下周来对比~";
inline constexpr char StatsWeekBest[] = "★ 最猛：%1，%2 次";
inline constexpr char StatsNoHistory[] = "还没有历史数据，从明天开始记录哦~";
inline constexpr char StatsBestDay[] = "★ 历史最高：%1，按键 %2 次";
inline constexpr char StatsTrendCaption[] = "近 %1 天趋势";
inline constexpr char StatsAllRecords[] = "全部记录 · 最多 %1 天";
inline constexpr char StatsTodayLabel[] = "今天";
inline constexpr char StatsTimes[] = "%1 次";
inline constexpr char StatsBestMark[] = "★ ";
inline constexpr char StatsWeekActive[] = "活跃 %1 分钟";
inline constexpr char StatsWeekChars[] = "输入约 %1 字";
inline constexpr char StatsWeekClicks[] = "点击 %1 次";
inline constexpr char StatsWeekdays[] = "周一,周二,周三,周四,周五,周六,周日";
inline constexpr char StatsCompanionCaption[] = "陪伴";
inline constexpr char StatsRowDays[] = "🐾 和桌宠一起";
inline constexpr char StatsRowStreak[] = "🔥 连续使用";
inline constexpr char StatsRowActive[] = "⏱ 今日活跃";
inline constexpr char StatsRowChat[] = "💬 我们聊过";
inline constexpr char StatsRowReminder[] = "🔔 糯糯提醒过你";
inline constexpr char StatsRowPoints[] = "⭐ 你攒下的积分";
inline constexpr char StatsRowSatiety[] = "🍖 饱食";
inline constexpr char StatsRowEnergy[] = "⚡ 精力";
inline constexpr char StatsRowMood[] = "💗 心情";
inline constexpr char StatsRowInteraction[] = "🎮 今日互动";
inline constexpr char StatsRowEmotion[] = "近 7 天情绪";
inline constexpr char StatsDaysValue[] = "第 %1 天";
inline constexpr char StatsDayCount[] = "%1 天";
inline constexpr char StatsMinutes[] = "%1 分钟";
inline constexpr char StatsLines[] = "%1 句";
inline constexpr char StatsPoints[] = "%1 分";
inline constexpr char StatsNeed[] = "%1 / 100";
inline constexpr char StatsNoEmotion[] = "—";
inline constexpr char StatsCheckinTitle[] = "今日打卡";
inline constexpr char StatsCheckRead[] = "📖 读了";
inline constexpr char StatsCheckMood[] = "💬 心情";
inline constexpr char StatsCheckTask[] = "✅ 任务";
inline constexpr char StatsCheckPomo[] = "🍅 番茄";
inline constexpr char StatsCheckDone[] = "✓";
inline constexpr char StatsCheckOpen[] = "○";
inline constexpr char StatsCheckProgress[] = "今天已完成 %1 / 4，继续加油~";
inline constexpr char StatsMoodCaption[] = "最近心情";
inline constexpr char StatsMoodPlaceholder[] = "选过心情后，这里会画出你的情绪曲线~";
inline constexpr char StatsFeedTitle[] = "喂食足迹";
inline constexpr char StatsFeedEmpty[] = "还没有喂食记录，去商店买个好吃的喂给糯糯吧~";
inline constexpr char StatsTasteTitle[] = "口味记忆";
inline constexpr char StatsTasteEmpty[] = "多喂几次，糯糯就会记住它爱吃的东西啦~";
inline constexpr char StatsTasteFavorite[] = "👑 最爱的食物";
inline constexpr char StatsTasteLiked[] = "❤️ 喜欢的食物";
inline constexpr char StatsTasteLearning[] = "🍽 还在了解中";
inline constexpr char StatsTasteFavoriteHint[] = "还没有——喂 L3/L4 食物满 3 次，解锁唯一最爱的食物";
inline constexpr char StatsTasteLikedHint[] = "还没有——L2 满 5 次或 L3/L4 满 3 次解锁喜欢";
inline constexpr char StatsTasteLearningHint[] = "还没有到喜欢/最爱的程度";
inline constexpr char StatsTasteProgress[] = "喂了 %1 次 / 满 %2 次解锁喜欢";
inline constexpr char GalleryTitle[] = "珍藏图鉴";
inline constexpr char GalleryEmpty[] = "达成里程碑解锁图鉴：7天 / 30天 / 100天…";
inline constexpr char GalleryTagOpen[] = "期待与你相遇";
inline constexpr char GalleryTagOver[] = "已成回忆";
inline constexpr char GalleryTagFirstOwner[] = "首批拥有者";
inline constexpr char GalleryPlaceholder[] = "...";
inline constexpr char GalleryAnniversaryName[] = "🎉 七日庆典";
inline constexpr char GalleryUnlockTitle[] = "季度限定图鉴";
inline constexpr char GalleryUnlockQuestion[] = "花费 %1 积分解锁《%2》？";
inline constexpr char GalleryUnlockShort[] = "积分不足，还差 %1 积分才能解锁《%2》";
inline constexpr char GalleryUnlocked[] = "已解锁《%1》，收进图鉴啦~";
inline constexpr char StatsShare[] = "分享";
inline constexpr char StatsWeekChange[] = "%1 %2%";
inline constexpr char PosterTodayTitle[] = "我的积累 · 今日";
inline constexpr char PosterTodayBig[] = "今日按键";
inline constexpr char PosterCopy[] = "复制";
inline constexpr char PosterPaste[] = "粘贴";
inline constexpr char PosterCut[] = "剪切";
inline constexpr char PosterClick[] = "点击";
inline constexpr char PosterChars[] = "打字字数";
inline constexpr char PosterCharsValue[] = "%1 字";
inline constexpr char PosterActive[] = "今日活跃";
inline constexpr char PosterNightFooter[] = "深夜还这么拼，要注意休息哦~";
inline constexpr char PosterCharsFooter[] = "又是元气满满的一天，继续保持哦~";
inline constexpr char PosterKeysFooter[] = "今天按了这么多键，糯糯为你骄傲~";
inline constexpr char PosterHistoryTitle[] = "我的积累 · 历史";
inline constexpr char PosterHistoryBig[] = "本周按键";
inline constexpr char PosterVsLastWeek[] = "较上周";
inline constexpr char PosterFirstWeek[] = "首个周报周";
inline constexpr char PosterBestDay[] = "历史最猛";
inline constexpr char PosterDaysKept[] = "累计记录";
inline constexpr char PosterAllKeys[] = "累计按键";
inline constexpr char PosterAllCopy[] = "累计复制";
inline constexpr char PosterHistoryFooter[] = "%1 天来，糯糯陪你记下每个瞬间~";
inline constexpr char PosterCompanionTitle[] = "我的积累 · 陪伴";
inline constexpr char PosterCompanionBig[] = "和糯糯一起的天数";
inline constexpr char PosterStreak[] = "连续使用";
inline constexpr char PosterChats[] = "我们聊过";
inline constexpr char PosterReminders[] = "糯糯提醒过你";
inline constexpr char PosterPoints[] = "攒下的积分";
inline constexpr char PosterDiaryStreak[] = "连续写日记";
inline constexpr char PosterInteraction[] = "今日互动";
inline constexpr char PosterStreakFooter[] = "已经连续 %1 天有糯糯陪伴啦~";
inline constexpr char PosterCompanionFooter[] = "忙了一天，糯糯一直都在你身边~";

// Settings window: frame and navigation
inline constexpr char SettingsTitle[] = "设置";
inline constexpr const char* SettingsNavLabels[] = {"角色设置", "系统设置", "天气设置", "提醒中心", "快捷键", "AI", "关于"};
// Settings window: character page, name and speech bubbles
inline constexpr char SettingsNameGroup[] = "角色名称";
inline constexpr char SettingsNamePlaceholder[] = "给桌宠起个名字吧";
inline constexpr char SettingsBubbleGroup[] = "气泡字体";
inline constexpr char SettingsFontLabel[] = "字体:";
inline constexpr char SettingsDefaultFont[] = "Microsoft YaHei";
inline constexpr char SettingsFontPreview[] = "今天心情超好，扭一扭！";
inline constexpr char SettingsBubblePictureLabel[] = "气泡背景图:";
inline constexpr char SettingsBubbleImport[] = "导入图片…";
inline constexpr char SettingsBubbleRestore[] = "恢复默认";
inline constexpr char SettingsBubbleNoPicture[] = "—";
inline constexpr char SettingsBubblePictureFilter[] = "图片 (*.png *.jpg *.jpeg *.bmp *.webp);;所有文件 (*)";
inline constexpr char SettingsBubblePictureTitle[] = "气泡背景图";
inline constexpr char SettingsBubbleUnreadable[] = "这张图读不出来，换一张试试";
inline constexpr char SettingsBubbleUnsaved[] = "存不下这张图，请检查磁盘空间后再试";
inline constexpr char SettingsBubbleStrength[] = "浓度";
inline constexpr char SettingsPercent[] = "%1%";
inline constexpr char SettingsTextColor[] = "文字颜色";
inline constexpr char SettingsTextColorTip[] = "只影响普通消息；成功/失败/提醒的颜色是固定的";
inline constexpr char SettingsTextColorAuto[] = "恢复自动";
inline constexpr char SettingsTextColorDefault[] = "默认";
// Settings window: character page, room and wallpaper
inline constexpr char SettingsRoomGroup[] = "房间选择";
inline constexpr char SettingsRoomNone[] = "无背景（透明）";
inline constexpr char SettingsRoomNests[] = "小窝";
inline constexpr char SettingsRoomHomes[] = "家园";
inline constexpr char SettingsRoomGallery[] = "已解锁插画";
inline constexpr char SettingsSectionHeader[] = "—— %1 ——";
inline constexpr char SettingsRoomOwned[] = "——已经解锁";
inline constexpr char SettingsRoomLocked[] = "——未解锁，去商城购买";
inline constexpr char SettingsRoomShop[] = "去商城购买";
inline constexpr char SettingsWallpaperGroup[] = "背景壁纸";
inline constexpr char SettingsWallpaperNone[] = "无壁纸";
inline constexpr char SettingsWallpaperLocked[] = "（去商城解锁）";
inline constexpr char SettingsWallpaperImport[] = "导入本地图片…";
inline constexpr char SettingsWallpaperImportTip[] = "自己电脑里的图，只存在本机，最多 %1 张";
inline constexpr char SettingsWallpaperFilter[] = "Images (*.png *.jpg *.jpeg *.bmp *.webp)";
inline constexpr char SettingsWallpaperDelete[] = "删除这张";
inline constexpr char SettingsWallpaperDeleteQuestion[] = "删掉背景「%1」？\n图片会从本机删除，不能恢复。";
inline constexpr char SettingsVeilLabel[] = "背景浓度";
inline constexpr char SettingsVeilTip[] = "调薄：背景更清楚；调厚：字更好读";
inline constexpr char SettingsWallpaperLimit[] = "自定义背景最多 %1 张。请先删掉一张再导入。";
inline constexpr char SettingsWallpaperUnreadable[] = "这张图打不开，换一张试试（支持 JPG / PNG / BMP / WebP）。";
inline constexpr char SettingsWallpaperNoHome[] = "找不到本地数据目录，导入没有成功。";
inline constexpr char SettingsWallpaperUnsaved[] = "图片保存失败，请检查磁盘空间或文件权限。";
// Settings window: reminder centre
inline constexpr char SettingsRemindAll[] = "启用所有提醒";
inline constexpr char SettingsRemindFullscreen[] = "全屏时也提醒";
inline constexpr char SettingsRemindFullscreenTip[] = "只影响真全屏（F11 看视频、演示等）；窗口最大化时本来就会提醒";
inline constexpr char SettingsSoundLabel[] = "提醒音:";
inline constexpr char SettingsSoundEnabled[] = "播放提示音";
inline constexpr char SettingsSoundTip[] = "提醒弹出时播放一段声音。默认用内置提示音；也可以选一个自己的音频文件（用系统录音机或手机录好再选进来即可）。音量跟随「系统」页的全局音量。";
inline constexpr char SettingsSoundBuiltIn[] = "内置提示音";
inline constexpr char SettingsSoundMissing[] = "%1（文件缺失，将用内置）";
inline constexpr char SettingsSoundChoose[] = "选择文件…";
inline constexpr char SettingsSoundPreview[] = "试听";
inline constexpr char SettingsSoundDialogTitle[] = "选择提醒音";
inline constexpr char SettingsSoundFilter[] = "音频文件 (*.wav *.mp3 *.m4a *.aac *.wma *.ogg *.flac);;所有文件 (*.*)";
inline constexpr char SettingsSoundImportFailed[] = "无法导入这个文件：%1";
inline constexpr char SettingsSoundPlaybackFailed[] = "自定义提醒音放不出来，已改用内置提示音。";
inline constexpr char SettingsSoundCandidateFailed[] = "这个文件放不出来，提醒音没有更换。";
inline constexpr char SettingsScenarioLabel[] = "使用场景:";
inline constexpr const char* SettingsScenarioNames[] = {"通用模式", "学生模式", "办公模式", "极简模式", "自定义"};
inline constexpr const char* SettingsPresetNames[] = {"关闭", "宽松(2小时)", "标准(1小时)", "密集(30分钟)"};
inline constexpr char SettingsHealthSection[] = "健康提醒";
inline constexpr char SettingsWorkSection[] = "工作提醒";
inline constexpr char SettingsDateSection[] = "日期提醒";
inline constexpr char SettingsTreatmentSection[] = "治疗提醒";
inline constexpr char SettingsDaily[] = "每天";
inline constexpr char SettingsFestivals[] = "内置节日";
inline constexpr char SettingsTreatmentOn[] = "开启治疗提醒";
inline constexpr char SettingsTreatmentAction[] = "治疗内容:";
inline constexpr char SettingsTreatmentActionHint[] = "吃药 / 抹药 / 热敷...";
inline constexpr char SettingsTreatmentTimes[] = "治疗时间:";
inline constexpr char SettingsTreatmentTimesHint[] = "08:00, 12:30, 18:00";
inline constexpr char SettingsTreatmentCheck[] = "每天关心时刻:";
// Settings window: system page
inline constexpr char SettingsAudioGroup[] = "音频设置";
inline constexpr char SettingsAudioEnabled[] = "启用音效";
inline constexpr char SettingsSystemGroup[] = "系统设置";
inline constexpr char SettingsAutoStart[] = "开机自启";
inline constexpr char SettingsDeleteShred[] = "删除文件时播放粉碎特效";
inline constexpr char SettingsDeleteShredTip[] = "开启后，在资源管理器里删除文件时，鼠标旁会播放这个文件被揉成纸团再炸开的动画（只有进回收站的删除才有效）";
inline constexpr char SettingsAutoHide[] = "全屏时自动隐藏桌宠";
inline constexpr char SettingsAnnounce[] = "接收糯糯来信（公告）";
inline constexpr char SettingsLanAnnounce[] = "接收局域网公告";
inline constexpr char SettingsIdleWalk[] = "闲走";
inline constexpr char SettingsIdleWalkTip[] = "自己溜达的频率（关 / 安静 / 正常）";
inline constexpr char SettingsHomeMode[] = "回家";
inline constexpr char SettingsHomeModeTip[] = "自己回家的频率（关 / 安静 / 正常）";
inline constexpr const char* SettingsModeNames[] = {"关", "安静", "正常"};
// Settings window: weather page
inline constexpr char SettingsWeatherEnable[] = "开启天气联动功能";
inline constexpr char SettingsWeatherOff[] = "已关闭";
inline constexpr char SettingsWeatherLocating[] = "正在定位...";
inline constexpr char SettingsWeatherLocateFailed[] = "定位失败，请手动选择城市";
inline constexpr char SettingsWeatherDistrict[] = "区/县";
inline constexpr char SettingsWeatherNoData[] = "暂无天气数据";
inline constexpr char SettingsWeatherNow[] = "[%1] %2 C (feels %3 C)";
inline constexpr char SettingsWeatherWind[] = "%1 %2 | humidity %3%";
inline constexpr char SettingsWeatherTime[] = "update: %1";
inline constexpr char SettingsWeatherFailed[] = "Failed: %1";
inline constexpr char SettingsWeatherRefresh[] = "刷新天气";
inline constexpr char SettingsWeatherAuto[] = "每 3 小时自动更新一次";
inline constexpr char SettingsWeatherNote[] = "天气数据由和风天气提供，仅用于萌宠互动与提醒，不收集您的位置隐私";
// Settings window: AI page
inline constexpr char SettingsAiHint[] = "输入 DeepSeek API Key 后角色就能和你聊天了。\n免费申请: %1";
inline constexpr char SettingsAiKeyPage[] = "https://platform.deepseek.com/api_keys";
inline constexpr char SettingsAiKey[] = "API Key:";
inline constexpr char SettingsAiKeyPlaceholder[] = "sk-xxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxx";
inline constexpr char SettingsAiEndpoint[] = "API 地址:";
inline constexpr char SettingsAiModel[] = "模型:";
inline constexpr char SettingsAiShow[] = "显示";
inline constexpr char SettingsAiHide[] = "隐藏";
// Settings window: hot-keys page
inline constexpr char SettingsHotkeyEnable[] = "启用全局快捷键";
inline constexpr char SettingsHotkeyHint[] = "点「修改」按新组合键换键；Esc 或取消；右键恢复默认";
inline constexpr char SettingsHotkeyKeys[] = "快捷键";
inline constexpr char SettingsHotkeyEdit[] = "修改";
inline constexpr char SettingsHotkeyAction[] = "功能";
inline constexpr char SettingsHotkeyCommand[] = "命令";
inline constexpr char SettingsHotkeyOperation[] = "操作";
inline constexpr char SettingsHotkeyCancel[] = "取消";
inline constexpr char SettingsHotkeyCustom[] = "自定义快捷键";
inline constexpr char SettingsHotkeyAdd[] = "添加自定义快捷键";
inline constexpr char SettingsHotkeyRestoreAll[] = "恢复默认快捷键";
inline constexpr char SettingsHotkeyResetOne[] = "恢复默认该快捷键";
inline constexpr char SettingsHotkeyDelete[] = "删除";
inline constexpr char SettingsHotkeyNeedsCtrlAlt[] = "快捷键需包含 Ctrl 或 Alt";
inline constexpr char SettingsHotkeyKeyRefused[] = "该按键不支持作为全局快捷键";
inline constexpr char SettingsHotkeyTaken[] = "该组合键已被占用或无法注册，已保留原值";
inline constexpr char SettingsHotkeyFillIn[] = "请填写命令并按下快捷键";
inline constexpr char SettingsHotkeyCommandLabel[] = "命令:";
inline constexpr char SettingsHotkeyKeysLabel[] = "快捷键:";
inline constexpr char SettingsHotkeyCommandHint[] = "如：亮度调到 50";
inline constexpr char SettingsHotkeyPressHint[] = "点击本框后，直接按下组合键（需包含 Ctrl 或 Alt）";
inline constexpr char SettingsHotkeySave[] = "保存";
inline constexpr const char* SettingsHotkeyLabels[] = {"打开指令输入框", "显示/隐藏桌宠", "桌宠回到右下角", "打开计算器", "打开记事本",
                                                       "截图", "音量增加", "音量减少", "静音", "锁屏"};
inline constexpr char SettingsHotkeyUnregistered[] = " (未注册)";
inline constexpr char SettingsHotkeyUnregisteredTip[] = "该组合键已被占用或无法注册";
// Settings window: about page, version check and installer
inline constexpr char AboutVersion[] = "当前版本:";
inline constexpr char AboutCheck[] = "检查更新";
inline constexpr char AboutChecking[] = "正在检查...";
inline constexpr char AboutNotConfigured[] = "Not configured";
inline constexpr char AboutCheckFailed[] = "Update check failed";
inline constexpr char AboutUpToDate[] = "已是最新版本";
inline constexpr char AboutShare[] = "分享给朋友";
inline constexpr char AboutTagline[] = "栗墩墩 —— 一直在你桌边，陪你记录每一天";
inline constexpr char AboutIntro[] = "　　它可以是一只小动物、是人物，也可能是一盆小盆栽。在忙碌的日子里，有一个小小的伙伴，陪在你身边，记录下每一天的点点滴滴。";
inline constexpr char AboutUpdateBox[] = "发现新版本";
inline constexpr char AboutLatest[] = "最新版本: v%1";
inline constexpr char AboutNotes[] = "更新内容";
inline constexpr char AboutUpdateNow[] = "立即更新";
inline constexpr char AboutOpenFolder[] = "打开所在文件夹";
inline constexpr char AboutDownloading[] = "正在下载更新...";
inline constexpr char AboutDownloadFailed[] = "下载失败，请重试";
inline constexpr char AboutReady[] = "安装包已下载，点「立即安装」开始安装";
inline constexpr char AboutInstall[] = "立即安装";
inline constexpr char AboutNotVerified[] = "安装包校验未通过，没有启动";
// Settings window: about page, invite box, legal texts and maker
inline constexpr char AboutInviteTitle[] = "邀请好友";
inline constexpr char AboutMyCode[] = "我的邀请码";
inline constexpr char AboutNoCode[] = "--";
inline constexpr char AboutCopy[] = "复制";
inline constexpr char AboutCopied[] = "已复制";
inline constexpr char AboutInviteNone[] = "还没有好友用过你的码，分享出去试试";
inline constexpr char AboutInviteSummary[] = "已邀请 %1 人 · 已得 %2 积分 · 待发 %3";
inline constexpr char AboutCodePlaceholder[] = "6 位邀请码";
inline constexpr char AboutClaim[] = "领取积分";
inline constexpr char AboutUserAgreement[] = "用户协议";
inline constexpr char AboutPrivacyPolicy[] = "隐私政策";
inline constexpr char AboutThirdParty[] = "第三方组件";
inline constexpr char AboutLegalMissing[] = "文档缺失: ";
inline constexpr char AboutLegalClose[] = "关闭";
inline constexpr char AboutMakerLabel[] = "开发者";
inline constexpr char AboutMakerName[] = "mossbell 开发小组";
inline constexpr char AboutContactLabel[] = "联系邮箱";
inline constexpr char AboutContact[] = "hello@mossbell.app";
inline constexpr char AboutNotice[] = "© 2026 mossbell · 角色、画面与声音均为本项目自制";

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

// Mood panel and mood moments
inline constexpr char MoodPanelTitle[] = "今天心情怎么样呀？";
inline constexpr char MoodPanelClose[] = "×";
inline constexpr char MoodPanelCloseTip[] = "收起";
inline constexpr const char* MoodButtons[] = {
    "😭 崩溃", "😢 很糟", "😔 低落", "🥺 委屈", "😠 生气", "😤 憋屈", "😫 烦躁", "😰 焦虑", "😣 压力大", "😪 疲惫",
    "🥱 困倦", "😷 不舒服", "😐 一般", "😕 无聊", "😌 平静", "🙂 不错", "😄 开心", "🤩 超棒", "😋 满足", "🥰 感动",
};
inline constexpr const char* MoodOpenings[] = {
    "抱抱你，先深呼吸，我一直都在~",
    "辛苦你了，来抱抱，我在呢~",
    "心情不好啊…来条温暖的话给你：",
    "受委屈了，抱抱你，别往心里去~",
    "别气别气，先笑一个，给你看个好笑的：",
    "憋着难受吧，先来条治愈的缓缓：",
    "静一静，给你讲个冷知识换换脑：",
    "别担心，你比自己以为的更棒，听听这个：",
    "先歇口气，别把自己逼太紧，给你打打气：",
    "累了吧，快休息下，给你加个油：",
    "想睡就眯会儿别硬撑，给你点动力：",
    "不舒服就多休息，喝点热水，抱抱~",
    "平平淡淡也挺好，给你讲个小知识~",
    "无聊啊？给你找个乐子：",
    "岁月静好，送你一首诗：",
    "不错的节奏！给你来点提气的：",
    "开心就要大声笑，再送你一句：",
    "太棒了！保持这个状态，送你一句：",
    "满足就是最好的状态，来点正能量：",
    "被暖到啦？这份感动值得珍藏，送你一句：",
};
inline constexpr const char* MoodHappyLines[] = {"今天心情超好，扭一扭！", "好有精神呀，主人要陪我玩吗？"};
inline constexpr char MoodTiredLine[] = "呼……有点困困的。";

// Toys: the ball, the paper plane and toys from the bag
inline constexpr const char* BallLines[] = {"看我的——球停在鼻尖上啦！", "嘿嘿，自己玩也能玩半天～"};
inline constexpr char ToyBonusUsedUp[] = "嘿嘿，玩得好开心！今天的精力加成已经用完啦~";
inline constexpr char ToyConfettiCannonLine[] = "啪！彩带一下飘出来了 🎉";
inline constexpr char ToyGoldenWillowLine[] = "咻——金色的柳条拖了好长一条尾巴 ✨";
inline constexpr char ToyChrysanthemumLine[] = "一盒放完，八朵花接连开在天上 🎆";
inline constexpr char ToyPlayedLine[] = "嘿嘿，玩得好开心！";

// Program shortcuts: the add and manage dialogs
inline constexpr char AddAppPathPlaceholder[] = "选择要添加的程序或文件";
inline constexpr char AddAppPickFile[] = "选文件…";
inline constexpr char AddAppPickFolder[] = "选文件夹…";
inline constexpr char AddAppPathRow[] = "路径:";
inline constexpr char AddAppNameRow[] = "名字:";
inline constexpr char AddAppNamePlaceholder[] = "起个名字，如：微信、项目资料";
inline constexpr char AddAppSave[] = "保存";
inline constexpr char AddAppCancel[] = "取消";
inline constexpr char AddAppFileFilter[] = "所有文件 (*)";
inline constexpr char AddAppMissing[] = "请选择路径并填写名字";
inline constexpr char AddAppSamePath[] = "这个路径已经添加过了（名字「%1」），不重复添加";
inline constexpr char AddAppOverwrite[] = "「%1」已存在，覆盖原来的路径吗？";
inline constexpr char AddAppDone[] = "已添加「%1」，输入框输入名字就能打开";
inline constexpr char AddAppNameHasBar[] = "名字里不能有「|」";
inline constexpr char ShortcutGone[] = "「%1」这个位置已经不在了…";
inline constexpr char ManageAppsTitle[] = "管理快捷方式";
inline constexpr char ManageAppsName[] = "名字";
inline constexpr char ManageAppsKind[] = "类型";
inline constexpr char ManageAppsPath[] = "路径";
inline constexpr char ManageAppsMissing[] = "（找不到了）";
inline constexpr char ManageAppsEmpty[] = "还没添加快捷方式，点上面「＋ 添加…」试试";
inline constexpr char ManageAppsDelete[] = "删除";
inline constexpr char ManageAppsDeleteAsk[] = "确定删除「%1」吗？";
inline constexpr char AppKindProgram[] = "程序";
inline constexpr char AppKindFolder[] = "文件夹";
inline constexpr char AppKindFile[] = "文件";

// LAN announcements from the pet
inline constexpr char PetLanTooFast[] = "发得太快啦，歇 1 分钟再发~";
inline constexpr char PetLanBadPicture[] = "图片读不了，换个图试试~";
inline constexpr char PetLanSent[] = "已发送到局域网~";
inline constexpr char PetLanPaid[] = "已发送~ 消耗 %1 积分";
inline constexpr char PetLanUnpaid[] = "已发送~ 积分不够，这条先不扣啦";
inline constexpr char PetLanPickTitle[] = "选择要发到局域网的照片";
inline constexpr char PetLanPickFilter[] = "图片 (*.png *.jpg *.jpeg *.bmp *.gif *.webp)";
// Plant care, silent updates, explore trips and the family photo
inline constexpr char PlantFertilizeWait[] = "肥料够啦，%1 小时后再施吧~";
inline constexpr char PlantFertilized[] = "施肥完成 · 生长 +%1 天";
inline constexpr char PlantFertilizedGrew[] = "施肥完成 · 生长 +%1 天 · 长大了一格";
inline constexpr char PlantNutrientAbsorbed[] = "营养液已吸收 · 生长 +%1 天";
inline constexpr char PlantNutrientGrew[] = "营养液已吸收 · 生长 +%1 天 · 长大了一格";
inline constexpr char PlantWaterFull[] = "水已经够啦，再浇要淹死啦~";
inline constexpr char PlantWatered[] = "浇水完成 · 水分补满";
inline constexpr char PlantStageUp[] = "我长大一点啦，快看看我～";
inline constexpr char PetHotSwapped[] = "我换新样子啦，看看我～";
inline constexpr char ExploreLeaving[] = "我出门转转啦，一会儿就回来～";
inline constexpr char ExploreBoxWaiting[] = "我回来啦！叼了个小盒子，点我打开看看～";
inline constexpr char ExploreSawOutside[] = "我回来啦！在外面看到：%1";
inline constexpr char ExplorePointsCapped[] = "积分今日已达上限";
inline constexpr char ExplorePointsGain[] = "积分 +%1";
inline constexpr char ExploreSightGain[] = "见闻 +1";
inline constexpr char FamilyPhotoTitle[] = "我的全家福";
inline constexpr char FamilyPhotoCaption[] = "%1 · %2";
inline constexpr char FamilyPhotoBrand[] = "栗墩墩 · 合影留念";
inline constexpr char FamilyPhotoFolder[] = "栗墩墩";
inline constexpr char FamilyPhotoFileName[] = "%1_%2.png";
inline constexpr char FamilyPhotoFilePrefix[] = "全家福";
inline constexpr char FamilyPhotoNotSaved[] = "全家福没能保存：%1";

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
// Shop window
inline constexpr char ShopTitle[] = "栗墩墩商店";
inline constexpr char ShopCategoryPoints[] = "积分";
inline constexpr char ShopCategoryFood[] = "食物";
inline constexpr char ShopCategoryToys[] = "玩具";
inline constexpr char ShopCategoryRooms[] = "房间";
inline constexpr char ShopCategoryWallpapers[] = "壁纸";
inline constexpr char ShopSearchPlaceholder[] = "搜索商品...";
inline constexpr char ShopFreeFoodButton[] = "一键领取今日免费食物";
inline constexpr char ShopFreeFoodAllTaken[] = "今日免费已领完";
inline constexpr char ShopPointsLine[] = "当前积分 %1　累计获得 %2　累计消耗 %3";
inline constexpr char ShopPickHint[] = "点击商品查看详情";
inline constexpr char ShopBuy[] = "购买";
inline constexpr char ShopClaim[] = "领取";
inline constexpr char ShopBought[] = " 已购买";
inline constexpr char ShopBoughtTip[] = "已经买回家了，可以一直玩～";
inline constexpr char ShopInUse[] = "当前使用";
inline constexpr char ShopUseRoom[] = "使用此皮肤";
inline constexpr char ShopUseWallpaper[] = "使用此壁纸";
inline constexpr char ShopDownloadAndUse[] = "下载并使用";
inline constexpr char ShopDownloading[] = "下载中…";
inline constexpr char ShopDownloadProgress[] = "%1 %2%";
inline constexpr char ShopDownloadFailed[] = "下载失败，点「下载并使用」重试";
inline constexpr char ShopSectionFree[] = "免费食物";
inline constexpr char ShopSectionGeneral[] = "通用食物";
inline constexpr char ShopSectionPremium[] = "专属高配";
inline constexpr char ShopSectionFestival[] = "节日限定";
inline constexpr char ShopSectionPlant[] = "植物用品";
inline constexpr char ShopSectionNest[] = "小窝";
inline constexpr char ShopSectionYard[] = "家园";
inline constexpr char ShopSectionMyWallpapers[] = "我的背景";
inline constexpr char ShopSectionBasic[] = "基础";
inline constexpr char ShopSectionPictures[] = "图片";
inline constexpr char ShopCardFree[] = "·免费";
inline constexpr char ShopCardPrice[] = "·%1分";
inline constexpr char ShopUnlocked[] = "已解锁";
inline constexpr char ShopLocalWallpaper[] = "本机";
inline constexpr char ShopFree[] = "免费";
inline constexpr char ShopRoomPrice[] = "%1积分";
inline constexpr char ShopOwnedPrice[] = "已购买 · %1积分";
inline constexpr char ShopOwned[] = "已购买";
inline constexpr char ShopWallpaperUse[] = "用在功能窗、设置和档案页的底色";
inline constexpr char ShopEffectSatiety[] = "饱食 +%1";
inline constexpr char ShopEffectMood[] = "心情 +%1";
inline constexpr char ShopEffectEnergy[] = "精力 +%1";
inline constexpr char ShopNutrientText[] = "快速补充植物养分、生长会更快；一次就能看见变化。";
inline constexpr char ShopFertilizerText[] =
    "日常慢养：便宜、能一直喂，一次只长一点，连施几次才看得出变化。同一株植物 48 小时内最多施 2 次。";
inline constexpr char ShopBallPlayTitle[] = "专属玩法 · 顶球";
inline constexpr char ShopBallPlayText[] = "买回家后，点互动菜单里的「玩球」可以陪它玩，它自己也会时不时顶给你看～";
inline constexpr char ShopToyConsumable[] = "用一次扣一个，用完了可以再来买";
inline constexpr char ShopToyKeeps[] = "买一次就一直能玩，不用再补货";
inline constexpr char ShopExchangeQuestion[] = "花 %1 积分换「%2」？\n当前余额 %3 积分，兑换后永久可用。";
inline constexpr char ShopPutInBag[] = "已放入背包~ 消耗 %1 积分（余额 %2）";
inline constexpr char ShopPutInBagFree[] = "已放入背包~ 今日免费额度，未扣积分";
inline constexpr char ShopUnlockedItem[] = "已解锁「%1」~ 消耗 %2 积分（余额 %3）";
inline constexpr char ShopTooFewPoints[] = "积分不足，还差 %1 积分";
inline constexpr char ShopFreeFoodClaimed[] = "已把今日免费食物放进背包~";
inline constexpr char ShopNoPreview[] = "暂无预览";
inline constexpr char ShopStageSeedling[] = "幼苗期";
inline constexpr char ShopStageGrowing[] = "生长期";
inline constexpr char ShopStageFlowering[] = "开花期";
inline constexpr char CharacterPreviewClose[] = "关闭";

} // namespace Texts
