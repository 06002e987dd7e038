#pragma once

#include "core/Texts.h"

// The texts that only the announcements show (UTF-8); the texts that two rooms share stay in
// core/Texts.h.
namespace Texts {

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
// LAN feed panel
inline constexpr char LanFeedTitle[] = "局域网来信";
inline constexpr char LanFeedClose[] = "x";
inline constexpr char LanFeedJump[] = "回到最新";
inline constexpr char LanFeedPicture[] = "图片 %1";

} // namespace Texts
