// xldump [--points] FILE | -: prints the dump of a PJL + PCL XL job; with
// --points the line and Bézier path operators also show their points as
// absolute device points. Exit status 0 for a well-formed, complete job, 1
// when problems were found, 2 when the input cannot be read.
#include <cstdio>
#include <string>

#include "dump.h"
#include "read_input.h"

int main(int argc, char** argv) {
  xldump::DumpOptions options;
  const bool points = argc == 3 && std::string(argv[1]) == "--points";
  if (argc != 2 && !points) {
    std::fprintf(stderr, "usage: xldump [--points] FILE   (- reads standard input)\n");
    return 2;
  }
  options.path_points = points;
  std::string bytes, error;
  if (!vxtool::ReadInput(argv[argc - 1], &bytes, &error)) {
    std::fprintf(stderr, "xldump: %s\n", error.c_str());
    return 2;
  }
  const xldump::DumpResult result = xldump::DumpStream(bytes, xldump::Scope::kWholeJob, options);
  std::fwrite(result.text.data(), 1, result.text.size(), stdout);
  std::printf("%d operators, %d problems\n", result.operators, result.problems);
  return result.problems == 0 ? 0 : 1;
}
