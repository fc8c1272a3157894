// The commands of a drawing script and the state they change.
#pragma once

#include <map>
#include <utility>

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
  // The images read so far, by file and depth: each is decoded once and
  // shared by every command that draws it.
  std::map<std::pair<std::filesystem::path, int>, std::shared_ptr<Image>> images;
};

// Applies one command; throws std::invalid_argument with the fault.
void RunCommand(ScriptState& state, const std::vector<std::string>& words);

// The commands drawn with gdi calls (blit, gradient, region, glyphs): true
// when `words` is one of them and it was added to the page.
bool RunGdiCommand(ScriptState& state, const std::vector<std::string>& words);

// Helpers the commands share; each throws std::invalid_argument.
LONG Number(const std::string& word, LONG low = -1000000, LONG high = 1000000);
COLORREF Colour(const std::string& word);
std::u16string Wide(const std::string& text);
Page& CurrentPage(ScriptState& s, const std::string& command);
Op NewOp(ScriptState& s, Op::Kind kind);
std::shared_ptr<Image> LoadImage(ScriptState& s, const std::string& file, const std::string& depth);

}  // namespace vxprint
