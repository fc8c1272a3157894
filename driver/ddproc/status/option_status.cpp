// Installed options from the status reply: each option's candidates name a
// status key and the value it must have; the first candidate that holds
// gives the choice key.
#include <climits>
#include <cstring>
#include <iterator>

#include <plat/text.h>

#include <ddproc/local_status.h>

namespace vx::ddproc {
namespace {

// Answers option queries by testing constant tables against a printer's status block.
// QueryOptionsFromStatus finds the row for each queried name, and DDProc_MatchStatusCandidate
// walks that row's candidates in order, so their order is part of the logic. The result key is
// copied into the caller's item, which stays empty when no row or candidate fits. Conditions
// compare text exactly, except for the memory card, which is judged by its numeric size.
#define IF(key, value, result) StatusCandidate{1, {{key, value}}, result}
// Without conditions the candidate holds for any status, so it must come last in its row; an entry
// after it would not be reached.
#define OTHERWISE(result) StatusCandidate{0, {}, result}
#define ROW(name, candidates) StatusOptionRow{name, std::size(candidates), candidates}
// The array name is made by pasting, so kHdd gives kHddCandidates. A missing key, or a value other
// than exactly "ENABLE", even "enable", gives the second result.
#define ENABLE_ROW(option, key, ena, dis) \
  const StatusCandidate option##Candidates[] = {IF(key, "ENABLE", ena), OTHERWISE(dis)}

constexpr char kMemCardSize[] = "MEMCARDSIZE";
constexpr char kCardTooSmall[] = "EnaOpMemoryCard1CNG";
constexpr char kCardOk[] = "EnaOpMemoryCard1COK";
constexpr unsigned kCardSizeNeeded = 1024;

// Without an OTHERWISE entry, a missing key or an unlisted value yields no result and the query
// item stays empty. The same goes for kBody and kMemory.
const StatusCandidate kMachine[] = {IF("MODEL", "rk3918", "OpMachine1")};
const StatusCandidate kBody[] = {IF("TYPE", "MFP", "OpBodyMFP"), IF("TYPE", "PRINTER", "OpBodyPrinter")};
const StatusCandidate kMemory[] = {
    IF("RAMSIZE", "128", "128MB"), IF("RAMSIZE", "192", "192MB"), IF("RAMSIZE", "256", "256MB"),
    IF("RAMSIZE", "384", "384MB"), IF("RAMSIZE", "512", "512MB"), IF("RAMSIZE", "640", "640MB"),
    IF("RAMSIZE", "768", "768MB"), IF("RAMSIZE", "896", "896MB"), IF("RAMSIZE", "1024", "1024MB")};
// The texts 256 and 1024 do not decide anything: a reported size goes through the threshold test
// in DDProc_MatchStatusCandidate, and a missing one fails both entries and falls to the last.
const StatusCandidate kMemoryCard[] = {IF(kMemCardSize, "256", kCardTooSmall), IF(kMemCardSize, "1024", kCardOk),
                                       OTHERWISE("DisOpMemoryCard1")};
ENABLE_ROW(kHdd, "HDD", "EnaOpHDD", "DisOpHDD");
const StatusCandidate kManualFeed[] = {OTHERWISE("EnaOpManualFeed")};
ENABLE_ROW(kInTray1, "INTRAY1", "EnaOpInTray1", "DisOpInTray1");
ENABLE_ROW(kInTray2, "INTRAY2", "EnaOpInTray2", "DisOpInTray2");
ENABLE_ROW(kInTray3, "INTRAY3", "EnaOpInTray3", "DisOpInTray3");
ENABLE_ROW(kInTray4, "INTRAY4", "EnaOpInTray4", "DisOpInTray4");
ENABLE_ROW(kInTray5, "INTRAY5", "EnaOpInTray5", "DisOpInTray5");
// This key has no number, unlike those of the other output trays.
ENABLE_ROW(kOutTray1, "OUTTRAY", "EnaOpOutTray1", "DisOpOutTray1");
ENABLE_ROW(kOutTray2, "OUTTRAY2", "EnaOpOutTray2", "DisOpOutTray2");
ENABLE_ROW(kOutTray3, "OUTTRAY3", "EnaOpOutTray3", "DisOpOutTray3");
ENABLE_ROW(kOutTray4, "OUTTRAY4", "EnaOpOutTray4", "DisOpOutTray4");
ENABLE_ROW(kOutTray5, "OUTTRAY5", "EnaOpOutTray5", "DisOpOutTray5");
ENABLE_ROW(kDuplex, "DUPLEXUNIT", "EnaOpDuplex", "DisOpDuplex");
// INTRAY is a separate key from INTRAY1 to INTRAY5. Its value is either plain ENABLE or a unit
// name, and an unlisted name falls to the last entry.
const StatusCandidate kInTrayUnit[] = {IF("INTRAY", "ENABLE", "EnaOpInTrayUnit"), IF("INTRAY", "TM-220", "OpInTrayUnit1"),
                                       IF("INTRAY", "TM-440", "OpInTrayUnit2"), IF("INTRAY", "TM-770", "OpInTrayUnit3"),
                                       OTHERWISE("DisOpInTrayUnit")};
ENABLE_ROW(kMailBin, "MAILBIN", "EnaOpMailBinKit", "DisOpMailBinKit");
const StatusCandidate kPunchKit[] = {
    IF("PUNCHKIT", "ENABLE", "EnaOpPunchKit"),  IF("PUNCHKIT", "HX-110(2H)", "OpPunchKit4"),
    IF("PUNCHKIT", "HX-110(3H)", "OpPunchKit5"), IF("PUNCHKIT", "HX-110(4H)", "OpPunchKit6"),
    IF("PUNCHKIT", "HX-230(2H)", "OpPunchKit1"), IF("PUNCHKIT", "HX-230(3H)", "OpPunchKit2"),
    IF("PUNCHKIT", "HX-230(4H)", "OpPunchKit3"), OTHERWISE("DisOpPunchKit")};
ENABLE_ROW(kSaddleKit, "SADDLEKIT", "EnaSaddleKit", "DisSaddleKit");
const StatusCandidate kMultiFold[] = {OTHERWISE("DisOpMultiFoldUnit")};
const StatusCandidate kStacker[] = {OTHERWISE("DisOpStacker")};
const StatusCandidate kStapler[] = {OTHERWISE("DisOpStaplerUnit")};
const StatusCandidate kCoverSheet[] = {OTHERWISE("DisOpCoverSheetUnit")};
const StatusCandidate kZFold[] = {OTHERWISE("DisOpZFoldUnit")};
const StatusCandidate kTrimmer[] = {OTHERWISE("DisOpTrimmerUnit")};
const StatusCandidate kCbFn[] = {OTHERWISE("DisOpCb-FnUnit")};
ENABLE_ROW(kFax, "FAXKIT", "EnaOpFAXKit", "DisOpFAXKit");
const StatusCandidate kAuthentication[] = {
    IF("ZQCERT", "DEVICE_AUTH", "DevUserAuthentic_Engin"), IF("ZQCERT", "SERVER_AUTH", "DevUserAuthentic_GeneralSV"),
    IF("ZQCERT", "RELAY_SERVER_AUTH", "DevUserAuthentic_InterSV"), OTHERWISE("DevUserAuthentic_Dis")};
const StatusCandidate kAccountTrack[] = {IF("ZQSECTION", "ON", "DevAccountTrack_Ena"), OTHERWISE("DevAccountTrack_Dis")};

// The row name is what a queried option is compared with. It need not resemble the status key:
// OpFAXUnit reads FAXKIT.
const StatusOptionRow kRows[] = {
    ROW("OpMachine", kMachine),          ROW("OpBody", kBody),
    ROW("OpMemory", kMemory),            ROW("OpMemoryCard1", kMemoryCard),
    ROW("OpHDD", kHddCandidates),        ROW("OpManualFeed", kManualFeed),
    ROW("OpInTray1", kInTray1Candidates), ROW("OpInTray2", kInTray2Candidates),
    ROW("OpInTray3", kInTray3Candidates), ROW("OpInTray4", kInTray4Candidates),
    ROW("OpInTray5", kInTray5Candidates), ROW("OpOutTray1", kOutTray1Candidates),
    ROW("OpOutTray2", kOutTray2Candidates), ROW("OpOutTray3", kOutTray3Candidates),
    ROW("OpOutTray4", kOutTray4Candidates), ROW("OpOutTray5", kOutTray5Candidates),
    ROW("OpDuplex", kDuplexCandidates),  ROW("OpInTrayUnit", kInTrayUnit),
    ROW("OpMailBinKit", kMailBinCandidates), ROW("OpPunchKit", kPunchKit),
    ROW("OpSaddleKit", kSaddleKitCandidates), ROW("OpMultiFoldUnit", kMultiFold),
    ROW("OpStacker", kStacker),          ROW("OpStaplerUnit", kStapler),
    ROW("OpCoverSheetUnit", kCoverSheet), ROW("OpZFoldUnit", kZFold),
    ROW("OpTrimmerUnit", kTrimmer),      ROW("OpCb-FnUnit", kCbFn),
    ROW("OpFAXUnit", kFaxCandidates),    ROW("DevUserAuthentication", kAuthentication),
    ROW("DevAccountTrack", kAccountTrack),
};
// UsbOptionTable returns a bare pointer without a length, so the constant has to match the table
// when a row is added or removed.
static_assert(std::size(kRows) == kUsbOptionRows);

// A card size as a number: decimal digits after blanks and a sign, without
// overflow; sizes beyond 16 bits count as the largest, negative ones as 0.
unsigned CardSize(LPCSTR text) {
  while (*text == ' ' || *text == '\t') ++text;
  if (*text == '-') return 0;
  if (*text == '+') ++text;
  unsigned value = 0;
  // The cap applies at each digit, so the product cannot overflow: 70000 passes 7000 and then ends
  // at 65535. Parsing stops at the first other character, so 512MB gives 512 and text without
  // digits gives 0.
  for (; *text >= '0' && *text <= '9'; ++text) value = std::min(value * 10 + unsigned(*text - '0'), 65535u);
  return value;
}

bool Holds(const PrinterStatusBlock* block, const StatusCondition& condition) {
  if (condition.pszKey == nullptr || *condition.pszKey == '\0') return true;
  LPCSTR value = DDProc_FindStatusValue(block, condition.pszKey);
  return value != nullptr && std::strcmp(value, condition.pszValue) == 0;
}

const StatusCandidate* FindResult(const StatusOptionRow& row, LPCSTR result) {
  for (ULONGLONG i = 0; i < row.ullCount; ++i)
    if (std::strcmp(row.pCandidates[i].pszResult, result) == 0) return &row.pCandidates[i];
  return nullptr;
}

}  // namespace

const StatusOptionRow* UsbOptionTable() { return kRows; }

LPCSTR DDProc_MatchStatusCandidate(const PrinterStatusBlock* block, const StatusOptionRow& row) {
  for (ULONGLONG i = 0; i < row.ullCount; ++i) {
    const StatusCandidate& candidate = row.pCandidates[i];
    const StatusCandidate* taken = &candidate;
    bool holds = true;
    for (ULONGLONG j = 0; j < candidate.ullCount && holds; ++j) {
      const StatusCondition& condition = candidate.conditions[j];
      LPCSTR size = condition.pszKey != nullptr && std::strcmp(condition.pszKey, kMemCardSize) == 0
                        ? DDProc_FindStatusValue(block, kMemCardSize)
                        : nullptr;
      if (size == nullptr) {
        holds = Holds(block, condition);
        continue;
      }
      // Any card size decides between the two card candidates; the chosen
      // one's remaining conditions still apply.
      taken = FindResult(row, CardSize(size) < kCardSizeNeeded ? kCardTooSmall : kCardOk);
      if (taken == nullptr) return nullptr;
      // Starts behind the size condition, which the threshold has already settled. This relies on
      // both card entries holding that condition at the same position.
      for (ULONGLONG k = j + 1; k < taken->ullCount && holds; ++k) holds = Holds(block, taken->conditions[k]);
      break;
    }
    if (holds) return taken->pszResult;
  }
  return nullptr;
}

BOOL QueryOptionsFromStatus(const PrinterStatusBlock* block, DWORD count, OptionQueryItem* items) {
  if (block == nullptr) return FALSE;
  for (DWORD i = 0; i < count && items != nullptr; ++i) {
    OptionQueryItem& item = items[i];
    std::memset(item.szResult, 0, sizeof(item.szResult));
    CHAR name[33] = {};
    // The extra byte of name ends an option text that fills its whole field, so name must stay
    // longer than szOption.
    std::memcpy(name, item.szOption, sizeof(item.szOption));
    for (const StatusOptionRow& row : kRows) {
      if (lstrcmpiA(row.pszOption, name) != 0) continue;
      // The memset leaves the last byte zero and strncpy is kept off it, so a long key is cut but
      // still terminated.
      if (LPCSTR result = DDProc_MatchStatusCandidate(block, row))
        std::strncpy(item.szResult, result, sizeof(item.szResult) - 1);
      break;
    }
  }
  return TRUE;
}

}  // namespace vx::ddproc
