// The static choice lists of VORMEX_U: the fixed keywords and values of the
// settings whose choices the device description does not give. Display names
// are filled in at start-up; keywords and values never change.
#include "static_list_rows.h"

namespace vx {
namespace {

// Switch lists: "<name>OFF" 0 and "<name>ON" 1.
OptionEntry kJobOffset[] = {Row("JobOffsetOFF", 0), Row("JobOffsetON", 1), EndRow()};
// The lists in this namespace have internal linkage, so other files reach them through the
// pointers in g_static_choice_lists. A list defined here without an entry in that table cannot be
// found by a feature name.
OptionEntry kPaperOption1[] = {Row("PaperOption1OFF", 0), Row("PaperOption1ON", 1), EndRow()};
// Each feature has its own array, even where the values are the same as its neighbour's. The
// display text is stored inside the row, so two features sharing one array would also share their
// texts.
OptionEntry kPaperOption2[] = {Row("PaperOption2OFF", 0), Row("PaperOption2ON", 1), EndRow()};
// The table keeps a pointer to the first row and no length. EndRow() is therefore what tells a
// reader where the list stops, and new rows have to go in front of it.
OptionEntry kFullBleed[] = {Row("FullBleedOFF", 0), Row("FullBleedON", 1), EndRow()};
OptionEntry kHidePassword[] = {Row("HidePasswordOFF", 0), Row("HidePasswordON", 1), EndRow()};
// This list is the switch for the feature, while the layouts are in kNup_op. The value 1 means
// NupON here but 2up there, so a value has meaning only together with its feature name.
OptionEntry kNup[] = {Row("NupOFF", 0), Row("NupON", 1), EndRow()};
OptionEntry kCombination[] = {Row("CombinationOFF", 0), Row("CombinationON", 1), EndRow()};
OptionEntry kAdhesiveBind[] = {Row("AdhesiveBindOFF", 0), Row("AdhesiveBindON", 1), EndRow()};
OptionEntry kBindingShift[] = {Row("BindingShiftOFF", 0), Row("BindingShiftON", 1), EndRow()};
OptionEntry kImageShift[] = {Row("ImageShiftOFF", 0), Row("ImageShiftON", 1), EndRow()};
OptionEntry kRotate180[] = {Row("Rotate180OFF", 0), Row("Rotate180ON", 1), EndRow()};
OptionEntry kSaveBlankPaper[] = {Row("SaveBlankPaperOFF", 0), Row("SaveBlankPaperON", 1), EndRow()};
OptionEntry kChapter[] = {Row("ChapterOFF", 0), Row("ChapterON", 1), EndRow()};
// The switch again stands apart from its choices: 1 is BorderLineON here and BorderLine_Frame in
// kBorderLine_op.
OptionEntry kBorderLine[] = {Row("BorderLineOFF", 0), Row("BorderLineON", 1), EndRow()};
OptionEntry kPosterMarginLine[] = {Row("PosterMarginLineOFF", 0), Row("PosterMarginLineON", 1), EndRow()};
OptionEntry kBookletBorder[] = {Row("BookletBorderOFF", 0), Row("BookletBorderON", 1), EndRow()};
// OFF and ON are appended to the whole feature name with no separator, so a name that already has
// an underscore gives BindShift_SameOFF and not BindShift_Same_OFF.
OptionEntry kBindShift_Same[] = {Row("BindShift_SameOFF", 0), Row("BindShift_SameON", 1), EndRow()};
OptionEntry kImgShiftMFP_Auto[] = {Row("ImgShiftMFP_AutoOFF", 0), Row("ImgShiftMFP_AutoON", 1), EndRow()};
// Holds just the off and on rows. Position keywords such as TwoStaplesLeft belong to the model's
// own staple list, whose values MergeFinisherPositions fills in.
OptionEntry kStaple[] = {Row("StapleOFF", 0), Row("StapleON", 1), EndRow()};
// As with stapling, hole positions such as TwoHolesLeft are rows of the model's punch list and do
// not appear here.
OptionEntry kHolePunch[] = {Row("HolePunchOFF", 0), Row("HolePunchON", 1), EndRow()};
OptionEntry kCenterStaple[] = {Row("CenterStapleOFF", 0), Row("CenterStapleON", 1), EndRow()};
OptionEntry kCenterErase[] = {Row("CenterEraseOFF", 0), Row("CenterEraseON", 1), EndRow()};
OptionEntry kFolding[] = {Row("FoldingOFF", 0), Row("FoldingON", 1), EndRow()};
OptionEntry kTrim[] = {Row("TrimOFF", 0), Row("TrimON", 1), EndRow()};
OptionEntry kDivideOutput[] = {Row("DivideOutputOFF", 0), Row("DivideOutputON", 1), EndRow()};
OptionEntry kPileMode[] = {Row("PileModeOFF", 0), Row("PileModeON", 1), EndRow()};
OptionEntry kTandem[] = {Row("TandemOFF", 0), Row("TandemON", 1), EndRow()};
OptionEntry kPerfectBinding[] = {Row("PerfectBindingOFF", 0), Row("PerfectBindingON", 1), EndRow()};
OptionEntry kPBCoverDuplex[] = {Row("PBCoverDuplexOFF", 0), Row("PBCoverDuplexON", 1), EndRow()};
// The table entry and both keywords share this spelling. Lookup compares whole names, so the entry
// answers to exactly these letters, in upper or lower case, and to no other spelling.
OptionEntry kPBCoverTriming[] = {Row("PBCoverTrimingOFF", 0), Row("PBCoverTrimingON", 1), EndRow()};
// The off state lives here because kFrontCover_op has no row for it: its values start at 1. The
// same split holds for the back cover and the separator page.
OptionEntry kFrontCover[] = {Row("FrontCoverOFF", 0), Row("FrontCoverON", 1), EndRow()};
OptionEntry kBackCover[] = {Row("BackCoverOFF", 0), Row("BackCoverON", 1), EndRow()};
OptionEntry kSeparatePage[] = {Row("SeparatePageOFF", 0), Row("SeparatePageON", 1), EndRow()};
OptionEntry kOHP_Interleave[] = {Row("OHP_InterleaveOFF", 0), Row("OHP_InterleaveON", 1), EndRow()};
OptionEntry kPIFrontCover[] = {Row("PIFrontCoverOFF", 0), Row("PIFrontCoverON", 1), EndRow()};
OptionEntry kPIBackCover[] = {Row("PIBackCoverOFF", 0), Row("PIBackCoverON", 1), EndRow()};
// Turning the overlay on or off is separate from choosing one; the static part of that choice,
// kOverlay_op, has the single row Ovl_None.
OptionEntry kOverlay[] = {Row("OverlayOFF", 0), Row("OverlayON", 1), EndRow()};
OptionEntry kOvl_Create[] = {Row("Ovl_CreateOFF", 0), Row("Ovl_CreateON", 1), EndRow()};
OptionEntry kWatermark[] = {Row("WatermarkOFF", 0), Row("WatermarkON", 1), EndRow()};
OptionEntry kWM_Transparent[] = {Row("WM_TransparentOFF", 0), Row("WM_TransparentON", 1), EndRow()};
OptionEntry kWM_FirstPage[] = {Row("WM_FirstPageOFF", 0), Row("WM_FirstPageON", 1), EndRow()};
OptionEntry kWM_Repeat[] = {Row("WM_RepeatOFF", 0), Row("WM_RepeatON", 1), EndRow()};
OptionEntry kHeaderFooter[] = {Row("HeaderFooterOFF", 0), Row("HeaderFooterON", 1), EndRow()};
OptionEntry kCopyProtect[] = {Row("CopyProtectOFF", 0), Row("CopyProtectON", 1), EndRow()};
// HF_Numbering and Numbering are two features with two lists. A lookup compares the full name, so
// a shared ending does not make one stand in for the other.
OptionEntry kHF_Numbering[] = {Row("HF_NumberingOFF", 0), Row("HF_NumberingON", 1), EndRow()};
OptionEntry kHF_DateTime[] = {Row("HF_DateTimeOFF", 0), Row("HF_DateTimeON", 1), EndRow()};
OptionEntry kHF_PageNumber[] = {Row("HF_PageNumberOFF", 0), Row("HF_PageNumberON", 1), EndRow()};
OptionEntry kHFE_PrintHeader[] = {Row("HFE_PrintHeaderOFF", 0), Row("HFE_PrintHeaderON", 1), EndRow()};
OptionEntry kHFE_PrintFooter[] = {Row("HFE_PrintFooterOFF", 0), Row("HFE_PrintFooterON", 1), EndRow()};
OptionEntry kCP_StampText[] = {Row("CP_StampTextOFF", 0), Row("CP_StampTextON", 1), EndRow()};
// CP_DateTime, HF_DateTime, DPE_DateTime and DateTime are four separate entries. Their values
// agree, but their keywords carry the full feature name, so a keyword from one does not match in
// another.
OptionEntry kCP_DateTime[] = {Row("CP_DateTimeOFF", 0), Row("CP_DateTimeON", 1), EndRow()};
OptionEntry kCP_SerialNumber[] = {Row("CP_SerialNumberOFF", 0), Row("CP_SerialNumberON", 1), EndRow()};
OptionEntry kDPE_DateTime[] = {Row("DPE_DateTimeOFF", 0), Row("DPE_DateTimeON", 1), EndRow()};
OptionEntry kDPE_PageNumber[] = {Row("DPE_PageNumberOFF", 0), Row("DPE_PageNumberON", 1), EndRow()};
// The switch cannot be folded into kEdgeType_op, where 0 is already a real choice, EdgeB. A stored
// 0 means off in this list and EdgeB in the other.
OptionEntry kEdgeType[] = {Row("EdgeTypeOFF", 0), Row("EdgeTypeON", 1), EndRow()};
OptionEntry kTonerSave[] = {Row("TonerSaveOFF", 0), Row("TonerSaveON", 1), EndRow()};
OptionEntry kPoint4Character[] = {Row("Point4CharacterOFF", 0), Row("Point4CharacterON", 1), EndRow()};
OptionEntry kDiminBarcode[] = {Row("DiminBarcodeOFF", 0), Row("DiminBarcodeON", 1), EndRow()};
OptionEntry kColorSeparation[] = {Row("ColorSeparationOFF", 0), Row("ColorSeparationON", 1), EndRow()};
OptionEntry kGlossyMode[] = {Row("GlossyModeOFF", 0), Row("GlossyModeON", 1), EndRow()};
// Separate from kMatchPaperColor further down, which has the same two values. The prefix is part
// of both the feature name and the keywords.
OptionEntry kColAdj_MatchPaperColor[] = {Row("ColAdj_MatchPaperColorOFF", 0), Row("ColAdj_MatchPaperColorON", 1),
                                         EndRow()};
OptionEntry kFontSubstitute[] = {Row("FontSubstituteOFF", 0), Row("FontSubstituteON", 1), EndRow()};
OptionEntry kImg_Edge[] = {Row("Img_EdgeOFF", 0), Row("Img_EdgeON", 1), EndRow()};
OptionEntry kText_Edge[] = {Row("Text_EdgeOFF", 0), Row("Text_EdgeON", 1), EndRow()};
OptionEntry kGraph_Edge[] = {Row("Graph_EdgeOFF", 0), Row("Graph_EdgeON", 1), EndRow()};
OptionEntry kMatchPaperColor[] = {Row("MatchPaperColorOFF", 0), Row("MatchPaperColorON", 1), EndRow()};
// Not to be confused with kUserAuthentication_RB, where 0 and 1 are PublicUser and RecipientUser
// and neither row means off.
OptionEntry kUserAuthentication[] = {Row("UserAuthenticationOFF", 0), Row("UserAuthenticationON", 1), EndRow()};
OptionEntry kAccountTrack[] = {Row("AccountTrackOFF", 0), Row("AccountTrackON", 1), EndRow()};
OptionEntry kDepartmentPassword[] = {Row("DepartmentPasswordOFF", 0), Row("DepartmentPasswordON", 1), EndRow()};
OptionEntry kExcelJobCtrl[] = {Row("ExcelJobCtrlOFF", 0), Row("ExcelJobCtrlON", 1), EndRow()};
OptionEntry kOverlayForPPT[] = {Row("OverlayForPPTOFF", 0), Row("OverlayForPPTON", 1), EndRow()};
OptionEntry kRectOutMode[] = {Row("RectOutModeOFF", 0), Row("RectOutModeON", 1), EndRow()};
OptionEntry kEMFSpool[] = {Row("EMFSpoolOFF", 0), Row("EMFSpoolON", 1), EndRow()};
OptionEntry kDateTime[] = {Row("DateTimeOFF", 0), Row("DateTimeON", 1), EndRow()};
OptionEntry kPageNumber[] = {Row("PageNumberOFF", 0), Row("PageNumberON", 1), EndRow()};
OptionEntry kNumbering[] = {Row("NumberingOFF", 0), Row("NumberingON", 1), EndRow()};

// Has the same values as the portrait and landscape rows of the media-type orientation list, and
// as DMORIENT_PORTRAIT and DMORIENT_LANDSCAPE in Windows. The media-type keywords have a prefix,
// so the two lists agree by value and not by keyword.
OptionEntry kOrientation[] = {Row("Portrait", 1), Row("Landscape", 2), EndRow()};
// The first row has value 1 and the second has 0. A row's position is thus not its value:
// selecting index 0 means ZoomAuto, which is stored as 1.
OptionEntry kZoom[] = {Row("ZoomAuto", 1), Row("ZoomManual", 0), EndRow()};
// Needs no separate switch, as NoStore is the row with value 0. Here position and value happen to
// agree, from 0 to 4.
OptionEntry kJobRetention[] = {Row("NoStore", 0),    Row("StoreJob", 1),   Row("PrintHold", 2),
                               Row("SecuredJob", 3), Row("ProofPrint", 4), EndRow()};
OptionEntry kJobName[] = {Row("JobNameAuto", 0), Row("JobNameCustom", 1), EndRow()};
// The value is the number in the keyword, written there with two digits: 7 belongs to Server07.
// There is no row for 0, so a zeroed setting matches none of these servers.
OptionEntry kServerSetting[] = {Row("Server01", 1),  Row("Server02", 2),  Row("Server03", 3),
                                Row("Server04", 4),  Row("Server05", 5),  Row("Server06", 6),
                                Row("Server07", 7),  Row("Server08", 8),  Row("Server09", 9),
                                Row("Server10", 10), Row("Server11", 11), Row("Server12", 12),
                                Row("Server13", 13), Row("Server14", 14), Row("Server15", 15),
                                Row("Server16", 16), Row("Server17", 17), Row("Server18", 18),
                                Row("Server19", 19), Row("Server20", 20), EndRow()};
// The value is neither the page count nor the position: 4up is 2, 16up is 5, and 2x2, the sixth
// row, is 7. No row has the value 6, so the number has to be looked up in the row and cannot be
// computed from the index.
OptionEntry kNup_op[] = {Row("2up", 1), Row("4up", 2), Row("6up", 3), Row("9up", 4), Row("16up", 5),
                         Row("2x2", 7), Row("3x3", 8), Row("4x4", 9), EndRow()};
// The first two values agree with the Windows simplex and long-edge duplex constants, but 3 is
// Booklet here and short-edge duplex in dmDuplex. Passing the value straight through would change
// its meaning.
OptionEntry kDoubleSides[] = {Row("Simplex", 1), Row("Duplex", 2), Row("Booklet", 3), EndRow()};
// The values do not follow the row order. The first eight rows run from 0 to 7, then AutoBinding
// at index 8 has 14, the next three have 15 to 17, and LongEdge and ShortEdge come last with 12
// and 13. The values 8 to 11 have no row.
OptionEntry kBindingEdge[] = {Row("LongEdgeLeft", 0),   Row("LongEdgeRight", 1),   Row("LongEdgeTop", 2),
                              Row("LongEdgeBottom", 3), Row("ShortEdgeLeft", 4),   Row("ShortEdgeRight", 5),
                              Row("ShortEdgeTop", 6),   Row("ShortEdgeBottom", 7), Row("AutoBinding", 14),
                              Row("LeftBinding", 15),   Row("RightBinding", 16),   Row("TopBinding", 17),
                              Row("LongEdge", 12),      Row("ShortEdge", 13),      EndRow()};
// Values follow the row order from 0 to 7. The first four name a plain direction; the last four
// pair a starting corner with rows or columns. The keywords are matched as spelled, including the
// shortened ending of the column ones.
OptionEntry kNupStyle[] = {Row("LeftToRight", 0),     Row("RightToLeft", 1),      Row("TopToBottom", 2),
                           Row("BottomToTop", 3),     Row("UpperLeft_Rows", 4),   Row("UpperLeft_Colum", 5),
                           Row("UpperRight_Rows", 6), Row("UpperRight_Colum", 7), EndRow()};
OptionEntry kBorderLine_op[] = {Row("BorderLine_Frame", 1), Row("BorderLine_Line", 2), EndRow()};
OptionEntry kBindShift_Mode[] = {Row("BindShift_Parallel", 0), Row("BindShift_Auto", 1), EndRow()};
// Millimetres are 0 and inches 1. The other unit lists, kImgShiftPrn_Unit, kPerfectBinding_Unit,
// kTABImageShift_Unit and kPaper_Unit, use the same numbers but each with its own keyword prefix.
OptionEntry kBindShift_Unit[] = {Row("BindShift_MM", 0), Row("BindShift_Inch", 1), EndRow()};
OptionEntry kImgShiftMFP_Setup[] = {Row("ImgShiftMFP_Driver", 0), Row("ImgShiftMFP_Printer", 1), EndRow()};
// The front and back shift lists share one pattern: L and T are 0, R and B are 1. The side of the
// sheet is not in the value, so it has to come from the feature name.
OptionEntry kImgShiftMFP_FrontH_op[] = {Row("ImgShiftMFP_FrontL", 0), Row("ImgShiftMFP_FrontR", 1), EndRow()};
OptionEntry kImgShiftMFP_FrontV_op[] = {Row("ImgShiftMFP_FrontT", 0), Row("ImgShiftMFP_FrontB", 1), EndRow()};
OptionEntry kImgShiftMFP_BackH_op[] = {Row("ImgShiftMFP_BackL", 0), Row("ImgShiftMFP_BackR", 1), EndRow()};
OptionEntry kImgShiftMFP_BackV_op[] = {Row("ImgShiftMFP_BackT", 0), Row("ImgShiftMFP_BackB", 1), EndRow()};
OptionEntry kImgShiftPrn_Unit[] = {Row("ImgShiftPrn_MM", 0), Row("ImgShiftPrn_Inch", 1), EndRow()};
OptionEntry kPrintPosition[] = {Row("PrnPos_TopEdge", 0), Row("PrnPos_Center", 1), Row("PrnPos_BackEdge", 2), EndRow()};
// Cover_Blank takes 1, which puts each printing row one above the number in its keyword:
// Cover_Print_1 is 2 and Cover_Print_3 is 4.
OptionEntry kPBCoverMode[] = {Row("Cover_Blank", 1), Row("Cover_Print_1", 2), Row("Cover_Print_2", 3),
                              Row("Cover_Print_3", 4), EndRow()};
// One run of numbers covers three groups of keywords. Cover_Tray_1 to Cover_Tray_8 keep their own
// number, the PI trays follow with 8 added, so Cover_Tray_PI1 is 9 and Cover_Tray_PI5 is 13, and
// Cover_Tray_PB closes the run with 14.
OptionEntry kPBCoverTray[] = {Row("Cover_Tray_1", 1),    Row("Cover_Tray_2", 2),    Row("Cover_Tray_3", 3),
                              Row("Cover_Tray_4", 4),    Row("Cover_Tray_5", 5),    Row("Cover_Tray_6", 6),
                              Row("Cover_Tray_7", 7),    Row("Cover_Tray_8", 8),    Row("Cover_Tray_PI1", 9),
                              Row("Cover_Tray_PI2", 10), Row("Cover_Tray_PI3", 11), Row("Cover_Tray_PI4", 12),
                              Row("Cover_Tray_PI5", 13), Row("Cover_Tray_PB", 14),  EndRow()};
OptionEntry kPerfectBinding_Unit[] = {Row("PerfectBinding_MM", 0), Row("PerfectBinding_Inch", 1), EndRow()};
OptionEntry kTABImageShift_Unit[] = {Row("TABImageShift_MM", 0), Row("TABImageShift_Inch", 1), EndRow()};
// Starts at 1, so the 0 of a cleared setting matches no row. The back cover list below uses the
// same three values with BCover in place of FCover.
OptionEntry kFrontCover_op[] = {Row("Blank_FCover", 1), Row("Print_S_FCover", 2), Row("Print_D_FCover", 3), EndRow()};
OptionEntry kBackCover_op[] = {Row("Blank_BCover", 1), Row("Print_S_BCover", 2), Row("Print_D_BCover", 3), EndRow()};
// Values run from 1 to 3 and there is no row for off; that state belongs to kSeparatePage.
OptionEntry kSeparatePage_op[] = {Row("HeaderEachJob", 1), Row("HeaderEachCopy", 2), Row("TrailerEachCopy", 3),
                                  EndRow()};
// A switch list whose keywords are not built from the whole feature name: the table calls it
// PerPageSetting, while the rows say PerPageOFF and PerPageON. Code that appends OFF or ON to the
// feature name would miss them.
OptionEntry kPerPageSetting[] = {Row("PerPageOFF", 0), Row("PerPageON", 1), EndRow()};
// A list with one row is still a list: a lookup returns a valid pointer to Ovl_None, unlike the
// table entries that have null rows. kWatermark_op is built the same way.
OptionEntry kOverlay_op[] = {Row("Ovl_None", 0), EndRow()};
// The values start at 2, so neither 0 nor 1 matches a row. The index is the value less 2:
// Ovl_EvenPage, value 4, is at index 2.
OptionEntry kOvl_Pages[] = {Row("Ovl_AllPage", 2), Row("Ovl_FirstPage", 3), Row("Ovl_EvenPage", 4),
                            Row("Ovl_OddPage", 5), EndRow()};
OptionEntry kOvl_Placement[] = {Row("Ovl_Back", 0), Row("Ovl_Front", 1), EndRow()};
OptionEntry kWatermark_op[] = {Row("WM_None", 0), EndRow()};
// The public row comes first but has the value 1, and the private one has 0, so a cleared setting
// reads as WM_Private.
OptionEntry kWM_Sharing[] = {Row("WM_Public", 1), Row("WM_Private", 0), EndRow()};
OptionEntry kWM_Style[] = {Row("WM_Style_R", 1), Row("WM_Style_I", 2), Row("WM_Style_B", 3), Row("WM_Style_BI", 4),
                           EndRow()};
// These are Windows COLORREF values, with red in the lowest byte: 255 is 0x0000FF, red; 65535 is
// 0x00FFFF, red plus green, so yellow; 16711680 is 0xFF0000, blue. WM_ColorSetting is -1, which no
// plain RGB colour can equal, and so it cannot be mistaken for black, whose value is 0.
OptionEntry kWM_Color[] = {Row("WM_Red", 255),     Row("WM_Yellow", 65535),     Row("WM_Blue", 16711680),
                           Row("WM_Green", 65280), Row("WM_Magenta", 16711935), Row("WM_Cyan", 16776960),
                           Row("WM_Black", 0),     Row("WM_ColorSetting", -1),  EndRow()};
// Having no box is the value 1 and not 0, so testing the value for nonzero does not tell whether
// there is a box.
OptionEntry kWM_Box[] = {Row("WM_NoBox", 1), Row("WM_Circle", 2), Row("WM_Square", 3), EndRow()};
OptionEntry kHF_Type[] = {Row("Type_Stamp", 0), Row("Type_WM", 1), EndRow()};
OptionEntry kHF_PagetoPrint[] = {Row("NumAllPages", 0), Row("1stPageOnly", 1), EndRow()};
// A numbering of its own: red is 1 and blue is 2, while kHFE_TextColor has black 1, red 2 and blue
// 4. A colour number copied from one list to the other would select a different colour.
OptionEntry kHF_Color[] = {Row("NumberingColor_Black", 0), Row("NumberingColor_Red", 1), Row("NumberingColor_Blue", 2),
                           EndRow()};
// The three page-range lists for numbering, date and page number are separate, and 1 does not mean
// the same in them: 1stPageOnly, DateFCoverOnly and PageNotFCover.
OptionEntry kHF_DatePagetoPrint[] = {Row("DateAllPages", 0), Row("DateFCoverOnly", 1), EndRow()};
OptionEntry kHF_PrintPage[] = {Row("PageAllPages", 0), Row("PageNotFCover", 1), Row("PageNotFBCover", 2), EndRow()};
// Twenty numbered slots, value and keyword in step: HFE_DevSetting12 is 12. The values start at 1,
// so 0 matches no slot.
OptionEntry kHFE_SelectDevSetting[] = {
    Row("HFE_DevSetting01", 1),  Row("HFE_DevSetting02", 2),  Row("HFE_DevSetting03", 3),
    Row("HFE_DevSetting04", 4),  Row("HFE_DevSetting05", 5),  Row("HFE_DevSetting06", 6),
    Row("HFE_DevSetting07", 7),  Row("HFE_DevSetting08", 8),  Row("HFE_DevSetting09", 9),
    Row("HFE_DevSetting10", 10), Row("HFE_DevSetting11", 11), Row("HFE_DevSetting12", 12),
    Row("HFE_DevSetting13", 13), Row("HFE_DevSetting14", 14), Row("HFE_DevSetting15", 15),
    Row("HFE_DevSetting16", 16), Row("HFE_DevSetting17", 17), Row("HFE_DevSetting18", 18),
    Row("HFE_DevSetting19", 19), Row("HFE_DevSetting20", 20), EndRow()};
OptionEntry kHFE_PagetoPrint[] = {Row("HFE_AllPages", 0), Row("HFE_1stPageOnly", 1), EndRow()};
// Seven colours numbered from 1. kDPE_DateTimeColor and kDPE_PageNumColor number the same colours
// alike, and kCP_Color and kCPE_SS_Color keep these numbers for the three colours they offer.
OptionEntry kHFE_TextColor[] = {Row("HFE_Black", 1),  Row("HFE_Red", 2),     Row("HFE_Green", 3), Row("HFE_Blue", 4),
                                Row("HFE_Yellow", 5), Row("HFE_Magenta", 6), Row("HFE_Cyan", 7),  EndRow()};
OptionEntry kCP_StampType[] = {Row("CP_FixedStamp", 0), Row("CP_RecordStamp", 1), EndRow()};
// This list and kCP_RegistStamp_op both run from 1 to 8, so a stamp number alone is ambiguous: 3
// is FixedInvalidity in this list and RecordStamp_103 in the other.
OptionEntry kCP_FixedStamp_op[] = {Row("FixedDuplication", 1), Row("FixedCopy", 2),         Row("FixedInvalidity", 3),
                                   Row("FixedSecret", 4),      Row("FixedConfidential", 5), Row("FixedDraft", 6),
                                   Row("FixedTopSecret", 7),   Row("FixedAttention", 8),    EndRow()};
// The value is the keyword's number less 100: RecordStamp_101 is 1 and RecordStamp_108 is 8. The
// feature name says Regist and the keywords say Record, so neither can be derived from the other.
OptionEntry kCP_RegistStamp_op[] = {Row("RecordStamp_101", 1), Row("RecordStamp_102", 2), Row("RecordStamp_103", 3),
                                    Row("RecordStamp_104", 4), Row("RecordStamp_105", 5), Row("RecordStamp_106", 6),
                                    Row("RecordStamp_107", 7), Row("RecordStamp_108", 8), EndRow()};
// The value picks an order of year, month and day together with a digit count: DateMDDYYYY is 1
// and DateMMDDYY is 2. The year-first form is 0.
OptionEntry kCP_Date[] = {Row("DateYYMMDD", 0),  Row("DateMDDYYYY", 1), Row("DateMMDDYY", 2),
                          Row("DateDDMYYYY", 3), Row("DateDDMMYY", 4),  EndRow()};
// Leaving the time out is a choice in this list, with the value 0. The date list above has no such
// row.
OptionEntry kCP_Time[] = {Row("TimeNone", 0), Row("TimeHMMI", 1), Row("TimeHHMM", 2), EndRow()};
// The gap is deliberate numbering shared with kHFE_TextColor: black 1, magenta 6 and cyan 7. The
// row index cannot be used as the value, since index 1 is magenta.
OptionEntry kCP_Color[] = {Row("ProtectBlack", 1), Row("ProtectMagenta", 6), Row("ProtectCyan", 7), EndRow()};
OptionEntry kCP_Pattern[] = {Row("PatternFloat", 0), Row("PatternWhiteOut", 1), EndRow()};
// The sizes are 0, 1 and 3, with no row for 2. Stepping from one size to the next by adding 1 to
// the value would leave the list after PatternSizeN.
OptionEntry kCP_PatternSize[] = {Row("PatternSizeS", 0), Row("PatternSizeN", 1), Row("PatternSizeL", 3), EndRow()};
// The reverse of the switch lists: ON is 0 and OFF is 1. Treating this value as a boolean would
// swap the two choices.
OptionEntry kCP_PatternOverWrite[] = {Row("PatternOW_ON", 0), Row("PatternOW_OFF", 1), EndRow()};
// The value is a code and not an angle: 0 is AngleP45, and Angle0 has the value 1.
OptionEntry kCP_Angle[] = {Row("AngleP45", 0), Row("Angle0", 1), Row("AngleM45", 2), EndRow()};
// The keywords shorten the end of the feature name, giving CPE_DistributionNumOFF for
// CPE_DistributionNumber, so they cannot be formed by adding a suffix to it.
OptionEntry kCPE_DistributionNumber[] = {Row("CPE_DistributionNumOFF", 0), Row("CPE_DistributionNumON", 1), EndRow()};
// All pages is 1 and first page only is 2, one higher than the matching rows of kHFE_PagetoPrint.
OptionEntry kDPE_DateTimePagetoPrint[] = {Row("DPE_DateTimeAllPages", 1), Row("DPE_DateTime1stPageOnly", 2), EndRow()};
// Shares the first two rows of kSelectColor, keywords included, but leaves out 2Color. A keyword
// such as Grayscale is therefore not unique across the lists and has to be searched for within one
// feature.
OptionEntry kSelectColor_RB[] = {Row("FullColor", 0), Row("Grayscale", 1), EndRow()};
// Value and position agree from 0 to 8, with the automatic choice at 0 and the custom one last.
OptionEntry kColorSetting[] = {
    Row("Color_Auto", 0), Row("Color_Doc", 1), Row("Color_Photo", 2), Row("Color_Presen", 3), Row("Color_DTP", 4),
    Row("Color_Web", 5),  Row("Color_CAD", 6), Row("Color_ICM", 7),   Row("Color_Custom", 8), EndRow()};
OptionEntry kEdgeType_op[] = {Row("EdgeB", 0), Row("EdgeC", 1), Row("EdgeD", 2), EndRow()};
OptionEntry kSelectColor[] = {Row("FullColor", 0), Row("Grayscale", 1), Row("2Color", 2), EndRow()};
// Black is in each pair, and the value numbers the second colour from 0. That order is peculiar to
// this list: red is 0 here, 2 in kHFE_TextColor and 1 in kHF_Color.
OptionEntry kTwoColors[] = {Row("BlackRed", 0),
                            Row("BlackGreen", 1),
                            Row("BlackBlue", 2),
                            Row("BlackCyan", 3),
                            Row("BlackMagenta", 4),
                            Row("BlackYellow", 5),
                            EndRow()};
// A different feature from CP_Pattern, whose rows are PatternFloat and PatternWhiteOut. Both lists
// use 0 and 1, so the feature name is what separates them.
OptionEntry kPattern[] = {Row("Pattern_Fine", 0), Row("Pattern_Coarse", 1), EndRow()};
// The two rows have the values 3 and 4, so a cleared setting selects neither of them.
OptionEntry kImageCompression[] = {Row("Comp_DeltaRow", 3), Row("Comp_JPEG", 4), EndRow()};
OptionEntry kColAdj_Object[] = {Row("ColAdj_AllObject", 0), Row("ColAdj_EachObject", 1), EndRow()};
OptionEntry kColAdj_EachObject_op[] = {Row("CM_ObjectText", 0), Row("CM_ObjectPhoto", 1), Row("CM_ObjectFigure", 2),
                                       EndRow()};
OptionEntry kColAdj_ColorMatchType[] = {Row("CM_TypeAuto", 0), Row("CM_TypeVivid", 1), Row("CM_TypePhoto", 2),
                                        Row("CM_TypeColor", 3), EndRow()};
// Three states and not a switch: OT_PureBlack_OFF is 1, so a test for nonzero would take off for
// on. Only 2 turns it on, and 0 leaves it to OT_Auto.
OptionEntry kColAdj_PureBlack[] = {Row("OT_Auto", 0), Row("OT_PureBlack_OFF", 1), Row("OT_PureBlack_ON", 2), EndRow()};
OptionEntry kColAdj_Screen[] = {Row("OT_ScreenAuto", 0), Row("OT_ScreenGrad", 1), Row("OT_ScreenReso", 2),
                                Row("OT_ScreenHiReso", 3), EndRow()};
// Off is 1 here too, after the automatic 0. The strengths run downwards as the value rises, from
// dark at 2 to light at 4.
OptionEntry kColAdj_Smoothing[] = {Row("OT_SmoothAuto", 0),   Row("OT_Smooth_OFF", 1),  Row("OT_SmoothDark", 2),
                                   Row("OT_SmoothMedium", 3), Row("OT_SmoothLight", 4), EndRow()};
// The automatic row is 1, whereas in the colour-matching, screen and smoothing lists above it is
// 0. kColAdj_ScreenSmooth follows the numbering of this list.
OptionEntry kColAdj_MatchBalance[] = {Row("Each_MB_Auto", 1), Row("Each_MB_Text", 2), Row("Each_MB_Photo", 3),
                                      EndRow()};
OptionEntry kColAdj_ScreenSmooth[] = {Row("Each_SS_Auto", 1), Row("Each_SS_Text", 2), Row("Each_SS_Photo", 3),
                                      EndRow()};
// Built-in profiles keep scattered numbers up to 141, and the download slots start above them at
// 256. A slot's value is its number plus 255: DL01 is 256 and DL10 is 265. The rows are not sorted
// by value, as 129 stands before 128.
OptionEntry kColAdj_RGBProf[] = {Row("ColAdj_DeviceRGB", 0),
                                 Row("ColAdj_sRGB", 1),
                                 Row("ColAdj_AppleRGB", 129),
                                 Row("ColAdj_AdobeRGB1998", 128),
                                 Row("ColAdj_ColorMatchRGB", 131),
                                 Row("ColAdj_BlueAdjust", 141),
                                 Row("ColAdj_RGBProf_DL01", 256),
                                 Row("ColAdj_RGBProf_DL02", 257),
                                 Row("ColAdj_RGBProf_DL03", 258),
                                 Row("ColAdj_RGBProf_DL04", 259),
                                 Row("ColAdj_RGBProf_DL05", 260),
                                 Row("ColAdj_RGBProf_DL06", 261),
                                 Row("ColAdj_RGBProf_DL07", 262),
                                 Row("ColAdj_RGBProf_DL08", 263),
                                 Row("ColAdj_RGBProf_DL09", 264),
                                 Row("ColAdj_RGBProf_DL10", 265),
                                 EndRow()};
// Here the download slots start at 128, so a slot's value is its number plus 127: DL03 is 130. The
// same 128 is ColAdj_AdobeRGB1998 in the list above, which shows that a profile number cannot be
// used without its feature.
OptionEntry kColAdj_DestinationProf[] = {
    Row("ColAdj_DestAuto", 0),        Row("ColAdj_DestProf_DL01", 128), Row("ColAdj_DestProf_DL02", 129),
    Row("ColAdj_DestProf_DL03", 130), Row("ColAdj_DestProf_DL04", 131), Row("ColAdj_DestProf_DL05", 132),
    Row("ColAdj_DestProf_DL06", 133), Row("ColAdj_DestProf_DL07", 134), Row("ColAdj_DestProf_DL08", 135),
    Row("ColAdj_DestProf_DL09", 136), Row("ColAdj_DestProf_DL10", 137), EndRow()};
// Six fixed choices take 0 to 5 and the download slots start at 128, numbered like the destination
// slots. The gap between 5 and 128 has no rows, so a range test on the value is not enough to know
// that a row exists.
OptionEntry kColAdj_SimulationProf[] = {Row("ColAdj_Simu_None", 0),
                                        Row("ColAdj_Simu_SWOP", 1),
                                        Row("ColAdj_Simu_Euroscale", 2),
                                        Row("ColAdj_Simu_CommercialPress", 3),
                                        Row("ColAdj_Simu_TOYO", 4),
                                        Row("ColAdj_Simu_DIC", 5),
                                        Row("ColAdj_SimuProf_DL01", 128),
                                        Row("ColAdj_SimuProf_DL02", 129),
                                        Row("ColAdj_SimuProf_DL03", 130),
                                        Row("ColAdj_SimuProf_DL04", 131),
                                        Row("ColAdj_SimuProf_DL05", 132),
                                        Row("ColAdj_SimuProf_DL06", 133),
                                        Row("ColAdj_SimuProf_DL07", 134),
                                        Row("ColAdj_SimuProf_DL08", 135),
                                        Row("ColAdj_SimuProf_DL09", 136),
                                        Row("ColAdj_SimuProf_DL10", 137),
                                        EndRow()};
// The three grey treatments have the same values as in kSimu_CMYKGray and in the image, text and
// graphics lists; the keyword prefix is what differs.
OptionEntry kColAdj_Simu_CMYKGray[] = {Row("ColAdj_Simu_4Color", 0), Row("ColAdj_Simu_BandG", 1),
                                       Row("ColAdj_Simu_BlackOnly", 2), EndRow()};
// The automatic choice is 0 and the three download methods follow from 1 to 3, in row order.
OptionEntry kFontDownload[] = {Row("FontDownloadAuto", 0), Row("OutlineDownload", 1), Row("BitmapDownload", 2),
                               Row("NativeTTDownload", 3), EndRow()};
// Starts at 2, so index and value are two apart: ICM_Printer is at index 1 and has the value 3.
OptionEntry kICM_Method[] = {Row("ICM_Host", 2), Row("ICM_Printer", 3), Row("ICM_PrinterCalib", 4), EndRow()};
// The first two rows are out of numerical order: ICM_Pictures is 2 and stands before ICM_Graphics,
// which is 1. Sorting the rows by value would change the order in which they are listed.
OptionEntry kICM_Intent[] = {Row("ICM_Pictures", 2), Row("ICM_Graphics", 1), Row("ICM_Proof", 3), Row("ICM_Match", 4),
                             EndRow()};
// The image, text and graphics features repeat one set of lists for profile, colour match, grey
// and halftone. The values agree across the three, apart from two extra halftone rows for
// graphics, so a change to one usually concerns its siblings.
OptionEntry kImg_RGBProf[] = {Row("Img_DeviceRGB", 0), Row("Img_sRGB", 1), EndRow()};
OptionEntry kImg_RGBColorMatch[] = {Row("Img_Vivid", 0), Row("Img_Photographic", 1), Row("Img_Proof", 2),
                                    Row("Img_Match", 3), EndRow()};
OptionEntry kImg_RGBGray[] = {Row("Img_4Color", 0), Row("Img_BandG", 1), Row("Img_BlackOnly", 2), EndRow()};
OptionEntry kImg_Halftone[] = {Row("Img_UltraDetail", 0), Row("Img_Detail", 1), Row("Img_Smooth", 2), EndRow()};
OptionEntry kText_RGBProf[] = {Row("Text_DeviceRGB", 0), Row("Text_sRGB", 1), EndRow()};
OptionEntry kText_RGBColorMatch[] = {Row("Text_Vivid", 0), Row("Text_Photographic", 1), Row("Text_Proof", 2),
                                     Row("Text_Match", 3), EndRow()};
OptionEntry kText_RGBGray[] = {Row("Text_4Color", 0), Row("Text_BandG", 1), Row("Text_BlackOnly", 2), EndRow()};
OptionEntry kText_Halftone[] = {Row("Text_UltraDetail", 0), Row("Text_Detail", 1), Row("Text_Smooth", 2), EndRow()};
OptionEntry kGraph_RGBProf[] = {Row("Graph_DeviceRGB", 0), Row("Graph_sRGB", 1), EndRow()};
OptionEntry kGraph_RGBColorMatch[] = {Row("Graph_Vivid", 0), Row("Graph_Photographic", 1), Row("Graph_Proof", 2),
                                      Row("Graph_Match", 3), EndRow()};
OptionEntry kGraph_RGBGray[] = {Row("Graph_4Color", 0), Row("Graph_BandG", 1), Row("Graph_BlackOnly", 2), EndRow()};
// Has the three detail levels of the image and text lists, with the same values 0 to 2, and adds
// two rows of its own. Those have 3 and 4 but stand first, so the index of Graph_UltraDetail is 2
// while its value is 0.
OptionEntry kGraph_Halftone[] = {Row("Graph_HalftoneText", 3), Row("Graph_HalftoneImage", 4),
                                 Row("Graph_UltraDetail", 0),  Row("Graph_Detail", 1),
                                 Row("Graph_Smooth", 2),       EndRow()};
// The same six choices and values as the start of kColAdj_SimulationProf, but without download
// slots and with a shorter keyword prefix.
OptionEntry kSimulationProf[] = {Row("Simu_None", 0),
                                 Row("Simu_SWOP", 1),
                                 Row("Simu_Euroscale", 2),
                                 Row("Simu_CommercialPress", 3),
                                 Row("Simu_TOYO", 4),
                                 Row("Simu_DIC", 5),
                                 EndRow()};
// Offers the automatic choice alone. The image, text and graphics destination lists below are also
// single rows with the value 0.
OptionEntry kDestinationProf[] = {Row("Dest_Auto", 0), EndRow()};
OptionEntry kSimu_CMYKGray[] = {Row("Simu_4Color", 0), Row("Simu_BandG", 1), Row("Simu_BlackOnly", 2), EndRow()};
OptionEntry kRGBProf[] = {Row("DeviceRGB", 0), Row("sRGB", 1), EndRow()};
OptionEntry kImg_Destination[] = {Row("Img_DestAuto", 0), EndRow()};
OptionEntry kText_Destination[] = {Row("Text_DestAuto", 0), EndRow()};
OptionEntry kGraph_Destination[] = {Row("Graph_DestAuto", 0), EndRow()};
OptionEntry kGraphics[] = {Row("Graph_MatchText", 0), Row("Graph_MatchImage", 1), EndRow()};
OptionEntry kUserAuthentication_RB[] = {Row("PublicUser", 0), Row("RecipientUser", 1), EndRow()};
// Off and On do not carry the feature name, and kUseServerForm repeats both keywords. They
// identify a choice within a list already found, but cannot tell which feature it belongs to.
OptionEntry kDisplayConstMsg[] = {Row("Off", 0), Row("On", 1), EndRow()};
OptionEntry kUseServerForm[] = {Row("Off", 0), Row("On", 1), EndRow()};
OptionEntry kPaper_Unit[] = {Row("Paper_MM", 0), Row("Paper_Inch", 1), EndRow()};
// The first row is 1 and the second 0, so a cleared setting means CPE_Stamp although
// CPE_CopyProtect is listed first.
OptionEntry kCPE_CompositeMethod[] = {Row("CPE_CopyProtect", 1), Row("CPE_Stamp", 0), EndRow()};
OptionEntry kCPE_SS_Color[] = {Row("CPE_SS_Black", 1), Row("CPE_SS_Magenta", 6), Row("CPE_SS_Cyan", 7), EndRow()};
// Numbered like kHFE_TextColor, from black 1 to cyan 7, so a colour number has one meaning across
// these lists. The keywords do differ: red is DPE_DateTimeRed here and DPE_PageNumRed in the next
// list.
OptionEntry kDPE_DateTimeColor[] = {Row("DPE_DateTimeBlack", 1),  Row("DPE_DateTimeRed", 2),
                                    Row("DPE_DateTimeGreen", 3),  Row("DPE_DateTimeBlue", 4),
                                    Row("DPE_DateTimeYellow", 5), Row("DPE_DateTimeMagenta", 6),
                                    Row("DPE_DateTimeCyan", 7),   EndRow()};
OptionEntry kDPE_PageNumColor[] = {
    Row("DPE_PageNumBlack", 1),  Row("DPE_PageNumRed", 2),     Row("DPE_PageNumGreen", 3), Row("DPE_PageNumBlue", 4),
    Row("DPE_PageNumYellow", 5), Row("DPE_PageNumMagenta", 6), Row("DPE_PageNumCyan", 7),  EndRow()};

}  // namespace

// Maps a feature name to its rows. The first six entries have null rows: FindStaticChoiceEntry
// still finds them, while FindStaticChoiceList returns null, as it does for an unknown name. The
// null name at the end stops the count in NamesOfCodePage, so new entries go before it. Names are
// indexed by position at the first lookup for a code page and must not be moved or renamed
// afterwards; the rows pointer is read at each call, so a later change to it is seen.
StaticChoiceList g_static_choice_lists[] = {
    {"PaperSize", nullptr},
    {"OutPaperSize", nullptr},
    {"MediaType", nullptr},
    {"InTray", nullptr},
    {"Resolution", nullptr},
    {"DeviceOption", nullptr},
    {"Orientation", kOrientation},
    {"Zoom", kZoom},
    {"JobRetention", kJobRetention},
    {"JobName", kJobName},
    {"ServerSetting", kServerSetting},
    {"Nup_op", kNup_op},
    {"DoubleSides", kDoubleSides},
    {"BindingEdge", kBindingEdge},
    {"NupStyle", kNupStyle},
    {"BorderLine_op", kBorderLine_op},
    {"BindShift_Mode", kBindShift_Mode},
    {"BindShift_Unit", kBindShift_Unit},
    {"ImgShiftMFP_Setup", kImgShiftMFP_Setup},
    {"ImgShiftMFP_FrontH_op", kImgShiftMFP_FrontH_op},
    {"ImgShiftMFP_FrontV_op", kImgShiftMFP_FrontV_op},
    {"ImgShiftMFP_BackH_op", kImgShiftMFP_BackH_op},
    {"ImgShiftMFP_BackV_op", kImgShiftMFP_BackV_op},
    {"ImgShiftPrn_Unit", kImgShiftPrn_Unit},
    {"PrintPosition", kPrintPosition},
    {"PBCoverMode", kPBCoverMode},
    {"PBCoverTray", kPBCoverTray},
    {"PerfectBinding_Unit", kPerfectBinding_Unit},
    {"TABImageShift_Unit", kTABImageShift_Unit},
    {"FrontCover_op", kFrontCover_op},
    {"BackCover_op", kBackCover_op},
    {"SeparatePage_op", kSeparatePage_op},
    {"PerPageSetting", kPerPageSetting},
    {"Overlay_op", kOverlay_op},
    {"Ovl_Pages", kOvl_Pages},
    {"Ovl_Placement", kOvl_Placement},
    {"Watermark_op", kWatermark_op},
    {"WM_Sharing", kWM_Sharing},
    {"WM_Style", kWM_Style},
    {"WM_Color", kWM_Color},
    {"WM_Box", kWM_Box},
    {"HF_Type", kHF_Type},
    {"HF_PagetoPrint", kHF_PagetoPrint},
    {"HF_Color", kHF_Color},
    {"HF_DatePagetoPrint", kHF_DatePagetoPrint},
    {"HF_PrintPage", kHF_PrintPage},
    {"HFE_SelectDevSetting", kHFE_SelectDevSetting},
    {"HFE_PagetoPrint", kHFE_PagetoPrint},
    {"HFE_TextColor", kHFE_TextColor},
    {"CP_StampType", kCP_StampType},
    {"CP_FixedStamp_op", kCP_FixedStamp_op},
    {"CP_RegistStamp_op", kCP_RegistStamp_op},
    {"CP_Date", kCP_Date},
    {"CP_Time", kCP_Time},
    {"CP_Color", kCP_Color},
    {"CP_Pattern", kCP_Pattern},
    {"CP_PatternSize", kCP_PatternSize},
    {"CP_PatternOverWrite", kCP_PatternOverWrite},
    {"CP_Angle", kCP_Angle},
    {"CPE_DistributionNumber", kCPE_DistributionNumber},
    {"DPE_DateTimePagetoPrint", kDPE_DateTimePagetoPrint},
    {"SelectColor_RB", kSelectColor_RB},
    {"ColorSetting", kColorSetting},
    {"EdgeType_op", kEdgeType_op},
    {"SelectColor", kSelectColor},
    {"TwoColors", kTwoColors},
    {"Pattern", kPattern},
    {"ImageCompression", kImageCompression},
    {"ColAdj_Object", kColAdj_Object},
    {"ColAdj_EachObject_op", kColAdj_EachObject_op},
    {"ColAdj_ColorMatchType", kColAdj_ColorMatchType},
    {"ColAdj_PureBlack", kColAdj_PureBlack},
    {"ColAdj_Screen", kColAdj_Screen},
    {"ColAdj_Smoothing", kColAdj_Smoothing},
    {"ColAdj_MatchBalance", kColAdj_MatchBalance},
    {"ColAdj_ScreenSmooth", kColAdj_ScreenSmooth},
    {"ColAdj_RGBProf", kColAdj_RGBProf},
    {"ColAdj_DestinationProf", kColAdj_DestinationProf},
    {"ColAdj_SimulationProf", kColAdj_SimulationProf},
    {"ColAdj_Simu_CMYKGray", kColAdj_Simu_CMYKGray},
    {"FontDownload", kFontDownload},
    {"ICM_Method", kICM_Method},
    {"ICM_Intent", kICM_Intent},
    {"Img_RGBProf", kImg_RGBProf},
    {"Img_RGBColorMatch", kImg_RGBColorMatch},
    {"Img_RGBGray", kImg_RGBGray},
    {"Img_Halftone", kImg_Halftone},
    {"Text_RGBProf", kText_RGBProf},
    {"Text_RGBColorMatch", kText_RGBColorMatch},
    {"Text_RGBGray", kText_RGBGray},
    {"Text_Halftone", kText_Halftone},
    {"Graph_RGBProf", kGraph_RGBProf},
    {"Graph_RGBColorMatch", kGraph_RGBColorMatch},
    {"Graph_RGBGray", kGraph_RGBGray},
    {"Graph_Halftone", kGraph_Halftone},
    {"SimulationProf", kSimulationProf},
    {"DestinationProf", kDestinationProf},
    {"Simu_CMYKGray", kSimu_CMYKGray},
    {"RGBProf", kRGBProf},
    {"Img_Destination", kImg_Destination},
    {"Text_Destination", kText_Destination},
    {"Graph_Destination", kGraph_Destination},
    {"Graphics", kGraphics},
    {"UserAuthentication_RB", kUserAuthentication_RB},
    {"DisplayConstMsg", kDisplayConstMsg},
    {"UseServerForm", kUseServerForm},
    {"Paper_Unit", kPaper_Unit},
    {"CPE_CompositeMethod", kCPE_CompositeMethod},
    {"CPE_SS_Color", kCPE_SS_Color},
    {"DPE_DateTimeColor", kDPE_DateTimeColor},
    {"DPE_PageNumColor", kDPE_PageNumColor},
    {"JobOffset", kJobOffset},
    {"PaperOption1", kPaperOption1},
    {"PaperOption2", kPaperOption2},
    {"FullBleed", kFullBleed},
    {"HidePassword", kHidePassword},
    {"Nup", kNup},
    {"Combination", kCombination},
    {"AdhesiveBind", kAdhesiveBind},
    {"BindingShift", kBindingShift},
    {"ImageShift", kImageShift},
    {"Rotate180", kRotate180},
    {"SaveBlankPaper", kSaveBlankPaper},
    {"Chapter", kChapter},
    {"BorderLine", kBorderLine},
    {"PosterMarginLine", kPosterMarginLine},
    {"BookletBorder", kBookletBorder},
    {"BindShift_Same", kBindShift_Same},
    {"ImgShiftMFP_Auto", kImgShiftMFP_Auto},
    {"Staple", kStaple},
    {"HolePunch", kHolePunch},
    {"CenterStaple", kCenterStaple},
    {"CenterErase", kCenterErase},
    {"Folding", kFolding},
    {"Trim", kTrim},
    {"DivideOutput", kDivideOutput},
    {"PileMode", kPileMode},
    {"Tandem", kTandem},
    {"PerfectBinding", kPerfectBinding},
    {"PBCoverDuplex", kPBCoverDuplex},
    {"PBCoverTriming", kPBCoverTriming},
    {"FrontCover", kFrontCover},
    {"BackCover", kBackCover},
    {"SeparatePage", kSeparatePage},
    {"OHP_Interleave", kOHP_Interleave},
    {"PIFrontCover", kPIFrontCover},
    {"PIBackCover", kPIBackCover},
    {"Overlay", kOverlay},
    {"Ovl_Create", kOvl_Create},
    {"Watermark", kWatermark},
    {"WM_Transparent", kWM_Transparent},
    {"WM_FirstPage", kWM_FirstPage},
    {"WM_Repeat", kWM_Repeat},
    {"HeaderFooter", kHeaderFooter},
    {"CopyProtect", kCopyProtect},
    {"HF_Numbering", kHF_Numbering},
    {"HF_DateTime", kHF_DateTime},
    {"HF_PageNumber", kHF_PageNumber},
    {"HFE_PrintHeader", kHFE_PrintHeader},
    {"HFE_PrintFooter", kHFE_PrintFooter},
    {"CP_StampText", kCP_StampText},
    {"CP_DateTime", kCP_DateTime},
    {"CP_SerialNumber", kCP_SerialNumber},
    {"DPE_DateTime", kDPE_DateTime},
    {"DPE_PageNumber", kDPE_PageNumber},
    {"EdgeType", kEdgeType},
    {"TonerSave", kTonerSave},
    {"Point4Character", kPoint4Character},
    {"DiminBarcode", kDiminBarcode},
    {"ColorSeparation", kColorSeparation},
    {"GlossyMode", kGlossyMode},
    {"ColAdj_MatchPaperColor", kColAdj_MatchPaperColor},
    {"FontSubstitute", kFontSubstitute},
    {"Img_Edge", kImg_Edge},
    {"Text_Edge", kText_Edge},
    {"Graph_Edge", kGraph_Edge},
    {"MatchPaperColor", kMatchPaperColor},
    {"UserAuthentication", kUserAuthentication},
    {"AccountTrack", kAccountTrack},
    {"DepartmentPassword", kDepartmentPassword},
    {"ExcelJobCtrl", kExcelJobCtrl},
    {"OverlayForPPT", kOverlayForPPT},
    {"RectOutMode", kRectOutMode},
    {"EMFSpool", kEMFSpool},
    {"DateTime", kDateTime},
    {"PageNumber", kPageNumber},
    {"Numbering", kNumbering},
    {nullptr, nullptr},
};

}  // namespace vx
