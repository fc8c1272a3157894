// The booklet's opening directions as display tables: left and right for a
// portrait document, top and bottom for a landscape one, named from the
// device description.
#include <dproc/feature_table.h>
#include <vx/static_choice_lists.h>

namespace vx::dproc {
namespace {

OptionEntry g_portrait_booklet[] = {ChoiceRow("BookletLeft", 1), ChoiceRow("BookletRight", 2), ChoiceRow("", 0)};
OptionEntry g_landscape_booklet[] = {ChoiceRow("BookletTop", 3), ChoiceRow("BookletBottom", 4), ChoiceRow("", 0)};

}  // namespace

OptionEntry* BookletBindingPortraitRows() { return g_portrait_booklet; }
OptionEntry* BookletBindingLandscapeRows() { return g_landscape_booklet; }

}  // namespace vx::dproc
