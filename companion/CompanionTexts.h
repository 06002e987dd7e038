#pragma once

#include "core/Texts.h"

// The texts that only the needs, catalogues and daily content show (UTF-8); the texts that two rooms share stay in
// core/Texts.h.
namespace Texts {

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
inline constexpr char CharacterCactus[] = "仙人球";
inline constexpr char CharacterFlamingKaty[] = "长寿花";
inline constexpr char CharacterPhalaenopsis[] = "蝴蝶兰";
inline constexpr char CharacterFlamingoFlower[] = "红掌";
inline constexpr char CharacterMexicanSnowball[] = "月影多肉";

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

} // namespace Texts
