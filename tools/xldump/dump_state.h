// What the sections of the dump share: the input, the position, the output
// text and the problem count.
#pragma once

#include <cstdio>
#include <set>
#include <string>
#include <string_view>

#include "dump.h"
#include "page_rules.h"

namespace xldump {

struct DumpState {
  std::string_view in;
  size_t pos = 0;
  DumpResult out;
  bool whole_job = true;
  DumpOptions options;
  // Whether the PCL XL section is inside a session or a page.
  bool in_session = false;
  bool in_page = false;
  // The page-scoped rules of a whole job.
  PageRules page_rules;
  // PJL jobs begun ("@PJL JOB") and not yet ended ("@PJL EOJ").
  int open_jobs = 0;
  // User streams: the one being defined (BeginStream to EndStream) and
  // those defined and not removed.
  std::string defining_stream;
  std::set<std::string> streams;

  bool AtEnd() const { return pos >= in.size(); }
  size_t Left() const { return in.size() - pos; }
  void Line(const std::string& text) { out.text += text + "\n"; }
  void Problem(size_t at, const std::string& what) {
    char where[32];
    std::snprintf(where, sizeof where, "! at 0x%08zx: ", at);
    Line(where + what);
    ++out.problems;
  }
};

// A PCL XL stream of its own (a user stream's body, from its stream header
// on) dumped into `state`'s text, each line indented; its problems count.
void DumpNestedStream(DumpState& state, std::string_view body);

// The PJL section from the current position up to the line that enters
// PCL XL (true) or the end of the input (false).
bool DumpPjlSection(DumpState& state);
// The PCL XL section from its stream header up to a universal exit or the
// end of the input; false when a malformed element stopped the decoding. In a
// whole job a session or page still open at its end is a problem.
bool DumpXlSection(DumpState& state);

}  // namespace xldump
