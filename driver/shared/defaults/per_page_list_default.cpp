// PerPageList_InitDefault: the default name and tab paper of a per-page list
// that has no stored name.
#include <cstring>

#include <vx/default_settings.h>
#include <vx/per_page_lists.h>

namespace vx {
namespace {

constexpr DWORD kNameCharacters = INTER_SHEET_LIST_NAME_UNITS - 1;

const OptionEntry* DefaultListRow(int number) {
  for (const OptionEntry* row = PerPageDefaultLists(); row->head.szKeyword[0] != 0; ++row) {
    if (row->head.nValue == number) return row;
  }
  return nullptr;
}

}  // namespace

BOOL PerPageList_InitDefault(InterSheetListRecord* list, int number) {
  if (list == nullptr || list->szListName[0] != 0) return FALSE;
  std::memset(list->szListName, 0, sizeof list->szListName);
  if (const OptionEntry* row = DefaultListRow(number)) {
    for (DWORD i = 0; i < kNameCharacters && row->szDisplay[i] != 0; ++i) list->szListName[i] = row->szDisplay[i];
  }
  static_assert(sizeof(TabPaper) == sizeof(list->TabSetting));
  std::memcpy(list->TabSetting, &ModuleDefaults().tab_paper, sizeof list->TabSetting);
  return TRUE;
}

}  // namespace vx
