// The constraints that live in code instead of the rules file: they depend
// on facts a rule cannot name (a raw-only printer, a printer connection, the
// system generation, the host of the page, the device settings block, the
// items of a dialog's own lists, the finishing position table of the model).
// The constraint engine calls them at fixed points of every pass; the
// dialogs of other areas leave here the small state they read.
#pragma once

#include <plat/win.h>
#include <vx/devoption.h>
#include <vx/oemdev.h>
#include <vx/sheet_state.h>

#include <dproc/constraint_engine.h>
#include <dproc/easy_set.h>
#include <dproc/feature_table.h>
#include <vx/page_context.h>

namespace vx::dproc {

// ---- State other dialogs leave ---------------------------------------------------
struct BuiltInState {
  // The Watermark Setting dialog counts its list 1681 at every refresh.
  LONG nSharedWatermarks = 0;
  LONG nPrivateWatermarks = 0;
  // What the stamp page learnt of the device's own stamps; 0 until it asked.
  LONG bDevCopyProtect = 0;
  LONG bDevHeaderFooter = 0;
  LONG bDevDateTime = 0;
  LONG bDevPageNumber = 0;
  // The Edit Easy Set dialog's selected row of list 1907, -1 for none.
  LONG nSelectedPreset = -1;
  // The Save Easy Set dialog's chain of presets.
  const EasySetNode* pPresetChain = nullptr;
  // Overlay forms the Overlay page found (form files or device forms).
  LONG nOverlayForms = 0;
  // Written by the stop-icon step of the OHP interleave feature; the Cover
  // Page enables its interleave check box by it.
  LONG bOhpInterleaveAllowed = 0;
};
BuiltInState& BuiltInConstraintState();
void ResetBuiltInConstraintState();

// Bits 5 and 6 of the page flags word: the Watermark Setting dialog's
// "Sharing" check box (5 set and 6 clear: on).
inline constexpr LONG kPageFlagWmkSharingOn = 0x20;
inline constexpr LONG kPageFlagWmkSharingOff = 0x40;

// ---- What a built-in constraint sees ------------------------------------------------
struct BuiltInContext {
  HWND dialog = nullptr;
  WORD control = 0;  // 0: a refresh
  const PageContext* page = nullptr;
  FeatureRecord* rows = nullptr;
  OEMDEV* settings = nullptr;
  DevOption* options = nullptr;
  PageWork* work = nullptr;
  // Facts of the call.
  bool admin = false, raw_only = false, nt6 = false, connection = false, hosted_by_c = false;
  bool advanced_features = false;  // the option-item host's advanced printing features
};

// A change the built-in proposals make; control 0 ends an array.
struct BuiltInChange {
  LONG nCtrlId;
  void* pValue;
  LONG nWidth;
  LONG nValue;
  LONG nRow;
};
inline constexpr int kBuiltInChangesMax = 8;
struct BuiltInChanges {
  BuiltInChange items[kBuiltInChangesMax + 1] = {};
  int count = 0;
};

// 1 when a prohibition applies (its texts appended to `text`); without
// `collect` only the marks are set.
LONG BuiltInProhibitions(const BuiltInContext& call, LPWSTR text, DWORD capacity, bool collect);
// 1 when a change message was appended; `changes` receives the records.
LONG BuiltInChangeProposals(const BuiltInContext& call, BuiltInChanges* changes, LPWSTR text, DWORD capacity);
// The changes made on every call without a question.
void SilentBuiltInChanges(const BuiltInContext& call, BuiltInChanges* changes);
void ApplyBuiltInChanges(const BuiltInContext& call, const BuiltInChanges& changes);
LONG BuiltInStopIcons(const BuiltInContext& call, StopIconEntry* table);
// The option entry of `keyword` in the choice list of `feature`, or null.
OptionHead* FindFeatureOption(LPCWSTR feature, LPCSTR keyword);

// Changed controls after which the engine asks for built-in proposals.
bool WantsBuiltInProposals(WORD control);

}  // namespace vx::dproc
