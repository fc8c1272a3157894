// Device capabilities from the installed options. A tray of the model's tray
// list without an option row of its own ("Op" + tray keyword) is always
// there; one with a row is there when its choice enables it.
#include <cctype>
#include <cstring>

#include <plat/text.h>
#include <plat/winspool.h>

#include <ddproc/device_caps.h>

namespace vx::ddproc {
namespace {

using vx::FindDeviceOption;
using vx::SelectedOptionKeyword;
using vx::SelectedOptionKeywordAt;

// True when `text` begins with `prefix`, letter case ignored.
bool StartsWithNoCase(LPCSTR text, LPCSTR prefix) {
  for (; *prefix != 0; ++text, ++prefix) {
    if (std::tolower(static_cast<unsigned char>(*text)) != std::tolower(static_cast<unsigned char>(*prefix))) {
      return false;
    }
  }
  return true;
}

// True when option `option` exists and its current choice is `choice` (case ignored).
bool IsChosen(const DeviceOptionRow* rows, LPCSTR option, LPCSTR choice, const DevOption* block) {
  LPCSTR chosen = SelectedOptionKeyword(block, rows, option);
  return chosen != nullptr && lstrcmpiA(chosen, choice) == 0;
}

bool TrayInstalled(const InTrayEntry& tray, const DeviceOptionRow* rows, const DevOption* block) {
  CHAR option[2 + kOptionKeywordSize + 1] = "Op";
  std::strncat(option, tray.head.szKeyword, kOptionKeywordSize);
  const LONG position = FindDeviceOption(rows, option);
  if (position < 0) return true;
  LPCSTR chosen = SelectedOptionKeywordAt(block, rows, DWORD(position));
  return chosen != nullptr && StartsWithNoCase(chosen, "EnaOpInTray");
}

// Counts the installed sources and writes an id or a name for each into `output`.
LONG PaperSources(const DeviceModel* model, const DeviceOptionRow* rows, const DevOption* block, WORD capability,
                  PVOID output) {
  LONG count = 0;
  for (const InTrayEntry* tray = model->pInTray; tray != nullptr && OptionIsRow(&tray->head); ++tray) {
    if (!TrayInstalled(*tray, rows, block)) continue;
    if (output != nullptr && capability == DC_BINS) {
      static_cast<WORD*>(output)[count] = WORD(tray->head.nValue & 0xFFFF);
    } else if (output != nullptr) {
      lstrcpynW(static_cast<WCHAR*>(output) + count * kBinNameChars, tray->szDisplay, int(kBinNameChars));
    }
    ++count;
  }
  return count;
}

}  // namespace

BOOL DDProc_DeviceCapsFromOptions(const DeviceModel* model, const DeviceOptionRow* rows, const DevOption* block,
                                  WORD capability, PVOID output, LONG* result) {
  if (model == nullptr || result == nullptr) return FALSE;
  switch (capability) {
    case DC_BINS:
    case DC_BINNAMES:
      *result = PaperSources(model, rows, block, capability, output);
      return TRUE;
    case DC_DUPLEX:
      *result = IsChosen(rows, "OpDuplex", "EnaOpDuplex", block) ? 1 : 0;
      return TRUE;
    case DC_STAPLE:
      *result = model->bDevStaple != 0 && IsChosen(rows, "OpOutTray1", "EnaOpOutTray1", block) ? 1 : 0;
      return TRUE;
    default:
      return FALSE;
  }
}

}  // namespace vx::ddproc
