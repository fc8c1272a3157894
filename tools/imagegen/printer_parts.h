// The printer style: the parts of a printer picture that a module composes on
// a preview (bodies, lit trays, memory, card and disk pieces, a logo). One
// frame size serves every body and lit part, so that parts drawn centred on
// one point line up.
#pragma once

#include <string>

#include "canvas.h"

namespace imagegen {

// Draws what `parts` names ("body", "body+c3+c4+duplex+out1", "lit+tray1" ...
// "lit+manual", "lit+bin", "lit+out1", "memory", "card", "nocard", "disk",
// "nodisk", "logo"); `index` is the id's place in its range (memory pieces
// show index + 1 chips). False for an unknown part.
bool DrawPrinterPart(const std::string& parts, int index, Canvas& canvas);
// The colour outside a part's shape: black for lit parts (drawn to be
// XOR-ed in after their mask), white for the rest (drawn to be AND-ed on).
uint8_t PrinterPartBackground(const std::string& parts);

}  // namespace imagegen
