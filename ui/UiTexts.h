#pragma once

#include "core/Texts.h"

// The texts that only the shared widgets show (UTF-8); the texts that two rooms share stay in
// core/Texts.h.
namespace Texts {

// Invites
inline constexpr char InviteFriends[] = "邀请好友";
inline constexpr char InviteHeadingExisting[] = "朋友的邀请码";
inline constexpr char InviteHeadingNew[] = "你有邀请码吗？";
inline constexpr char InviteExplain[] = "填上好友的邀请码，你和好友都能得积分";
inline constexpr char InviteCodePlaceholder[] = "6 位邀请码";
inline constexpr char InviteLater[] = "以后再说";
inline constexpr char InviteClaim[] = "领取积分";
inline constexpr char InviteMyCode[] = "你的邀请码";

// Share pictures and the share dialog
inline constexpr char ShareQrCaption[] = "长按/扫码进入下载页";
inline constexpr char ShareNoLinkNotice[] = "下载功能暂未开放，敬请期待";
inline constexpr char DownloadPosterDescription[] = "陪你办公、逗你开心、帮你记住每一件小事的小桌宠";
inline constexpr char ShareDialogTitle[] = "分享给朋友";
inline constexpr char ShareDialogSubtitle[] = "扫码或复制链接，把栗墩墩推荐给朋友";
inline constexpr char ShareCopyPoster[] = "复制海报";
inline constexpr char ShareCopiedPoster[] = "已复制";
inline constexpr char ShareCopyLink[] = "复制下载链接";
inline constexpr char ShareCopiedLink[] = "链接已复制";

// Official announcements: the card, the board and saving their pictures
inline constexpr char SaveImageCaption[] = "保存公告图片";
inline constexpr char SaveImageDefaultName[] = "图片预览";
inline constexpr char SaveImageFilter[] = "Images (*.png *.jpg *.jpeg *.bmp *.gif)";
inline constexpr char SaveImageDone[] = "已保存 %1";
inline constexpr char SaveImageFailed[] = "保存失败：%1";

} // namespace Texts
