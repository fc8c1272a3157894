// The date and time format rows, the date/time text built from their names
// and the string sets of the date/time format and distribution number
// dialogs; see dproc/stamp_dialogs.h.
#include <iterator>

#include <dproc/stamp_dialogs.h>
#include <vx/static_choice_lists.h>

namespace vx::dproc {
namespace {

// Holds the rows that pair date and time format values with keywords, and builds a date/time text
// from the display names those rows carry. The finders search a table by value; the DateTimeText
// that takes a settings block looks up both rows and passes them to the other one, which trims and
// joins the names. The accessors hand out the tables themselves, not copies, so whatever a caller
// writes into a row shows in later lookups and texts.
OptionEntry g_dateFormats[] = {ChoiceRow("DateFormat_YYMMDD", 0), ChoiceRow("DateFormat_DDMYYYY", 3),
                               ChoiceRow("DateFormat_MDDYYYY", 1), ChoiceRow("DateFormat_DDMMYY", 4),
                               ChoiceRow("DateFormat_MMDDYY", 2), ChoiceRow("", 0)};
OptionEntry g_timeFormats[] = {ChoiceRow("TimeFormat_HMMI", 1), ChoiceRow("TimeFormat_HHMM", 2), ChoiceRow("", 0)};

DlgDispString g_dateTimeFormat[] = {
    {{2083}, {}, "Dlg_DateTimeFormat"}, {{2084}, {}, "DTF_DateFormat"}, {{2086}, {}, "DTF_PrintTime"},
    {{2088}, {}, "DTF_Preview"},        {},
};

DlgDispString g_distributionNumber[] = {
    {{183}, {}, "Dlg_DistributionNumEdit"}, {{2165}, {}, "DNE_StartNumber"}, {{2166}, {}, "DNE_Digits"},
    {{2167}, {}, "DNE_FixedDigits"},        {{2168}, {}, "DNE_FreeDigits"},   {{2088}, {}, "DNE_Preview"},
    {},
};

const OptionEntry* FindRow(const OptionEntry* rows, LONG value) {
  // The closing row has value 0 too, so the end is told by its empty keyword. Time value 0
  // therefore finds no row and gives null.
  for (const OptionEntry* row = rows; row->head.szKeyword[0] != 0; ++row)
    if (row->head.nValue == value) return row;
  return nullptr;
}

// Appends text[from, end) while room is left; the new length.
size_t Append(WCHAR (&out)[kDateTimeTextChars], size_t length, const WCHAR* text, size_t from, size_t end) {
  for (size_t i = from; i < end && length + 1 < kDateTimeTextChars; ++i) out[length++] = text[i];
  out[length] = 0;
  return length;
}

size_t NameLength(const OptionEntry& row) {
  // The size bound covers a name that fills szDisplay without a terminator.
  size_t n = 0;
  while (n < std::size(row.szDisplay) && row.szDisplay[n] != 0) ++n;
  return n;
}

}  // namespace

OptionEntry* DateFormatRows() { return g_dateFormats; }
OptionEntry* TimeFormatRows() { return g_timeFormats; }
const OptionEntry* FindDateFormatRow(LONG value) { return FindRow(g_dateFormats, value); }
const OptionEntry* FindTimeFormatRow(LONG value) { return FindRow(g_timeFormats, value); }

void DateTimeText(const OptionEntry* date, const OptionEntry* time, bool with_time,
                  WCHAR (&out)[kDateTimeTextChars]) {
  size_t length = 0;
  out[0] = 0;
  if (date != nullptr) {
    const size_t n = NameLength(*date);
    // Drops the first and last unit of the date name: 10 units give units 1 to 8. A shorter name
    // is skipped, as n - 1 would wrap for an empty one.
    if (n >= 2) length = Append(out, length, date->szDisplay, 1, n - 1);
  }
  length = Append(out, length, u" ", 0, 1);
  if (with_time && time != nullptr) length = Append(out, length, time->szDisplay, 1, NameLength(*time));
  // Takes one unit off the end: the joining space when no time follows, otherwise the last unit of
  // the time name. Names "<ab>" and "<cd>" give "ab cd>" and then "ab cd"; without the time, "ab "
  // becomes "ab".
  if (length > 0) out[length - 1] = 0;
}

void DateTimeText(const OemDateTimeFormat& block, WCHAR (&out)[kDateTimeTextChars]) {
  DateTimeText(FindDateFormatRow(block.wDateFormat), FindTimeFormatRow(block.wTimeFormat), block.bTimeFormat != 0,
               out);
}

DlgDispString* DateTimeFormatStrings() { return g_dateTimeFormat; }
DlgDispString* DistributionNumberStrings() { return g_distributionNumber; }

}  // namespace vx::dproc
