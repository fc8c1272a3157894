// The dump alternates between PJL and PCL XL sections as the stream does:
// PJL until "@PJL ENTER LANGUAGE=PCLXL", PCL XL until the universal exit
// command, then PJL again (the job's trailer).
#include "dump_state.h"

namespace xldump {

namespace {

constexpr std::string_view kUel = "\x1B%-12345X";

}  // namespace

DumpResult DumpStream(std::string_view bytes, Scope scope, DumpOptions options) {
  DumpState state;
  state.in = bytes;
  state.options = options;
  state.whole_job = scope == Scope::kWholeJob;
  if (state.whole_job && bytes.empty()) state.Problem(0, "empty input: no job");
  bool framed = true;
  while (framed && !state.AtEnd()) {
    if (!DumpPjlSection(state)) break;
    framed = DumpXlSection(state);
  }
  // After a structural fault nothing further can be framed, so the job's
  // ends are not looked for.
  if (state.whole_job && framed && state.open_jobs > 0)
    state.Problem(bytes.size(), "@PJL JOB without its @PJL EOJ");
  if (state.whole_job && framed && !bytes.empty() && !bytes.ends_with(kUel))
    state.Problem(bytes.size(), "the job does not end with the universal exit command");
  return state.out;
}

}  // namespace xldump
