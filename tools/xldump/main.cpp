// xldump FILE | -: prints the dump of a PJL + PCL XL job. Exit status 0 for
// a well-formed, complete job, 1 when problems were found, 2 when the input
// cannot be read.
#include <cstdio>
#include <string>

#include "dump.h"
#include "read_input.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: xldump FILE   (- reads standard input)\n");
    return 2;
  }
  std::string bytes, error;
  if (!vxtool::ReadInput(argv[1], &bytes, &error)) {
    std::fprintf(stderr, "xldump: %s\n", error.c_str());
    return 2;
  }
  const xldump::DumpResult result = xldump::DumpStream(bytes);
  std::fwrite(result.text.data(), 1, result.text.size(), stdout);
  std::printf("%d operators, %d problems\n", result.operators, result.problems);
  return result.problems == 0 ? 0 : 1;
}
