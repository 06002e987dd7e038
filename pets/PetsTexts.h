#pragma once

#include "core/Texts.h"

// The texts that only the pet window show (UTF-8); the texts that two rooms share stay in
// core/Texts.h.
namespace Texts {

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

// Pet window: bubbles, cards, toasts and tool buttons
inline constexpr char PetSearchLink[] = "🔍 浏览器搜索";
inline constexpr char PetFoodCheckIn[] = "美食打卡";
inline constexpr char PetRiddleChipTip[] = "谜语还挂着：左键展开，右键放弃";
inline constexpr char PetRiddleCloseTip[] = "不猜了，关掉";
inline constexpr char PetLetters[] = "来信 %1";
inline constexpr char PetAnnounceTitle[] = "糯糯来信";
inline constexpr char PetGainSatiety[] = "饱食 +%1";
inline constexpr char PetGainEnergy[] = "精力 +%1";
inline constexpr char PetGainMood[] = "心情 +%1";
inline constexpr char PetFoodDropHint[] = "左键放下 · 右键取消";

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

} // namespace Texts
