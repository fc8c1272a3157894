// EngComputeGlyphSet: the glyph set of a range of single-byte codes, the
// handles being the codes themselves, sorted by the UTF-16 unit each code
// stands for in its code page.
#include <algorithm>
#include <cstring>
#include <utility>
#include <vector>

#include <plat/winddi.h>
#include <plat/codepage.h>

namespace {

// (unit, code) pairs of the codes `first` to `first + count - 1`; code page 0
// reads a code as the unit of the same value.
std::vector<std::pair<WCHAR, HGLYPH>> Units(INT code_page, INT first, INT count) {
  std::vector<std::pair<WCHAR, HGLYPH>> units;
  for (INT code = first; code < first + count; ++code) {
    WCHAR unit = static_cast<WCHAR>(code);
    if (code_page != 0) {
      const char byte = static_cast<char>(code);
      if (MultiByteToWideChar(static_cast<UINT>(code_page), 0, &byte, 1, &unit, 1) != 1) continue;
    }
    units.emplace_back(unit, static_cast<HGLYPH>(code));
  }
  std::stable_sort(units.begin(), units.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  units.erase(std::unique(units.begin(), units.end(), [](const auto& a, const auto& b) { return a.first == b.first; }),
              units.end());
  return units;
}

}  // namespace

extern "C" FD_GLYPHSET* EngComputeGlyphSet(INT code_page, INT first, INT count) {
  if (first < 0 || count <= 0 || first + count > 256) return nullptr;
  const auto units = Units(code_page, first, count);
  std::vector<WCRUN> runs;
  for (const auto& [unit, code] : units) {
    if (!runs.empty() && runs.back().wcLow + runs.back().cGlyphs == unit) {
      ++runs.back().cGlyphs;
    } else {
      runs.push_back(WCRUN{unit, 1, nullptr});
    }
  }
  const size_t head = offsetof(FD_GLYPHSET, awcrun) + runs.size() * sizeof(WCRUN);
  const size_t size = head + units.size() * sizeof(HGLYPH);
  auto* set = static_cast<FD_GLYPHSET*>(EngAllocMem(FL_ZERO_MEMORY, static_cast<ULONG>(size), 0));
  if (set == nullptr) return nullptr;
  set->cjThis = static_cast<ULONG>(size);
  set->flAccel = GS_8BIT_HANDLES;
  set->cGlyphsSupported = static_cast<ULONG>(units.size());
  set->cRuns = static_cast<ULONG>(runs.size());
  auto* bytes = reinterpret_cast<BYTE*>(set);
  auto* handles = reinterpret_cast<HGLYPH*>(bytes + head);
  for (size_t i = 0; i < units.size(); ++i) handles[i] = units[i].second;
  for (size_t r = 0; r < runs.size(); ++r) {
    runs[r].phg = handles;
    handles += runs[r].cGlyphs;
    std::memcpy(bytes + offsetof(FD_GLYPHSET, awcrun) + r * sizeof(WCRUN), &runs[r], sizeof(WCRUN));
  }
  return set;
}
