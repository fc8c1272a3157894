// Values of user authentication and accounting: the recipient user, the
// department, the server setting, tree domain and expense code with their
// passwords, and the current control of the interim authentication server.
#include <algorithm>
#include <cstdio>
#include <cstring>

#include <vx/credential_text.h>
#include <vx/oemdev_access.h>
#include <vx/vpd_reader.h>

#include "pjl_header/pjl_value_forms.h"
#include "xl/xl_encoder.h"

namespace {

using Kind = PjlSourceKind;
using Origin = PjlValueOrigin;

// Supplies the values of user authentication, accounting and the controls of the interim
// authentication server. Account names and passwords come directly from the job's settings,
// passwords through PjlCredential. The control providers share nTemplateItemIndex of the PDEV,
// which selects the control being written and has to be set before they run. They fetch it through
// Current, then write its field as text or decipher it with the AES function. A missing control
// fails the line, while a field that does not decipher gives an empty value.
constexpr bool kAsIs = true;

int RecipientUserName(const PjlRequest& r) { return PjlConverted(r, PjlJob(r).szUserName); }
// A password that does not decipher gives an empty value with a result of 1, so the line still
// goes out.
int RecipientPassword(const PjlRequest& r) { return PjlCredential(r, PjlJob(r).UserPass, PjlJob(r).nUserPassLen); }
int PublicUser(const PjlRequest& r) { return PjlWord(r, "Public"); }
int DepartmentName(const PjlRequest& r) {
  return PjlOutsideText(r, PjlJob(r).szDepartmentName, sizeof PjlJob(r).szDepartmentName);
}
int DepartmentPassword(const PjlRequest& r) {
  return PjlCredential(r, PjlJob(r).DepartmentPass, PjlJob(r).nDepartmentPassLen);
}
int ServerSetting(const PjlRequest& r) { return PjlDecimal(r, "%ld", PjlJob(r).nServerSetting); }
int TreeDomainName(const PjlRequest& r) {
  return PjlOutsideText(r, PjlJob(r).szTreeDomainName, sizeof PjlJob(r).szTreeDomainName);
}
int ExpenseCode(const PjlRequest& r) {
  return PjlOutsideText(r, PjlJob(r).szExpenseCode, sizeof PjlJob(r).szExpenseCode);
}
int ExpenseCodePassword(const PjlRequest& r) {
  return PjlCredential(r, PjlJob(r).ExpenseCodePass, PjlJob(r).nExpenseCodePassLen);
}

// ---- Interim authentication server -----------------------------------------

int ControlCount(const OEMDEV& job) { return MiddleServerValueCount(job); }

int InpControlCount(const PjlRequest& r) {
  const OEMDEV& job = PjlJob(r);
  int shown = 0;
  // Controls of kind 5 are left out of the count: kinds 1, 5 and 2 give "2".
  for (int i = 0; i < ControlCount(job); ++i) shown += job.MiddleServerValue[i].byFieldKind != 5;
  return PjlDecimal(r, "%ld", shown);
}
// The index counts from 0 and the header from 1, so index 0 is written as "1".
int InpControlNumber(const PjlRequest& r) { return PjlDecimal(r, "%ld", r.pdev->nTemplateItemIndex + 1); }

// The control being written; null when the index is outside the controls.
const MiddleServerValueRec* Current(const PjlRequest& r) {
  // The index is signed and is tested at both ends, because it goes straight into the
  // MiddleServerValue array.
  const int index = r.pdev->nTemplateItemIndex;
  const OEMDEV& job = PjlJob(r);
  return index >= 0 && index < ControlCount(job) ? &job.MiddleServerValue[index] : nullptr;
}

int InpControlId(const PjlRequest& r) {
  const MiddleServerValueRec* control = Current(r);
  // As-is text skips the UTF-8 conversion even when the request asks for UTF-8, but it is still
  // copied by the outside rule.
  return control ? PjlOutsideText(r, control->szFieldName, sizeof control->szFieldName, kAsIs) : 0;
}

int InpControlType(const PjlRequest& r) {
  const MiddleServerValueRec* control = Current(r);
  if (control == nullptr) return 0;
  // Kinds 1, 9 and 10 share one word. A kind without a case, 5 among them, returns 0 and fails the
  // line.
  switch (control->byFieldKind) {
    case 1: case 9: case 10: return PjlWord(r, "STRING");
    case 2: return PjlWord(r, "NUMERIC");
    case 3: return PjlWord(r, "TOGGLE");
    case 6: return PjlWord(r, "STATICSELECT");
    case 4: {
      static constexpr LPCSTR kKinds[] = {"DATEANDTIME1", "DATEANDTIME2", "DATEANDTIME3", "DATEANDTIME4"};
      // For a date the first value byte picks the format word, counted from 1: a byte of 2 takes
      // kKinds[1], "DATEANDTIME2". Bytes outside 1 to 4 fail the line before the array is indexed.
      const BYTE kind = control->byValue[0];
      return kind >= 1 && kind <= 4 ? PjlWord(r, kKinds[kind - 1]) : 0;
    }
    default: return 0;
  }
}

constexpr size_t kLongField = MSV_LONG_VALUE_MAX;
constexpr size_t kShortField = MSV_SHORT_VALUE_MAX;
constexpr size_t kTextField = MSV_TEXT_VALUE_MAX;

int InpStringValue(const PjlRequest& r) {
  const MiddleServerValueRec* control = Current(r);
  // The AES function replaces the one PjlCredential uses, so these fields cannot go through that
  // helper.
  return control ? PjlDecrypted(r, MiddleServerLongValue(*control), kLongField, vx::DecryptUserStringAes, kAsIs) : 0;
}
int InpSelectionId(const PjlRequest& r) {
  const MiddleServerValueRec* control = Current(r);
  return control ? PjlDecrypted(r, MiddleServerTextValue(*control), kTextField, vx::DecryptUserStringAes, kAsIs) : 0;
}

// A deciphered short field as text; empty when it does not decipher.
struct ShortText {
  // The extra byte is required by PjlDecryptInto, which clears field_size + 1 bytes and so leaves
  // a full-length text terminated.
  BYTE text[kShortField + 1] = {};
  ~ShortText() { std::fill(std::begin(text), std::end(text), BYTE(0)); }
  LPCSTR c_str() const { return reinterpret_cast<LPCSTR>(text); }
};

// The field is cut to kShortField first, because PjlDecryptInto copies the whole span it is given
// into the output.
bool ReadShort(const PjlRequest& r, std::span<const BYTE> field, ShortText* out) {
  return PjlDecryptInto(r, field.first(std::min(field.size(), kShortField)), kShortField, vx::DecryptUserStringAes,
                        out->text) != FALSE;
}

int InpNumericValue(const PjlRequest& r) {
  const MiddleServerValueRec* control = Current(r);
  ShortText value;
  if (control == nullptr) return 0;
  // Returning 1 without writing leaves the zero-filled destination as an empty value; a missing
  // control above returns 0 instead.
  if (!ReadShort(r, MiddleServerShortValue(*control), &value)) return 1;
  char text[24] = {};
  // The deciphered text is parsed and printed again, so the header receives a number and not the
  // text as it was entered.
  std::snprintf(text, sizeof text, "%ld", long(VpdParseInt(value.c_str())));
  return CopyPjlOutsideValue(text, FALSE, r.destination, r.n);
}
int InpToggleValue(const PjlRequest& r) {
  const MiddleServerValueRec* control = Current(r);
  ShortText value;
  if (control == nullptr) return 0;
  if (!ReadShort(r, MiddleServerShortValue(*control), &value)) return 1;
  // Any non-zero number counts as on: 1 and 2 both give "true", 0 gives "false".
  return CopyPjlOutsideValue(ParseDigitString(value.c_str()) != 0 ? "true" : "false", FALSE, r.destination, r.n);
}

// These values are passed to MiddleServerDatePart as numbers, so their order has to agree with the
// parts that function expects.
enum DatePart { kYear, kMonth, kDay, kHour, kMinute, kZoneHour, kZoneMinute };

// Writes one part of a date control with leading zeros. The sign is kept apart from the number and
// put back by the format, since the time zone's minutes take theirs from the hour field.
int DateValue(const PjlRequest& r, DatePart part) {
  const MiddleServerValueRec* control = Current(r);
  ShortText value;
  if (control == nullptr) return 0;
  if (!ReadShort(r, MiddleServerDatePart(*control, part), &value)) return 1;
  const long number = long(ParseDigitString(value.c_str()));
  bool negative = false;
  if (part == kZoneHour) {
    // The test for zero avoids writing "-00".
    negative = value.text[0] == '-' && number != 0;
  } else if (part == kZoneMinute) {
    ShortText hour;
    // The hour is deciphered again just for its sign: hour text "-3" with minutes "30" writes
    // "-30", while minutes of "0" write "00". An hour that does not decipher leaves the minutes
    // positive.
    negative = ReadShort(r, MiddleServerDatePart(*control, kZoneHour), &hour) && hour.text[0] == '-' && number != 0;
  }
  // The year is padded to four digits and the other parts to two, so a month of 7 becomes "07".
  if (part == kYear) return PjlDecimal(r, "%04ld", number);
  return PjlDecimal(r, negative ? "-%02ld" : "%02ld", number);
}
int InpYear(const PjlRequest& r) { return DateValue(r, kYear); }
int InpMonth(const PjlRequest& r) { return DateValue(r, kMonth); }
int InpDay(const PjlRequest& r) { return DateValue(r, kDay); }
int InpHour(const PjlRequest& r) { return DateValue(r, kHour); }
int InpMinute(const PjlRequest& r) { return DateValue(r, kMinute); }
int InpZoneHour(const PjlRequest& r) { return DateValue(r, kZoneHour); }
int InpZoneMinute(const PjlRequest& r) { return DateValue(r, kZoneMinute); }

// The screen identifier, within its 32-byte field.
int InterimScreenId(const PjlRequest& r) {
  // The stamp is a byte array, hence the cast; sizeof bounds the read when it fills the array
  // without a NUL.
  const OEMDEV& job = PjlJob(r);
  return PjlOutsideText(r, reinterpret_cast<const char*>(job.MiddleServerFormStamp), sizeof job.MiddleServerFormStamp,
                        kAsIs);
}

// Fixed words, counts and the server setting are marked kDataFile. Names, codes and whatever is
// derived from a deciphered field are marked kOutside, even where the provider ends up writing a
// number or "true". A new entry needs the origin that fits where its content comes from.
constexpr PjlValueProvider kProviders[] = {
    {"RecipientUserName", Kind::kOther, Origin::kOutside, RecipientUserName},
    {"RecipientPassword", Kind::kOther, Origin::kOutside, RecipientPassword},
    {"PublicUser", Kind::kOther, Origin::kDataFile, PublicUser},
    {"DepartmentName", Kind::kOther, Origin::kOutside, DepartmentName},
    {"DepartmentPassword", Kind::kOther, Origin::kOutside, DepartmentPassword},
    {"ServerSetting", Kind::kOther, Origin::kDataFile, ServerSetting},
    {"TreeDomainName", Kind::kOther, Origin::kOutside, TreeDomainName},
    {"ExpenseCode", Kind::kOther, Origin::kOutside, ExpenseCode},
    {"ExpenseCodePassword", Kind::kOther, Origin::kOutside, ExpenseCodePassword},
    {"InpControlCount", Kind::kOther, Origin::kDataFile, InpControlCount},
    {"InpControlNumber", Kind::kOther, Origin::kDataFile, InpControlNumber},
    {"InpControlID", Kind::kOther, Origin::kOutside, InpControlId},
    {"InpControlType", Kind::kOther, Origin::kDataFile, InpControlType},
    {"InpStringValue", Kind::kOther, Origin::kOutside, InpStringValue},
    {"InpNumericValue", Kind::kOther, Origin::kOutside, InpNumericValue},
    {"InpToggleValue", Kind::kOther, Origin::kOutside, InpToggleValue},
    {"InpDateTimeYear", Kind::kOther, Origin::kOutside, InpYear},
    {"InpDateTimeMonth", Kind::kOther, Origin::kOutside, InpMonth},
    {"InpDateTimeDay", Kind::kOther, Origin::kOutside, InpDay},
    {"InpDateTimeHour", Kind::kOther, Origin::kOutside, InpHour},
    {"InpDateTimeMinute", Kind::kOther, Origin::kOutside, InpMinute},
    {"InpDateTimeTZHour", Kind::kOther, Origin::kOutside, InpZoneHour},
    {"InpDateTimeTZMinute", Kind::kOther, Origin::kOutside, InpZoneMinute},
    {"InpSelectionID", Kind::kOther, Origin::kOutside, InpSelectionId},
    {"InterimScreenID", Kind::kOther, Origin::kOutside, InterimScreenId},
};

}  // namespace

std::span<const PjlValueProvider> PjlAuthValueProviders() { return kProviders; }
