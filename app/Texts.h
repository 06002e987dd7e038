#pragma once

// Every text the user sees, in one table (UTF-8). Features add their texts here, grouped by feature.
namespace Texts {

// Application
inline constexpr char AppName[] = "栗墩墩";
inline constexpr char PetSelfName[] = "糯糯";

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

} // namespace Texts
