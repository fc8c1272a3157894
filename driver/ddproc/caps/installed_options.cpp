// The chosen choice of a device option row. The index comes from stored
// printer data, so it is checked against the row's choice list before any
// row of it is read.
#include <cctype>

#include <plat/text.h>

#include <ddproc/installed_options.h>

namespace vx::ddproc {

LPCSTR ChosenChoice(const DeviceOptionRow* rows, DWORD position, const DevOption* block) {
  if (rows == nullptr || block == nullptr || position >= DWORD(DEVOPTION_MAX_OPTIONS)) return nullptr;
  const OptionEntry* choices = rows[position].pValues;
  if (choices == nullptr) return nullptr;
  const DWORD index = block->Option[position];
  for (DWORD i = 0; i <= index; ++i) {
    if (choices[i].head.szKeyword[0] == 0) return nullptr;
  }
  return choices[index].head.szKeyword;
}

LONG FindOptionRow(const DeviceOptionRow* rows, LPCSTR name) {
  if (rows == nullptr || name == nullptr) return -1;
  for (LONG i = 0; rows[i].szKeyword[0] != 0; ++i) {
    if (lstrcmpiA(rows[i].szKeyword, name) == 0) return i;
  }
  return -1;
}

LPCSTR ChosenChoiceOf(const DeviceOptionRow* rows, LPCSTR option, const DevOption* block) {
  const LONG position = FindOptionRow(rows, option);
  return position < 0 ? nullptr : ChosenChoice(rows, DWORD(position), block);
}

bool IsChosen(const DeviceOptionRow* rows, LPCSTR option, LPCSTR choice, const DevOption* block) {
  LPCSTR chosen = ChosenChoiceOf(rows, option, block);
  return chosen != nullptr && lstrcmpiA(chosen, choice) == 0;
}

bool StartsWithNoCase(LPCSTR text, LPCSTR prefix) {
  for (; *prefix != 0; ++text, ++prefix) {
    if (std::tolower(static_cast<unsigned char>(*text)) != std::tolower(static_cast<unsigned char>(*prefix))) {
      return false;
    }
  }
  return true;
}

}  // namespace vx::ddproc
