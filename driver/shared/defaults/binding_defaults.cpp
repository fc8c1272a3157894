// Substitution table, rectangle mode, binding edge and the closing switches.
#include <vx/model_lists.h>

#include "default_steps.h"
#include "section_defaults.h"
#include "substitution_table.h"

namespace vx::defaults {
namespace {

void BindingEdge(BuildContext& c) {
  OEMDEV& r = c.r;
  if (c.model->nBindingEdge4) {
    if (r.nBinding > 7) r.nBinding = 0;
    r.nBinding = r.nOrientation == 1 ? 0 : 2;
    return;
  }
  // A value outside 14 to 17 becomes 14 before the lookup, so a missing default row still leaves a
  // value in that range.
  if (r.nBinding < 14 || r.nBinding > 17) r.nBinding = 14;
  const OptionHead* row = DefaultRow(c.file, "BindingEdge_MFP", BindingEdgeTable());
  if (row != nullptr) r.nBinding = BYTE(row->nValue);
}

}  // namespace

void FontsAndBinding(BuildContext& c, BOOL full_module) {
  WriteBuiltInSubstitutes(&c.r, c.model->nDlgColorSettingType != 2);
  VX_SET_IF(c.r.bRectOutMode, DefaultValue(c.file, "RectOutMode"));
  BindingEdge(c);
  // Finishing must have stored both shifts by now, or older values would be compared.
  c.r.bBindingSame = c.r.nBindingUp == c.r.nBindingDown ? 1 : 0;
  c.r.nFontDownLoad = full_module ? 1 : 0;
  // Copies the user-defined size, so it has to follow PaperAndMedia, which may change it.
  c.r.sizServerPaper = c.r.sizInUserDefPaperMM;
}

}  // namespace vx::defaults
