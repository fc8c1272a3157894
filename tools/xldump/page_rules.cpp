// The page-scoped rules. Which operators belong inside a page follows what
// an interpreter refuses outside one: every operator from PopGS (0x60) on,
// SetCharAttributes, RemoveStream and EndPage.
#include "page_rules.h"

#include <vx/pclxl_vocabulary.h>

namespace xldump {
namespace {

// Checks operators one at a time against page state gathered from the earlier ones. Take reports
// an operator on the wrong side of a page boundary and drops it; the others are checked against
// gs_ before TakeEffect updates it, so a check sees only what earlier operators left. Operators
// must therefore arrive in stream order.
constexpr uint8_t kFirstPageOperator = xlop::PopGS;

bool OnlyInsidePage(uint8_t op) {
  return op >= kFirstPageOperator || op == xlop::EndPage || op == xlop::SetCharAttributes ||
         op == xlop::RemoveStream;
}

bool OnlyOutsidePage(uint8_t op) {
  return op == xlop::BeginPage || op == xlop::BeginSession || op == xlop::EndSession ||
         op == xlop::OpenDataSource;
}

std::string Name(uint8_t op) { return XLNameOf(XLOperatorTable, op); }

}  // namespace

void PageRules::Take(const PageOperator& op, bool in_page, std::vector<std::string>* problems) {
  if (!in_page && OnlyInsidePage(op.op)) {
    problems->push_back(Name(op.op) + " outside a page");
    return;
  }
  if (in_page && OnlyOutsidePage(op.op)) {
    // Returning here keeps a misplaced BeginPage from reaching TakeEffect, where it would wipe the
    // font, colour space and saved states of the page still open.
    problems->push_back(Name(op.op) + " inside a page");
    return;
  }
  if ((op.op == xlop::Text || op.op == xlop::TextPath) && !gs_.font)
    problems->push_back(Name(op.op) + " with no SetFont earlier in the page");
  if (op.op == xlop::SetBrushSource || op.op == xlop::SetPenSource) CheckPaint(op, problems);
  TakeEffect(op);
}

void PageRules::CheckPaint(const PageOperator& op, std::vector<std::string>* problems) const {
  // The tests are chained, so one operator adds at most one problem here. kUnknown matches none of
  // them, and RGBColor passes with kNotSet too.
  if (op.gray_level && gs_.color_space == ColorSpace::kNotSet)
    problems->push_back(Name(op.op) + " GrayLevel with no colour space set in the page");
  else if (op.gray_level && gs_.color_space == ColorSpace::kRgb)
    problems->push_back(Name(op.op) + " GrayLevel in the eRGB colour space");
  else if (op.rgb_color && gs_.color_space == ColorSpace::kGray)
    problems->push_back(Name(op.op) + " RGBColor in the eGray colour space");
}

void PageRules::TakeEffect(const PageOperator& op) {
  switch (op.op) {
    case xlop::BeginPage:
      gs_ = Graphics{};
      saved_.clear();
      break;
    case xlop::SetFont: gs_.font = true; break;
    case xlop::SetColorSpace:
      // Any other value, including the default -1, becomes kUnknown, which switches the paint
      // checks off.
      gs_.color_space = op.color_space == xlenum::eGray  ? ColorSpace::kGray
                        : op.color_space == xlenum::eRGB ? ColorSpace::kRgb
                                                         : ColorSpace::kUnknown;
      break;
    case xlop::PushGS: saved_.push_back(gs_); break;
    case xlop::PopGS:
      // A PopGS with nothing saved leaves the state as it is.
      if (!saved_.empty()) {
        gs_ = saved_.back();
        saved_.pop_back();
      }
      break;
    case xlop::ExecStream:
      gs_.font = true;
      gs_.color_space = ColorSpace::kUnknown;
      break;
    default: break;
  }
}

}  // namespace xldump
