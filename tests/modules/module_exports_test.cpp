// The names each module of the driver directory exports, read from the
// built module's dynamic symbol table (nm -D): every name the other modules,
// the spooler and the graphics host bind, and nothing beyond them and the
// entry point.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <set>
#include <sstream>
#include <string>

namespace {

// One module file and the complete set of names it must export. Being a set, it ignores the order
// of the table, and a name written twice counts once, which lowers the total checked at the end of
// the test.
struct ModuleExports {
  const char* module;
  std::set<std::string> names;
};

// DllMain is not listed because Exported drops it. When a module gains or loses an export, both
// its entry here and the total at the end of the test have to change.
const ModuleExports kModules[] = {
    {"VORMEX_U.DLL",
     {"CreateToolWnd", "DLAPI_Cleanup", "DLAPI_GetAuthDevOption", "DLAPI_GetAuthType", "DLAPI_GetEncryption",
      "DLAPI_Hidden_StartupAndConnect", "DLAPI_StartupAndConnect", "DLAPI_StartupAndGetAuth", "DispHintControl",
      "DoConstraints", "FaxCoverSheet_PopupDialog", "FindOEMDevPtr", "GetCompanyName", "GetFormFileName",
      "GetImgResInst", "IsInstalledDLManager", "MyDialogBox", "Popup_FaxSendToDlg",
      "Popup_MiddleServerAuthenticDlg", "Popup_UserAuthenticDlg", "Prc_DeviceCapabilities",
      "Prc_DocCoverPageProc", "Prc_DocCoverPageProc_T2", "Prc_DocCoverPageProc_T3", "Prc_DocFaxProc",
      "Prc_DocFinishingProc_T1", "Prc_DocFinishingProc_T2", "Prc_DocInitializeProc", "Prc_DocOtherProc",
      "Prc_DocPaper1Proc", "Prc_DocPaper2Proc", "Prc_DocQualityMonoProc", "Prc_DocQualityPrnMonoProc",
      "Prc_DocQualityProc", "Prc_DocVersionProc", "Prc_DocWOProc", "Prc_GetDefaultInPaperKey",
      "Prc_GetDriverVersion", "Prc_MergeDMode", "Prc_NormalizeDMode", "Prc_PrnDeviceOptionProc",
      "Prc_PrnSettingsProc", "Prc_RegDefWMarkA", "Prc_RegDefWMarkW", "Prc_ResetDevDMode", "Prc_ResetDevOption",
      "Prc_ResetDocDMode", "Prc_UpdateCmnDModeArea", "ReplaceDlgDispString", "ReplaceDlgDispStringCmnItem",
      "ReqDrawStopInfoIconExp", "SPRINST_DefaultSetting", "SPRINST_GetErrorMsg", "SPRINST_PersonalInfoImport",
      "SPRINST_SettingExport", "SPRINST_SettingImport", "SetDispStringSingle", "SetEasySetPreset",
      "SetEasySetPresetByHandle", "SetUIAesKeyInfo", "StoreStopIconRectExp"}},
    {"VORMEX_D.DLL",
     {"DDProc_DeletePrinterStatus_USB", "DDProc_DeviceCapabilities", "DDProc_DlgProc",
      "DDProc_FeatureNameItemTable", "DDProc_FeatureNameValuePtr", "DDProc_GetPrinterIPAddress",
      "DDProc_GetPrinterStatus_USB", "DDProc_InputTrayStatus", "DDProc_InputTrayStatus_USB",
      "DDProc_IsCommunicateDevice", "DDProc_IsEnableBdcLib", "DDProc_IsSupportModel_USB", "DDProc_OptionRequest",
      "DDProc_OptionRequest_USB", "DrawLogoImage", "DrawLogoVersionTab", "DrawPrinterView", "GET_MrkSupItemList",
      "MIB_CMProfReqInfo", "MIB_FreeOverlayInfo", "MIB_FreeProfileInfo", "MIB_IsAccessOK", "MIB_IsModelOK",
      "MIB_ModelCheckInfo", "MIB_MrkSupReqInfo", "MIB_MrkSupRequest", "MIB_OptionReqInfo", "MIB_OptionRequest",
      "MIB_OverlayRequest", "MIB_OvlReqInfo", "MIB_ProfileRequest"}},
    {"VORMEX_C.DLL",
     {"DevQueryPrint", "DevQueryPrintEx", "DrvAdvancedDocumentProperties", "DrvConvertDevMode",
      "DrvDeviceCapabilities", "DrvDevicePropertySheets", "DrvDocumentEvent", "DrvDocumentProperties",
      "DrvDocumentPropertySheets", "DrvPrinterEvent", "DrvQueryColorProfile", "DrvUpgradePrinter",
      "PrinterProperties", "_UdcResetSelfDMode"}},
    {"VORMEX_F.DLL", {"GetXLFontCount", "GetXLFontData", "InitXLFontData", "TermXLFontData"}},
    {"VORMEX_X.DLL", {"QueryFunctionTblPtr"}},
    {"VORMEX_J.DLL", {"Jpeg_EncodeStart"}},
};

// The functions the module defines in its dynamic symbol table, its entry
// point left out; empty when nm cannot read it.
std::set<std::string> Exported(const char* module) {
  // VX_DIST_DIR is a macro the build has to define as the directory that holds the modules.
  const std::string path = (std::filesystem::path(VX_DIST_DIR) / module).string();
  std::set<std::string> names;
  // --defined-only leaves out the symbols a module merely imports. The messages of nm are thrown
  // away, so a missing or unreadable module shows up only as an empty set.
  FILE* nm = popen(("nm -D --defined-only '" + path + "' 2>/dev/null").c_str(), "r");
  if (nm == nullptr) return names;
  char line[4096];
  while (std::fgets(line, sizeof line, nm) != nullptr) {
    // A defined symbol prints as three fields, such as "0000000000001139 T GetXLFontData". A line
    // with fewer fields fails the extraction and is passed over.
    std::istringstream fields(line);
    std::string address, type, name;
    // T marks a global symbol in the code section. Symbols with another letter, such as D for data
    // or W for weak, are not collected and so take no part in the comparison.
    if (fields >> address >> type >> name && type == "T" && name != "DllMain") names.insert(name);
  }
  // A stream from popen has to be closed with pclose, which also waits for the child process to
  // end.
  pclose(nm);
  return names;
}

TEST(ModuleExports, EachModuleExportsItsNamesAndNoOthers) {
  size_t all = 0;
  for (const ModuleExports& m : kModules) {
    // Adds the module's name to each failure inside this pass of the loop, since the messages
    // below give only the symbol.
    SCOPED_TRACE(m.module);
    const std::set<std::string> exported = Exported(m.module);
    // Stops the whole test, because comparing against an empty set would report each listed name
    // as missing.
    ASSERT_FALSE(exported.empty()) << "nm -D read nothing";
    for (const std::string& name : m.names) EXPECT_TRUE(exported.count(name)) << "missing " << name;
    // The reverse direction: a helper that became visible by accident is caught here, not by the
    // loop above.
    for (const std::string& name : exported) EXPECT_TRUE(m.names.count(name)) << "not expected " << name;
    all += m.names.size();
  }
  // Sums the table, not the modules. A name dropped from a module and from the table together
  // passes both loops but still changes this total.
  EXPECT_EQ(all, 112u);
}

}  // namespace
