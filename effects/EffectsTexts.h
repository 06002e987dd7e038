#pragma once

#include "core/Texts.h"

// The texts that only the desktop effects show (UTF-8); the texts that two rooms share stay in
// core/Texts.h.
namespace Texts {

// Firework shows: the built-in presets' names
inline constexpr char FireworkWillow[] = "柳树";
inline constexpr char FireworkRingSalute[] = "环形礼炮";
inline constexpr char FireworkFirecracker[] = "连响鞭炮";
inline constexpr char FireworkConfettiCannon[] = "彩带礼炮";
inline constexpr char FireworkGoldenWillow[] = "金丝银柳";
inline constexpr char FireworkChrysanthemum[] = "花开富贵";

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
inline constexpr char AmbienceImportBusy[] = "busy";
inline constexpr char AmbienceImportNotWave[] = "not a RIFF/WAVE file";

} // namespace Texts
