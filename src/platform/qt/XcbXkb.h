#pragma once

// The XKB extension's xcb header, which names a field with a C++ keyword.
#include <xcb/xcb.h>
#define explicit explicit_
#include <xcb/xkb.h>
#undef explicit
