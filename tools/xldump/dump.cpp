// The dump alternates between PJL and PCL XL sections as the stream does:
// PJL until "@PJL ENTER LANGUAGE=PCLXL", PCL XL until the universal exit
// command, then PJL again (the job's trailer).
#include "dump_state.h"

namespace xldump {

DumpResult DumpStream(std::string_view bytes) {
  DumpState state;
  state.in = bytes;
  while (!state.AtEnd()) {
    if (!DumpPjlSection(state)) break;
    if (!DumpXlSection(state)) break;
  }
  return state.out;
}

}  // namespace xldump
