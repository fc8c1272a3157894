// The texts of the settings transfer's result codes: read once at start-up
// from the data file's "DDJOV_ErrMsg" section, kept for the module's life.
#include <plat/memory.h>
#include <vx/vpd_reader.h>

#include <dproc/module_state.h>
#include <dproc/settings_transfer.h>

namespace vx::dproc {
namespace {

// Fills a fixed table of message texts from one section of the data file and answers lookups by
// result code. SPRINST_LoadErrorTexts walks the section's items and hands each to TakeItem, which
// allocates the text of the row with the same key. The table is shared without a lock, and a
// pointer from SprinstGetErrorMsg is good only until SPRINST_FreeErrorTexts runs.
constexpr DWORD kKeyBytes = 128;  // keys of at most 127 characters

// A result code is the index of its row, so code 9 finds ERMSG_09 and the rows cannot be
// reordered.
SprinstErrorRow g_rows[kSprinstErrorRows] = {
    {"ERMSG_00", nullptr}, {"ERMSG_01", nullptr}, {"ERMSG_02", nullptr}, {"ERMSG_03", nullptr},
    {"ERMSG_04", nullptr}, {"ERMSG_05", nullptr}, {"ERMSG_06", nullptr}, {"ERMSG_07", nullptr},
    {"ERMSG_08", nullptr}, {"ERMSG_09", nullptr}, {"ERMSG_10", nullptr}, {"ERMSG_11", nullptr},
    {"ERMSG_12", nullptr}, {"ERMSG_13", nullptr}, {"ERMSG_14", nullptr}, {"ERMSG_XX", nullptr},
};

void TakeItem(VpdFile* file, const VpdStringItem& item) {
  CHAR key[kKeyBytes] = {};
  VpdReadKeyText(file, item.dwKey, key, kKeyBytes);
  for (SprinstErrorRow& row : g_rows) {
    // A filled row is passed over, so the first of two items with one key wins.
    if (row.pText != nullptr || !VpdKeyEquals(key, row.pKey)) continue;
    row.pText = static_cast<LPSTR>(LocalAlloc(LPTR, kSprinstTextBytes));
    // LPTR zeroes the block, so an item with value 0 gives an empty text and not the fallback.
    if (row.pText != nullptr && item.dwValue != 0) VpdReadString(file, item.dwValue, row.pText, kSprinstTextBytes);
    return;
  }
}

}  // namespace

SprinstErrorRow* SprinstErrorTable() { return g_rows; }

void SPRINST_LoadErrorTexts(VpdFile* file) {
  const DWORD entry_offset = VpdFindSection(file, "DDJOV_ErrMsg");
  VpdDirectoryEntry entry{};
  if (entry_offset == 0 || !VpdReadSectionHeader(file, entry_offset, &entry)) return;
  VpdSectionDescriptor descriptor{};
  if (!VpdReadDescriptor(file, entry_offset + kVpdDescriptorOffset, &descriptor)) return;
  VpdWalkChain(file, entry.dwFirstItem, descriptor.nCount,
               [file](DWORD, const VpdStringItem& item) { TakeItem(file, item); });
}

void SPRINST_FreeErrorTexts() {
  for (SprinstErrorRow& row : g_rows) {
    if (row.pText != nullptr) LocalFree(row.pText);
    row.pText = nullptr;
  }
}

LPCSTR SprinstGetErrorMsg(DWORD result) {
  if (result < kSprinstCodeCount && g_rows[result].pText != nullptr) return g_rows[result].pText;
  const LPSTR other = g_rows[kSprinstCodeCount].pText;
  return other != nullptr ? other : "";
}

}  // namespace vx::dproc
