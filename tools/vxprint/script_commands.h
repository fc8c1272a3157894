// The commands of a drawing script and the state they change.
#pragma once

#include "script.h"

namespace vxprint {

struct ScriptState {
  Document document;
  std::filesystem::path base;
  std::optional<plat::print::Pen> pen = plat::print::Pen{0, 6};
  std::optional<plat::print::Brush> brush;
  bool winding = false;
  std::optional<std::vector<RECT>> clip;
  plat::print::Font font{u"Arial", 0, 0};
  double points = 12;
  COLORREF textColour = 0;
};

// Applies one command; throws std::invalid_argument with the fault.
void RunCommand(ScriptState& state, const std::vector<std::string>& words);

}  // namespace vxprint
