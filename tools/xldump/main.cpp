// xldump [--points] [--images PREFIX] FILE | -: prints the dump of a PJL +
// PCL XL job; with --points the line and Bézier path operators also show
// their points as absolute device points; with --images each image and
// raster pattern is written as PREFIX-N.pgm or .ppm and each JPEG block as
// PREFIX-N-B.jpg. Exit status 0 for a well-formed, complete job, 1 when
// problems were found, 2 when the input cannot be read or a file written.
#include <cstdio>
#include <string>

#include "dump.h"
#include "read_input.h"

int main(int argc, char** argv) {
  xldump::DumpOptions options;
  std::string prefix;
  int arg = 1;
  for (; arg < argc - 1; ++arg) {
    const std::string a = argv[arg];
    if (a == "--points") {
      options.path_points = true;
    } else if (a == "--images" && arg + 1 < argc - 1) {
      prefix = argv[++arg];
    } else {
      break;
    }
  }
  if (arg != argc - 1) {
    std::fprintf(stderr, "usage: xldump [--points] [--images PREFIX] FILE   (- reads standard input)\n");
    return 2;
  }
  std::string bytes, error;
  if (!vxtool::ReadInput(argv[arg], &bytes, &error)) {
    std::fprintf(stderr, "xldump: %s\n", error.c_str());
    return 2;
  }
  const xldump::DumpResult result = xldump::DumpStream(bytes, xldump::Scope::kWholeJob, options);
  std::fwrite(result.text.data(), 1, result.text.size(), stdout);
  std::printf("%d operators, %d problems\n", result.operators, result.problems);
  if (!prefix.empty()) {
    std::vector<std::string> written;
    if (!xldump::WriteRasterFiles(result.rasters, prefix, &written, &error)) {
      std::fprintf(stderr, "xldump: %s\n", error.c_str());
      return 2;
    }
    for (const std::string& name : written) std::printf("wrote %s\n", name.c_str());
  }
  return result.problems == 0 ? 0 : 1;
}
