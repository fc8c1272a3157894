// The sheet's preset list: appending, finding, copying and freeing nodes,
// the tooltip state's reset, the loading of a whole list and the current
// preset of a sheet.
#include <cstring>

#include <plat/memory.h>
#include <plat/winuser.h>
#include <vx/default_settings.h>
#include <vx/page_services.h>
#include <vx/sheet_state.h>

#include <dproc/common_helpers.h>
#include <dproc/easy_set.h>
#include <dproc/user_registry.h>

#include <dproc/field_text.h>

namespace vx::dproc {

// Builds and frees the doubly linked list of presets that a sheet works with. EasySet_LoadAll puts
// the Default preset first, adds the shared and then the private store, applies the saved order
// and lastly selects the current preset. The list owns its nodes and its tooltip state, and
// EasySet_FreeList releases them together. A tooltip index of -1 means none, because 0 is a real
// position.
EasySetList* EasySet_NewList() {
  auto* list = static_cast<EasySetList*>(GlobalAlloc(GPTR, sizeof(EasySetList)));
  if (list != nullptr) list->Tip.nLastIndex = -1;
  return list;
}

// On TRUE the list owns the node and will free it; on FALSE the node is untouched and still the
// caller's.
BOOL EasySet_Append(EasySetList* list, EasySetNode* node, LONG is_private) {
  if (list == nullptr || node == nullptr || !IsValidEasySetHeader(&node->Header)) return FALSE;
  node->bPrivate = is_private;
  node->pNext = nullptr;
  node->pPrev = list->pLast;
  if (list->pLast != nullptr) list->pLast->pNext = node;
  else list->pFirst = node;
  list->pLast = node;
  return TRUE;
}

// Name and is_private must both agree, so a shared and a private preset may bear the same name.
EasySetNode* EasySet_Find(const EasySetList* list, LPCWSTR name, LONG is_private) {
  if (list == nullptr || name == nullptr) return nullptr;
  for (EasySetNode* node = list->pFirst; node != nullptr; node = node->pNext)
    if (node->bPrivate == is_private && SameText(node->Header.szName, name, kEasySetNameUnits)) return node;
  return nullptr;
}

EasySetNode* EasySet_CopyRecord(const EasySetNode* node) {
  if (node == nullptr) return nullptr;
  EasySetNode* copy = EasySet_NewNode(node->Header, node->pText, node->Header.dwTextSize);
  if (copy == nullptr) return nullptr;
  copy->bDefault = node->bDefault;
  copy->bPrivate = node->bPrivate;
  // The copy knows its neighbours, but they still point to the original, so it is not part of the
  // list and the caller has to free it.
  copy->pPrev = node->pPrev;
  copy->pNext = node->pNext;
  return copy;
}

void EasySet_FreeAll(EasySetList* list) {
  if (list == nullptr) return;
  for (EasySetNode* node = list->pFirst; node != nullptr;) {
    // Read before the node is freed, as its link is gone afterwards.
    EasySetNode* next = node->pNext;
    GlobalFree(node);
    node = next;
  }
  // Clearing pCurrent as well leaves no pointer to a freed node; the list itself can be filled
  // again.
  list->pFirst = list->pLast = list->pCurrent = nullptr;
}

void ComboTip_Reset(ComboTipState* state) {
  if (state == nullptr) return;
  for (ComboTipText* text = state->pFirst; text != nullptr;) {
    ComboTipText* next = text->pNext;
    GlobalFree(text);
    text = next;
  }
  // The timer needs the owner and number that the memset below wipes out. The owner window is left
  // alone.
  if (state->nTimerId != 0 && state->hOwner != nullptr) KillTimer(state->hOwner, state->nTimerId);
  if (state->hTooltip != nullptr) DestroyWindow(state->hTooltip);
  std::memset(state, 0, sizeof *state);
  state->nLastIndex = -1;
}

void EasySet_FreeList(EasySetList* list) {
  if (list == nullptr) return;
  EasySet_FreeAll(list);
  ComboTip_Reset(&list->Tip);
  GlobalFree(list);
}

// The node still belongs to the list and is valid only until the list is freed.
const EasySetNode* EasySet_GetCurrentNode(const PageContext* page) {
  const PageWork* work = GetPageWork(page);
  const auto* list = work != nullptr ? static_cast<const EasySetList*>(work->pEasySetList) : nullptr;
  return list != nullptr ? list->pCurrent : nullptr;
}

namespace {

// The Default preset: the printer's "DefaultEasySet", else a record of the
// stored defaults or the module's.
EasySetNode* DefaultPreset(const PageContext* page, LPCWSTR printer_name) {
  HANDLE printer = GetPageHPrinter(page);
  if (EasySetNode* node = EasySet_LoadDefaultFromPrinter(printer)) return node;
  auto* base = static_cast<OEMDEV*>(GlobalAlloc(GPTR, sizeof(OEMDEV)));
  if (base == nullptr) return nullptr;
  // The module's defaults stand in when the printer has no readable stored ones.
  if (!ReadDefaultOEMDEV(printer, base)) *base = ModuleDefaults().oemdev;
  EasySetNode* node =
      EasySet_BuildRecord(kDefaultPresetName, u"", DefaultRestoreFlags, 1, 0, 0, printer, printer_name, base, nullptr);
  // The record must not keep a pointer to this block, which served only as input.
  GlobalFree(base);
  return node;
}

}  // namespace

EasySetList* EasySet_LoadAll(const PageContext* page) {
  EasySetList* list = EasySet_NewList();
  if (list == nullptr) return nullptr;
  WCHAR printer_name[kPrinterNameUnits] = {}, driver_name[kPrinterNameUnits] = {};
  PropSheet_PrinterNames(page, printer_name, driver_name);
  EasySetNode* preset = DefaultPreset(page, printer_name);
  // Set here because the record may come from the printer or be built from defaults; EasySet_Apply
  // goes by this mark.
  if (preset != nullptr) preset->bDefault = 1;
  // A missing preset also fails here, so a list without a Default preset is never returned. The
  // refused node is not in the list and is freed separately.
  if (!EasySet_Append(list, preset, 0)) {
    if (preset != nullptr) GlobalFree(preset);
    EasySet_FreeList(list);
    return nullptr;
  }
  EasySet_ReadSharedStore(GetPageHPrinter(page), list);
  EasySet_ReadPrivateStore(printer_name, driver_name, list);
  auto* order = static_cast<EasySetOrderTable*>(GlobalAlloc(GPTR, sizeof(EasySetOrderTable)));
  if (order == nullptr) {
    EasySet_FreeList(list);
    return nullptr;
  }
  EasySet_ReadOrder(printer_name, driver_name, order);
  // Needs both stores loaded, since it arranges the nodes already in the list.
  EasySet_ApplyOrder(order, list);
  GlobalFree(order);
  // Comes last because it searches the finished list. It may apply the preset found, so loading
  // can change the live settings and the page's lists.
  EasySet_SelectCurrent(page, list, TRUE);
  return list;
}

}  // namespace vx::dproc
