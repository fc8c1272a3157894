// Reads the section ".vxres" of an ELF module file: the embedded resources.
#include <cstring>
#include <fstream>

#include <elf.h>

#include "res_image.h"

namespace plat {
namespace {

// Opens a 64-bit ELF module, loads its section headers and their name table, and copies the bytes
// of the first section with the wanted name into the caller's vector. A failed read, an unexpected
// header or no such section gives false.
constexpr char kSectionName[] = ".vxres";

bool ReadAt(std::ifstream& in, uint64_t offset, void* out, size_t size) {
  in.seekg(static_cast<std::streamoff>(offset));
  in.read(static_cast<char*>(out), static_cast<std::streamsize>(size));
  return in.good();
}

}  // namespace

bool ReadModuleResources(const std::filesystem::path& file, std::vector<BYTE>& res) {
  std::ifstream in(file, std::ios::binary);
  Elf64_Ehdr header{};
  if (!in || !ReadAt(in, 0, &header, sizeof header)) return false;
  if (std::memcmp(header.e_ident, ELFMAG, SELFMAG) != 0 || header.e_ident[EI_CLASS] != ELFCLASS64 ||
      header.e_shentsize != sizeof(Elf64_Shdr) || header.e_shstrndx >= header.e_shnum) {
    return false;
  }
  std::vector<Elf64_Shdr> sections(header.e_shnum);
  if (!ReadAt(in, header.e_shoff, sections.data(), sections.size() * sizeof(Elf64_Shdr))) return false;
  const Elf64_Shdr& names = sections[header.e_shstrndx];
  if (names.sh_size > (1u << 20)) return false;
  std::string table(names.sh_size, '\0');
  if (!ReadAt(in, names.sh_offset, table.data(), table.size())) return false;
  for (const Elf64_Shdr& section : sections) {
    // The offset is checked before strcmp uses it, and the string's own terminator ends the
    // compare even when the file's table lacks one.
    if (section.sh_name >= table.size() || std::strcmp(table.c_str() + section.sh_name, kSectionName) != 0) {
      continue;
    }
    // A NOBITS section takes no room in the file, so it has nothing to read; the size cap comes
    // before the allocation.
    if (section.sh_type == SHT_NOBITS || section.sh_size > (1ull << 30)) return false;
    res.resize(section.sh_size);
    return ReadAt(in, section.sh_offset, res.data(), res.size());
  }
  return false;
}

}  // namespace plat
