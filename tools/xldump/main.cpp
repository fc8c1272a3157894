// xldump FILE | -: prints the dump of a PJL + PCL XL stream. Exit status 0
// for a well-formed stream, 1 when problems were found, 2 when the input
// cannot be read.
#include <cstdio>
#include <fstream>
#include <iostream>
#include <iterator>
#include <sstream>

#include "dump.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: xldump FILE   (- reads standard input)\n");
    return 2;
  }
  std::string bytes;
  if (std::string(argv[1]) == "-") {
    std::ostringstream all;
    all << std::cin.rdbuf();
    bytes = all.str();
  } else {
    std::ifstream in(argv[1], std::ios::binary);
    if (!in) {
      std::fprintf(stderr, "xldump: cannot read %s\n", argv[1]);
      return 2;
    }
    bytes.assign(std::istreambuf_iterator<char>(in), {});
  }
  const xldump::DumpResult result = xldump::DumpStream(bytes);
  std::fwrite(result.text.data(), 1, result.text.size(), stdout);
  std::printf("%d operators, %d problems\n", result.operators, result.problems);
  return result.problems == 0 ? 0 : 1;
}
