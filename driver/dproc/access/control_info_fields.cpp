// One field of the middle-server form and its cache record, both ways. Each
// text of the record is enciphered in a zeroed buffer with its 16-bit length
// behind it; a text that cannot be enciphered is stored empty, never plain.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include <vx/credential_text.h>

#include <dproc/middle_server_cache.h>

#include <dproc/wipe.h>

namespace vx::dproc {
namespace {

// Must be at least the largest buffer of any Place below (kLongText has 401), because PutText and
// GetText size their work buffers by it.
constexpr int kLargestBuffer = 401;
constexpr int kItems = 20;
// One item is a 49-byte key at 0, its length at 50, a 145-byte label at 52 and its length at 198,
// which ends at 200.
constexpr int kItemBytes = 200;

// Where one text lies in the record: offset, buffer size, offset of its
// length, characters kept when saving.
struct Place {
  // Offsets count from the start of the record. In the places below, chars is one less than
  // buffer, which leaves room for the terminator.
  int offset, buffer, length, chars;
};

// The text is enciphered in place in a local buffer, and the record is touched after the result
// has been checked. The smallest of the text's own length, the place's character limit and the
// buffer less one decides how much is kept.
void PutText(HANDLE printer, BYTE* record, const Place& place, const char* text, size_t text_size) {
  char plain[kLargestBuffer + 16] = {};
  std::memcpy(plain, text, std::min({strnlen(text, text_size), size_t(place.chars), size_t(place.buffer - 1)}));
  int length = EncryptUserStringAes(printer, plain, place.buffer);
  // The cipher works in the buffer that holds the plain text, so after a failure that text may
  // still be there. Clearing it before the copy below keeps it out of the record.
  if (length <= 0 || length > place.buffer) {
    length = 0;
    std::memset(plain, 0, sizeof plain);
  }
  // The whole buffer is copied, not just the enciphered bytes, so nothing older remains in the
  // slot.
  std::memcpy(record + place.offset, plain, size_t(place.buffer));
  const SHORT stored = SHORT(length);
  std::memcpy(record + place.length, &stored, sizeof stored);
  Wipe(plain, sizeof plain);
}

// At most `most` characters into `out` (`out_size` bytes, zeroed first);
// empty when the stored length does not fit its buffer.
void GetText(HANDLE printer, const BYTE* record, const Place& place, char* out, size_t out_size, size_t most) {
  std::memset(out, 0, out_size);
  SHORT length = 0;
  std::memcpy(&length, record + place.length, sizeof length);
  // This check also bounds the copy below: a length from the record never reaches past the place's
  // buffer, and so not past data.
  if (length <= 0 || length > place.buffer) return;
  BYTE data[kLargestBuffer + 16] = {};
  std::memcpy(data, record + place.offset, size_t(length));
  const int plain = DecryptUserStringAes(printer, data, length, place.buffer);
  if (plain > 0) {
    // The deciphered bytes need not end in a zero, so the search for one is limited to their
    // count. The last byte of out is left alone and stays the terminator.
    const size_t n = std::min({strnlen(reinterpret_cast<char*>(data), size_t(plain)), most, out_size - 1});
    std::memcpy(out, data, n);
  }
  Wipe(data, sizeof data);
}

// The array reference supplies the field's size, so a text without a terminator is not read past
// its end. A plain pointer does not compile here.
template <size_t N>
void Put(HANDLE printer, BYTE* record, const Place& place, const char (&text)[N]) {
  PutText(printer, record, place, text, N);
}
template <size_t N>
void Get(HANDLE printer, const BYTE* record, const Place& place, char (&out)[N], size_t most) {
  GetText(printer, record, place, out, N, most);
}

// Numbers go through the same cipher as texts, written as decimal digits: 12 is stored as the
// enciphered "12". The format has to take a long.
void PutNumber(HANDLE printer, BYTE* record, const Place& place, const char* format, long value) {
  char text[32] = {};
  std::snprintf(text, sizeof text, format, value);
  Put(printer, record, place, text);
}
// GetText zeroes the buffer before anything else, so it needs no initial value. A slot that is
// empty or cannot be deciphered reads as 0.
long GetNumber(HANDLE printer, const BYTE* record, const Place& place) {
  char text[32];
  Get(printer, record, place, text, sizeof text - 1);
  return std::strtol(text, nullptr, 10);
}

// These values are stored as they are, without cipher. Copying bytes works at any alignment, and T
// sets how many are written, so callers name it, as in PutValue<LONG>.
template <typename T>
void PutValue(BYTE* record, int offset, T value) {
  std::memcpy(record + offset, &value, sizeof value);
}
template <typename T>
T GetValue(const BYTE* record, int offset) {
  T value{};
  std::memcpy(&value, record + offset, sizeof value);
  return value;
}

// Common part.
constexpr Place kLabel{1, 81, 82, 80}, kText{84, 273, 358, 272}, kKey{360, 49, 410, 48}, kText355{414, 17, 432, 16};
// Type 1, 5, 9, 10: the long text; types 9 and 10 two more texts.
constexpr Place kLongText{436, 401, 838, 400}, kText9Second{842, 49, 892, 48}, kText9Third{894, 33, 928, 32};
// Type 2 and 3 defaults; type 3 labels.
constexpr Place kNumber{436, 33, 470, 32}, kFlag{436, 17, 454, 16};
constexpr Place kYesLabel{456, 49, 506, 48}, kNoLabel{508, 49, 558, 48};
// Type 4: year, then month to zone minutes.
constexpr Place kDateParts[7] = {{436, 17, 454, 16}, {456, 17, 474, 16}, {476, 17, 494, 16}, {496, 17, 514, 16},
                                 {516, 17, 534, 16}, {536, 17, 554, 16}, {556, 17, 574, 16}};
// Type 6 default key; a list's items from `items`.
constexpr Place kDefaultItem{436, 49, 486, 48};
// With items = 492, item 1 has its key at 692 and the key's length at 742.
constexpr Place ItemKey(int items, int i) { return {items + i * kItemBytes, 49, items + i * kItemBytes + 50, 48}; }
// With items = 492, item 1 has its label at 744 and the label's length at 890.
constexpr Place ItemLabel(int items, int i) {
  return {items + i * kItemBytes + 52, 145, items + i * kItemBytes + 198, 144};
}
// The chosen keys lie back to back and their lengths follow as an array of their own: entry 2 is
// at 535 with its length at 1422. Twenty keys end at 1417, just before the first length.
constexpr Place Chosen(int i) { return {437 + i * 49, 49, 1418 + i * 2, 48}; }

// The count byte lies at count_at and the items start two bytes later. The count is stored as
// given while at most 20 items are written; GetList applies the same limit when reading.
void PutList(HANDLE printer, BYTE* record, int count_at, const MiddleServerItemList& list) {
  record[count_at] = list.byCount;
  const int count = std::min<int>(list.byCount, kItems);
  for (int i = 0; i < count; ++i) {
    Put(printer, record, ItemKey(count_at + 2, i), list.Items[i].szKey);
    Put(printer, record, ItemLabel(count_at + 2, i), list.Items[i].szLabel);
  }
}
// The count is capped before it is used, so a record with a larger one cannot lead past the 20
// items.
void GetList(HANDLE printer, const BYTE* record, int count_at, MiddleServerItemList* list) {
  list->byCount = BYTE(std::min<int>(record[count_at], kItems));
  for (int i = 0; i < list->byCount; ++i) {
    Get(printer, record, ItemKey(count_at + 2, i), list->Items[i].szKey, 31);
    Get(printer, record, ItemLabel(count_at + 2, i), list->Items[i].szLabel, 127);
  }
}

void PutTextRecord(HANDLE printer, BYTE* record, const MiddleServerTextRecord& text) {
  Put(printer, record, kLongText, text.szDefault);
  record[840] = text.byText256;
  Put(printer, record, kText9Second, text.szText257);
  Put(printer, record, kText9Third, text.szText289);
  record[930] = text.byCharClass, record[931] = text.byMinLength, record[932] = text.byText307;
}
void GetTextRecord(HANDLE printer, const BYTE* record, MiddleServerTextRecord* text) {
  Get(printer, record, kLongText, text->szDefault, 255);
  text->byText256 = record[840];
  Get(printer, record, kText9Second, text->szText257, 31);
  Get(printer, record, kText9Third, text->szText289, 15);
  text->byCharClass = record[930], text->byMinLength = record[931], text->byText307 = record[932];
}

// The areas of the types overlap, all starting at 436, so byType alone says how those bytes are to
// be read. Each offset here has its twin in GetTypeArea, and the two must change together.
void PutTypeArea(HANDLE printer, const MiddleServerField& f, BYTE* r) {
  switch (f.byType) {
    case 1:
      Put(printer, r, kLongText, f.szDefaultText);
      r[840] = f.byTextInputMode, r[841] = f.byTextCharClass, r[842] = f.byTextMinLength, r[843] = f.byText623;
      break;
    case 2:
      PutNumber(printer, r, kNumber, "%ld", f.lDefaultNumber);
      r[472] = f.byNumberInputMode, r[473] = f.byNumber629;
      PutValue<LONG>(r, 476, f.lMinimum), PutValue<LONG>(r, 480, f.lMaximum);
      break;
    case 3:
      // The flag is stored as enciphered text like the numbers, and GetTypeArea turns any value
      // but 0 back into 1.
      PutNumber(printer, r, kFlag, "%ld", f.byDefaultYes);
      Put(printer, r, kYesLabel, f.szYesLabel);
      Put(printer, r, kNoLabel, f.szNoLabel);
      break;
    case 4: {
      PutNumber(printer, r, kDateParts[0], "%ld", f.wYear);
      // The array puts the six parts in the order of kDateParts[1] to [6]; index 0 is the year,
      // which is a number and is written apart.
      const char (*parts[6])[8] = {&f.szMonth, &f.szDay, &f.szHour, &f.szMinute, &f.szZoneHours, &f.szZoneMinutes};
      for (int i = 0; i < 6; ++i) Put(printer, r, kDateParts[i + 1], *parts[i]);
      r[576] = f.byDateKind, r[577] = f.byFromAnswer;
      break;
    }
    case 5:
      Put(printer, r, kLongText, f.szFixedText);
      break;
    case 6:
      Put(printer, r, kDefaultItem, f.szDefaultItem);
      r[488] = f.byList1046;
      PutList(printer, r, 490, f.List);
      break;
    case 7:
      r[436] = f.byChosenCount;
      for (int i = 0; i < std::min<int>(f.byChosenCount, kItems); ++i) Put(printer, r, Chosen(i), f.szChosen[i]);
      r[1458] = f.byMulti5049;
      PutList(printer, r, 1460, f.MultiList);
      break;
    case 9:
      PutTextRecord(printer, r, f.Text9);
      break;
    case 10:
      PutTextRecord(printer, r, f.Text10);
      break;
    // Other types have no area of their own: the record keeps the zeros it was cleared to.
    default:
      break;
  }
}

// Switches on the type already in the field, so the caller has to set byType first.
void GetTypeArea(HANDLE printer, const BYTE* r, MiddleServerField* f) {
  switch (f->byType) {
    case 1:
      Get(printer, r, kLongText, f->szDefaultText, 255);
      f->byTextInputMode = r[840], f->byTextCharClass = r[841], f->byTextMinLength = r[842], f->byText623 = r[843];
      break;
    case 2:
      f->lDefaultNumber = LONG(GetNumber(printer, r, kNumber));
      f->byNumberInputMode = r[472], f->byNumber629 = r[473];
      f->lMinimum = GetValue<LONG>(r, 476), f->lMaximum = GetValue<LONG>(r, 480);
      break;
    case 3:
      f->byDefaultYes = GetNumber(printer, r, kFlag) != 0 ? 1 : 0;
      Get(printer, r, kYesLabel, f->szYesLabel, 31);
      Get(printer, r, kNoLabel, f->szNoLabel, 31);
      break;
    case 4: {
      f->wYear = WORD(GetNumber(printer, r, kDateParts[0]));
      char (*parts[6])[8] = {&f->szMonth, &f->szDay, &f->szHour, &f->szMinute, &f->szZoneHours, &f->szZoneMinutes};
      for (int i = 0; i < 6; ++i) Get(printer, r, kDateParts[i + 1], *parts[i], 7);
      f->byDateKind = r[576], f->byFromAnswer = r[577];
      break;
    }
    case 5:
      Get(printer, r, kLongText, f->szFixedText, 255);
      break;
    case 6:
      Get(printer, r, kDefaultItem, f->szDefaultItem, 31);
      f->byList1046 = r[488];
      GetList(printer, r, 490, &f->List);
      break;
    case 7:
      // Capped as in GetList: the count bounds both this loop and later readers of szChosen.
      f->byChosenCount = BYTE(std::min<int>(r[436], kItems));
      for (int i = 0; i < f->byChosenCount; ++i) Get(printer, r, Chosen(i), f->szChosen[i], 31);
      f->byMulti5049 = r[1458];
      GetList(printer, r, 1460, &f->MultiList);
      break;
    case 9:
      GetTextRecord(printer, r, &f->Text9);
      break;
    case 10:
      GetTextRecord(printer, r, &f->Text10);
      break;
    default:
      break;
  }
}

}  // namespace

// The record is cleared first, so the gaps between places and the areas of other types are zero.
// Single bytes are set through the struct and the texts through a byte view of the same storage,
// so the offsets above must agree with the layout of ControlInfoField.
void ConvertMiddleServerField(HANDLE printer, const MiddleServerField* field, ControlInfoField* record) {
  if (field == nullptr || record == nullptr) return;
  std::memset(record, 0, sizeof *record);
  auto* r = reinterpret_cast<BYTE*>(record);
  record->byField0 = field->byField0;
  Put(printer, r, kLabel, field->szLabel);
  Put(printer, r, kText, field->szText65);
  Put(printer, r, kKey, field->szKey);
  record->byDisplay = field->byDisplay;
  Put(printer, r, kText355, field->szText355);
  record->byInput = field->byInput;
  record->byType = field->byType;
  PutTypeArea(printer, *field, r);
}

// The reverse of ConvertMiddleServerField. Each text is cut to the limit passed with it, for
// example 63 characters for the label, although the record's slot keeps up to 80.
void ConvertControlInfoField(HANDLE printer, const ControlInfoField* record, MiddleServerField* field) {
  if (field == nullptr || record == nullptr) return;
  std::memset(field, 0, sizeof *field);
  const auto* r = reinterpret_cast<const BYTE*>(record);
  field->byField0 = record->byField0;
  Get(printer, r, kLabel, field->szLabel, 63);
  Get(printer, r, kText, field->szText65, 255);
  Get(printer, r, kKey, field->szKey, 31);
  field->byDisplay = record->byDisplay;
  Get(printer, r, kText355, field->szText355, 7);
  field->byInput = record->byInput;
  // Has to come before GetTypeArea, which picks the area by it.
  field->byType = record->byType;
  GetTypeArea(printer, r, field);
}

}  // namespace vx::dproc
