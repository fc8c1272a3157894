// The feature switches of "FeatureSetting": a table of key, field and rule.
// Every record is compared with every row, so one key may set several fields,
// and a key that comes again overwrites what its earlier record set.
#include <cstdio>
#include <cstring>

#include <vx/device_model.h>
#include <vx/vpd_reader.h>

#include "key_value_records.h"

namespace {

// Turns the text switches of one section into LONG fields of the model. Each table row ties a key
// to a field offset and to one of these rules. For each record the reader goes through the whole
// table, lets the rule work out a number from the text, the host facts and a current value, and
// writes it at the row's offset. Defaults are set before the walk, so records override them. A new
// switch normally needs only a new row; a new way of reading a value needs a rule here and a case
// in ValueOf.
enum class Rule {
  kEnable,       // 1 exactly when the value is "Enable"
  kNotDisable,   // 1 unless the value is "Disable"
  kIsWord,       // 1 when the value is the row's word
  kTypeN,        // n of "TYPEn" (1..255); 1 when no such value matches
  kEnableOp,     // "Enable" 1, "Disable" 0, anything else keeps the field
  kSmoothing,    // "Enable", or "Enable_JALocale" for a locale of country 81
  kPositive,     // a decimal number above 0, else 0
  kLines,        // a decimal number clamped to 20..256
  kEnableOldOs,  // Enable, but 0 on NT 6 and later
};

// One row of the table. The field is held as a byte offset, so that one loop can write to many
// differently named fields.
struct Switch {
  LPCSTR key;
  // The offset carries no type, and GetField and SetField copy sizeof(LONG) bytes there. The field
  // must therefore be a LONG: a narrower one would have its neighbour overwritten.
  size_t offset;
  Rule rule;
  // Read only by Rule::kIsWord, whose rows must give it; rows of the other rules leave it null.
  LPCSTR word = nullptr;
};

// The trailing arguments are the rule and, where the rule needs one, the word, so one macro serves
// rows of both lengths.
#define SW(key, field, ...) Switch{key, offsetof(DeviceModel, field), __VA_ARGS__}

// A key with two rows sets two fields from one value. "Dlg_ColorAdjust" with "TYPE3" gives
// nDlgColorAdjust 1, as it is not "Disable", and nDlgColorAdjustType 3; with "Disable" it gives 0
// and 1. For "HeaderFooterNumber" the two rows compare different words, so "Number" clears the HF
// field and sets the Num field. Rows with different keys can stand in any order, since the order
// of the records decides which write comes last.
const Switch kSwitches[] = {
    SW("SeparatePagePrint", nSeparatePagePrint, Rule::kNotDisable),
    SW("SeparatePagePrint", nSeparatePageByDriver, Rule::kIsWord, "Driver"),
    SW("Separator_HostName", nSeparatorHostName, Rule::kNotDisable),
    SW("Separator_AccessNum", nSeparatorAccessNum, Rule::kNotDisable),
    SW("OHP_Interleave", nOHPInterleave, Rule::kEnable),
    SW("OHP_Interleave_op", nOHPInterleaveOp, Rule::kEnableOp),
    SW("Dlg_ColorAdjust", nDlgColorAdjust, Rule::kNotDisable),
    SW("Dlg_ColorAdjust", nDlgColorAdjustType, Rule::kTypeN),
    SW("ColorSeparation", nColorSeparation, Rule::kEnable),
    SW("TonerSave", nTonerSave, Rule::kEnable),
    SW("Point4Character", nPoint4Character, Rule::kEnable),
    SW("DiminBarcode", nDiminBarcode, Rule::kEnable),
    SW("ImageCompression", nImageCompression, Rule::kEnable),
    SW("QualityOption", nQualityOption, Rule::kEnable),
    SW("Dnst_TonerSave", nDnstTonerSave, Rule::kEnable),
    SW("Dnst_DraftPrint", nDnstDraftPrint, Rule::kEnable),
    SW("Smoothing", nSmoothing, Rule::kSmoothing),
    SW("Smoothing_op", nSmoothingOp, Rule::kEnable),
    SW("Thinning", nThinning, Rule::kEnable),
    SW("Thinning_op", nThinningOp, Rule::kEnable),
    SW("EdgeType", nEdgeType, Rule::kEnable),
    SW("EdgeType_op", nEdgeTypeOp, Rule::kEnable),
    SW("PatternQuality", nPatternQuality, Rule::kEnable),
    SW("ColorProfileSource", nColorProfileDevLink, Rule::kIsWord, "DevLinkAPI"),
    SW("ColorAdjustIccProf", nColorAdjustIccProf, Rule::kEnable),
    SW("Dlg_ColorSetting", nDlgColorSettingType, Rule::kTypeN),
    SW("PaperOption1", nPaperOption1, Rule::kEnable),
    SW("PaperOption2", nPaperOption2, Rule::kEnable),
    SW("Poster", nPoster, Rule::kEnable),
    SW("PerPageSetting", nPerPageSetting, Rule::kEnable),
    SW("PICover", nPICover, Rule::kEnable),
    SW("MediaTypeDetail", nMediaTypeDetail, Rule::kEnable),
    SW("MediaWeight", nMediaWeight, Rule::kEnable),
    SW("MediaColor", nMediaColor, Rule::kEnable),
    SW("MediaPrePunched", nMediaPrePunched, Rule::kEnable),
    SW("JobOffset", nJobOffset, Rule::kEnable),
    SW("BoxSave", nBoxSave, Rule::kEnable),
    SW("Engine2in1", nEngine2in1, Rule::kEnable),
    SW("Chapter", nChapter, Rule::kEnable),
    SW("BookletPrint", nBookletByDriver, Rule::kIsWord, "Driver"),
    SW("BindingEdge", nBindingEdge4, Rule::kIsWord, "4Bind"),
    SW("BindingShift", nBindingShift, Rule::kEnable),
    SW("ImageShift", nImageShift, Rule::kEnable),
    SW("ImageShift_SwitchSetup", nImageShiftSwitchSetup, Rule::kEnable),
    SW("Staple", nStaple, Rule::kEnable),
    SW("HolePunch", nHolePunch, Rule::kEnable),
    SW("CenterStaple", nCenterStaple, Rule::kEnable),
    SW("CenterErase", nCenterErase, Rule::kEnable),
    SW("Folding", nFolding, Rule::kEnable),
    SW("AdhesiveBind", nAdhesiveBind, Rule::kEnable),
    SW("Trim", nTrim, Rule::kEnable),
    SW("DivideOutput", nDivideOutput, Rule::kEnable),
    SW("OutputTray", nOutputTray, Rule::kEnable),
    SW("OutputOrder", nOutputOrder, Rule::kEnable),
    SW("PileMode", nPileMode, Rule::kEnable),
    SW("Tandem", nTandem, Rule::kEnable),
    SW("PerfectBinding", nPerfectBinding, Rule::kEnable),
    SW("TABImageShift", nTABImageShift, Rule::kEnable),
    SW("PaperArrangement", nPaperArrangement, Rule::kEnable),
    SW("PPS_PaperSrc", nPPSPaperSrc, Rule::kEnable),
    SW("PPS_MediaType", nPPSMediaType, Rule::kEnable),
    SW("PPS_Staple", nPPSStaple, Rule::kEnable),
    SW("PPS_FinishStapling", nPPSFinishStapling, Rule::kEnable),
    SW("PPS_HolePunch", nPPSHolePunch, Rule::kEnable),
    SW("PPS_TabPaper", nPPSTabPaper, Rule::kEnableOldOs),
    SW("PPS_TabPosition", nPPSTabPosition, Rule::kEnableOldOs),
    SW("PPS_TabPaperSetting", nPPSTabPaperSetting, Rule::kEnable),
    SW("Dlg_MediaType_DevStatus", nDlgMediaTypeDevStatus, Rule::kEnable),
    SW("PPS_InsertPage", nPPSInsertPage, Rule::kEnable),
    SW("PPS_PunchSetting", nPPSPunchSetting, Rule::kEnable),
    SW("PPS_StapleSetting", nPPSStapleSetting, Rule::kEnable),
    SW("Overlay_DlgType", nSoftOverlayDlg, Rule::kIsWord, "SoftOverlay"),
    SW("HeaderFooter", nHeaderFooter, Rule::kEnable),
    SW("NumberDlg_Type", nNumberDlgType, Rule::kEnable),
    SW("NumberDlg_Color", nNumberDlgColor, Rule::kEnable),
    SW("CopyProtect", nCopyProtect, Rule::kEnable),
    SW("Overlay", nOverlay, Rule::kEnable),
    SW("PrinterOverlay_MgrType", nPrinterOverlayMgrType, Rule::kTypeN),
    SW("DateTimePage", nDateTimePage, Rule::kEnable),
    SW("HeaderFooterNumber", nHeaderFooterNumberHF, Rule::kIsWord, "HeaderFooter"),
    SW("HeaderFooterNumber", nHeaderFooterNumberNum, Rule::kIsWord, "Number"),
    SW("CopyProtect_DlgType", nCopyProtectDlgType, Rule::kTypeN),
    SW("DateTimePage_DlgType", nDateTimePageDlgType, Rule::kTypeN),
    SW("HeaderFooter_DlgType", nHeaderFooterDlgType, Rule::kTypeN),
    SW("2Color", n2Color, Rule::kEnable),
    SW("GlossyMode", nGlossyMode, Rule::kEnable),
    SW("EMFSpool", nEMFSpool, Rule::kEnable),
    SW("UserAuthentication", nUserAuthentication, Rule::kEnable),
    SW("AccountTrack", nAccountTrack, Rule::kEnable),
    SW("PaperSourceTraySetting", nPaperSourceTraySetting, Rule::kEnable),
    SW("PrintPosition", nPrintPosition, Rule::kEnable),
    SW("OrvtaWebConnect", nOrvtaWebConnect, Rule::kEnable),
    SW("OrvtaDataAdmin", nOrvtaDataAdmin, Rule::kEnable),
    SW("OrvtaPrnComplete", nOrvtaPrnComplete, Rule::kEnable),
    SW("FirstSheetAll", nFirstSheetAll, Rule::kEnable),
    SW("HardSecurityMode", nHardSecurityMode, Rule::kEnable),
    SW("UserData", nUserData, Rule::kEnable),
    SW("ExcelJobCtrl", nExcelJobCtrl, Rule::kEnable),
    SW("RectOutMode", nRectOutMode, Rule::kEnable),
    SW("EncryptionKey", nEncryptionKey, Rule::kEnable),
    SW("MediaTypeInfo", nMediaTypeInfo, Rule::kEnable),
    SW("Paper_L_LargerThan_W", nPaperLengthLargerThanWidth, Rule::kEnable),
    SW("VerifyAuthentic", nVerifyAuthentic, Rule::kEnable),
    SW("CustomPaperType", nCustomPaperType, Rule::kTypeN),
    SW("ImageShiftPrint", nImageShiftByDriver, Rule::kIsWord, "Driver"),
    SW("FCoverPrint", nFCoverByDriver, Rule::kIsWord, "Driver"),
    SW("BCoverPrint", nBCoverByDriver, Rule::kIsWord, "Driver"),
    SW("OHPPrint", nOHPByDriver, Rule::kIsWord, "Driver"),
    SW("AuthenticationServerSetting", nAuthenticationServerSetting, Rule::kEnable),
    SW("AuthenticationVerify", nAuthenticationVerify, Rule::kEnable),
    SW("UserAuthentication", nUserAuthentication2, Rule::kEnable),
    SW("AccountTrackSetting", nAccountTrackSetting, Rule::kEnable),
    SW("MultiDepartmentMng", nMultiDepartmentMng, Rule::kEnable),
    SW("EmailNotify", nEmailNotify, Rule::kEnable),
    SW("TreeDomainName", nTreeDomainName, Rule::kEnable),
    SW("ExpenseCode", nExpenseCode, Rule::kEnable),
    SW("ExpenseCodePassword", nExpenseCodePassword, Rule::kEnable),
    SW("Watermark_DrawType", nWatermarkDrawType, Rule::kTypeN),
    SW("Dlg_MediaType", nDlgMediaType, Rule::kTypeN),
    SW("InterimAuthenticSetting", nInterimAuthenticSetting, Rule::kEnable),
    SW("ZQPJLVer", nZQPJLVer, Rule::kPositive),
    SW("PPS_LVEditLines", nPPSLVEditLines, Rule::kLines),
    SW("UseDeviceLinkProfile", nUseDeviceLinkProfile, Rule::kEnable),
};

#undef SW

// Compared with nLocaleCountry, so that field has to hold a country calling code and not a
// language id.
constexpr LONG kJapanCountryCode = 81;

// Builds each candidate text and compares it whole, so the number is never parsed out of the
// value. "TYPE12" gives 12, while "TYPE0", "TYPE256" and "Enable" match no candidate and give 1. A
// caller cannot tell that 1 from a real "TYPE1".
LONG TypeNumber(LPCSTR value) {
  for (int n = 1; n <= 255; ++n) {
    // The longest text, "TYPE255", takes 8 bytes with its NUL, so 16 are enough for the whole
    // range of the loop.
    CHAR text[16];
    std::snprintf(text, sizeof text, "TYPE%d", n);
    if (VpdKeyEquals(text, value)) return n;
  }
  return 1;
}

// Expects low <= high. With 20 and 256, a value of 5 becomes 20, 300 becomes 256 and 44 stays.
LONG Clamp(LONG v, LONG low, LONG high) { return v < low ? low : v > high ? high : v; }

// Works out the new field value without writing it. `current` matters only to kEnableOp; the other
// rules decide from the value, the row's word and the host.
LONG ValueOf(const Switch& s, LPCSTR value, LONG current, const DeviceModelHost& host) {
  const bool enable = VpdKeyEquals(value, "Enable");
  switch (s.rule) {
    case Rule::kEnable: return enable ? 1 : 0;
    // The test is turned round against kEnable: an unknown text such as "Driver" switches the
    // field on here but would switch it off there.
    case Rule::kNotDisable: return VpdKeyEquals(value, "Disable") ? 0 : 1;
    case Rule::kIsWord: return VpdKeyEquals(value, s.word) ? 1 : 0;
    case Rule::kTypeN: return TypeNumber(value);
    // Three outcomes: a text that is neither word returns `current`, which the caller chooses.
    case Rule::kEnableOp: return enable ? 1 : VpdKeyEquals(value, "Disable") ? 0 : current;
    case Rule::kSmoothing:
      if (enable) return 1;
      // Three things must hold together: the host has the locale smoothing flag set, the value is
      // the locale form, and the country is 81. With the flag set, "Enable_JALocale" gives 1 for
      // country 81 and 0 for country 49.
      return host.bJALocaleSmoothing && VpdKeyEquals(value, "Enable_JALocale") &&
                     host.nLocaleCountry == kJapanCountryCode ? 1 : 0;
    case Rule::kPositive: {
      LONG n = VpdParseInt(value);
      // A negative number counts as none: "-3" gives 0 and "12" gives 12.
      return n > 0 ? n : 0;
    }
    case Rule::kLines: return Clamp(VpdParseInt(value), 20, 256);
    // The host version outranks the file: from major version 6 on even "Enable" gives 0.
    case Rule::kEnableOldOs: return host.dwOsMajor >= 6 ? 0 : enable ? 1 : 0;
  }
  // Each rule returns inside the switch, so this is reached only by a value that is no enumerator.
  return 0;
}

// Uses memcpy because the field is known only by its offset; a copy of bytes needs no typed or
// aligned pointer.
LONG GetField(const DeviceModel* model, size_t offset) {
  LONG v;
  std::memcpy(&v, reinterpret_cast<const BYTE*>(model) + offset, sizeof v);
  return v;
}

// The offset is not checked, so it has to come from offsetof on DeviceModel, as the SW macro takes
// it.
void SetField(DeviceModel* model, size_t offset, LONG v) {
  std::memcpy(reinterpret_cast<BYTE*>(model) + offset, &v, sizeof v);
}

// These values last only until a record with the same key is read. "MediaTypeInfo" starts at 1,
// and any text but "Enable" then makes it 0. Fields not listed here keep what the model held
// before the call.
void SetDefaults(DeviceModel* model) {
  model->nSeparatorHostName = 1;
  model->nSeparatorAccessNum = 1;
  model->nDlgMediaTypeDevStatus = 1;
  model->nMediaTypeInfo = 1;
  model->nVerifyAuthentic = 1;
  // The same as the lower bound of Rule::kLines, so a missing record and a number that is too
  // small give the same count.
  model->nPPSLVEditLines = 20;
}

}  // namespace

