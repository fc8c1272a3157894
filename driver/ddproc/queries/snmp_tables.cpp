// The constant tables of the network questions: the installed options and
// their candidates, the consumables, the column filters of the overlay and
// profile tables, and the codes of the profile table.
#include <iterator>

#include <ddproc/device_queries.h>

namespace vx::ddproc {
namespace {

// The variables asked (string literals, for the candidates' text fields).
#define SYS_DESCR ".1.3.6.1.2.1.1.1"
#define STORAGE_SIZE ".1.3.6.1.2.1.25.2.3.1.5"
#define STORAGE_TYPE ".1.3.6.1.2.1.25.2.3.1.2"
// A value to compare with, not a variable to ask: it fills the expected text of the kMatchOid
// candidates, written without the leading dot that the asked OIDs carry.
#define REMOVABLE_DISK "1.3.6.1.2.1.25.2.1.5"
#define FIXED_DISK "1.3.6.1.2.1.25.2.1.4"
#define INPUT_TYPE ".1.3.6.1.2.1.43.8.2.1.2"
#define MEDIA_PATH ".1.3.6.1.2.1.43.13.4.1.2"
#define OUTPUT_TRAY ".1.3.6.1.4.1.51862.1.1.1.5.6.3.1.5"

// A candidate that names no variable and has match kind 0, so no answer of the device is tied to
// it. Where an option has one, it is the last entry of the array.
#define DEFAULT(result) SnmpOptionCandidate{result, "", "", 0, ""}

const SnmpOptionCandidate kMachine[] = {{"OpMachine1", SYS_DESCR, ".0", kMatchString, "TARVEL QUIMBRA Vistrel 9Q58"}};
// All eight candidates read the same cell and differ only in the number expected. There is no
// DEFAULT here, so a size between the steps, such as 192, fits none of them.
const SnmpOptionCandidate kMemory[] = {
    {"128MB", STORAGE_SIZE, ".1", kMatchInteger, "128"}, {"256MB", STORAGE_SIZE, ".1", kMatchInteger, "256"},
    {"384MB", STORAGE_SIZE, ".1", kMatchInteger, "384"}, {"512MB", STORAGE_SIZE, ".1", kMatchInteger, "512"},
    {"640MB", STORAGE_SIZE, ".1", kMatchInteger, "640"}, {"768MB", STORAGE_SIZE, ".1", kMatchInteger, "768"},
    {"896MB", STORAGE_SIZE, ".1", kMatchInteger, "896"}, {"1024MB", STORAGE_SIZE, ".1", kMatchInteger, "1024"},
};
// Entries .2 and .3 appear twice with different results: a removable disk at .2 fits both
// EnaOpMemoryCard1CNG and EnaOpMemoryCard1. The order of the entries is therefore part of the
// data; keep it when adding one.
const SnmpOptionCandidate kMemoryCard[] = {
    {"EnaOpMemoryCard1COK", STORAGE_TYPE, ".3", kMatchOid, REMOVABLE_DISK},
    {"EnaOpMemoryCard1COK", STORAGE_TYPE, ".5", kMatchOid, REMOVABLE_DISK},
    {"EnaOpMemoryCard1CNG", STORAGE_TYPE, ".2", kMatchOid, REMOVABLE_DISK},
    {"EnaOpMemoryCard1CNG", STORAGE_TYPE, ".4", kMatchOid, REMOVABLE_DISK},
    {"EnaOpMemoryCard1", STORAGE_TYPE, ".2", kMatchOid, REMOVABLE_DISK},
    {"EnaOpMemoryCard1", STORAGE_TYPE, ".3", kMatchOid, REMOVABLE_DISK},
    DEFAULT("DisOpMemoryCard1"),
};
// Reads the same column as the memory card, and also entry .2; only the expected type, fixed
// against removable, tells the two options apart.
const SnmpOptionCandidate kHdd[] = {{"EnaOpHDD", STORAGE_TYPE, ".2", kMatchOid, FIXED_DISK}, DEFAULT("DisOpHDD")};
const SnmpOptionCandidate kInTray2[] = {{"EnaOpInTray2", INPUT_TYPE, ".1.2", kMatchAnswered, ""},
                                        DEFAULT("DisOpInTray2")};
const SnmpOptionCandidate kInTray3[] = {{"EnaOpInTray3", INPUT_TYPE, ".1.3", kMatchAnswered, ""},
                                        DEFAULT("DisOpInTray3")};
const SnmpOptionCandidate kInTray4[] = {{"EnaOpInTray4", INPUT_TYPE, ".1.4", kMatchAnswered, ""},
                                        DEFAULT("DisOpInTray4")};
const SnmpOptionCandidate kInTray5[] = {{"EnaOpInTray5", INPUT_TYPE, ".1.5", kMatchAnswered, ""},
                                        DEFAULT("DisOpInTray5")};
const SnmpOptionCandidate kDuplex[] = {{"EnaOpDuplex", MEDIA_PATH, ".1.2", kMatchAnswered, ""},
                                       DEFAULT("DisOpDuplex")};
const SnmpOptionCandidate kOutTray1[] = {{"EnaOpOutTray1", OUTPUT_TRAY, ".1", kMatchInteger, "11"},
                                         DEFAULT("DisOpOutTray1")};
// Output trays 2 to 4 have no question, only the DEFAULT result, but keep their arrays so that
// each still gets a row in kOptionRows.
const SnmpOptionCandidate kOutTray2[] = {DEFAULT("DisOpOutTray2")};
const SnmpOptionCandidate kOutTray3[] = {DEFAULT("DisOpOutTray3")};
const SnmpOptionCandidate kOutTray4[] = {DEFAULT("DisOpOutTray4")};

// The count is taken from the array itself, so `candidates` must be a real array and not a
// pointer. The row keeps only its address, which stays valid because the arrays are static.
#define ROW(name, candidates) SnmpOptionRow{name, DWORD(std::size(candidates)), {}, candidates}

const SnmpOptionRow kOptionRows[] = {
    ROW("OpMachine", kMachine),   ROW("OpMemory", kMemory),     ROW("OpMemoryCard1", kMemoryCard),
    ROW("OpHDD", kHdd),           ROW("OpInTray2", kInTray2),   ROW("OpInTray3", kInTray3),
    ROW("OpInTray4", kInTray4),   ROW("OpInTray5", kInTray5),   ROW("OpDuplex", kDuplex),
    ROW("OpOutTray1", kOutTray1), ROW("OpOutTray2", kOutTray2), ROW("OpOutTray3", kOutTray3),
    ROW("OpOutTray4", kOutTray4),
};
// kSnmpOptionRows is also the count stored in kOptionTable, so adding a row without raising the
// constant stops the build instead of giving out a wrong count.
static_assert(std::size(kOptionRows) == kSnmpOptionRows);
const SnmpOptionTableInfo kOptionTable{kSnmpOptionRows, {}, kOptionRows};

// COLORREF keeps red in the lowest byte: Rgb(0, 255, 255) gives 0x00FFFF00.
constexpr COLORREF Rgb(BYTE r, BYTE g, BYTE b) { return COLORREF(r) | COLORREF(g) << 8 | COLORREF(b) << 16; }

// The kind decides how MIB_QueryMarkerSupply treats a row: level and status rows are read from the
// device with the row's suffix, kSupplyNotAvailable is answered without a request. The closing
// kSupplyTableEnd row is counted in kMarkerSupplyRows too.
const MarkerSupplyRow kSupplies[] = {
    {"Consumable1", kSupplyNone, 0, 0, "", 0},
    {"Consumable2", kSupplyLevel, 1, 0, ".1.1", Rgb(0, 255, 255)},
    {"Consumable3", kSupplyLevel, 1, 0, ".1.2", Rgb(255, 0, 255)},
    {"Consumable4", kSupplyLevel, 1, 0, ".1.3", Rgb(255, 255, 0)},
    {"Consumable5", kSupplyLevel, 1, 0, ".1.4", Rgb(0, 0, 0)},
    {"Consumable6", kSupplyNotAvailable, 0, 0, "", 0},
    {"Consumable7", kSupplyNotAvailable, 1, 0, "", 0},
    {"Consumable8", kSupplyNotAvailable, 1, 0, "", 0},
    {"Consumable9", kSupplyNotAvailable, 1, 0, "", 0},
    {"Consumable10", kSupplyNotAvailable, 1, 0, "", 0},
    {"Consumable11", kSupplyStatus, 0, 1, ".1.8", 0},
    {"Consumable12", kSupplyNotAvailable, 0, 0, "", 0},
    {"", kSupplyTableEnd, 0, 0, "", 0},
};
static_assert(std::size(kSupplies) == kMarkerSupplyRows);

constexpr char kOverlayKindColumn[] = ".1.3.6.1.4.1.51862.1.1.1.1.6.12.1.1.2.1";
constexpr char kProfileClassColumn[] = ".1.3.6.1.4.1.51862.1.1.1.1.6.13.1.1.5.1";
const INT kKind0[] = {1};
const INT kKind1[] = {2};
const INT kList1[] = {1, 2, 4};
const INT kList2[] = {3, 4};
const INT kList3[] = {3};
// Indexed by the caller's kind, which is one less than the cell value: kind 0 accepts 1, kind 1
// accepts 2.
const ColumnFilter kOverlayKinds[] = {{kOverlayKindColumn, 1, kKind0}, {kOverlayKindColumn, 1, kKind1}};
// The counts are written by hand and must match the arrays, since Accepts reads that many values.
// The lists overlap: class 4 belongs to the first two, class 3 to the last two.
const ColumnFilter kProfileLists[] = {
    {kProfileClassColumn, 3, kList1}, {kProfileClassColumn, 2, kList2}, {kProfileClassColumn, 1, kList3}};

struct CodeName {
  INT code;
  LPCSTR name;
};
const CodeName kLocations[] = {
    {3, "Prof_Memory"}, {4, "Prof_HDD"}, {5, "Prof_MemoryCard1"}, {1, "internalROM"}, {2, "internalHD"}};
const CodeName kColorSpaces[] = {{6, "Prof_RGB"}, {10, "Prof_CMYK"}};

// Gives nullptr for a code that is not in the table; ProfileRequest leaves out a profile whose
// location or colour space has no name here.
template <size_t N>
LPCSTR NameOf(const CodeName (&table)[N], INT code) {
  for (const CodeName& row : table)
    if (row.code == code) return row.name;
  return nullptr;
}

}  // namespace

const SnmpOptionTableInfo& SnmpOptionTable() { return kOptionTable; }
const MarkerSupplyRow* MarkerSupplyTable() { return kSupplies; }
const ColumnFilter& OverlayKindFilter(INT kind) { return kOverlayKinds[kind == 1 ? 1 : 0]; }
// The index is not checked: it must be 0 to 2.
const ColumnFilter& ProfileListFilter(INT list) { return kProfileLists[list]; }
LPCSTR ProfileLocationKey(INT code) { return NameOf(kLocations, code); }
LPCSTR ProfileColorSpaceName(INT code) { return NameOf(kColorSpaces, code); }

}  // namespace vx::ddproc
