// What the printer picture shows, read from the chosen choice of each option
// row. A row without a valid choice leaves its part out.
#include <plat/text.h>

#include <vx/device_lists.h>

#include <ddproc/printer_view.h>

namespace vx::ddproc {
namespace {

// Turns the option rows of a request into the flags and sizes the drawing code reads.
// View_ReadOptionState clears the state, then walks the rows up to the empty keyword and hands the
// chosen keyword of each known row to the matching reader. Names and choices compare without
// regard to letter case, and a null choice equals nothing, so its part stays out.
bool Is(LPCSTR chosen, LPCSTR choice) { return chosen != nullptr && lstrcmpiA(chosen, choice) == 0; }

// An unlisted or null choice gives 0, for which the storage drawing falls back to its 128 MB
// piece.
LONG MemorySize(LPCSTR chosen) {
  static constexpr struct {
    const char* choice;
    LONG megabytes;
  } kSizes[] = {{"256MB", 256}, {"384MB", 384}, {"512MB", 512}, {"768MB", 768}, {"1024MB", 1024}};
  for (const auto& size : kSizes) {
    if (Is(chosen, size.choice)) return size.megabytes;
  }
  return 0;
}

// The row's presence alone makes the card piece appear; an unknown choice keeps kind 0 from the
// cleared state.
void ReadCard(LPCSTR chosen, PrinterViewState* state) {
  state->bCardRow = 1;
  if (Is(chosen, "DisOpMemoryCard1")) state->nCardKind = 0;
  else if (Is(chosen, "EnaOpMemoryCard1CNG")) state->nCardKind = 1;
  else if (Is(chosen, "EnaOpMemoryCard1COK")) state->nCardKind = 2;
}

}  // namespace

void View_ReadOptionState(const PrinterViewRequest* request, PrinterViewState* state) {
  *state = {};
  const vx::DeviceOptionRow* rows = request->pOptionRows;
  if (rows == nullptr) return;
  for (DWORD i = 0; rows[i].szKeyword[0] != 0; ++i) {
    LPCSTR name = rows[i].szKeyword;
    LPCSTR chosen = vx::SelectedOptionKeywordAt(request->pDevOption, rows, i);
    if (lstrcmpiA(name, "OpMemory") == 0) state->nMemoryMB = MemorySize(chosen);
    else if (lstrcmpiA(name, "OpMemoryCard1") == 0) ReadCard(chosen, state);
    else if (lstrcmpiA(name, "OpHDD") == 0) state->bHardDisk = Is(chosen, "EnaOpHDD");
    else if (lstrcmpiA(name, "OpInTray3") == 0) state->bCabinet3 = Is(chosen, "EnaOpInTray3");
    else if (lstrcmpiA(name, "OpInTray4") == 0) state->bCabinet4 = Is(chosen, "EnaOpInTray4");
    else if (lstrcmpiA(name, "OpDuplex") == 0) state->bDuplex = Is(chosen, "EnaOpDuplex");
    else if (lstrcmpiA(name, "OpOutTray1") == 0) state->bOutTray1 = Is(chosen, "EnaOpOutTray1");
  }
}

}  // namespace vx::ddproc
