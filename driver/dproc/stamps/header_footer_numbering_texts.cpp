// The string sets of the header/footer detail and numbering dialogs, the
// numbering's choice rows, the cells of the header/footer detail list and
// the numbering's range text; see dproc/header_footer_numbering.h.
#include <cstdio>
#include <cstring>
#include <iterator>

#include <vx/static_choice_lists.h>

#include <dproc/header_footer_numbering.h>
#include <dproc/stamp_dialogs.h>

namespace vx::dproc {
namespace {

// Supplies the fixed texts and choice rows of two dialogs and works out what the header/footer
// detail list shows. HeaderFooterDetailCells picks the state of the list first and goes to
// ColumnCell when the record is in use; ColumnCell takes the record's text, its date and time, or
// an on/off word. The words come from the string table through HeaderFooterEditText, so they
// depend on what szText holds at that moment. FormatStartNumberRange stands apart and puts two
// numbers into a format text.
constexpr LONG kNone = kNoControl;

// Entries with kNone belong to no control; their texts are fetched by key for the headings and
// cells of the detail list. The empty entry closes the table.
DlgDispString g_headerFooterEdit[] = {
    {{185}, {}, "Dlg_HeaderFooterEdit"},     {{2243}, {}, "HFE_LoadHeaderFooter"},
    {{2246}, {}, "HFE_DistributionNumber"},
    {{2247}, {}, "HFE_PrintHeader"},         {{2248}, {}, "HFE_PrintFooter"},
    {{2249}, {}, "HFE_StartNumber"},         {{2251}, {}, "HFE_DistributionNumEdit"},
    {{2252}, {}, "HFE_PagetoPrintLabel"},    {{2254}, {}, "HFE_TextColorLabel"},
    {{kNone}, {}, "HFE_Detail_PrintItem"},   {{kNone}, {}, "HFE_Detail_Header"},
    {{kNone}, {}, "HFE_Detail_Footer"},      {{kNone}, {}, "HFE_Detail_String"},
    {{kNone}, {}, "HFE_Detail_DateTime"},    {{kNone}, {}, "HFE_Detail_SerialNum"},
    {{kNone}, {}, "HFE_Detail_JobNum"},      {{kNone}, {}, "HFE_Detail_UserName"},
    {{kNone}, {}, "HFE_Detail_ON"},          {{kNone}, {}, "HFE_Detail_OFF"},
    {{kNone}, {}, "HFE_Detail_Unknown"},     {},
};

DlgDispString g_numberingEdit[] = {
    {{193}, {}, "Dlg_NumberingEdit"},      {{1705}, {}, "NME_TypeLabel"},
    {{1710}, {}, "NME_PagetoPrintLabel"},  {{1717}, {}, "NME_ColorLabel"},
    {{2341}, {}, "NME_DensityLabel"},      {{1712}, {}, "NME_StartNumberLabel"},
    {{1716}, {}, "NME_StartNumberRange"},  {},
};

OptionEntry g_numberingTypes[] = {ChoiceRow("NME_Type_Stamp", 0), ChoiceRow("NME_Type_WM", 1), ChoiceRow("", 0)};
OptionEntry g_numberingPages[] = {ChoiceRow("NME_PTP_AllPages", 0), ChoiceRow("NME_PTP_1stPageOnly", 1),
                                  ChoiceRow("", 0)};
OptionEntry g_numberingColours[] = {ChoiceRow("NME_Color_Black", 0), ChoiceRow("NME_Color_Red", 1),
                                    ChoiceRow("NME_Color_Blue", 2), ChoiceRow("", 0)};

// The order is tied to the row numbers in ColumnCell: 0 text, 1 date and time, 2 serial, 3 job, 4
// user.
constexpr const char* kRowKeys[kHeaderFooterDetailRows] = {"HFE_Detail_String", "HFE_Detail_DateTime",
                                                           "HFE_Detail_SerialNum", "HFE_Detail_JobNum",
                                                           "HFE_Detail_UserName"};

void CopyText(LPCWSTR text, WCHAR (&out)[kDevHeaderFooterTextChars]) {
  size_t n = 0;
  // A null text gives an empty result, and a long one is cut with a unit kept for the terminator.
  for (; text != nullptr && text[n] != 0 && n + 1 < kDevHeaderFooterTextChars; ++n) out[n] = text[n];
  out[n] = 0;
}

// The date and time the record prints; empty when a row it needs is missing.
void RecordDateTime(const DevHeaderFooterRecord& record, WCHAR (&out)[kDevHeaderFooterTextChars]) {
  out[0] = 0;
  const OptionEntry* date = FindDateFormatRow(record.wDateFormat);
  // Time code 0 asks for no time, so a null row is fine then; with another code a null row means
  // the format is unknown.
  const OptionEntry* time = record.wTimeFormat != 0 ? FindTimeFormatRow(record.wTimeFormat) : nullptr;
  if (date == nullptr || (record.wTimeFormat != 0 && time == nullptr)) return;
  WCHAR text[kDateTimeTextChars];
  DateTimeText(date, time, time != nullptr, text);
  CopyText(text, out);
}

// One column of an in-use record's row.
void ColumnCell(int row, bool header, const DevHeaderFooterRecord& r, WCHAR (&out)[kDevHeaderFooterTextChars]) {
  // The header argument chooses the side once here, so the cases below need not tell the two
  // columns apart.
  const BYTE date_time = header ? r.bHeaderDateTime : r.bFooterDateTime;
  const BYTE serial = header ? r.bHeaderSerial : r.bFooterSerial;
  const BYTE job = header ? r.bHeaderJob : r.bFooterJob;
  const BYTE user = header ? r.bHeaderUser : r.bFooterUser;
  switch (row) {
    case 0: return CopyText(header ? r.szHeader : r.szFooter, out);
    case 1:
      // Date and time use one pair of formats per record, so the header and footer cells show the
      // same text when both are on.
      if (date_time != 0) return RecordDateTime(r, out);
      return CopyText(HeaderFooterEditText("HFE_Detail_OFF"), out);
    default: {
      const BYTE on = row == 2 ? serial : row == 3 ? job : user;
      return CopyText(HeaderFooterEditText(on != 0 ? "HFE_Detail_ON" : "HFE_Detail_OFF"), out);
    }
  }
}

void PutNumber(LONG value, WCHAR (&out)[kDlgTextCapacity], size_t& n) {
  // A 32-bit value needs at most 12 characters: ten digits, the sign and the terminator.
  char digits[16];
  std::snprintf(digits, sizeof digits, "%ld", long(value));
  // Writes no terminator; the caller closes the text once after its loop.
  for (const char* c = digits; *c != 0 && n + 1 < kDlgTextCapacity; ++c) out[n++] = WCHAR(*c);
}

}  // namespace

DlgDispString* HeaderFooterEditStrings() { return g_headerFooterEdit; }
DlgDispString* NumberingEditStrings() { return g_numberingEdit; }
OptionEntry* NumberingTypeRows() { return g_numberingTypes; }
OptionEntry* NumberingPagesRows() { return g_numberingPages; }
OptionEntry* NumberingColourRows() { return g_numberingColours; }

LPCWSTR HeaderFooterEditText(LPCSTR key) {
  const DlgDispString* entry = FindDispString(g_headerFooterEdit, key);
  // An unknown key gives an empty text and not null, so callers can pass the result straight on.
  return entry != nullptr ? entry->szText : u"";
}

LPCSTR HeaderFooterDetailRowKey(int row) { return row >= 0 && row < kHeaderFooterDetailRows ? kRowKeys[row] : ""; }

HeaderFooterCells HeaderFooterDetailCells(int row, const DevHeaderFooterRecord* record,
                                          const DevHeaderFooterFlags& flags) {
  HeaderFooterCells cells{};
  // The order matters: until a read has succeeded, the empty flag and the record say nothing about
  // the device, so Unknown comes before both.
  if (!flags.bListRead) {
    CopyText(HeaderFooterEditText("HFE_Detail_Unknown"), cells.header);
    CopyText(HeaderFooterEditText("HFE_Detail_Unknown"), cells.footer);
  } else if (flags.bListEmpty) {
    // empty cells
  } else if (record == nullptr || record->bInUse == 0) {
    CopyText(HeaderFooterEditText("HFE_Detail_OFF"), cells.header);
    CopyText(HeaderFooterEditText("HFE_Detail_OFF"), cells.footer);
  } else {
    ColumnCell(row, true, *record, cells.header);
    ColumnCell(row, false, *record, cells.footer);
  }
  return cells;
}

// Fills the first two number conversions with low and high. "%ld-%lu %%" with 1 and 999 gives
// "1-999 %". The text is never handed to a printf function, so a conversion it does not know is
// copied as plain text.
void FormatStartNumberRange(LPCWSTR format, LONG low, LONG high, WCHAR (&out)[kDlgTextCapacity]) {
  size_t n = 0;
  int used = 0;
  for (const WCHAR* c = format; c != nullptr && *c != 0 && n + 1 < kDlgTextCapacity; ++c) {
    // Tested before the conversions, so the second percent sign of a pair cannot start one.
    if (c[0] == u'%' && c[1] == u'%') {
      out[n++] = u'%';
      ++c;
      continue;
    }
    // After two numbers a further conversion is copied as it stands, since there is no value left
    // for it.
    if (c[0] == u'%' && used < 2) {
      const WCHAR* conversion = c[1] == u'l' ? c + 2 : c + 1;
      if (*conversion == u'd' || *conversion == u'u') {
        PutNumber(used++ == 0 ? low : high, out, n);
        // Moves to the conversion letter; the loop's own step then passes it.
        c = conversion;
        continue;
      }
    }
    out[n++] = *c;
  }
  out[n] = 0;
}

}  // namespace vx::dproc
