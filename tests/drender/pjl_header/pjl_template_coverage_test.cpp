// The shipped PJL templates against the composer: every job header item of
// the sample model's templates has a rule (an item without one is skipped
// without a word), and every placeholder of every variant names a value that
// a provider gives (a name without one is an empty value). A new PJL line
// that leaves out its rule or its provider fails here.
#include <cstring>
#include <string>
#include <vector>

#include "pjl_header/pjl_template_text.h"
#include "sample_fixture.h"

namespace {

// An item the composer writes: by its rule, or an "Embeded_<n>" item by its hook.
bool HasRule(LPCSTR item) { return IsEmbeddedPjlItem(item) || FindPjlItemRule(item) != nullptr; }

// The placeholder names of a template text, or "<syntax>" for one that does
// not parse.
std::vector<std::string> PlaceholderNames(LPCSTR text) {
  std::vector<std::string> names;
  for (LPCSTR at = std::strstr(text, "%s{"); at != nullptr; at = std::strstr(at + 3, "%s{")) {
    PjlPlaceholder placeholder;
    names.push_back(ParsePjlPlaceholder(at, &placeholder) ? placeholder.name : "<syntax>");
  }
  return names;
}

class TemplateCoverage : public SampleHeaderTest {};

TEST_F(TemplateCoverage, EveryJobHeaderItemHasARule) {
  int items = 0;
  for (const PjlTemplateItem* item = pdev_->pPjlStartItems; item->szName[0] != 0; ++item, ++items)
    EXPECT_TRUE(HasRule(item->szName)) << "no rule writes the item " << item->szName;
  EXPECT_GT(items, 0);
  // The trailer's items are written by name.
  for (const PjlTemplateItem* item = pdev_->pPjlEndItems; item->szName[0] != 0; ++item)
    EXPECT_STREQ(item->szName, "Trailer");
}

TEST_F(TemplateCoverage, EveryPlaceholderNamesAValueWithAProvider) {
  int placeholders = 0;
  for (const PjlTemplateItem* section : {pdev_->pPjlStartItems, pdev_->pPjlEndItems}) {
    for (const PjlTemplateItem* item = section; item->szName[0] != 0; ++item) {
      for (const PjlTemplateVariant* variant = item->pVariants; variant->szName[0] != 0; ++variant) {
        for (const std::string& name : PlaceholderNames(variant->szText)) {
          ++placeholders;
          EXPECT_NE(FindPjlValueProvider(name.c_str()), nullptr)
              << item->szName << "/" << variant->szName << ": no provider of " << name;
        }
      }
    }
  }
  EXPECT_GT(placeholders, 0);
}

}  // namespace
