// Limits of a dialog's numeric field from a section's range block.
#include <dproc/text_loaders.h>

namespace vx::dproc {

BOOL ReadIntRange(VpdFile* file, LPCSTR section, LONG* minimum, LONG* maximum) {
  const DWORD entry_offset = VpdFindSection(file, section);
  if (entry_offset == 0 || minimum == nullptr || maximum == nullptr) return FALSE;
  VpdRange range{};
  if (!VpdReadRange(file, entry_offset + kVpdRangeOffset, &range)) range = VpdRange{};
  *minimum = range.nMin;
  *maximum = range.nMax;
  return TRUE;
}

}  // namespace vx::dproc
