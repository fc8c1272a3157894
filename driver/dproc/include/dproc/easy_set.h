// Easy-set presets in memory and in their stores: the node of one preset
// (its header and settings text in one allocation), the sheet's preset list,
// the user's display order, the three stores (shared presets in printer data,
// private presets and the order below the user's key
// "Software\<vendor>\<driver>\<printer>"), matching and applying a preset,
// the lists the property sheet shares between its pages, and the presets
// the driver ships.
//
// Store bytes are outside input: a store is read chunk by chunk, so memory
// follows the bytes really stored, whatever its count says; a record is taken
// only while its header and text lie wholly inside the bytes read.
#pragma once

#include <plat/types.h>
#include <plat/winuser.h>
#include <vx/oemdev.h>
#include <vx/page_context.h>
#include <vx/vpd_file.h>

#include <dproc/easy_set_header.h>
#include <dproc/settings_sections.h>

namespace vx::dproc {

// ---- Records and the list ------------------------------------------------------------
// A preset in memory: one allocation of the node and its text, freed with
// one GlobalFree.
struct EasySetNode {
  LONG bDefault;     // 1 only for the Default preset
  LONG bPrivate;     // 1 private, 0 shared or Default
  EasySetHeader Header;  // the stored record's header
  LPWSTR pText;
  EasySetNode* pPrev;
  EasySetNode* pNext;
};

// One drop-down item's comment for the selector's tooltip.
struct ComboTipText {
  LONG nIndex;
  LPWSTR pText;
  ComboTipText* pNext;
  WCHAR szText[kEasySetCommentUnits + 1];
};

// The selector's drop-down tooltip state.
struct ComboTipState {
  ComboTipText* pFirst;
  HWND hCombo;       // the open drop-down list control, null while closed
  HWND hOwner;       // the page owning the timer
  UINT_PTR nTimerId;
  HWND hTooltip;     // null while not shown
  LONG nLastIndex;   // -1 when none
};

// The sheet's presets: Default, shared, private, then the user's order.
struct EasySetList {
  EasySetNode* pFirst;
  EasySetNode* pLast;
  EasySetNode* pCurrent;  // none while the settings are Untitled
  ComboTipState Tip;
};

inline constexpr int kEasySetOrderEntries = 50;
struct EasySetOrderEntry {
  WCHAR szName[kEasySetNameUnits];
  LONG bPrivate;
};
struct EasySetOrderTable {
  LONG nCount;
  EasySetOrderEntry Entries[kEasySetOrderEntries];
};

inline constexpr int kEasySetMaxShared = 30;   // Default included
inline constexpr int kEasySetMaxPrivate = 20;
inline constexpr int kEasySetMaxList = 50;
inline constexpr DWORD kEasySetChunkBytes = 16384;
inline constexpr DWORD kEasySetOrderValueChars = 190;
inline constexpr char16_t kDefaultPresetName[] = u"Default";
// The largest "DefaultEasySet" text read, as a settings file's largest size.
inline constexpr ULONGLONG kDefaultEasySetMaxBytes = kSettingFileMaxBytes;

// Records (GlobalAlloc nodes).
EasySetNode* EasySet_BuildRecord(LPCWSTR name, LPCWSTR comment, const BYTE* restore, SHORT built_in,
                                 SHORT show_icon, SHORT icon_index, HANDLE printer, LPCWSTR printer_name,
                                 const OEMDEV* settings, const PageContext* page);
EasySetNode* EasySet_LoadDefaultFromPrinter(HANDLE printer);
// A preset file as a new node; null when it cannot be read or
// EasySet_CheckPresetText refuses it for the printer (may be null).
EasySetNode* EasySet_ImportFile(LPCWSTR path, LPCWSTR new_name, LPCWSTR new_comment, HANDLE printer);
// TRUE when the preset text, read under every restore flag, holds every key
// of its header and settings and whole list sections (a file may lack a
// list section as a whole), every number fits its field and the model allows
// the settings (FindSettingOutsideModel).
BOOL EasySet_CheckPresetText(SettingFile* document, HANDLE printer);
EasySetNode* EasySet_RecordFromDocument(SettingFile* document);
EasySetNode* EasySet_RewriteHeaderText(EasySetNode* node);
BOOL EasySet_ReadFileHeader(LPCWSTR path, EasySetHeader* header);
// TRUE when every key of [DriverInfo] and [EasySetName] is in the document
// (the header reader leaves a missing key's field as it was).
BOOL EasySet_HasHeaderKeys(SettingFile* document);
LONG EasySet_GetIconCount();
// A header with this driver's identification: magic, version, the texts
// of the table (model = `driver_name`), everything else zero.
void EasySet_InitHeader(EasySetHeader* header, LPCWSTR name, LPCWSTR comment, LPCWSTR driver_name);
// The node for a header and a document's text; none when out of memory.
EasySetNode* EasySet_NodeFromDocument(const EasySetHeader& header, const SettingFile* document);
// The node for a header and `bytes` of text (whole UTF-16 units are taken).
EasySetNode* EasySet_NewNode(const EasySetHeader& header, const void* text, DWORD bytes);

EasySetList* EasySet_NewList();
EasySetList* EasySet_LoadAll(const PageContext* page);
BOOL EasySet_Append(EasySetList* list, EasySetNode* node, LONG is_private);
EasySetNode* EasySet_Find(const EasySetList* list, LPCWSTR name, LONG is_private);
EasySetNode* EasySet_CopyRecord(const EasySetNode* node);
void EasySet_FreeAll(EasySetList* list);
// EasySet_FreeAll, the tooltip state reset, the list freed; null allowed.
void EasySet_FreeList(EasySetList* list);
// Frees the tooltip texts and windows and clears the state (last index -1).
void ComboTip_Reset(ComboTipState* state);
// The preset the sheet's selector shows as chosen; none without a list.
const EasySetNode* EasySet_GetCurrentNode(const PageContext* page);

// Stores.
void EasySet_ReadSharedStore(HANDLE printer, EasySetList* list);
void EasySet_ReadPrivateStore(LPCWSTR printer_name, LPCWSTR driver_name, EasySetList* list);
BOOL EasySet_WriteSharedStore(const EasySetList* list, HANDLE printer);
BOOL EasySet_WriteSharedStoreByName(const EasySetList* list, LPCWSTR printer_name);
BOOL EasySet_WritePrivateStore(const EasySetList* list, LPCWSTR printer_name, LPCWSTR driver_name);
void EasySet_ReadOrder(LPCWSTR printer_name, LPCWSTR driver_name, EasySetOrderTable* table);
void EasySet_ApplyOrder(const EasySetOrderTable* table, EasySetList* list);
BOOL EasySet_WriteOrder(const EasySetList* list, LPCWSTR printer_name, LPCWSTR driver_name);

// Settings.
BOOL EasySet_ReadOemDev(const PageContext* page, const EasySetNode* node, OEMDEV* settings);
// `settings` as applying the preset leaves them: its [OEMDEV] read over them
// under the preset's own restore flags, as EasySet_Apply reads it, and the
// record made consistent. FALSE when the preset cannot be read.
BOOL EasySet_ReadApplied(const PageContext* page, const EasySetNode* node, OEMDEV* settings);
BOOL EasySet_MatchesSettings(const PageContext* page, const EasySetNode* node);
void EasySet_SelectCurrent(const PageContext* page, EasySetList* list, BOOL apply);
void EasySet_Apply(EasySetNode* node, const PageContext* page);
LONG ClampListPositions(LONG form_count, LONG shared_wmk_count, LONG private_wmk_count, OEMDEV* settings);
LONG ClampPageListPositions(const PageContext* page, OEMDEV* settings);

// ---- The sheet's shared lists -----------------------------------------------------------
void PropSheet_LoadSharedLists(const PageContext* page);
BOOL PropSheet_SaveSharedLists(const PageContext* page);
void PropSheet_FreeSharedLists(const PageContext* page);
void PropSheet_ReplaceFormList(const PageContext* page, const OverlayFormSlot* forms, DWORD count);
// An overlay form list of the model's kind (FormFileList with form files,
// else DevFormList) as the slots of a bundle (GlobalAlloc; device forms only
// those in the driver's list); none for no list, an empty one or no memory.
OverlayFormSlot* OverlayFormSlots(const void* form_list, DWORD* count);
// Every entry of such a list removed and the slots added; the forms added.
LONG ReplaceOverlayForms(void* form_list, const OverlayFormSlot* forms, DWORD count);
void PropSheet_RebuildWmkOrder(const PageContext* page, const WmkOrderEntry* entries, DWORD count);
void PropSheet_ReplacePerPageLists(const PageContext* page, InterSheetListRecord* const* lists);
// The printer and driver names of the page's printer (260 units each).
void PropSheet_PrinterNames(const PageContext* page, LPWSTR printer_name, LPWSTR driver_name);

// ---- Shipped presets -----------------------------------------------------------------------
struct ShippedPresetNames {
  LONG nCount;
  ShippedPresetName* pEntries;
};

BOOL SetEasySetPreset(LPCWSTR printer_name);
BOOL SetEasySetPresetByHandle(HANDLE printer);
ShippedPresetNames* LoadShippedPresetNames(VpdFile* file);
void FreeShippedPresetNames(ShippedPresetNames* names);
// Copies a "comment" value of the data file into 256 units, its escapes
// resolved.
void UnescapePresetComment(LPCWSTR text, LPWSTR out);
EasySetNode* LoadShippedPresetFile(LPCWSTR path, const ShippedPresetNames* names, LPCSTR key);
BOOL StoreFirstPresetOemDev(HANDLE printer, const EasySetNode* node);
void ResolvePresetWatermark(OEMDEV* settings);
void ResolvePresetFontSubstitution(OEMDEV* settings);

}  // namespace vx::dproc
