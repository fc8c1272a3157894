// What the parts of the middle-server form dialog share: one node per field
// of the cached form with the ids of its controls, the dialog's context, and
// the steps each file holds (template, layout, fill, checks, answers).
#pragma once

#include <string>
#include <vector>

#include <plat/device_access.h>
#include <plat/winuser.h>
#include <vx/oemdev.h>

#include <dproc/middle_server_cache.h>

namespace vx::dproc {

// Control ids: the check box, the statics from 1000 in field order, and one
// range of value controls per field type.
enum : WORD {
  kPublicUserCheck = 999,
  kFirstStaticId = 1000,
  kFirstTextId = 1500,
  kFirstNumberId = 2000,
  kFirstYesNoId = 2500,
  kFirstDateId = 3000,
  kFirstListId = 3500,
  kFirstText9Id = 4500,
  kFirstText10Id = 5000,
};

inline constexpr int kMiddleServerFieldsMost = 10;
inline constexpr int kDateParts = 7;
enum DatePart { kYear, kMonth, kDay, kHour, kMinute, kZoneHours, kZoneMinutes };

// One field of the form: its type, its first value control, its label and
// its group box (types 3 and 4), the label and type area in the form.
struct MiddleServerNode {
  BYTE type = 0;
  WORD control = 0;
  WORD label = 0;
  WORD extra = 0;
  const CHAR* label_text = nullptr;  // 64 bytes, not trusted to end
  const MiddleServerField* field = nullptr;
  const void* value_part = nullptr;  // the type's area of the field, none for type 7
};

struct MiddleServerDialogContext {
  HANDLE printer = nullptr;
  OEMDEV* live = nullptr;
  OEMDEV* backup = nullptr;  // zeroed global memory, freed after the dialog
  const MiddleServerForm* form = nullptr;
  LONG use_stored = 0;
  BOOL has_owner = FALSE;
  DWORD stamp = 0;
  std::vector<MiddleServerNode> nodes;
};

// ---- Field facts -------------------------------------------------------------
inline bool Mandatory(const MiddleServerNode& n) { return n.field->byInput == 3; }
inline bool Hidden(const MiddleServerNode& n) { return n.field->byDisplay == 2 || n.field->byInput == 2; }
// The parts a date kind shows.
bool DateKindHasPart(BYTE kind, int part);
// The text-field record of a type 9 or 10 field.
const MiddleServerTextRecord* TextRecordOf(const MiddleServerNode& node);
// A type 1 or 2 field's input mode (1 plain, 2 masked); 1 for types 9 and 10.
BYTE InputModeOf(const MiddleServerNode& node);
// The label as UTF-16, read within its 64 bytes.
std::u16string LabelOf(const MiddleServerNode& node);
// An 8-bit UTF-8 field of `size` bytes as UTF-16, read within the field.
std::u16string Utf8Field(const CHAR* text, size_t size);

// ---- Template (middle_server_template.cpp) ------------------------------------
// One node per field in form order with its ids.
std::vector<MiddleServerNode> BuildMiddleServerNodes(const MiddleServerForm* form);
// The template in zeroed global memory, or null when it cannot be built
// (no memory, or an item past the end of the buffer).
DLGTEMPLATE* BuildMiddleServerTemplate(const std::vector<MiddleServerNode>& nodes);

// ---- Layout (middle_server_layout.cpp) ---------------------------------------
// Places the controls in pixels, sizes the window and centres it.
void LayOutMiddleServerDialog(HWND dialog, const MiddleServerDialogContext& context);
// The same for a desktop of that height.
void LayOutMiddleServerDialog(HWND dialog, const MiddleServerDialogContext& context, int desktop_height);

// ---- Answers (middle_server_answers.cpp) -------------------------------------
// The record's answers reset to the form's defaults.
void ResetMiddleServerAnswers(const MiddleServerDialogContext& context);
// The controls filled from the answers.
void FillMiddleServerControls(HWND dialog, const MiddleServerDialogContext& context);
// The answers taken from the controls: check mode only validates, store mode
// also writes them into the live record. FALSE after the error box.
BOOL MiddleServerAnswerPass(HWND dialog, const MiddleServerDialogContext& context, BOOL store);

// ---- Checks (middle_server_checks.cpp) ---------------------------------------
// FALSE after the error box for the first field that fails.
BOOL CheckMiddleServerFields(HWND dialog, const MiddleServerDialogContext& context);
BOOL CheckMiddleServerLists(HWND dialog, const MiddleServerDialogContext& context);
// Focuses `control` and shows message 424 with the field's label.
void ShowMiddleServerError(HWND dialog, int control, const MiddleServerNode* node);
// The date part's rule: length and range (a leading "-" only where the
// range is negative).
bool DatePartValid(int part, const std::u16string& text);
bool IsNumberText(const std::u16string& text);

// ---- Dialog (middle_server_dialog.cpp) ----------------------------------------
// Shows or hides every control of the fields by their flags and "Public user".
void ApplyMiddleServerRules(HWND dialog, const MiddleServerDialogContext& context);
std::u16string ControlText(HWND dialog, int control);

}  // namespace vx::dproc
