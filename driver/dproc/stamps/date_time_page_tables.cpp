// The choice rows and texts of the Date / Time / Page Edit dialog, and the
// template the model opens; see dproc/date_time_page_dialog.h.
#include <vx/device_model.h>
#include <vx/static_choice_lists.h>

#include <dproc/date_time_page_dialog.h>
#include <dproc/module_state.h>

namespace vx::dproc {
namespace {

// Supplies the dialog's choice rows and control texts and picks its template. Positions and cover
// choices are tables kept here, while page choice and colours are looked up by name among the
// static choice lists; callers get both through the same kind of function. Each row pairs a
// keyword with the number stored in the settings, and an empty keyword ends a list. The position
// numbers run along a 3 by 3 grid from the top left: third line, first column is 2 * 3 + 1 = 7.
OptionEntry g_dateTimePositions[] = {
    ChoiceRow("DPE_DateTimeTopLeft", 1),    ChoiceRow("DPE_DateTimeTop", 2),    ChoiceRow("DPE_DateTimeTopRight", 3),
    ChoiceRow("DPE_DateTimeLeft", 4),       ChoiceRow("DPE_DateTimeCenter", 5), ChoiceRow("DPE_DateTimeRight", 6),
    ChoiceRow("DPE_DateTimeBottomLeft", 7), ChoiceRow("DPE_DateTimeBottom", 8), ChoiceRow("DPE_DateTimeBottomRight", 9),
    ChoiceRow("", 0)};
// Numbered like the date positions, but with keywords of its own.
OptionEntry g_pageNumPositions[] = {
    ChoiceRow("DPE_PageNumTopLeft", 1),    ChoiceRow("DPE_PageNumTop", 2),    ChoiceRow("DPE_PageNumTopRight", 3),
    ChoiceRow("DPE_PageNumLeft", 4),       ChoiceRow("DPE_PageNumCenter", 5), ChoiceRow("DPE_PageNumRight", 6),
    ChoiceRow("DPE_PageNumBottomLeft", 7), ChoiceRow("DPE_PageNumBottom", 8), ChoiceRow("DPE_PageNumBottomRight", 9),
    ChoiceRow("", 0)};
// The numbers end up in nPN_PrintCover, so a changed number would give settings already stored
// another meaning.
OptionEntry g_pageNumCovers[] = {ChoiceRow("DPE_PageNumPrintFBCover", 1), ChoiceRow("DPE_PageNumPrintBCover", 2),
                                 ChoiceRow("", 0)};

// Each entry ties one text keyword to the control numbers that show it; 1390 and 1392 share the
// range text. The first entry names both templates, so they have one title. An empty entry closes
// the table.
DlgDispString g_dateTimePageEdit[] = {
    {{kDateTimePageFullTemplate, kDateTimePageReducedTemplate}, {}, "Dlg_DateTimePageEdit"},
    {{1703}, {}, "DPE_DateFrame"},
    {{2237}, {}, "DPE_Date"},
    {{2058}, {}, "DPE_DateFormat"},
    {{2060}, {}, "DPE_DateEdit"},
    {{1041}, {}, "DPE_DatePrintPage"},
    {{2063}, {}, "DPE_DateColor"},
    {{2065}, {}, "DPE_DatePoint"},
    {{1704}, {}, "DPE_PageFrame"},
    {{2239}, {}, "DPE_PageNumber"},
    {{1604}, {}, "DPE_StartPage"},
    {{1606}, {}, "DPE_StartNumber"},
    {{1390, 1392}, {}, "DPE_StartRange"},
    {{2077}, {}, "DPE_PrintCoverSheet"},
    {{2079}, {}, "DPE_PageNumColor"},
    {{2081}, {}, "DPE_PageNumPoint"},
    {},
};

}  // namespace

OptionEntry* DateTimePagetoPrintRows() { return FindStaticChoiceList(u"DPE_DateTimePagetoPrint"); }
OptionEntry* DateTimeColorRows() { return FindStaticChoiceList(u"DPE_DateTimeColor"); }
OptionEntry* DateTimePositionRows() { return g_dateTimePositions; }
OptionEntry* PageNumPrintCoverRows() { return g_pageNumCovers; }
OptionEntry* PageNumColorRows() { return FindStaticChoiceList(u"DPE_PageNumColor"); }
OptionEntry* PageNumPositionRows() { return g_pageNumPositions; }

DlgDispString* DateTimePageEditStrings() { return g_dateTimePageEdit; }

// The full form opens only for a model whose type is 1. Without a model, or with another type, the
// reduced one is used.
WORD DateTimePageTemplate() {
  const DeviceModel* model = ModuleDeviceModel();
  return model != nullptr && model->nDateTimePageDlgType == 1 ? kDateTimePageFullTemplate
                                                               : kDateTimePageReducedTemplate;
}

}  // namespace vx::dproc
