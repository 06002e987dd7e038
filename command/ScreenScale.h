#pragma once

#include "platform/ScreenMetrics.h"

// Pixels per millimetre of the primary screen, for the ruler's centimetres and the eye test.
using Platform::estimatePxPerMm;
using Platform::ScreenMetrics;
