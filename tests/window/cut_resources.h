// Stands in for resources.cpp in a test program: the pictures as embedded,
// or one of them cut short.
#pragma once

#include "resources/resources.h"

namespace resources {

enum class Resource { None, Pin, UpGlyph, DownGlyph, Icon };

// The resource that is handed out cut to half its size.
extern Resource CutResource;

}  // namespace resources
