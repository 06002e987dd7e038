#pragma once

#include <QString>

// The table of the texts the user sees (UTF-8): here the texts that two rooms share; a room keeps
// the texts only it shows in its own <Room>Texts.h, in this namespace. A new text goes where it is used.
namespace Texts {

// A text of the table as the widgets take it.
inline QString text(const char* utf8)
{
    return QString::fromUtf8(utf8);
}

// Application
inline constexpr char AppName[] = "栗墩墩";
inline constexpr char PetSelfName[] = "糯糯";
// Reminders and sick care
inline constexpr char SickCareDefaultAction[] = "吃药";
inline constexpr char ReminderSleepTitle[] = "熬夜提醒";
inline constexpr char ReminderSedentaryTitle[] = "久坐提醒";
inline constexpr char ReminderDrinkWaterTitle[] = "喝水提醒";
inline constexpr char ReminderEyeCareTitle[] = "护眼提醒";
inline constexpr char ReminderEndOfWorkTitle[] = "下班提醒";
inline constexpr char ReminderBirthdayTitle[] = "生日提醒";
inline constexpr char ReminderHolidayTitle[] = "节日提醒";
inline constexpr char ReminderAnniversaryTitle[] = "纪念日提醒";

// Built-in characters
inline constexpr char CharacterCorgi[] = "柯基";
inline constexpr char CharacterCat[] = "猫咪";
inline constexpr char CharacterRedPanda[] = "小熊猫";
inline constexpr char CharacterRabbit[] = "小兔子";
inline constexpr char CharacterHamster[] = "小仓鼠";
inline constexpr char CharacterFox[] = "小狐狸";
inline constexpr char CharacterAnimeGirl[] = "二次元少女";
inline constexpr char CharacterSwordsman[] = "武侠剑客";
inline constexpr char CharacterLimitedSanta[] = "圣诞限定";

// Invites
inline constexpr char InviteResultOk[] = "邀请码已生效，积分马上到账";
inline constexpr char InviteResultInvalid[] = "没找到这个邀请码，再看看？";
inline constexpr char InviteResultSelf[] = "不能填自己的邀请码";
inline constexpr char InviteResultAlready[] = "已经填过邀请码了";
inline constexpr char InviteResultLimit[] = "对方的邀请名额已满";

// Shell verbs
inline constexpr char AddToPetsVerb[] = "添加到栗墩墩";

// Share pictures and the share dialog
inline constexpr char QuotePosterHeading[] = "一句喜欢的话";

// Saving
inline constexpr char SettingsNotSaved[] = "设置暂时存不下来，可能是磁盘满了；上一次的设置还在，腾出空间后会自动再存";

// Command table: each row's display name, description and trigger words ("|"-joined, tried in order)
struct CommandText
{
    const char* name;
    const char* description;
    const char* keywords;
};

// Pet window: bubbles, cards, toasts and tool buttons
inline constexpr char PetFavorite[] = "♥ 收藏";
inline constexpr char PetFavorited[] = "♥ 已收藏";

// Command executor: the pet's answers per action (success line and detail, failure line and detail)
struct ActionTexts
{
    const char* okMessage;
    const char* okDetail;
    const char* failMessage;
    const char* failDetail;
};
inline constexpr char ExecNotUnderstood[] = "汪汪？没明白~";

// Command box: the mode buttons with their tips and placeholders, and the example hints
struct CommandModeText
{
    const char* button;
    const char* tip;
    const char* placeholder;
};

// The pet's command road and its chat
inline constexpr char ReminderEventTitle[] = "事件提醒";

// Mini games: the frame, photos and posters
inline constexpr char PlayNotPlayed[] = "还没玩过";

// Mini games: Schulte grid
inline constexpr char SchulteTitle[] = "舒尔特方格";
inline constexpr char SchulteSubtitle[] = "从小到大挨着点，比谁手快";
inline constexpr char SchulteSeconds[] = "%1 秒";

// Mini games: colour blocks
inline constexpr char ColorBlockTitle[] = "色块辨识";
inline constexpr char ColorBlockSubtitle[] = "一眼挑出颜色不一样的那个方块";
inline constexpr char ColorBlockBest[] = "第 %1 关";

// Mini games: 2048
inline constexpr char G2048Title[] = "2048 微版";
inline constexpr char G2048Subtitle[] = "滑动合数字，凑出大数字";
inline constexpr char G2048Points[] = "%1 分";

// Mini games: vision test and screen calibration
inline constexpr char EyeTitle[] = "好视力";
inline constexpr char EyeSubtitle[] = "认屏幕上越来越小的 E，纯娱乐小游戏";
inline constexpr char EyeLevelValue[] = "第 %1 关";

// Mini games: flash digits
inline constexpr char FlashTitle[] = "看闪烁数字";
inline constexpr char FlashSubtitle[] = "数字一闪而过，你记住了几个";
inline constexpr char FlashBest[] = "第 %1 关";

// Mini games: mental math
inline constexpr char MathTitle[] = "心算快答";
inline constexpr char MathSubtitle[] = "60 秒里，加减乘除能算对几道";
inline constexpr char MathBest[] = "%1 题";

// Mini games: rhythm
inline constexpr char RhythmTitle[] = "节奏点击";
inline constexpr char RhythmSubtitle[] = "跟着小曲点，60 秒看总分";
inline constexpr char RhythmBest[] = "%1 分";

// Mini games: bubble wrap
inline constexpr char BubbleTitle[] = "捏泡泡纸";
inline constexpr char BubbleSubtitle[] = "戳破不复原，60 秒看手速";
inline constexpr char BubbleBest[] = "%1 个";

// Mini games: number snake
inline constexpr char SnakeTitle[] = "数字蛇";
inline constexpr char SnakeSubtitle[] = "数字在身上爬，从尾巴一个一个吃掉";

// Mini games: stick catch
inline constexpr char StickTitle[] = "接竹竿";
inline constexpr char StickSubtitle[] = "竹竿往下掉，接住好的、躲开朽木";
// Sounds: the generated soundscapes, and the reasons an import of a sound fails (the settings and
// tools windows show them)
inline constexpr char AmbienceImportWrite[] = "write";
inline constexpr char AmbienceImportTooLong[] = "too long";
inline constexpr char AmbienceImportDecode[] = "decode";

} // namespace Texts
