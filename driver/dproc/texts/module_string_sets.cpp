// The string sets and choice tables of the module that the device
// description fills. A page or dialog adds its set here, under the name of the
// section it is read from, when it is built; until then its section is read
// into nothing. The sets below carry the entries whose texts the module uses
// outside dialogs (labels) and the common page texts.
#include <utility>

#include <vx/default_settings.h>
#include <vx/per_page_lists.h>
#include <vx/static_choice_lists.h>
#include <dproc/module_string_sets.h>
#include <dproc/auth_dialogs.h>
#include <dproc/colour_adjust.h>
#include <dproc/configure_page.h>
#include <dproc/date_time_page_dialog.h>
#include <dproc/copy_protect.h>
#include <dproc/copy_protect_colour.h>
#include <dproc/dev_header_footer.h>
#include <dproc/easy_set_edit.h>
#include <dproc/feature_table.h>
#include <dproc/header_footer_numbering.h>
#include <dproc/initialize_page.h>
#include <dproc/layout_dialogs.h>
#include <dproc/per_page_choice_rows.h>
#include <dproc/printer_pages.h>
#include <dproc/quality_dialogs.h>
#include <dproc/quality_pages.h>
#include <dproc/save_easy_set.h>
#include <dproc/stamp_dialogs.h>
#include <dproc/text_targets.h>
#include <dproc/ui_helpers.h>
#include <dproc/user_setting.h>

