// Matching a chosen machine against the "MachineInfo" entries.
#include <strings.h>

#include <algorithm>
#include <cstring>
#include <string>

#include <vx/machine_lookup.h>
#include <vx/vpd_reader.h>

// Compares and converts machine fields that may fill their whole width without a NUL, so each
// length is taken through this bounded count.
size_t MachineFieldLength(const CHAR* field) { return strnlen(field, kMachineFieldSize); }

bool MachineEntryNames(const MachineInfoEntry& entry, LPCSTR machine) {
  // The shorter text sets the length, so either may be the start of the other: "AB1" and "AB100"
  // match.
  const size_t n = std::min(MachineFieldLength(entry.szName), std::strlen(machine));
  return strncasecmp(entry.szName, machine, n) == 0;
}

bool MachineKeyStartsWith(const MachineAttribute& attribute, LPCSTR prefix) {
  const size_t n = std::strlen(prefix);
  return MachineFieldLength(attribute.szKey) >= n && strncasecmp(attribute.szKey, prefix, n) == 0;
}

LONG MachineValueNumber(const MachineAttribute& attribute) {
  // The copy adds the NUL that a full field lacks and that parsing a C string needs.
  return VpdParseInt(std::string(attribute.szValue, MachineFieldLength(attribute.szValue)).c_str());
}
