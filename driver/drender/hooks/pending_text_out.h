// The pending step of text output. XLTextOut (declared with the drawing
// hooks) is the text output engine behind DrvTextOut, built with the device
// font table and the text engine; until then the definition beside this
// header draws nothing and reports success. The text engine takes its place
// by deleting these two files and defining XLTextOut itself.
#pragma once

#include "hooks/drawing_hooks.h"
