// The field and list checks of the middle-server form dialog and its error
// box (message 424 with the field's label).
#include <climits>
#include <cstdlib>
#include <string>

#include <plat/codepage.h>

#include <dproc/common_helpers.h>
#include <dproc/page_helpers.h>

#include "middle_server_dialog.h"

namespace vx::dproc {

namespace {

// Validates what the user typed or chose before the dialog accepts it. CheckMiddleServerFields
// walks the nodes in form order, sends each to the test for its type and stops at the first
// failing control; CheckMiddleServerLists does the same for mandatory drop-down lists. Either one
// reports through ShowMiddleServerError, which moves the focus to that control, so the user sees
// one error at a time. Nothing here changes the settings.
constexpr DWORD kErrorCaption = 1, kErrorMessage = 424, kMessageUnits = 290;
// Eleven characters are just enough for the smallest int, -2147483648.
constexpr int kEditChars = 64, kNumberChars = 11;
// The three tables are indexed by DatePart. Zone hours get three characters for values such as
// "-12"; the other parts take no sign.
constexpr int kPartChars[kDateParts] = {4, 2, 2, 2, 2, 3, 2};
constexpr int kPartLow[kDateParts] = {0, 1, 1, 0, 0, -12, 0};
constexpr int kPartHigh[kDateParts] = {9999, 12, 31, 23, 59, 12, 59};

std::string AnsiText(HWND dialog, int control) {
  // The buffer holds twice the permitted length, so text cut to fit it is still longer than 64 and
  // fails in TextPasses.
  char text[kEditChars * 2 + 2] = {};
  GetDlgItemTextA(dialog, control, text, int(sizeof text));
  return text;
}

// Class 2 permits printable ASCII, class 3 ASCII letters and digits; other classes permit every
// byte.
bool ClassAllows(BYTE char_class, const std::string& text) {
  for (const char c : text) {
    const auto b = static_cast<unsigned char>(c);
    if (char_class == 2 && (b < 32 || b > 126)) return false;
    if (char_class == 3 && !((b >= '0' && b <= '9') || (b >= 'A' && b <= 'Z') || (b >= 'a' && b <= 'z'))) return false;
  }
  return true;
}

bool TextPasses(HWND dialog, const MiddleServerNode& node) {
  const MiddleServerTextRecord* record = TextRecordOf(node);
  const BYTE char_class = record ? record->byCharClass : node.field->byTextCharClass;
  const int minimum = record ? record->byMinLength : node.field->byTextMinLength;
  const std::string text = AnsiText(dialog, node.control);
  // A blank fails only in a mandatory field with a minimum. An optional field with minimum 4 may
  // stay blank, but "abc" in it fails below.
  if (text.empty()) return !(Mandatory(node) && minimum > 0);
  const int length = int(text.size());
  return length >= minimum && length <= kEditChars && ClassAllows(char_class, text);
}

bool NumberPasses(HWND dialog, const MiddleServerNode& node) {
  const std::u16string text = ControlText(dialog, node.control);
  if (text.empty()) return !Mandatory(node);
  // With at most 11 digits strtoll cannot overflow, so 99999999999 is read exactly and then
  // refused by the int range test.
  if (text.size() > size_t(kNumberChars) || !IsNumberText(text)) return false;
  std::string ascii(text.begin(), text.end());
  const long long value = std::strtoll(ascii.c_str(), nullptr, 10);
  if (value < INT_MIN || value > INT_MAX) return false;
  const MiddleServerField& f = *node.field;
  // Limits that are equal or reversed, such as 0 and 0, mean that no range applies.
  return f.lMinimum >= f.lMaximum || (value >= f.lMinimum && value <= f.lMaximum);
}

// The first date part that fails, or 0 when the field passes.
int FailingDatePart(HWND dialog, const MiddleServerNode& node) {
  if (!Mandatory(node)) return 0;
  const BYTE kind = node.field->byDateKind;
  // Blank parts are looked for first, in all parts, and wrong values only afterwards. With year
  // "20x5" and an empty day, the day is reported.
  for (int part = 0; part < kDateParts; ++part)
    if (DateKindHasPart(kind, part) && ControlText(dialog, node.control + part).empty()) return node.control + part;
  for (int part = 0; part < kDateParts; ++part)
    if (DateKindHasPart(kind, part) && !DatePartValid(part, ControlText(dialog, node.control + part)))
      return node.control + part;
  return 0;
}

// The control that fails its field's check, or 0.
int FailingControl(HWND dialog, const MiddleServerNode& node) {
  // A hidden or disabled field cannot be corrected by the user, so it must not block the dialog.
  if (Hidden(node) || node.field->byInput == 4) return 0;
  if (node.type != 4 && GetDlgItem(dialog, node.control) == nullptr) return 0;
  switch (node.type) {
    case 1: case 9: case 10: return TextPasses(dialog, node) ? 0 : node.control;
    case 2: return NumberPasses(dialog, node) ? 0 : node.control;
    case 4: return FailingDatePart(dialog, node);
    default: return 0;
  }
}

}  // namespace

bool IsNumberText(const std::u16string& text) {
  // One leading minus is accepted, but a digit must follow: "-" alone fails, and so does "+5".
  const size_t first = !text.empty() && text[0] == u'-' ? 1 : 0;
  if (text.size() <= first) return false;
  for (size_t i = first; i < text.size(); ++i)
    if (text[i] < u'0' || text[i] > u'9') return false;
  return true;
}

bool DatePartValid(int part, const std::u16string& text) {
  if (text.empty() || text.size() > size_t(kPartChars[part]) || !IsNumberText(text)) return false;
  // Refuses the sign itself, since "-0" would otherwise pass the range test for an hour.
  if (text[0] == u'-' && kPartLow[part] >= 0) return false;
  const long value = std::strtol(std::string(text.begin(), text.end()).c_str(), nullptr, 10);
  return value >= kPartLow[part] && value <= kPartHigh[part];
}

void ShowMiddleServerError(HWND dialog, int control, const MiddleServerNode* node) {
  WCHAR caption[kMessageUnits] = {}, message[kMessageUnits] = {};
  LoadMsgString(kErrorCaption, caption, kMessageUnits);
  LoadMsgString(kErrorMessage, message, kMessageUnits);
  std::u16string text = message;
  if (node != nullptr) text += u"\n[" + LabelOf(*node) + u"]";
  FocusDlgItem(dialog, control);
  MessageBoxW(dialog, text.c_str(), caption, MB_OK | MB_ICONWARNING);
}

BOOL CheckMiddleServerFields(HWND dialog, const MiddleServerDialogContext& context) {
  for (const MiddleServerNode& node : context.nodes) {
    // Control ids are nonzero, which lets 0 stand for a field that passes.
    if (const int control = FailingControl(dialog, node)) {
      ShowMiddleServerError(dialog, control, &node);
      return FALSE;
    }
  }
  return TRUE;
}

BOOL CheckMiddleServerLists(HWND dialog, const MiddleServerDialogContext& context) {
  for (const MiddleServerNode& node : context.nodes) {
    if (node.type != 6 || node.field->byInput == 2 || node.field->byInput == 4 || !Mandatory(node)) continue;
    HWND list = GetDlgItem(dialog, node.control);
    // CB_ERR means that nothing is selected. A list without a control is passed over.
    if (list != nullptr && SendMessageW(list, CB_GETCURSEL, 0, 0) == CB_ERR) {
      ShowMiddleServerError(dialog, node.control, &node);
      return FALSE;
    }
  }
  return TRUE;
}

}  // namespace vx::dproc