namespace vx::dproc {
namespace {

constexpr LONG kNone = kNoControl;

// The Basic page; "CopiesRange" is the format of its copies range text.
DlgDispString g_basicPage[] = {
    {{100}, {}, "Prop_Basic"},      {{1001}, {}, "PaperSize"},         {{1036}, {}, "OutPaperSize"},
    {{1178}, {}, "Zoom"},           {{1227}, {}, "ZoomAuto"},          {{1228}, {}, "ZoomManual"},
    {{1063}, {}, "Orientation"},    {{1020}, {}, "Portrait"},          {{1023}, {}, "Landscape"},
    {{1005}, {}, "MediaType"},      {{1008}, {}, "InTray"},            {{1064}, {}, "Copies"},
    {{kNone}, {}, "CopiesRange"},   {{1014}, {}, "Collate"},           {{1136}, {}, "JobRetention"},
    {{1285}, {}, "UserSetting"},    {{2170}, {}, "AuthenticationSetting"},
    {{1193}, {}, "PaperOption1"},   {{1194}, {}, "PaperOption2"},      {{1018}, {}, "JobOffset"},
    {{1898}, {}, "PaperSettingAuto"}, {{1287}, {}, "PaperSourceTraySetting"},
    {{2500}, {}, "FullBleed"},      {},
};

// The Cover Page; its entries are keyed by the features of their controls.
DlgDispString g_coverPage[] = {
    {{112}, {}, "Prop_CoverPage"},  {{1148}, {}, "FrontCover"},       {{1308}, {}, "FCoverTray"},
    {{1150}, {}, "BackCover"},      {{1315}, {}, "BCoverTray"},       {{1149}, {}, "SeparatePage"},
    {{1156}, {}, "SeparatePageTray"}, {{1214}, {}, "OHP_Interleave"}, {{1321}, {}, "OHPIntTray"},
    {},
};

// The stamp page; its entries are keyed by the features of their controls.
DlgDispString g_stampPage[] = {
    {{104}, {}, "Prop_WatermarksForms"}, {{1208}, {}, "Watermark"},         {{1255}, {}, "WM_AddEdit"},
    {{1205}, {}, "Overlay"},             {{1276}, {}, "Ovl_Create"},        {{1279}, {}, "Ovl_Info"},
    {{1164}, {}, "CopyProtect"},         {{1166}, {}, "CopyProtectDetail"}, {{2113}, {}, "DateTime"},
    {{2114}, {}, "PageNumber"},          {{2115}, {}, "DateTimeDetail"},    {{1202}, {}, "HeaderFooter"},
    {{1162}, {}, "HeaderFooterDetail"},  {{2338}, {}, "Numbering"},         {{2339}, {}, "NumberingDetail"},
    {},
};

DlgDispString g_perPageSetting[] = {
    {{kNone}, {}, "PerPageListNum"},        {{kNone}, {}, "PerPageListPrintType"},
    {{kNone}, {}, "PerPageListTabPaper"},   {{kNone}, {}, "PerPageListPaperSrc"},
    {{kNone}, {}, "PerPageListStaple"},     {{kNone}, {}, "PerPageListHolePunch"},
    {{kNone}, {}, "PerPageListStapleEnd"},  {{kNone}, {}, "PerPageListCaption"},
    {{kNone}, {}, "PerPageListCapPos"},     {{kNone}, {}, "PPSListInsertPage"},
    {{kNone}, {}, "PPList_PrintTypeStart"}, {{kNone}, {}, "PPList_PrintTypeEnd"},
    {{kNone}, {}, "PPView_PrintType"},      {{kNone}, {}, "PPView_TabPosition"},
    {{kNone}, {}, "PPView_PageNumber"},     {},
};

DlgDispString g_tabPaperSettings[] = {
    {{kNone}, {}, "TabPaperViewTopSpace"}, {{kNone}, {}, "TabPaperViewBtmSpace"},
    {{kNone}, {}, "TabPaperViewGap"},      {{kNone}, {}, "TabPaperViewTextPos"},
    {{kNone}, {}, "PPView_TabPositionNUM"}, {},
};

// The form file dialog's title and the name label of its child panel.
DlgDispString g_createOvlForm[] = {{{kNone}, {}, "Dlg_CreateOvlForm"}, {{1282}, {}, "FormName"}, {}};
DlgDispString g_importOvlForm[] = {{{kNone}, {}, "Dlg_ImportOvlForm"}, {}};

// The form file management dialog: its caption, its controls and the
// titles of its list columns.
DlgDispString g_manageOvlForm[] = {
    {{127, 194}, {}, "Dlg_ManageOvlForm"},  {{1562}, {}, "OvlForm_AvailableList"},
    {{1564}, {}, "OvlForm_Add"},            {{1565}, {}, "OvlForm_AddAll"},
    {{1566}, {}, "OvlForm_Remove"},         {{1567}, {}, "OvlForm_DriverList"},
    {{1569}, {}, "OvlForm_New"},            {{1570}, {}, "OvlForm_Edit"},
    {{1571}, {}, "OvlForm_FileName"},       {{1573}, {}, "OvlForm_FormName"},
    {{1617}, {}, "OvlForm_Location"},       {{kNone}, {}, "OvlForm_FileNameList"},
    {{kNone}, {}, "OvlForm_FormNameList"},  {{kNone}, {}, "OvlForm_LocationList"}, {},
};

// The Overlay Information dialog: its caption, its controls and the labels
// of its information text.
DlgDispString g_overlayInfo[] = {
    {{119, 195}, {}, "Dlg_OverlayInfo"},  {{2122}, {}, "OvlInfo_SelectForm"}, {{1277}, {}, "Ovl_Browse"},
    {{1278}, {}, "Ovl_Del"},              {{1143}, {}, "OvlInfo_Manage"},     {{1210}, {}, "OvlInfo_DLManager"},
    {{1435}, {}, "OvlInfo_Information"},  {{2123}, {}, "OvlInfo_PrintSetting"},
    {{1271}, {}, "Ovl_Pages"},            {{1274}, {}, "Ovl_Placement"},
    {{kNone}, {}, "OvlInfo_FormName"},    {{kNone}, {}, "OvlInfo_FileName"}, {{kNone}, {}, "OvlInfo_Folder"},
    {{kNone}, {}, "OvlInfo_Paper"},       {{kNone}, {}, "OvlInfo_Orientation"},
    {{kNone}, {}, "OvlInfo_Color"},       {{kNone}, {}, "OvlInfo_Resolution"}, {},
};

// The Color Profile Management dialog (templates 126 and 2524): caption,
// labels and buttons, then its tab and column titles.
DlgDispString g_manageProfile[] = {
    {{126}, {}, "Dlg_ManageProfile"},   {{1532}, {}, "Prof_Available"},     {{1537}, {}, "Prof_DriverList"},
    {{1534}, {}, "Prof_AddSel"},        {{1535}, {}, "Prof_AddAll"},        {{1536}, {}, "Prof_Remove"},
    {{1540}, {}, "Prof_New"},           {{1541}, {}, "Prof_Edit"},          {{1542}, {}, "Prof_FileNameTitle"},
    {{1544}, {}, "Prof_ProfNameTitle"}, {{1621}, {}, "Prof_LocationTitle"},
    {{kNone}, {}, "Prof_RGBColor"},     {{kNone}, {}, "Prof_Simulation"},   {{kNone}, {}, "Prof_Destination"},
    {{kNone}, {}, "Prof_FileNameList"}, {{kNone}, {}, "Prof_ProfNameList"}, {{kNone}, {}, "Prof_LocationList"},
    {},
};

// The Version dialog: its caption, the version label, the labels of the
// version block, the close button; the copyright lines the labels keep
// follow.
DlgDispString g_versionInfo[] = {
    {{186}, {}, "Dlg_VersionInfo"},   {{kNone}, {}, "Version_Driver"}, {{kNone}, {}, "Version_Core"},
    {{kNone}, {}, "Version_Sub"},     {{kNone}, {}, "Version_VPD"},    {{1176}, {}, "DriverInfo"},
    {{2265}, {}, "VersionInfo_Close"}, {{kNone}, {}, "Copyright1"},    {{kNone}, {}, "Copyright2"},
    {{kNone}, {}, "Copyright3"},      {},
};

// The Other page.
DlgDispString g_otherPage[] = {
    {{187}, {}, "Prop_Other"},     {{2263}, {}, "ExcelJobCtrl"}, {{2261}, {}, "OverlayForPPT"},
    {{1218}, {}, "EmailNotify"},   {{2527}, {}, "RectOutMode"},  {{1865}, {}, "VersionInfo"},
    {},
};

// Dialogs whose templates hold no controls of their own yet: their sets
// carry the caption alone.
DlgDispString g_perPageListName[] = {{{138}, {}, "Dlg_PerPageEditListName"}, {}};
DlgDispString g_perPagePunch[] = {{{139}, {}, "Dlg_PerPagePunch"}, {}};
DlgDispString g_perPageStaple[] = {{{153}, {}, "Dlg_PerPageStaple"}, {}};
DlgDispString g_tabTextDetails[] = {{{kNone}, {}, "Dlg_TabTextDetails"}, {}};
DlgDispString g_headerFooter[] = {{{142}, {}, "Dlg_HeaderFooter"}, {}};
DlgDispString g_headerFooter2[] = {{{143}, {}, "Dlg_HeaderFooter"}, {}};
DlgDispString g_copyProtect[] = {{{144}, {}, "Dlg_CopyProtect"}, {}};

const NamedSet kModuleSets[] = {
    {"Property_0", PropertyPageStrings()},
    {"Property_1", g_basicPage},
    {"Dlg_UserPaper", UserPaperStrings()},
    {"Dlg_MediaTypeAuto", AutoTrayPaperStrings()},
    {"Dlg_MediaType", PaperSettingStrings()},
    {"Property_2", LayoutPageStrings()},
    {"Dlg_UserSetting", UserSettingStrings()},
    {"Dlg_SetNupStyle", NupStyleStrings()},
    {"Dlg_SetBookletStyle", BookletStyleStrings()},
    {"Dlg_SetBindShift", BindingMarginStrings()},
    {"Dlg_PrintPosition", PrintPositionStrings()},
    {"Dlg_SetImgShiftPrn", ImageShiftStrings()},
    {"Property_12", FinishPageStrings()},
    {"Dlg_PerfectBinding", PerfectBindingStrings()},
    {"Dlg_TABImageShift", TabShiftStrings()},
    {"Property_3", g_coverPage},
    {"Property_4", g_stampPage},
    {"Dlg_Watermark", WatermarkEditStrings()},
    {"Dlg_PerPageSetting", g_perPageSetting},
    {"Dlg_PerPageEditListName", g_perPageListName},
    {"Dlg_PerPagePunch", g_perPagePunch},
    {"Dlg_PerPageStaple", g_perPageStaple},
    {"Dlg_TabTextDetails", g_tabTextDetails},
    {"Dlg_HeaderFooter", g_headerFooter},
    {"Dlg_HeaderFooter#2", g_headerFooter2},
    {"Dlg_CopyProtect", g_copyProtect},
    {"Dlg_ColorSetting", ColorSettingStrings()},
    {"Dlg_PaperSourceTraySetting", PaperSourceTrayStrings()},
    {"Dlg_TabPaperSettings", g_tabPaperSettings},
    {"Dlg_CreateOvlForm", g_createOvlForm},
    {"Dlg_ImportOvlForm", g_importOvlForm},
    {"Dlg_DateTimeFormat", DateTimeFormatStrings()},
    {"Dlg_DateTimePageEdit", DateTimePageEditStrings()},
    {"Dlg_DistributionNumEdit", DistributionNumberStrings()},
    {"Dlg_CopyProtectEdit", CopyProtectEditStrings()},
    {"Dlg_CopyProtectEdit#2", CopyProtectSimpleStrings()},
    {"Dlg_HeaderFooterEdit", HeaderFooterEditStrings()},
    {"Dlg_NumberingEdit", NumberingEditStrings()},
    {"Dlg_CPE_CP_ColorSetting", CpColourStrings()},
    {"Dlg_CPE_SS_ColorSetting", SsColourStrings()},
    {"Dlg_ManageOvlForm", g_manageOvlForm},
    {"Dlg_OverlayInfo", g_overlayInfo},
    {"Dlg_ManageProfile", g_manageProfile},
    {"Dlg_FontSetting", FontSettingStrings()},
    {"Dlg_ColorAdjust_T1", ColorAdjustT1Strings()},
    {"Dlg_ColorAdjust#146", ColorAdjustHostStrings()},
    {"Dlg_ColorAdjust#147", ColorAdjustMatchStrings()},
    {"Dlg_ColorAdjust#148", ColorAdjustBalanceStrings()},
    {"Dlg_ColorAdjust#149", ColorAdjustOthersStrings()},
    {"Dlg_ColorAdjust#162", ColorAdjustEtcStrings()},
    {"Dlg_ColorAdjust#189", ColorAdjustProfileStrings()},
    {"Dlg_ICM", IcmSettingStrings()},
    {"Dlg_VersionInfo", g_versionInfo},
    {"Dlg_SaveEasySet", SaveEasySetStrings()},
    {"Dlg_EditEasySet", EditEasySetStrings()},
    {"Dlg_EasySetOpt", EasySetOptionStrings()},
    {"Dlg_ImportEasySet", ImportEasySetStrings()},
    {"Dlg_ExportEasySet", ExportEasySetStrings()},
    {"Property_6", QualityPageStrings()},
    {"Property_Other", g_otherPage},
    {"Property_13", InitializePageStrings()},
    {"Dlg_UserAuthenticationSetting", AttestationStrings()},
    {"Dlg_AccountTrackSetting", DepartmentStrings()},
    {"Dlg_EmailAddressSetting", EmailAddressStrings()},
    {"Dlg_AuthenticationSetting", AuthenticationStrings()},
    {"Dlg_AuthenticationSVSetting", AuthServerStrings()},
    {"Dlg_InterimAuthenticSetting", InterimAuthenticStrings()},
    {"Property_10", ConfigurePageStrings()},
    {"Dlg_AcquisitionSetting", AcquisitionStrings()},
    {"Property_11", SettingsPageStrings()},
    {"Dlg_CustomPaper", CustomPaperStrings()},
    {"Dlg_Consumables", ConsumablesStrings()},
};

}  // namespace

DlgDispString* BasicPageStrings() { return g_basicPage; }
DlgDispString* CreateOvlFormStrings() { return g_createOvlForm; }
DlgDispString* ManageProfileStrings() { return g_manageProfile; }
DlgDispString* OverlayInfoStrings() { return g_overlayInfo; }
DlgDispString* ManageOvlFormStrings() { return g_manageOvlForm; }
DlgDispString* CoverPageStrings() { return g_coverPage; }
DlgDispString* StampPageStrings() { return g_stampPage; }
DlgDispString* OtherPageStrings() { return g_otherPage; }
DlgDispString* VersionDialogStrings() { return g_versionInfo; }

DialogRanges& ModuleDialogRanges() {
  static DialogRanges ranges{};
  return ranges;
}

TextTargets ModuleTextTargets() {
  static NamedTable model_tables[128];
  DWORD tables = 0;
  // The static rows the Quality pages show take their names by keyword.
  static constexpr struct {
    LPCSTR section;
    LPCWSTR feature;
  } kQualityRows[] = {{"ColorSetting", u"ColorSetting"}, {"SelectColor", u"SelectColor"},
                      {"TwoColors", u"TwoColors"},       {"Pattern", u"Pattern"},
                      {"ImageCompression", u"ImageCompression"}, {"EdgeType_op", u"EdgeType_op"}};
  for (const auto& named : kQualityRows)
    if (OptionEntry* rows = QualityChoiceRows(named.feature))
      model_tables[tables++] = {named.section, MakeChoiceTable(rows, sizeof(OptionEntry))};
  // The output methods of the Basic page, the per-page switch, the numbering
  // and copy-protect choices and the print-black modes are static rows named
  // by keyword; "CP_FixedStamp" and "CP_RecordStamp" name the stamps of the
  // two stamp kinds.
  static constexpr struct {
    LPCSTR section;
    LPCWSTR list;
  } kStaticRows[] = {{"JobRetention", u"JobRetention"},       {"PerPageSetting", u"PerPageSetting"},
                     {"HF_Type", u"HF_Type"},                 {"HF_PagetoPrint", u"HF_PagetoPrint"},
                     {"HF_Color", u"HF_Color"},               {"HF_DatePagetoPrint", u"HF_DatePagetoPrint"},
                     {"HF_PrintPage", u"HF_PrintPage"},       {"CP_FixedStamp", u"CP_FixedStamp_op"},
                     {"CP_RecordStamp", u"CP_RegistStamp_op"}, {"CP_Date", u"CP_Date"},
                     {"CP_Time", u"CP_Time"},                 {"CP_Color", u"CP_Color"},
                     {"CP_Pattern", u"CP_Pattern"},           {"CP_PatternSize", u"CP_PatternSize"},
                     {"CP_PatternOverWrite", u"CP_PatternOverWrite"}, {"CP_Angle", u"CP_Angle"}};
  for (const auto& named : kStaticRows)
    if (OptionEntry* rows = FindStaticChoiceList(named.list))
      model_tables[tables++] = {named.section, MakeChoiceTable(rows, sizeof(OptionEntry))};
  model_tables[tables++] = {"PrintWithBlack_op", MakeChoiceTable(PrintBlackModeRows(), sizeof(OptionEntry))};
  model_tables[tables++] = {"Orvanta", MakeChoiceTable(WebUtilityRows(), sizeof(OptionEntry))};
  // The keyword lists of the per-page entries and their tab text.
  for (const PerPageChoiceList& list : PerPageChoiceLists())
    model_tables[tables++] = {list.section, MakeChoiceTable(list.rows, sizeof(OptionEntry))};
  // The default per-page lists take their names by keyword from "PerPageSetting".
  model_tables[tables++] = {"PerPageSetting#Lists", MakeChoiceTable(PerPageDefaultLists(), sizeof(OptionEntry))};
  model_tables[tables++] = {"Nup", MakeChoiceTable(ModuleNupTable(), sizeof(NupEntry))};
  model_tables[tables++] = {"Nup#OtherHost", MakeChoiceTable(ModuleNupTableOtherHost(), sizeof(NupEntry))};
  // The perfect-binding cover choices are static rows named from the file.
  if (OptionEntry* rows = FindStaticChoiceList(u"PBCoverMode"))
    model_tables[tables++] = {"PBCoverMode", MakeChoiceTable(rows, sizeof(OptionEntry))};
  if (OptionEntry* rows = FindStaticChoiceList(u"PBCoverTray"))
    model_tables[tables++] = {"PBCoverTray", MakeChoiceTable(rows, sizeof(OptionEntry))};
  // The cover rows made by the driver and by the device, and the separator
  // rows, take their names by keyword.
  model_tables[tables++] = {"FrontCover", MakeChoiceTable(CoverModeRows(true, true), sizeof(OptionEntry))};
  model_tables[tables++] = {"FrontCover#2", MakeChoiceTable(CoverModeRows(true, false), sizeof(OptionEntry))};
  model_tables[tables++] = {"BackCover", MakeChoiceTable(CoverModeRows(false, true), sizeof(OptionEntry))};
  model_tables[tables++] = {"BackCover#2", MakeChoiceTable(CoverModeRows(false, false), sizeof(OptionEntry))};
  model_tables[tables++] = {"SeparatePage",
                            MakeChoiceTable(FindStaticChoiceList(u"SeparatePage_op"), sizeof(OptionEntry))};
  // The Layout page's double sides and binding edges are static rows named
  // from the file by keyword.
  model_tables[tables++] = {"DoubleSides", MakeChoiceTable(FindStaticChoiceList(u"DoubleSides"), sizeof(OptionEntry))};
  model_tables[tables++] = {"BindingEdge_PRN_Portrait", MakeChoiceTable(BindingEdgePortraitRows(), sizeof(OptionEntry))};
  model_tables[tables++] = {"BindingEdge_PRN_Landscape",
                            MakeChoiceTable(BindingEdgeLandscapeRows(), sizeof(OptionEntry))};
  model_tables[tables++] = {"BindingEdge_MFP", MakeChoiceTable(FindStaticChoiceList(u"BindingEdge"), sizeof(OptionEntry))};
  // The Style and Booklet Setting dialogs' rows: every page order (whose
  // names the three tables by layout class copy by keyword), the border
  // kinds and the opening directions.
  model_tables[tables++] = {"NupStyle", MakeChoiceTable(FindStaticChoiceList(u"NupStyle"), sizeof(OptionEntry))};
  model_tables[tables++] = {"NupStyle#LeftRight", MakeChoiceTable(PageOrderRows(0), sizeof(OptionEntry))};
  model_tables[tables++] = {"NupStyle#TopBottom", MakeChoiceTable(PageOrderRows(1), sizeof(OptionEntry))};
  model_tables[tables++] = {"NupStyle#Corner", MakeChoiceTable(PageOrderRows(2), sizeof(OptionEntry))};
  model_tables[tables++] = {"BorderLine", MakeChoiceTable(FindStaticChoiceList(u"BorderLine_op"), sizeof(OptionEntry))};
  model_tables[tables++] = {"BookletBinding_Port", MakeChoiceTable(BookletOrderRows(true), sizeof(OptionEntry))};
  model_tables[tables++] = {"BookletBinding_Land", MakeChoiceTable(BookletOrderRows(false), sizeof(OptionEntry))};
  // The style and frame rows of the Watermark Setting dialog are named by keyword.
  for (const auto& [section, list] : {std::pair{"WM_Style", u"WM_Style"}, std::pair{"WM_Box", u"WM_Box"}})
    if (OptionEntry* rows = FindStaticChoiceList(list))
      model_tables[tables++] = {section, MakeChoiceTable(rows, sizeof(OptionEntry))};
  // The setting list's display tables that no page names.
  for (const auto& [section, list] : {std::pair{"BorderLine", u"BorderLine"},
                                      std::pair{"WM_Color", u"WM_Color"}, std::pair{"Ovl_Pages", u"Ovl_Pages"},
                                      std::pair{"Ovl_Placement", u"Ovl_Placement"}})
    if (OptionEntry* rows = FindStaticChoiceList(list))
      model_tables[tables++] = {section, MakeChoiceTable(rows, sizeof(OptionEntry))};
  // The Color Adjust dialog's objects and the matching pane's types.
  for (const auto& [section, list] : {std::pair{"ColAdj_EachObject", u"ColAdj_EachObject_op"},
                                      std::pair{"ColAdj_ColorMatchType", u"ColAdj_ColorMatchType"}})
    if (OptionEntry* rows = FindStaticChoiceList(list))
      model_tables[tables++] = {section, MakeChoiceTable(rows, sizeof(OptionEntry))};
  // The download modes of the Font Setting dialog.
  if (OptionEntry* rows = FindStaticChoiceList(u"FontDownload"))
    model_tables[tables++] = {"FontDownload", MakeChoiceTable(rows, sizeof(OptionEntry))};
  // The device's header/footer settings and the kept copy of their names.
  model_tables[tables++] = {"HFE_SelectDevSetting", MakeChoiceTable(HFE_DevSetting(), sizeof(MarkedOptionEntry))};
  model_tables[tables++] = {"HFE_SelectDevSetting#2",
                            MakeChoiceTable(HFE_DevSettingKept(), sizeof(MarkedOptionEntry))};
  // The date and time formats of the stamps.
  model_tables[tables++] = {"DateFormat", MakeChoiceTable(DateFormatRows(), sizeof(OptionEntry))};
  model_tables[tables++] = {"TimeFormat", MakeChoiceTable(TimeFormatRows(), sizeof(OptionEntry))};
  // The rows of the date, time and page stamp dialog.
  for (const auto& [section, rows] : {std::pair{"DPE_DateTimePagetoPrint", DateTimePagetoPrintRows()},
                                      std::pair{"DPE_DateTimeColor", DateTimeColorRows()},
                                      std::pair{"DPE_DateTimePosition", DateTimePositionRows()},
                                      std::pair{"DPE_PageNumPrintCover", PageNumPrintCoverRows()},
                                      std::pair{"DPE_PageNumColor", PageNumColorRows()},
                                      std::pair{"DPE_PageNumPosition", PageNumPositionRows()}})
    model_tables[tables++] = {section, MakeChoiceTable(rows, sizeof(OptionEntry))};
  // The header/footer's pages and text colours, and the numbering's rows.
  model_tables[tables++] = {"HFE_PagetoPrint",
                            MakeChoiceTable(FindStaticChoiceList(u"HFE_PagetoPrint"), sizeof(OptionEntry))};
  model_tables[tables++] = {"HFE_TextColor",
                            MakeChoiceTable(FindStaticChoiceList(u"HFE_TextColor"), sizeof(OptionEntry))};
  model_tables[tables++] = {"NME_Type", MakeChoiceTable(NumberingTypeRows(), sizeof(OptionEntry))};
  model_tables[tables++] = {"NME_PagetoPrint", MakeChoiceTable(NumberingPagesRows(), sizeof(OptionEntry))};
  model_tables[tables++] = {"NME_Color", MakeChoiceTable(NumberingColourRows(), sizeof(OptionEntry))};
  // The authentication servers, marked by the device.
  model_tables[tables++] = {"ServerSetting", MakeChoiceTable(AuthServerRows(), sizeof(MarkedOptionEntry))};
  // The copy-protect lists: the stamp texts with their kept copy and the
  // background patterns (rows of 146 bytes), and the plain lists, the colour
  // dialogs with copies of their own.
  model_tables[tables++] = {"CPE_String", MakeChoiceTable(CopyProtectStampTexts(), sizeof(CopyProtectEntry))};
  model_tables[tables++] = {"CPE_String#2", MakeChoiceTable(CopyProtectStampTextsKept(), sizeof(CopyProtectEntry))};
  model_tables[tables++] = {"CPE_CP_Pattern", MakeChoiceTable(CopyProtectBackPatterns(), sizeof(CopyProtectEntry))};
  for (const auto& [section, rows] : {std::pair{"CPE_TextSize", CopyProtectTextSizeRows()},
                                      std::pair{"CPE_TextAngle", CopyProtectTextAngleRows()},
                                      std::pair{"CPE_CP_Effect", CopyProtectEffectRows()},
                                      std::pair{"CPE_CP_Placement", CopyProtectPlacementRows()},
                                      std::pair{"CPE_CP_Color", CopyProtectCpColorRows()},
                                      std::pair{"CPE_CP_Color#2", CopyProtectCpColorDlgRows()},
                                      std::pair{"CPE_SS_Placement", CopyProtectSsPlacementRows()},
                                      std::pair{"CPE_SS_Color", CopyProtectSsColorRows()},
                                      std::pair{"CPE_SS_Color#2", CopyProtectSsColorDlgRows()}})
    model_tables[tables++] = {section, MakeChoiceTable(rows, sizeof(OptionEntry))};
  // The lists of the colour adjustment panes are named by keyword; the rows
  // of the printer-resident profiles stay unnamed.
  static constexpr struct {
    LPCSTR section;
    LPCWSTR feature;
  } kColourAdjustRows[] = {{"ColAdj_PureBlack", u"ColAdj_PureBlack"},
                           {"ColAdj_Screen", u"ColAdj_Screen"},
                           {"ColAdj_Smoothing", u"ColAdj_Smoothing"},
                           {"ColAdj_MatchBalance", u"ColAdj_MatchBalance"},
                           {"ColAdj_ScreenSmooth", u"ColAdj_ScreenSmooth"},
                           {"ColAdj_RGBProf", u"ColAdj_RGBProf"},
                           {"ColAdj_DestinationProf", u"ColAdj_DestinationProf"},
                           {"ColAdj_SimulationProf", u"ColAdj_SimulationProf"},
                           {"ColAdj_Simu_CMYKGray", u"ColAdj_Simu_CMYKGray"}};
  for (const auto& named : kColourAdjustRows)
    if (OptionEntry* rows = FindStaticChoiceList(named.feature))
      model_tables[tables++] = {named.section, MakeChoiceTable(rows, sizeof(OptionEntry))};
  TextTargets targets;
  if (DeviceModel* model = ModuleDeviceModel()) {
    // "HolePunch", "Folding", "Combination" and "OutputOrder" name the model's
    // own lists, "NME_Density" the numbering densities it read; a list the
    // model lacks is a table without rows.
    const NamedTable named[] = {
        {"HolePunch", MakeChoiceTable(model->pHolePunch, sizeof(FinisherEntry))},
        {"Folding", MakeChoiceTable(model->pFolding, sizeof(OptionTextEntry))},
        {"Combination", MakeChoiceTable(model->pCombination, sizeof(OptionTextEntry))},
        {"OutputOrder", MakeChoiceTable(model->pOutputOrder, sizeof(OptionTextEntry))},
        {"NME_Density", MakeChoiceTable(model->pNMEDensity, sizeof(OptionEntry))},
    };
    for (const NamedTable& table : named) model_tables[tables++] = table;
    targets.switches.has_color_adjust_dialog = model->nDlgColorAdjust != 0;
    targets.switches.copy_protect_dialog_type3 = model->nCopyProtectDlgType == 3;
    targets.model = model;
    targets.device_options = &ModuleDeviceOptionList();
    targets.device_option_defaults = &ModuleDefaults().devoption;
    targets.colour = &ModuleColourLists();
  }
  targets.tables = std::span<const NamedTable>(model_tables, tables);
  targets.sets = kModuleSets;
  targets.ranges = &ModuleDialogRanges();
  targets.labels = &ModuleTextLabels();
  return targets;
}

}  // namespace vx::dproc
