// Built-in prohibitions and marks: poster and booklet printing where the
// host or the printer cannot compose them, and finishing positions that the
// binding edge rules out on models with two binding edges.
#include <vx/option_item_host.h>

#include "builtin_common.h"

namespace vx::dproc {
namespace {

constexpr const char* kPosterKeywords[] = {"2x2", "3x3", "4x4"};

void MarkPosters(LONG mark) {
  for (const char* keyword : kPosterKeywords)
    if (OptionHead* entry = FindFeatureOption(u"Nup_op", keyword)) entry->nMark = mark;
}

void MarkBooklet(LONG mark) {
  if (OptionHead* entry = FindFeatureOption(u"DoubleSides", "Booklet")) entry->nMark = mark;
}

bool PosterChosen(const BuiltInContext& call) {
  return call.control == 1025 && call.settings->bNup != 0 && call.settings->nNup >= 7 && call.settings->nNup <= 9;
}

bool BookletChosen(const BuiltInContext& call) { return call.control == 1286 && call.settings->nDuplex == 3; }

void Prohibit(LONG message, bool lead_in, LPWSTR text, DWORD capacity) {
  if (lead_in && text[0] == 0) AppendLeadIn(kCstMessageStr, text, capacity, false);
  AppendEntry(kCstMessageStr, message, text, capacity);
}

// The staple or punch position the change chose, against the binding edge.
LONG FinishingPositionTest(const BuiltInContext& call, LPWSTR text, DWORD capacity) {
  const OEMDEV& s = *call.settings;
  const LONG* block = call.control == 1047   ? FinishingBlock(Model().pStaple, s.nStapleMode, s)
                      : call.control == 1050 ? FinishingBlock(Model().pHolePunch, s.nPunchNum, s)
                                             : nullptr;
  if (block == nullptr || block[1] == 0) return 0;
  Prohibit(block[1], true, text, capacity);
  return 1;
}

// Poster and booklet under a host that cannot compose them: refused with
// `poster` and `booklet` on a change, marked always.
LONG HostCannotCompose(const BuiltInContext& call, LPWSTR text, DWORD capacity, bool collect, LONG poster,
                       LONG booklet) {
  LONG result = 0;
  if (collect && PosterChosen(call)) {
    Prohibit(poster, false, text, capacity);
    result = 1;
  } else if (collect && BookletChosen(call) && Model().nBookletByDriver == 1) {
    Prohibit(booklet, true, text, capacity);
    result = 1;
  }
  if (Model().nBookletByDriver != 0) MarkBooklet(1);
  MarkPosters(1);
  return result;
}

}  // namespace

LONG BuiltInProhibitions(const BuiltInContext& call, LPWSTR text, DWORD capacity, bool collect) {
  if (call.settings == nullptr) return 0;
  const bool finishing = (call.control == 1047 || call.control == 1050) && Model().nBindingEdge4 == 0;
  if (finishing || call.control == 1610) return collect ? FinishingPositionTest(call, text, capacity) : 0;
  MarkBooklet(0);
  MarkPosters(0);
  if (call.raw_only) {
    if (call.hosted_by_c) {
      MarkPosters(1);
      return 0;
    }
    return HostCannotCompose(call, text, capacity, collect, 31, 71);
  }
  if (!call.hosted_by_c && !call.advanced_features) return HostCannotCompose(call, text, capacity, collect, 30, 70);
  if (call.settings->bScaleAuto != 0) return 0;
  LONG result = 0;
  if (collect && PosterChosen(call) && Model().nPoster != 0) {
    Prohibit(72, true, text, capacity);
    result = 1;
  } else if (collect && !call.hosted_by_c && BookletChosen(call) && Model().nBookletByDriver != 0) {
    Prohibit(72, true, text, capacity);
    result = 1;
  }
  if (!call.hosted_by_c && Model().nBookletByDriver != 0) MarkBooklet(1);
  MarkPosters(1);
  return result;
}

}  // namespace vx::dproc
