// Fuzz target of the data-file compiler's source parser: the bytes are a
// source, read both as a data-file source and as a constraint rules source.
// A source the compiler accepts must dump back without a note, as text that
// compiles to the same bytes. A rules source must also dump back as the
// canonical text of what was parsed; a data-file source need not, since the
// dump names the number fields an item left out (as 0).
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "constraint_source.h"
#include "vpd_source.h"

namespace {

[[noreturn]] void Fail(const char* what, const std::string& expected, const std::string& got) {
  std::fprintf(stderr, "%s\n--- expected\n%s--- got\n%s", what, expected.c_str(), got.c_str());
  std::abort();
}

void CheckDataFile(const std::string& text) {
  vpdc::VpdSource source;
  std::string error;
  if (!vpdc::ParseSource(text, &source, &error)) return;
  std::vector<uint8_t> bytes;
  if (!vpdc::WriteBinary(source, &bytes, &error)) return;
  std::vector<std::string> notes;
  const std::string dumped = vpdc::PrintSource(vpdc::ReadBinary(bytes, source.variant, &notes));
  if (!notes.empty()) Fail("the compiled source dumps with a note", "", notes.front() + "\n");
  vpdc::VpdSource again;
  std::vector<uint8_t> again_bytes;
  if (!vpdc::ParseSource(dumped, &again, &error) || !vpdc::WriteBinary(again, &again_bytes, &error))
    Fail("the dump does not compile", dumped, error + "\n");
  if (again_bytes != bytes) Fail("the dump compiles to other bytes", dumped, "");
}

void CheckConstraints(const std::string& text) {
  vpdc::ConstraintSource source;
  std::string error;
  if (!vpdc::ParseConstraintSource(text, &source, &error)) return;
  std::vector<uint8_t> bytes;
  if (!vpdc::WriteConstraintBinary(source, &bytes, &error)) return;
  const std::string canonical = vpdc::PrintConstraintSource(source);
  std::vector<std::string> notes;
  const std::string dumped = vpdc::PrintConstraintSource(vpdc::ReadConstraintBinary(bytes, &notes));
  if (!notes.empty()) Fail("the compiled rules dump with a note", "", notes.front() + "\n");
  if (dumped != canonical) Fail("the dump differs from the rules", canonical, dumped);
  vpdc::ConstraintSource again;
  std::vector<uint8_t> again_bytes;
  if (!vpdc::ParseConstraintSource(dumped, &again, &error) ||
      !vpdc::WriteConstraintBinary(again, &again_bytes, &error))
    Fail("the dump does not compile", dumped, error + "\n");
  if (again_bytes != bytes) Fail("the dump compiles to other bytes", dumped, "");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  CheckDataFile(text);
  CheckConstraints(text);
  return 0;
}
