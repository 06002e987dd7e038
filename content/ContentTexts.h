#pragma once

#include "core/Texts.h"

// The texts that only the online content show (UTF-8); the texts that two rooms share stay in
// core/Texts.h.
namespace Texts {

// Weather service
inline constexpr char WeatherUpdateFailed[] = "Weather update failed";
inline constexpr char WeatherApiError[] = "Weather API error: ";

} // namespace Texts
