// Dialog templates from a resource module: every template of VORMEX_S, as the
// resource compiler wrote it, becomes a dialog with each of its controls, and
// a page from the module runs in a modal dialog by module and id.
#include <fstream>
#include <map>
#include <regex>

#include "ui_fixture.h"

namespace vxtest {
namespace {

// Template id -> number of control lines, read from the module's script.
std::map<int, int> ControlCounts() {
  std::ifstream in(std::string(VX_SOURCE_DIR) + "/driver/rdlg/rdlg.rc");
  std::map<int, int> counts;
  std::string line;
  const std::regex header(R"(^(\d+) DIALOG(EX)? )");
  int current = -1;
  bool inside = false;
  while (std::getline(in, line)) {
    std::smatch m;
    if (std::regex_search(line, m, header)) {
      current = std::stoi(m[1]);
      counts[current] = 0;
    } else if (current >= 0 && line == "BEGIN") {
      inside = true;
    } else if (current >= 0 && line == "END") {
      inside = false;
      current = -1;
    } else if (inside && line.find_first_not_of(' ') != std::string::npos) {
      ++counts[current];
    }
  }
  return counts;
}

using ModuleTemplates = DistTemplatesTest;

TEST_F(ModuleTemplates, EveryTemplateBuildsItsControls) {
  const auto counts = ControlCounts();
  ASSERT_GT(counts.size(), 100u);
  HWND host = Open(TemplateBuilder(WS_POPUP, u"Host"));
  for (const auto& [id, controls] : counts) {
    HWND dialog = plat::CreateChildDialog(module, MAKEINTRESOURCEW(id), nullptr, host, RecordingProc, 0);
    ASSERT_NE(dialog, nullptr) << "template " << id;
    int children = 0;
    for (HWND c = GetWindow(dialog, GW_CHILD); c; c = GetWindow(c, GW_HWNDNEXT)) ++children;
    EXPECT_EQ(children, controls) << "template " << id;
    DestroyWindow(dialog);
  }
}

TEST_F(ModuleTemplates, AModalDialogByModuleAndId) {
  HWND seen_combo = nullptr;
  plat::ui::OnDialog(100, {[&](HWND dialog) {
                        seen_combo = GetDlgItem(dialog, 1132);
                        EndDialog(dialog, 5);
                      }});
  EXPECT_EQ(DialogBoxParamW(module, MAKEINTRESOURCEW(100), nullptr, RecordingProc, 0), 5);
  EXPECT_NE(seen_combo, nullptr);
  EXPECT_EQ(DialogBoxParamW(module, MAKEINTRESOURCEW(9999), nullptr, RecordingProc, 0), -1);
}

// The byte offset of a classic template's point size: after the fixed part,
// the menu, the class and the caption.
size_t PointSizeOffset(const std::vector<BYTE>& t) {
  size_t at = 18;
  auto word = [&](size_t i) { return static_cast<WORD>(t[i] | (t[i + 1] << 8)); };
  for (int field = 0; field < 3; ++field) {
    if (word(at) == 0xFFFF) at += 4;
    else {
      while (word(at) != 0) at += 2;
      at += 2;
    }
  }
  return at;
}

TEST_F(ModuleTemplates, ACopiedTemplateWithAnotherFontRunsAsTheModulesTemplate) {
  HRSRC found = FindResourceW(module, MAKEINTRESOURCEW(100), RT_DIALOG);
  ASSERT_NE(found, nullptr);
  const auto* data = static_cast<const BYTE*>(LockResource(LoadResource(module, found)));
  std::vector<BYTE> copy(data, data + SizeofResource(module, found));
  const size_t point_size = PointSizeOffset(copy);
  ASSERT_EQ(copy[point_size], 9);
  copy[point_size] = 8;
  LONG height = 0;
  plat::ui::OnDialog(100, {[&](HWND dialog) {
                        LOGFONTW log{};
                        GetObjectW(reinterpret_cast<HFONT>(SendMessageW(dialog, WM_GETFONT, 0, 0)), sizeof log, &log);
                        height = log.lfHeight;
                        EndDialog(dialog, 3);
                      }});
  EXPECT_EQ(DialogBoxIndirectParamW(module, reinterpret_cast<LPCDLGTEMPLATEW>(copy.data()), nullptr, RecordingProc, 0),
            3);
  EXPECT_EQ(height, -11) << "the copy's font, not the module's";
}

}  // namespace
}  // namespace vxtest
