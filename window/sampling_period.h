// How often the main window samples the pointer: the interval of Timer1.
// The test tools take their timing from here (the end-to-end driver holds
// each pointer position longer than one period; the soak runs count a day
// in periods), and CMake reads it for the documents it configures.
#pragma once

#include <cstdint>

inline constexpr uint32_t SamplingPeriodMs = 200;
