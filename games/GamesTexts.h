#pragma once

#include "core/Texts.h"

// The texts that only the mini games show (UTF-8); the texts that two rooms share stay in
// core/Texts.h.
namespace Texts {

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

// Mini games: Schulte grid
inline constexpr char SchulteDescription[] = "从小到大挨着点：先点 1，再点 2，一路点到最后一个。左上角会告诉你下一个该点几。";
inline constexpr char SchulteSizeLabel[] = "格子大小";
inline constexpr char SchulteSizeButton[] = "%1×%1";
inline constexpr char SchulteNext[] = "下一个：%1";
inline constexpr char SchulteTime[] = "用时 %1 秒";
inline constexpr char SchulteRowBoard[] = "棋盘";
inline constexpr char SchulteBoardValue[] = "%1 × %2";

// Mini games: colour blocks
inline constexpr char ColorBlockDescription[] = "里面有一个方块颜色不一样，点它";
inline constexpr char ColorBlockStatus[] = "第 %1 关 · 格子 %2×%2";
inline constexpr char ColorBlockScore[] = "过到第 %1 关";

// Mini games: 2048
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
inline constexpr char G2048Score[] = "凑出 %1";
inline constexpr char G2048RowLargest[] = "最高方块";

// Mini games: vision test and screen calibration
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
inline constexpr char FlashDescription[] = "数字会闪一下，记住它，再按出来";
inline constexpr char FlashWatch[] = "看好了……";
inline constexpr char FlashType[] = "按出你看到的数字";
inline constexpr char FlashLevelLine[] = "第 %1 关 · %2 位数字 · 闪 %3 秒";
inline constexpr char FlashDelete[] = "删除";
inline constexpr char FlashScore[] = "其实是 %1，这局结束";

// Mini games: mental math
inline constexpr char MathDescription[] = "60 秒，四选一，题会越出越难；答错要扣时间，想清楚再点";
inline constexpr const char* MathTierNames[] = {"简单", "容易", "还好", "难", "困难", "非常难"};
inline constexpr char MathStatus[] = "%1 · 剩余 %2 秒 · 答对 %3 题";
inline constexpr char MathRight[] = "答对了";
inline constexpr char MathWrong[] = "答错了，是 %1（扣 %2 秒）";
inline constexpr char MathScore[] = "答对 %1 题 · 冲到「%2」";
// Mini games: the word over a game's rules
inline constexpr char PlayHowTo[] = "玩法";

// Mini games: rhythm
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
inline constexpr char RhythmScore[] = "这局得了 %1 分";
inline constexpr char RhythmRowStreak[] = "最长连准";
inline constexpr char RhythmRowPerfect[] = "准的拍数";
inline constexpr char RhythmPerfectValue[] = "%1 / %2 拍";

// Mini games: bubble wrap
inline constexpr char BubbleDescription[] = "戳破就不复原，戳完一整卷换新的一卷";
inline constexpr char BubbleRules[] =
    "· 一局 60 秒，戳破多少个就记多少\n· 戳破就瘪着，不会鼓回来——屏幕会被你越戳越空\n"
    "· 一整卷 48 个全戳光，会自动铺上新的一卷，接着戳\n· 手快就行，不用动脑子";
inline constexpr char BubbleStatus[] = "还剩 %1 秒 · 已戳破 %2 个";
inline constexpr char BubbleSheetLeft[] = "这一卷还剩 %1 个";
inline constexpr char BubbleScore[] = "这局戳破 %1 个";
inline constexpr char BubbleRowPopped[] = "戳破个数";
inline constexpr char BubbleRowRate[] = "平均每秒";
inline constexpr char BubbleRate[] = "%1 个/秒";

// Mini games: number snake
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

} // namespace Texts
