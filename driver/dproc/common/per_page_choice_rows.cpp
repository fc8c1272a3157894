// The keyword lists of the per-page entries and of their tab text; see
// dproc/per_page_choice_rows.h. Keywords and values never change.
#include <vx/static_choice_lists.h>

#include <dproc/per_page_choice_rows.h>

namespace vx::dproc {
namespace {

// Holds the fixed choices of the per-page entries as small keyword and value tables, each closed
// by an end row so that it carries its own length. kLists pairs every table with the name of its
// list, and PerPageChoiceLists hands out those pairs. A new table has no effect until it is paired
// there.
constexpr OptionEntry EndRow() { return ChoiceEndRow(); }

// 255 keeps the same-as-body choice apart from the plain off and on values; the staple list below
// has no such row.
OptionEntry g_holePunch[] = {ChoiceRow("PPSHolePunchSameAsBody", 255), ChoiceRow("PPSHolePunch_OFF", 0),
                             ChoiceRow("PPSHolePunch_ON", 1), EndRow()};
OptionEntry g_stapleEnd[] = {ChoiceRow("PPSStapling_OFF", 0), ChoiceRow("PPSStapling_ON", 1), EndRow()};
OptionEntry g_tabPaper[] = {ChoiceRow("PPSTabNotUse", 0), ChoiceRow("PPSTabUse", 1), EndRow()};
OptionEntry g_tabPosition[] = {ChoiceRow("TabContinue", 0), EndRow()};
// The third keyword is spelled with a small v, unlike its neighbours, and has to stay that way
// because keywords are fixed.
OptionEntry g_orientation[] = {ChoiceRow("TabNormal", 0), ChoiceRow("TabFlipped", 1), ChoiceRow("Tabvertical", 2),
                               EndRow()};
// The vertical and horizontal lists both use 0 to 2 with 1 as the centre, so a value means nothing
// without its list.
OptionEntry g_positionV[] = {ChoiceRow("TabTop", 0), ChoiceRow("TabCenterV", 1), ChoiceRow("TabBottom", 2), EndRow()};
OptionEntry g_positionH[] = {ChoiceRow("TabLeft", 0), ChoiceRow("TabCenterH", 1), ChoiceRow("TabRight", 2), EndRow()};
// The values add up: bold is 1, italic is 2 and both together are 3.
OptionEntry g_fontStyle[] = {ChoiceRow("TabTextRegular", 0), ChoiceRow("TabTextBold", 1), ChoiceRow("TabTextItalic", 2),
                             ChoiceRow("TabTextBoldItalic", 3), EndRow()};
// "TabNumber2" ... "TabNumber15", values 2 to 15.
OptionEntry g_tabCount[] = {
    ChoiceRow("TabNumber2", 2),   ChoiceRow("TabNumber3", 3),   ChoiceRow("TabNumber4", 4),
    ChoiceRow("TabNumber5", 5),   ChoiceRow("TabNumber6", 6),   ChoiceRow("TabNumber7", 7),
    ChoiceRow("TabNumber8", 8),   ChoiceRow("TabNumber9", 9),   ChoiceRow("TabNumber10", 10),
    ChoiceRow("TabNumber11", 11), ChoiceRow("TabNumber12", 12), ChoiceRow("TabNumber13", 13),
    ChoiceRow("TabNumber14", 14), ChoiceRow("TabNumber15", 15), EndRow()};

const PerPageChoiceList kLists[] = {
    {"PerPageListStapleEnd", g_stapleEnd}, {"PerPageListHolePunch", g_holePunch},
    {"PerPageListTabPaper", g_tabPaper},   {"TabPaperNumofTab", g_tabCount},
    {"PerPageTabPosition", g_tabPosition}, {"TabTextOrientation", g_orientation},
    {"TabTextPositionV", g_positionV},     {"TabTextPositionH", g_positionH},
    {"TabTextFontStyle", g_fontStyle},
};

}  // namespace

// The span points at static storage, so callers neither copy nor free it.
std::span<const PerPageChoiceList> PerPageChoiceLists() { return kLists; }

}  // namespace vx::dproc
