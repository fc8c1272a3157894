// Input-tray media from the status reply: each tray's status keys map to the
// media-type list's keys for paper size, orientation and media type; weight,
// colour and hole always answer "not set".
#include <cstring>
#include <iterator>
#include <string>

#include <plat/text.h>

#include <ddproc/local_status.h>

namespace vx::ddproc {
namespace {

// Ties a tray's name in the caller's record to the digit that its status keys carry.
struct TrayRow {
  LPCSTR tray;
  int keys;  // the digit of the tray's status keys
};
// InTrayLCT shares digit 5 with InTray5 and InTrayManual shares digit 6 with InTray6, so the two
// names of such a pair read the same reply keys and get the same media.
const TrayRow kTrays[] = {{"InTray1", 1}, {"InTray2", 2}, {"InTray3", 3},   {"InTray4", 4},
                          {"InTray5", 5}, {"InTray6", 6}, {"InTrayLCT", 5}, {"InTrayManual", 6}};

struct Pair {
  LPCSTR value, key;
};
// The left side is the reply's spelling and must match exactly, case included. A plain B5 maps to
// the ISO size, while the JIS size needs JISB5.
const Pair kSizes[] = {
    {"A3", "A3"},
    {"A4", "A4"},
    {"A5", "A5"},
    {"A6", "A6"},
    {"JISB4", "B4_JIS"},
    {"JISB5", "B5_JIS"},
    {"JISB6", "B6"},
    {"B5", "B5_ISO"},
    {"C5", "EnvelopeC5"},
    {"P220MMX330MM", "220330mm"},
    {"P12X18", "12x18inch"},
    {"LEDGER", "11x17inch"},
    {"LEGAL", "8half14"},
    {"8HALFX13", "8half13"},
    {"LETTER", "8half11"},
    {"P8QUATX13", "8qtr13"},
    {"8EIGHTHX13QUAT", "8hq13qtr"},
    {"P8X13", "8x13"},
    {"EXECUTIVE", "7qtr10half"},
    {"INVOICE", "5half8half"},
    {"ROC8K", "8K"},
    {"ROC16K", "16K"},
    {"DL", "EnvelopeDL"},
    {"MONARCH", "EnvelopeMonarch"},
    {"COM10", "Envelope10"},
    {"JPOST", "JpnPostcard"},
    {"POST4X6", "4x6PostCard"},
    {"WIDEA3", "A3W"},
    {"WIDEA4", "A4W"},
    {"WIDEA5", "A5W"},
    {"WIDEJISB4", "B4W"},
    {"WIDEJISB5", "B5W"},
    {"WIDEP11X17", "11x17W"},
    {"WIDEP8HALFX11", "8half11W"},
    {"WIDEP5HALFX8HALF", "5half8halfW"},
};
static_assert(std::size(kSizes) == 35);
const Pair kDirections[] = {{"LEF", "MediaTypeList_Portrait"}, {"SEF", "MediaTypeList_Landscape"}};

// Order matters because the first row that holds wins and an empty condition accepts anything, so
// the rows with ON must stay above the bare row of their type. PAPER with both colour and second
// side ON gives Color; with only the second side ON it gives PlainPaper2nd; with neither it falls
// through to Plain.
const StatusMediaRow kMedia[] = {
    {"PAPER", "ON", "", "Color"},          {"PAPER", "", "ON", "PlainPaper2nd"}, {"PAPER", "", "", "Plain"},
    {"SPECIAL", "", "", "Special"},        {"ENVELOPE", "", "", "Envelope"},     {"LETTERHEAD", "", "", "Letterhead"},
    {"SINGLESIDEDONLY", "", "", "SingleSided"}, {"THICK", "", "ON", "Thick1_2nd"}, {"THICK", "", "", "Thick1"},
    {"THICK2", "", "ON", "Thick2_2nd"},    {"THICK2", "", "", "Thick2"},         {"THICK3", "", "ON", "Thick3_2nd"},
    {"THICK3", "", "", "Thick3"},          {"THICK4", "", "ON", "Thick4_2nd"},   {"THICK4", "", "", "Thick4"},
    {"TRANSPARENCY", "", "", "OHP"},
};
// UsbMediaTable hands the table out as a bare pointer, so its length has to stay equal to the
// shared constant.
static_assert(std::size(kMedia) == kUsbMediaRows);

constexpr char kWeight[] = "NoSettingW";
constexpr char kColour[] = "ColorNoSet";
constexpr char kHole[] = "Punch_OFF";

// Zeroes the whole field and copies at most 31 characters, so the result is terminated however
// long the text is. A null text leaves the field empty.
void Put(CHAR (&field)[32], LPCSTR text) {
  std::memset(field, 0, sizeof(field));
  if (text != nullptr) std::strncpy(field, text, sizeof(field) - 1);
}

template <size_t N>
LPCSTR MapValue(const Pair (&pairs)[N], LPCSTR value) {
  if (value == nullptr) return nullptr;
  for (const Pair& pair : pairs)
    if (std::strcmp(pair.value, value) == 0) return pair.key;
  return nullptr;
}

// One condition of a media row: empty holds, else the tray's value equals it.
bool MediaHolds(LPCSTR expected, LPCSTR value) {
  // A key absent from the reply arrives as null and satisfies only an empty condition.
  return *expected == '\0' || (value != nullptr && std::strcmp(expected, value) == 0);
}

LPCSTR DDProc_MatchMediaType(LPCSTR type, LPCSTR colour, LPCSTR second_side) {
  for (const StatusMediaRow& row : kMedia)
    if (type != nullptr && std::strcmp(row.type, type) == 0 && MediaHolds(row.colour, colour) &&
        MediaHolds(row.second_side, second_side))
      return row.key;
  return nullptr;
}

// Zeroes from szPaperSize to the end of the record and leaves what lies before it.
// QueryTraysFromStatus reads szTray after this call, so that field must stay ahead of szPaperSize
// in the layout.
void ClearRecord(TrayStatusRecord& record) {
  std::memset(reinterpret_cast<BYTE*>(&record) + offsetof(TrayStatusRecord, szPaperSize), 0,
              sizeof(TrayStatusRecord) - offsetof(TrayStatusRecord, szPaperSize));
}

}  // namespace

const StatusMediaRow* UsbMediaTable() { return kMedia; }

// FALSE means only that there was no block. A tray that was not recognised still gives TRUE, so a
// caller has to look at each record's nFilled, set to 1 only after a lookup.
BOOL QueryTraysFromStatus(const PrinterStatusBlock* block, DWORD count, TrayStatusRecord* records) {
  if (block == nullptr) return FALSE;
  for (DWORD i = 0; i < count && records != nullptr; ++i) {
    TrayStatusRecord& record = records[i];
    ClearRecord(record);
    Put(record.szPaperSize, "MediaTypeList_Size_Unknown");
    Put(record.szOrientation, "MediaTypeList_Orient_Unknown");
    Put(record.szMediaType, "MediaTypeList_Type_Unknown");
    Put(record.szMediaWeight, "MediaTypeList_Weight_Unknown");
    Put(record.szMediaColor, "MediaTypeList_Color_Unknown");
    Put(record.szHole, "MediaTypeList_Hole_Unknown");
    // The zeroed copy gives lstrcmpiA a terminated string even if a 32-byte szTray is full.
    CHAR name[33] = {};
    std::memcpy(name, record.szTray, sizeof(record.szTray));
    const TrayRow* tray = nullptr;
    // Tray names match without regard to case, unlike the reply's keys and values, which go
    // through strcmp.
    for (const TrayRow& row : kTrays)
      if (lstrcmpiA(row.tray, name) == 0) tray = &row;
    // Leaving here keeps the Unknown texts written above.
    if (tray == nullptr || block->ullCount == 0) continue;
    const std::string prefix = "TRAY" + std::to_string(tray->keys) + "PAPER";
    // For InTrayLCT this looks up TRAY5PAPERSIZE, TRAY5PAPERDIRECTION and so on. The joined key is
    // a temporary, but the pointer returned is into the block and outlives it.
    auto value = [&](const char* what) { return DDProc_FindStatusValue(block, (prefix + what).c_str()); };
    // From here on a missing key or an unlisted value gives null, and Put turns that into an empty
    // string, replacing the Unknown text.
    Put(record.szPaperSize, MapValue(kSizes, value("SIZE")));
    Put(record.szOrientation, MapValue(kDirections, value("DIRECTION")));
    Put(record.szMediaType, DDProc_MatchMediaType(value("TYPE"), value("COLOR"), value("SECONDSIDE")));
    Put(record.szMediaWeight, kWeight);
    Put(record.szMediaColor, kColour);
    Put(record.szHole, kHole);
    record.nFilled = 1;
  }
  return TRUE;
}

// The records end up with empty fields from szPaperSize on, without the Unknown texts that
// QueryTraysFromStatus starts from.
BOOL InputTrayStatus(LPCSTR, DWORD count, TrayStatusRecord* records) {
  for (DWORD i = 0; i < count && records != nullptr; ++i) ClearRecord(records[i]);
  return TRUE;
}

}  // namespace vx::ddproc
