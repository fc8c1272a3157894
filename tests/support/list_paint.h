// What one paint pass over an owner-drawn list drew, as a person sees its
// rows: the texts in the order drawn with the left edge of each, and the
// resource ids of the icons.
#pragma once

#include <string>
#include <vector>

#include <plat/gdi_test.h>
#include <plat/ui_driver.h>

namespace vxtest {

struct ListPaint {
  std::vector<std::u16string> texts;
  std::vector<LONG> lefts;  // client x of each text
  std::vector<WORD> icons;
};

inline ListPaint PaintList(HWND list) {
  const size_t before = plat::WindowDrawingLog(list).size();
  plat::ui::Paint(list);
  const std::vector<plat::DrawRecord> log = plat::WindowDrawingLog(list);
  ListPaint paint;
  for (size_t i = before; i < log.size(); ++i) {
    const plat::DrawRecord& r = log[i];
    if (r.op == "ExtTextOutW") {
      paint.texts.push_back(r.text);
      paint.lefts.push_back(r.logical.empty() ? 0 : r.logical[0].x);
    } else if (r.resourceId != 0) {
      paint.icons.push_back(r.resourceId);
    }
  }
  return paint;
}

}  // namespace vxtest
