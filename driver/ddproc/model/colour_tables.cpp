// The colour choice tables of VORMEX_D: built-in content, the sixteen tables
// and the three destination tables read from the data file.
#include <cstring>

#include <vx/vpd_reader.h>

#include <ddproc/colour_tables.h>

namespace vx::ddproc {
namespace {

// Every table keeps its last row empty: it ends the table.
constexpr DWORD kEndRows = 1;

struct HalftoneName {
  LPCSTR keyword;
  const char16_t* name;
};
constexpr HalftoneName kGraphHalftoneNames[] = {{"Graph_HalftoneText", u"Same as Text Setting"},
                                                {"Graph_HalftoneImage", u"Same as Image Setting"},
                                                {"Graph_UltraDetail", u"UltraDetail"},
                                                {"Graph_Detail", u"Detail"},
                                                {"Graph_Smooth", u"Smooth"}};

// Stops at the first row OptionIsRow rejects. A row whose keyword is not in the list keeps the
// display text it has.
void NameGraphHalftones(ColourTables* tables) {
  for (OptionEntry& row : tables->graphHalftone) {
    if (!OptionIsRow(&row.head)) break;
    for (const HalftoneName& n : kGraphHalftoneNames) {
      if (std::strcmp(row.head.szKeyword, n.keyword) != 0) continue;
      // The copy leaves out the terminator, so the cleared field supplies it: "Detail" copies 12
      // bytes and the zeros behind them end the text. Clearing also removes the tail of a longer
      // earlier text.
      std::memset(row.szDisplay, 0, sizeof(row.szDisplay));
      std::memcpy(row.szDisplay, n.name, std::char_traits<char16_t>::length(n.name) * sizeof(char16_t));
    }
  }
}

}  // namespace

ColourTables& ModuleColourTables() { return vx::ModuleColourLists(); }

// The names go in last because NameGraphHalftones only rewrites rows already present in the table
// when it runs.
void ResetColourTables(ColourTables* tables) {
  vx::ResetColourLists(tables);
  vx::FillEveryProfile(tables);
  NameGraphHalftones(tables);
}

void LoadColourChoiceTables(VpdFile* file, ColourTables* tables) {
  vx::BuildColourProfileLists(file, tables, kEndRows);
}

// The loader takes the kinds 1, 2 and 4, whereas DefaultLookupTables below indexes the destination
// tables 0 to 2.
void LoadDestinationTables(VpdFile* file, ColourTables* tables) {
  for (LONG kind : {1, 2, 4}) vx::LoadColorDestinationList(file, kind, tables, kEndRows);
}

vx::ColourLookupTables DefaultLookupTables(const ColourTables& t) {
  return {t.rgbProf,
          {t.profLong[0], t.profLong[1], t.profLong[2]},
          {t.colourDestination[0], t.colourDestination[1], t.colourDestination[2]}};
}

}  // namespace vx::ddproc
