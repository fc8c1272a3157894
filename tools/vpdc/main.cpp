// vpdc: the data-file compiler and dumper.
//   vpdc compile <source.vpds> <output.VPD>
//   vpdc dump [--container | --command] <file.VPD>
// compile turns the text source into the binary file the driver reads; dump
// prints any such file back as canonical source text (notes on damage go to
// standard error). See FORMAT.md. The exit status is 0 when the command did
// all it says, 1 for input that cannot be read, a source with a fault or a
// damaged file (dumped as far as it could be read), 2 for a bad command line.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>

#include "read_input.h"
#include "vpd_source.h"

namespace {

int Usage() {
  std::cerr << "usage: vpdc compile <source> <output>\n"
               "       vpdc dump [--container | --command] <file>\n";
  return 2;
}

int Compile(const std::string& source_path, const std::string& output_path) {
  std::string text, error;
  if (!vxtool::ReadInput(source_path, &text, &error)) {
    std::cerr << error << "\n";
    return 1;
  }
  // A text file ends with a line end; one that does not was cut short.
  if (!text.empty() && text.back() != '\n') {
    std::cerr << source_path << ": the source ends inside its last line (cut short?)\n";
    return 1;
  }
  vpdc::VpdSource source;
  std::vector<uint8_t> bytes;
  if (!vpdc::ParseSource(text, &source, &error) || !vpdc::WriteBinary(source, &bytes, &error)) {
    std::cerr << source_path << ": " << error << "\n";
    return 1;
  }
  const std::string temp = output_path + ".tmp";
  {
    std::ofstream out(temp, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    if (!out) {
      std::cerr << output_path << ": cannot be written\n";
      return 1;
    }
  }
  std::error_code ec;
  std::filesystem::rename(temp, output_path, ec);
  if (ec) {
    std::cerr << output_path << ": " << ec.message() << "\n";
    return 1;
  }
  return 0;
}

int Dump(std::optional<vpdc::Variant> variant, const std::string& path) {
  std::string text, error;
  if (!vxtool::ReadInput(path, &text, &error)) {
    std::cerr << error << "\n";
    return 1;
  }
  std::vector<uint8_t> bytes(text.begin(), text.end());
  std::vector<std::string> notes;
  vpdc::VpdSource source = vpdc::ReadBinary(bytes, variant, &notes);
  std::cout << vpdc::PrintSource(source);
  for (const std::string& note : notes) std::cerr << path << ": note: " << note << "\n";
  return notes.empty() ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  if (args.size() == 3 && args[0] == "compile") return Compile(args[1], args[2]);
  if (args.size() == 2 && args[0] == "dump") return Dump(std::nullopt, args[1]);
  if (args.size() == 3 && args[0] == "dump" && args[1] == "--container")
    return Dump(vpdc::Variant::kContainer, args[2]);
  if (args.size() == 3 && args[0] == "dump" && args[1] == "--command")
    return Dump(vpdc::Variant::kCommand, args[2]);
  return Usage();
}