// The defaults are written before the section is looked for, so they apply even when it is absent.
void ReadFeatureSettings(VpdFile* file, DeviceModel* model, const DeviceModelHost& host) {
  if (model == nullptr) return;
  SetDefaults(model);
  vx::model::WalkKeyValueRecords(file, "FeatureSetting", [&](LPCSTR key, LPCSTR value) {
    for (const Switch& s : kSwitches) {
      // The loop goes on after a match, because a later row may carry the same key:
      // "UserAuthentication" has two rows far apart, and stopping at the first would leave
      // nUserAuthentication2 unset.
      if (!VpdKeyEquals(key, s.key)) continue;
      // "OHP_Interleave_op" starts from what "OHP_Interleave" holds now.
      LONG current = s.rule == Rule::kEnableOp ? model->nOHPInterleave : GetField(model, s.offset);
      // The write happens before the next row or record is looked at, so a later
      // "OHP_Interleave_op" record sees the nOHPInterleave that an earlier record set.
      SetField(model, s.offset, ValueOf(s, value, current, host));
    }
    // Runs after every record, whatever its key, so both fields are 0 on these hosts once one
    // record has been visited, even if no record names them.
    if (host.dwOsMajor >= 6) {
      model->nPPSTabPaper = 0;
      model->nPPSTabPosition = 0;
    }
  });
}
