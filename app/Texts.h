#pragma once

// Every text the user sees, in one table (UTF-8). Features add their texts here, grouped by feature.
namespace Texts {

// Application
inline constexpr char AppName[] = "栗墩墩";
inline constexpr char PetSelfName[] = "糯糯";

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

} // namespace Texts
