// The feature table: how the names that the constraint rules, the hints and
// the pages use ("Staple", "Nup_op", "PaperSize" ...) reach everything else.
// A static description table ties each feature (each option of a radio
// feature) to its dialog control, the labels greyed with it, the dialogs that
// show it and the control that carries its stop icon. At load the module
// builds its feature rows from it, the device's installed options added, each
// row with its choice list. Before every constraint pass the binding points
// each row at the live field that holds its value, with a width code. The
// rule feature index links each constraint rule to the rows of its conditions
// and its target and records where each kind of rule begins and ends.
#pragma once

#include <cstddef>

#include <plat/types.h>
#include <vx/device_model.h>
#include <vx/devoption.h>
#include <vx/oemdev.h>
#include <vx/sheet_state.h>

#include <dproc/constraint_rules.h>
#include <vx/device_lists.h>

namespace vx::dproc {

inline constexpr int kFeatureIdSlots = 10;        // dialog and label id lists, ended by 0
inline constexpr int kFeatureNameUnits = 32;
inline constexpr int kFeatureDescriptionCount = 307;
inline constexpr LONG kBindingEdgeControl = 1046;

enum FeatureControlKind : LONG {
  kFeatureCombo = 1,
  kFeatureList = 2,
  kFeatureRadio = 3,  // one row per option
  kFeatureEdit = 4,
  kFeatureCheck = 5,
  kFeaturePush = 6,
};

// Width codes of a bound value, as the constraint engine reads and writes it.
enum FeatureWidth : LONG {
  kWidthInt32 = 3,       // 1, 2, 7 and 8 are read alike
  kWidthUInt8 = 4,
  kWidthInt16 = 5,
  kWidthUInt16 = 6,
  kWidthInt32Plain = 8,
  kWidthInt8 = 9,
  kWidthInt32Manual = 10,  // automatic changes do not write it
};

#pragma pack(push, 1)

// One row of the static description table (160 bytes).
struct FeatureDescription {
  LONG nDialogs[kFeatureIdSlots];  // templates that show the control; ends at 0
  LONG nControl;
  LONG nKind;                      // FeatureControlKind
  CHAR szFeature[kFeatureNameUnits];  // empty: the end of the table
  CHAR szOption[kFeatureNameUnits];   // radio rows: the option the button selects
  LONG nAnchor;                    // stop icon and hint beside this control, 0 none
  LONG nLabels[kFeatureIdSlots];   // texts greyed with the control; ends at 0
  LONG bDynamic;                   // list and value come from VORMEX_D
};

#pragma pack(pop)

static_assert(sizeof(FeatureDescription) == 160);
static_assert(offsetof(FeatureDescription, szFeature) == 48 && offsetof(FeatureDescription, nAnchor) == 112);

// One feature row. The rows live in this module only; the engine and the
// pages reach them through this header, so the record keeps its natural
// alignment.
struct FeatureRecord {
  LONG nControl;
  LONG nLabels[kFeatureIdSlots];
  LONG nAnchor;                    // after the model's switches
  LONG nDialogs[kFeatureIdSlots];
  LONG nKind;
  WCHAR szFeature[kFeatureNameUnits];  // empty: the end of the rows
  WCHAR szOption[kFeatureNameUnits];
  LONG bDeviceOption;              // a row made from "OptionSetting"
  LONG bDynamic;
  void* pValue;                    // bound value, null when unbound
  LONG nWidth;                     // FeatureWidth of pValue
  LONG nPending;                   // constraint engine: value to write, -1 none
  LONG nState;                     // constraint engine: 1 disabled by the rules
  LONG bDeviceSetting;             // value in DevOption or on a device page
  const void* pChoices;            // rows with the OptionHead head, or null
};

// The module's description table, its end row included. It is module data,
// not constant: the binding-edge row takes the name of the chosen list.
FeatureDescription* FeatureDescriptions();
// Puts the built-in binding-edge name back (tests).
void ResetFeatureDescriptions();

// Row numbers the constraint engine looks up by name, remembered when the
// rows are built; -1 while unknown.
struct FeatureRowNumbers {
  LONG nPaperSize, nOutPaperSize, nResolution, nStapleOp, nHolePunchOp;
  LONG nUserPaperWidth, nUserPaperLength, nOutUserPaperWidth, nOutUserPaperLength;
  LONG nColAdjSmoothing, nHeaderFooter;
  LONG nBindingEdge;  // the row whose control is 1046
};
FeatureRowNumbers& ModuleFeatureRowNumbers();
void ResetFeatureRowNumbers();

// ---- Rows ------------------------------------------------------------------------
// The zeroed, allocated rows: one per description row, "OptionSetting"
// replaced by one per device option; null when no memory. Reads the module's
// device model for anchors and choice lists.
FeatureRecord* BuildFeatureRecords(const FeatureDescription* table, const DeviceOptionRow* options);
// The module's rows, built at attach.
FeatureRecord*& ModuleFeatureRecords();
// Builds the module's rows and remembers their row numbers.
void BuildModuleFeatureRecords();
// A copy of the module's rows as they were built, end row included, which
// nothing binds, names or hangs lists on: the rows a call that is no page's
// copies; null until the module's rows are built.
const FeatureRecord* FeatureRecordsAsBuilt();
void FreeFeatureRecords();
// Rows before the end row; 0 for null.
int FeatureRowCount(const FeatureRecord* rows);

// The choices of a feature that is not dynamic, as its row carries them: the
// module's model list of that name, else the static list; null when neither
// has one.
const void* FeatureChoiceList(LPCWSTR feature);

// The row's anchor, or 0 when the module's model lacks the feature.
LONG GetFeatureAnchor(const FeatureDescription& row);

// The first row of `feature` (first 32 characters, case ignored) whose
// option fits `option` (absent or empty, or the row has none, or equal); on
// models with four binding edges the binding-edge row also answers to the
// names of its lists. -1 when none.
LONG FindFeatureRow(const FeatureRecord* rows, LPCWSTR feature, LPCWSTR option, const DeviceModel* model);

// ---- Binding -------------------------------------------------------------------
// Module-wide: 1 while the automatic-tray paper dialog is open, 2 while the
// Paper Setting dialog is, else 0. The media features then bind to the
// automatic tray's record.
LONG& AutoTrayMediaBinding();

// Points every row at its value for one constraint pass. The OEMDEV part
// runs for a pass over the whole dialog (`feature_index` negative); a pass
// for one device option binds only the DevOption part. Null records are left
// out; `work` given and a control changed lets the custom-paper dialog's
// working entry be bound.
void BindFeaturesToDMode(HWND dialog, WORD changed_control, LONG feature_index, FeatureRecord* rows,
                         OEMDEV* settings, DevOption* options, const PageWork* work);
// The same for rows of a call that is no page's (a copy of
// FeatureRecordsAsBuilt): the binding-edge row of `rows` is named after the
// record's sheet and the media features bind by `auto_tray_media` (the values
// of AutoTrayMediaBinding), with no module state read or written.
void BindFeaturesToRecord(FeatureRecord* rows, OEMDEV* settings, DevOption* options, LONG auto_tray_media);

// ---- Binding-edge list ---------------------------------------------------------
inline constexpr char kBindingEdgePortrait[] = "BindingEdge_PRN_Portrait";
inline constexpr char kBindingEdgeLandscape[] = "BindingEdge_PRN_Landscape";
inline constexpr char kBindingEdgeMFP[] = "BindingEdge_MFP";
// Names the binding-edge row (description and, once built, feature row) after
// `list` and hangs that list on it; 0 for another name.
BOOL SetBindingEdgeList(LPCSTR list);
// The list that fits the model and the record's sheet; 0 for a null record.
BOOL SelectBindingEdgeFeatureList(const OEMDEV* settings);
// Names the binding-edge row of `rows` (a copy of the module's rows, the
// same row numbers) after `list` and hangs that list on it, touching neither
// the module's rows nor the description; 0 for another name or no such row.
BOOL NameBindingEdgeRow(FeatureRecord* rows, LPCSTR list);
// The list the binding uses for the record: by the sheet class on models with
// four binding edges, else the MFP list.
LPCSTR BindingEdgeListName(const DeviceModel* model, const OEMDEV* settings);
// The edge rows of a model with four binding edges, for a portrait and a
// landscape sheet (text targets "BindingEdge_PRN_Portrait" and
// "BindingEdge_PRN_Landscape"); each ends at an empty keyword.
OptionEntry* BindingEdgePortraitRows();
OptionEntry* BindingEdgeLandscapeRows();
// ---- Page paper lists ------------------------------------------------------------
// The "PaperSize" and "OutPaperSize" rows show a page's lists while it is
// open, and the model's again when it closes.
void HangPagePaperLists(const void* input_list, const void* output_list);
void HangModelPaperLists();

// ---- Rule feature index ----------------------------------------------------------
struct RuleFeatureEntry {
  BYTE nConditions;
  LONG* pConditionRows;  // feature row of each condition, -1 when none
  LONG nTargetRow;
  LONG bPaper;
};
// The kind runs: 1022, 1023, 1024, 1025, then the leading 1019 rules.
struct RuleKindRun {
  LONG nKind;
  LONG nFirst;
  LONG nCount;
};
inline constexpr int kRuleKindRuns = 5;

BOOL IsUserPaperSizeChoice(const ConstraintCondition& condition);
BOOL IsUserPaperDimension(const ConstraintCondition& condition);
// 1, or 0 after freeing a partial index; nothing (0) without rules or rows.
BOOL BuildRuleFeatureIndex(const ConstraintRule* rules, LONG count, const FeatureRecord* rows,
                           const DeviceModel* model);
void FreeRuleFeatureIndex();
// The target row of rule `rule`; -1 outside the rules, without a target row,
// or when `device_only` is set and the row is no device setting.
LONG GetRuleTargetRow(BOOL device_only, LONG rule);
const RuleFeatureEntry* RuleFeatureIndex();
LONG RuleFeatureIndexCount();
const RuleKindRun* RuleKindRuns();

}  // namespace vx::dproc
