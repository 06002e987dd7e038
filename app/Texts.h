#pragma once

// Every text the user sees, in one table (UTF-8). Features add their texts here, grouped by feature.
namespace Texts {

// Application
inline constexpr char AppName[] = "栗墩墩";
inline constexpr char PetSelfName[] = "糯糯";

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

} // namespace Texts
