// The per-user lists of the colour profiles the printer holds: RGB source,
// simulation and destination profiles under
// "Software\<vendor>\<driver>\<printer>\Printer Resident\..." in the user's
// hive, a REG_DWORD count and 172-byte REG_BINARY entries.
#pragma once

#include <plat/types.h>
#include <vx/oemdev.h>

namespace vx::dproc {

// Entries a list holds at most; readers hand out a buffer of this many.
inline constexpr DWORD kResidentProfileCapacity = 12;

// `*entries` is always set: a new zero-filled LocalAlloc buffer of 12
// entries, or null when memory is short. `*count` is written only when the
// stored count exists; a stored count above 12 reads as 12. Entries missing
// or longer than 172 bytes leave their slot zero.
void ReadRgbSourceProfileList(HANDLE printer, ColorProfileRef** entries, DWORD* count);
void ReadSimulationProfileList(HANDLE printer, ColorProfileRef** entries, DWORD* count);
void ReadDestinationProfileList(HANDLE printer, ColorProfileRef** entries, DWORD* count);

// Writes the count and the first `count` entries, stopping at the first
// failure. Entries beyond the count from a longer earlier list stay.
void WriteRgbSourceProfileList(HANDLE printer, const ColorProfileRef* entries, DWORD count);
void WriteSimulationProfileList(HANDLE printer, const ColorProfileRef* entries, DWORD count);
void WriteDestinationProfileList(HANDLE printer, const ColorProfileRef* entries, DWORD count);

// The same over the printer's and the driver's names, which the functions
// above take from the printer handle; a connection "\\server\queue" stores
// under the two key levels server and queue.
enum class ResidentProfileList { kRgbSource, kSimulation, kDestination };
void ReadResidentProfileList(ResidentProfileList list, LPCWSTR printer_name, LPCWSTR driver_name,
                             ColorProfileRef** entries, DWORD* count);
void WriteResidentProfileList(ResidentProfileList list, LPCWSTR printer_name, LPCWSTR driver_name,
                              const ColorProfileRef* entries, DWORD count);

}  // namespace vx::dproc
