// vpdc: the data-file compiler and dumper.
//   vpdc compile <source.vpds> <output.VPD>
//   vpdc dump [--container | --command | --constraints] <file.VPD>
// compile turns the text source into the binary file the driver reads; dump
// prints any such file back as canonical source text (notes on damage go to
// standard error). A constraint rules file has no directory: its source
// begins "vpd constraints", and a file not made here is dumped as one with
// --constraints. See FORMAT.md. The exit status is 0 when the command did
// all it says, 1 for input that cannot be read, a source with a fault or a
// damaged file (dumped as far as it could be read), 2 for a bad command line.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>

#include "constraint_source.h"
#include "read_input.h"
#include "source_tokens.h"
#include "vpd_source.h"

namespace {

int Usage() {
  std::cerr << "usage: vpdc compile <source> <output>\n"
               "       vpdc dump [--container | --command | --constraints] <file>\n";
  return 2;
}

// Whether the source's first statement is "vpd constraints".
bool IsConstraintSource(const std::string& text) {
  std::istringstream in(text);
  std::string line, error;
  std::vector<vpdc::Token> tokens;
  while (std::getline(in, line)) {
    if (!vpdc::Tokenize(line, &tokens, &error)) return false;
    if (tokens.empty()) continue;
    return tokens.size() == 2 && tokens[0].text == "vpd" && tokens[1].text == "constraints";
  }
  return false;
}

bool CompileText(const std::string& text, std::vector<uint8_t>* bytes, std::string* error) {
  if (IsConstraintSource(text)) {
    vpdc::ConstraintSource source;
    return vpdc::ParseConstraintSource(text, &source, error) && vpdc::WriteConstraintBinary(source, bytes, error);
  }
  vpdc::VpdSource source;
  return vpdc::ParseSource(text, &source, error) && vpdc::WriteBinary(source, bytes, error);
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
  std::vector<uint8_t> bytes;
  if (!CompileText(text, &bytes, &error)) {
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

int Dump(std::optional<vpdc::Variant> variant, bool constraints, const std::string& path) {
  std::string text, error;
  if (!vxtool::ReadInput(path, &text, &error)) {
    std::cerr << error << "\n";
    return 1;
  }
  std::vector<uint8_t> bytes(text.begin(), text.end());
  std::vector<std::string> notes;
  if (constraints || (!variant && vpdc::HasConstraintFormatTag(bytes))) {
    std::cout << vpdc::PrintConstraintSource(vpdc::ReadConstraintBinary(bytes, &notes));
  } else {
    std::cout << vpdc::PrintSource(vpdc::ReadBinary(bytes, variant, &notes));
  }
  for (const std::string& note : notes) std::cerr << path << ": note: " << note << "\n";
  return notes.empty() ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  if (args.size() == 3 && args[0] == "compile") return Compile(args[1], args[2]);
  if (args.size() == 2 && args[0] == "dump") return Dump(std::nullopt, false, args[1]);
  if (args.size() == 3 && args[0] == "dump" && args[1] == "--container")
    return Dump(vpdc::Variant::kContainer, false, args[2]);
  if (args.size() == 3 && args[0] == "dump" && args[1] == "--command")
    return Dump(vpdc::Variant::kCommand, false, args[2]);
  if (args.size() == 3 && args[0] == "dump" && args[1] == "--constraints") return Dump(std::nullopt, true, args[2]);
  return Usage();
}
