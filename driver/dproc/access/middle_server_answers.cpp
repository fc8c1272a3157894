// The answers of the middle-server form dialog: the record reset to the
// form's defaults, the controls filled from it, and the pass that takes the
// controls' values back into it, each value enciphered into its slot.
// Deciphered answers live only in strings and buffers cleared after use.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>

#include <plat/codepage.h>
#include <vx/credential_text.h>

#include "middle_server_dialog.h"
#include <dproc/wipe.h>

namespace vx::dproc {

namespace {

// The capacity of the long value slot, and the offset where the length of its text is kept.
constexpr int kLongSlot = MSV_LONG_VALUE_MAX, kLongLength = 436;
// Limits for typing into the edit controls. Eleven characters are enough for "-2147483648".
constexpr int kEditChars = 64, kNumberChars = 11;
// This and the two tables below are indexed by date part: year, month, day, hour, minute, zone
// hours, zone minutes. Zone hours take three characters because of values such as "-12".
constexpr int kPartChars[kDateParts] = {4, 2, 2, 2, 2, 3, 2};
constexpr int kPartLow[kDateParts] = {0, 1, 1, 0, 0, -12, 0};
constexpr int kPartHigh[kDateParts] = {9999, 12, 31, 23, 59, 12, 59};

// A text cleared when it goes.
struct Secret {
  std::string text;
  // Runs on every way out of the scope, so an early return, such as a failure in PassNumber, also
  // clears the text.
  ~Secret() { Wipe(text.data(), text.size()); }
};

std::string ToUtf8(const std::u16string& text) {
  // The conversion reports an error for a length of 0, so an empty text is answered before it.
  if (text.empty()) return {};
  // The first call measures and the second converts. The length is passed explicitly, so no
  // terminator is counted; a failed measurement gives an empty string.
  const int n = WideCharToMultiByte(CP_UTF8, 0, text.c_str(), int(text.size()), nullptr, 0, nullptr, nullptr);
  std::string out(size_t(std::max(n, 0)), '\0');
  if (n > 0) WideCharToMultiByte(CP_UTF8, 0, text.c_str(), int(text.size()), out.data(), n, nullptr, nullptr);
  return out;
}

std::u16string FromUtf8(const std::string& text) { return Utf8Field(text.c_str(), text.size() + 1); }

// A field that is full and has no terminator is read up to its size and no further.
std::string FieldText(const CHAR* text, size_t size) { return std::string(text, strnlen(text, size)); }

// `text` enciphered into the slot at `offset` (a buffer of `capacity`) with
// its length at `length_offset`; an empty slot when it cannot be.
void PutSlot(HANDLE printer, MiddleServerValueRec* answer, int offset, int capacity, int length_offset,
             const std::string& text) {
  auto* bytes = reinterpret_cast<BYTE*>(answer);
  // Zeroed, with 32 bytes beyond the capacity. The text is enciphered in place here, so the answer
  // record never holds it plain.
  std::unique_ptr<char[]> buffer(new char[size_t(capacity) + 32]());
  std::memcpy(buffer.get(), text.data(), std::min(text.size(), size_t(capacity - 1)));
  int length = EncryptUserStringAes(printer, buffer.get(), capacity);
  if (length <= 0 || length > capacity) length = 0;
  // Cleared first, because a shorter result would otherwise leave the end of an earlier, longer
  // one behind it. After a failure the length is 0, nothing is copied, and the slot stays empty.
  std::memset(bytes + offset, 0, size_t(capacity));
  std::memcpy(bytes + offset, buffer.get(), size_t(length));
  const SHORT stored = SHORT(length);
  std::memcpy(bytes + length_offset, &stored, sizeof stored);
  Wipe(buffer.get(), size_t(capacity) + 32);
}

// PutShort, PutLong and PutItemKey all write at MSV_VALUE but differ in capacity and in where the
// length goes. An answer must be read with the matching function: AnswerShort, AnswerLong or
// AnswerItemKey.
void PutShort(HANDLE printer, MiddleServerValueRec* answer, const std::string& text) {
  PutSlot(printer, answer, MSV_VALUE, MSV_SHORT_VALUE_MAX, MSV_SHORT_VALUE_LEN, text);
}
void PutLong(HANDLE printer, MiddleServerValueRec* answer, const std::string& text) {
  PutSlot(printer, answer, MSV_VALUE, kLongSlot, kLongLength, text);
}
void PutItemKey(HANDLE printer, MiddleServerValueRec* answer, const std::string& text) {
  PutSlot(printer, answer, MSV_VALUE, MSV_TEXT_VALUE_MAX, MSV_TEXT_VALUE_LEN, text);
}
void PutDatePart(HANDLE printer, MiddleServerValueRec* answer, int part, const std::string& text) {
  PutSlot(printer, answer, MSV_DATE_PART[part], MSV_SHORT_VALUE_MAX, MSV_DATE_PART_LEN[part], text);
}

std::string Number(long value) {
  char text[24] = {};
  std::snprintf(text, sizeof text, "%ld", value);
  return text;
}

// Brings a value into the part's range: month 13 becomes 12, month 0 becomes 1, zone hours -15
// become -12.
int Clamp(int part, long value) { return int(std::clamp<long>(value, kPartLow[part], kPartHigh[part])); }

// Zone minutes are stored as either 0 or 30: 20 gives "30" and 10 gives "0".
std::string ZoneMinutes(long minutes) { return minutes >= 16 && minutes <= 45 ? "30" : "0"; }

// The answer of the field: the same key and type, or null.
const MiddleServerValueRec* FindAnswer(const MiddleServerValues& values, const MiddleServerNode& node) {
  // The count comes from the stored settings, so it is limited to the size of the array before it
  // bounds the loop.
  const int count = std::clamp<int>(values.nCount, 0, OEMDEV_MAX_MIDDLE_SERVER_VALUES);
  const std::string key = FieldText(node.field->szKey, sizeof node.field->szKey);
  for (int i = 0; i < count; ++i) {
    const MiddleServerValueRec& answer = values.Values[i];
    // Both the type and the key must match, so an answer left from a field of the same key but
    // another type is ignored. The key is compared with case, and the first match wins.
    if (answer.byFieldKind == node.type && FieldText(answer.szFieldName, sizeof answer.szFieldName) == key)
      return &answer;
  }
  return nullptr;
}

// No answer reads as an empty text, here and in the three functions below, so callers may pass on
// the null of FindAnswer.
std::string AnswerLong(HANDLE printer, const MiddleServerValueRec* answer) {
  return answer ? DecipherAnswerText(printer, answer, MSV_VALUE, kLongSlot, kLongLength) : std::string();
}
std::string AnswerShort(HANDLE printer, const MiddleServerValueRec* answer) {
  return answer ? DecipherAnswerText(printer, answer, MSV_VALUE, MSV_SHORT_VALUE_MAX, MSV_SHORT_VALUE_LEN)
                : std::string();
}
std::string AnswerItemKey(HANDLE printer, const MiddleServerValueRec* answer) {
  return answer ? DecipherAnswerText(printer, answer, MSV_VALUE, MSV_TEXT_VALUE_MAX, MSV_TEXT_VALUE_LEN)
                : std::string();
}
std::string AnswerDatePart(HANDLE printer, const MiddleServerValueRec* answer, int part) {
  return answer ? DecipherAnswerText(printer, answer, MSV_DATE_PART[part], MSV_SHORT_VALUE_MAX,
                                     MSV_DATE_PART_LEN[part])
                : std::string();
}

// The default of a date part as the form gives it.
long DefaultPart(const MiddleServerField& f, int part) {
  // The year has no text, hence the null, and it is returned before the array is used. The other
  // parts are fields of equal size, so the size of szMonth serves for all of them.
  const CHAR* parts[kDateParts] = {nullptr, f.szMonth, f.szDay, f.szHour, f.szMinute, f.szZoneHours, f.szZoneMinutes};
  if (part == kYear) return f.wYear;
  // A part that is empty or not a number gives 0. The callers clamp the result, so an empty month
  // ends up as 1.
  return std::strtol(FieldText(parts[part], sizeof f.szMonth).c_str(), nullptr, 10);
}

const MiddleServerItemList& ItemsOf(const MiddleServerNode& node) { return node.field->List; }
// The form's count is limited to the 20 items a list can hold; the loops over items rely on it.
int ItemCount(const MiddleServerNode& node) { return std::min<int>(ItemsOf(node).byCount, 20); }
std::string ItemKey(const MiddleServerNode& node, int item) {
  return FieldText(ItemsOf(node).Items[item].szKey, sizeof ItemsOf(node).Items[item].szKey);
}

// The item whose key equals `key` (case ignored), or -1.
int FindItem(const MiddleServerNode& node, const std::string& key) {
  for (int i = 0; i < ItemCount(node); ++i)
    if (strcasecmp(ItemKey(node, i).c_str(), key.c_str()) == 0) return i;
  return -1;
}

// The default item: the one of the default key, else the first; -1 for none.
int DefaultItem(const MiddleServerNode& node) {
  const int item = FindItem(node, FieldText(node.field->szDefaultItem, sizeof node.field->szDefaultItem));
  // A default key that matches no item falls back to item 0. An empty list gives -1, and callers
  // then leave the slot empty.
  return item >= 0 ? item : ItemCount(node) > 0 ? 0 : -1;
}

std::string DefaultText(const MiddleServerNode& node) {
  // Types with a text record of their own take the default from there, the others from the field
  // itself.
  if (const MiddleServerTextRecord* record = TextRecordOf(node))
    return FieldText(record->szDefault, sizeof record->szDefault);
  return FieldText(node.field->szDefaultText, sizeof node.field->szDefaultText);
}

// Expects a record just cleared by PutKeyAndType, since whatever is not written here has to be
// zero. The slot chosen for a type must be the one that FillField reads and PassField writes.
void ResetAnswer(HANDLE printer, const MiddleServerNode& node, MiddleServerValueRec* answer) {
  const MiddleServerField& f = *node.field;
  switch (node.type) {
    case 1: case 9: case 10: PutLong(printer, answer, DefaultText(node)); break;
    case 2: PutShort(printer, answer, Number(f.lDefaultNumber)); break;
    case 3: PutShort(printer, answer, Number(f.byDefaultYes)); break;
    case 4:
      reinterpret_cast<BYTE*>(answer)[MSV_DATE_SUBKIND] = f.byDateKind;
      // All seven parts are stored, whatever the date kind; FillDate and PassDate skip the parts
      // the kind does not have.
      for (int part = 0; part < kDateParts; ++part) {
        const long value = Clamp(part, DefaultPart(f, part));
        PutDatePart(printer, answer, part, part == kZoneMinutes ? ZoneMinutes(value) : Number(value));
      }
      break;
    case 5: PutLong(printer, answer, FieldText(f.szFixedText, sizeof f.szFixedText)); break;
    case 6:
      if (const int item = DefaultItem(node); item >= 0) PutItemKey(printer, answer, ItemKey(node, item));
      break;
    default: break;
  }
}

void PutKeyAndType(const MiddleServerNode& node, MiddleServerValueRec* answer) {
  // Clears the whole record, so no value of the answer that held this place before remains. It
  // therefore has to run before any slot is written.
  std::memset(answer, 0, sizeof *answer);
  std::memcpy(answer->szFieldName, node.field->szKey, strnlen(node.field->szKey, sizeof answer->szFieldName - 1));
  answer->byFieldKind = node.type;
}

void PutFormIdentity(const MiddleServerForm& form, MiddleServerValues* values) {
  // Cleared before the copy so that a shorter tag leaves no end of the old one. The copy stops one
  // byte early to keep a terminator; the key below is handled the same way.
  std::memset(values->FormTag, 0, sizeof values->FormTag);
  std::memcpy(values->FormTag, form.szTag, strnlen(form.szTag, sizeof values->FormTag - 1));
  std::memset(values->szFormKey, 0, sizeof values->szFormKey);
  std::memcpy(values->szFormKey, form.szKey, strnlen(form.szKey, sizeof values->szFormKey - 1));
}

// Just types 1 and 2 can be masked; for other types the input mode is not asked.
bool Masked(const MiddleServerNode& node) { return (node.type == 1 || node.type == 2) && InputModeOf(node) == 2; }

void FillDate(HWND dialog, const MiddleServerDialogContext& context, const MiddleServerNode& node,
              const MiddleServerValueRec* answer) {
  const BYTE kind = node.field->byDateKind;
  for (int part = 0; part < kDateParts; ++part) {
    // A part's control is node.control + part even when earlier parts are absent, so a kind
    // without some parts leaves gaps in the numbers instead of moving the later ones.
    if (!DateKindHasPart(kind, part)) continue;
    SendDlgItemMessageW(dialog, node.control + part, EM_LIMITTEXT, WPARAM(kPartChars[part]), 0);
    // With no answer yet, a field whose byFromAnswer is 1 shows "--" in its parts. Other fields
    // without an answer show empty parts.
    const std::string text = answer == nullptr && node.field->byFromAnswer == 1
                                 ? std::string("--")
                                 : AnswerDatePart(context.printer, answer, part);
    SetDlgItemTextW(dialog, node.control + part, FromUtf8(text).c_str());
  }
}

void FillList(HWND dialog, const MiddleServerDialogContext& context, const MiddleServerNode& node,
              const MiddleServerValueRec* answer) {
  HWND list = GetDlgItem(dialog, node.control);
  if (list == nullptr) return;
  const MiddleServerItemList& items = ItemsOf(node);
  for (int i = 0; i < ItemCount(node); ++i) {
    const std::u16string label = Utf8Field(items.Items[i].szLabel, sizeof items.Items[i].szLabel);
    const LRESULT at = SendMessageW(list, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(label.c_str()));
    // The item data points at the key inside the form, not at a copy, so the form must outlive the
    // list box. PassList reads the key back through this pointer. The position used is the one the
    // box returned.
    if (at >= 0) SendMessageW(list, CB_SETITEMDATA, WPARAM(at), reinterpret_cast<LPARAM>(items.Items[i].szKey));
  }
  // The item's index in the form serves as its position in the box, which holds as long as the box
  // keeps the order of adding. With no answer, or a key the form no longer has, -1 clears the
  // selection.
  const int selected = answer != nullptr ? FindItem(node, AnswerItemKey(context.printer, answer)) : -1;
  SendMessageW(list, CB_SETCURSEL, WPARAM(selected), 0);
}

void FillField(HWND dialog, const MiddleServerDialogContext& context, const MiddleServerNode& node) {
  const MiddleServerValueRec* answer = FindAnswer(*MiddleServerValuesOf(context.live), node);
  // A masked answer is never shown in a dialog without owner.
  const bool keep_empty = Masked(node) && !context.has_owner;
  switch (node.type) {
    case 1: case 9: case 10: case 2: {
      const bool number = node.type == 2;
      SendDlgItemMessageW(dialog, node.control, EM_LIMITTEXT, number ? kNumberChars : kEditChars, 0);
      // Leaves before the answer is deciphered, so the hidden text does not even reach memory. The
      // typing limit has been set by then and still applies.
      if (keep_empty) break;
      Secret text{number ? AnswerShort(context.printer, answer) : AnswerLong(context.printer, answer)};
      std::u16string wide = FromUtf8(text.text);
      SetDlgItemTextW(dialog, node.control, wide.c_str());
      // The wide copy is not a Secret, so it is cleared by hand once the control has the text.
      Wipe(wide.data(), wide.size() * sizeof(char16_t));
      break;
    }
    case 3: {
      // No answer selects the first button. An answer that is "0", or that deciphers to an empty
      // text, selects the second.
      const bool first = answer == nullptr || std::atoi(AnswerShort(context.printer, answer).c_str()) != 0;
      CheckRadioButton(dialog, node.control, node.control + 1, first ? node.control : node.control + 1);
      break;
    }
    case 4: FillDate(dialog, context, node, answer); break;
    case 6: FillList(dialog, context, node, answer); break;
    default: break;
  }
}

// ---- The answer pass --------------------------------------------------------------

struct Pass {
  HWND dialog;
  const MiddleServerDialogContext& context;
  MiddleServerValues* work;  // the record being written
  const MiddleServerValues* stored;  // the answers before the pass
};

// A failure of the pass at `control`.
bool Fail(const Pass& pass, const MiddleServerNode& node, int control) {
  // Returns false so that a caller can report the error and end the pass in one statement.
  ShowMiddleServerError(pass.dialog, control, &node);
  return false;
}

// An empty entry in a field that is not mandatory fails the pass when byInput is 1, and otherwise
// takes the form's default number. Any other entry, including an empty one in a mandatory field,
// is stored as it was typed.
bool PassNumber(const Pass& pass, const MiddleServerNode& node, MiddleServerValueRec* answer) {
  Secret entry{ToUtf8(ControlText(pass.dialog, node.control))};
  if (entry.text.empty() && !Mandatory(node)) {
    if (node.field->byInput == 1) return Fail(pass, node, node.control);
    entry.text = Number(node.field->lDefaultNumber);
  }
  PutShort(pass.context.printer, answer, entry.text);
  return true;
}

// One date part's value: a valid entry, a mandatory field's entry as it
// stands, else the stored or default part clamped to the part's range.
bool DatePartValue(const Pass& pass, const MiddleServerNode& node, int part, std::string* value) {
  const std::u16string entry = ControlText(pass.dialog, node.control + part);
  if (DatePartValid(part, entry) || Mandatory(node)) {
    *value = ToUtf8(entry);
    return true;
  }
  if (node.field->byInput == 1) return Fail(pass, node, node.control + part);
  // Looks in the copy taken before the pass. In the record being written, this field's answer has
  // already been cleared by PutKeyAndType.
  const MiddleServerValueRec* stored =
      pass.context.use_stored != 0 && node.field->byFromAnswer != 0 ? FindAnswer(*pass.stored, node) : nullptr;
  // Reached with an entry that is not valid. If it is still a number it is clamped, so month "13"
  // becomes 12; a year is not treated this way. Next comes the stored answer, if it may be used,
  // and last the form's default.
  long number = 0;
  if (part != kYear && IsNumberText(entry))
    number = std::strtol(ToUtf8(entry).c_str(), nullptr, 10);
  else if (stored != nullptr)
    number = std::strtol(AnswerDatePart(pass.context.printer, stored, part).c_str(), nullptr, 10);
  else
    number = DefaultPart(*node.field, part);
  *value = Number(Clamp(part, number));
  return true;
}

bool PassDate(const Pass& pass, const MiddleServerNode& node, MiddleServerValueRec* answer) {
  const BYTE kind = node.field->byDateKind;
  reinterpret_cast<BYTE*>(answer)[MSV_DATE_SUBKIND] = kind;
  for (int part = 0; part < kDateParts; ++part) {
    // A skipped part keeps the zeros of the cleared record, which read back as an empty text.
    if (!DateKindHasPart(kind, part)) continue;
    std::string value;
    // Leaves a half-filled record behind, which does no harm because MiddleServerAnswerPass drops
    // its working copy after a failure.
    if (!DatePartValue(pass, node, part, &value)) return false;
    // Applies to a valid entry as well as to a default: "45" typed by the user is stored as "30".
    if (part == kZoneMinutes) value = ZoneMinutes(std::strtol(value.c_str(), nullptr, 10));
    PutDatePart(pass.context.printer, answer, part, value);
  }
  return true;
}

bool PassList(const Pass& pass, const MiddleServerNode& node, MiddleServerValueRec* answer) {
  HWND list = GetDlgItem(pass.dialog, node.control);
  // A missing control is treated like a list with no selection.
  const LRESULT selected = list != nullptr ? SendMessageW(list, CB_GETCURSEL, 0, 0) : CB_ERR;
  if (selected != CB_ERR) {
    const auto* key = reinterpret_cast<const CHAR*>(SendMessageW(list, CB_GETITEMDATA, WPARAM(selected), 0));
    // The message returns CB_ERR in place of the data when it fails, so that value must not be
    // followed as a pointer. The slot then stays empty and the field still passes.
    if (key != nullptr && key != reinterpret_cast<const CHAR*>(CB_ERR))
      PutItemKey(pass.context.printer, answer, FieldText(key, sizeof(MiddleServerItem::szKey)));
    return true;
  }
  // A mandatory list without a selection passes with an empty slot. Otherwise byInput 1 is an
  // error, and other fields take the default item.
  if (Mandatory(node)) return true;
  if (node.field->byInput == 1) return Fail(pass, node, node.control);
  if (const int item = DefaultItem(node); item >= 0) PutItemKey(pass.context.printer, answer, ItemKey(node, item));
  return true;
}

bool PassField(const Pass& pass, const MiddleServerNode& node, MiddleServerValueRec* answer) {
  const HANDLE printer = pass.context.printer;
  switch (node.type) {
    case 1: case 9: case 10: {
      Secret entry{ToUtf8(ControlText(pass.dialog, node.control))};
      // Texts are stored as typed, without a check; PutSlot cuts them to the capacity of the slot.
      PutLong(printer, answer, entry.text);
      return true;
    }
    case 2: return PassNumber(pass, node, answer);
    case 3:
      // Just the first button of the pair is asked, so "0" stands both for the second button and
      // for none. FillField reads the value the same way.
      PutShort(printer, answer, IsDlgButtonChecked(pass.dialog, node.control) == BST_CHECKED ? "1" : "0");
      return true;
    case 4: return PassDate(pass, node, answer);
    // Takes the text from the form instead of a control, so the answer carries it unchanged.
    case 5: PutLong(printer, answer, FieldText(node.field->szFixedText, sizeof node.field->szFixedText)); return true;
    case 6: return PassList(pass, node, answer);
    default: return true;
  }
}

}  // namespace

// Writes straight into the live settings, replacing the answers there with the form's defaults in
// the order of the nodes. FillMiddleServerControls reads from the same place, so it shows the
// defaults when called after this.
void ResetMiddleServerAnswers(const MiddleServerDialogContext& context) {
  MiddleServerValues* values = MiddleServerValuesOf(context.live);
  PutFormIdentity(*context.form, values);
  int count = 0;
  for (const MiddleServerNode& node : context.nodes) {
    MiddleServerValueRec* answer = &values->Values[count++];
    PutKeyAndType(node, answer);
    ResetAnswer(context.printer, node, answer);
  }
  // Set after the loop, so the count covers the records just written; records beyond it are
  // ignored by FindAnswer.
  values->nCount = SHORT(count);
}

void FillMiddleServerControls(HWND dialog, const MiddleServerDialogContext& context) {
  for (const MiddleServerNode& node : context.nodes) FillField(dialog, context, node);
}

BOOL MiddleServerAnswerPass(HWND dialog, const MiddleServerDialogContext& context, BOOL store) {
  MiddleServerValues* live = MiddleServerValuesOf(context.live);
  // Two copies: work is overwritten field by field, while stored keeps the earlier answers for
  // DatePartValue. The live settings stay unchanged until the whole pass has succeeded.
  auto work = std::make_unique<MiddleServerValues>(*live);
  auto stored = std::make_unique<MiddleServerValues>(*live);
  const Pass pass{dialog, context, work.get(), stored.get()};
  // Without store the pass merely checks the controls: the fields are still converted and errors
  // shown, but the result is dropped.
  if (store) {
    PutFormIdentity(*context.form, work.get());
    work->dwStamp = LONG(context.stamp);
  }
  int count = 0;
  bool passed = true;
  for (const MiddleServerNode& node : context.nodes) {
    MiddleServerValueRec* answer = &work->Values[count++];
    PutKeyAndType(node, answer);
    if (!PassField(pass, node, answer)) {
      passed = false;
      // Ends the loop instead of returning, so the first error is the only one shown and the
      // clearing of both copies below is still reached.
      break;
    }
  }
  if (passed && store) {
    work->nCount = SHORT(count);
    // A checked box gives 0, the public user, and an unchecked one 1, the named user;
    // CheckAuthenticationSet reads the same values.
    context.live->nUserType = IsDlgButtonChecked(dialog, kPublicUserCheck) == BST_CHECKED ? 0 : 1;
    // Replaces the live answers in one step, so they are either all from this pass or all from
    // before it.
    std::memcpy(live, work.get(), sizeof *live);
  }
  // Both copies hold the user's answers, so they are cleared before they are freed, after success
  // and failure alike.
  Wipe(work.get(), sizeof *work);
  Wipe(stored.get(), sizeof *stored);
  return passed ? TRUE : FALSE;
}

}  // namespace vx::dproc
