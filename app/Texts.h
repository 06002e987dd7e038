#pragma once

// Every text the user sees, in one table (UTF-8). Features add their texts here, grouped by feature.
namespace Texts {

// Application
inline constexpr char AppName[] = "栗墩墩";
inline constexpr char PetSelfName[] = "糯糯";

// Reminders and sick care
inline constexpr char SickCareDefaultAction[] = "吃药";

} // namespace Texts
