// What vxdevice answers for the stamp tests: the device's header/footer
// settings (the kind-5 block), its stamp flags (the kind-4 block) and the
// device file that serves both from a folder.
#pragma once

#include <array>
#include <filesystem>
#include <string>
#include <vector>

#include <plat/types.h>

namespace stamptest {

// One setting of the device's kind-5 block.
struct DeviceSetting {
  std::string state = "On", name, date = "Date1", time = "Time1", header, footer;
  std::array<bool, 4> header_flags{}, footer_flags{};  // user name, date/time, serial number, job number
};
// A kind-5 block of `count` with `settings` from entry 0.
std::vector<BYTE> HeaderFooterBlock(SHORT count, const std::vector<DeviceSetting>& settings);
// A kind-4 block with the two texts and two bytes the page reads.
std::vector<BYTE> StampFlagsBlock(const char* copy_protect, const char* header_footer, BYTE page_number,
                                  BYTE date_time);

// The blocks written to `folder` and the device file that serves them
// (kind 4 and 5, and the kind-6 file info6.bin when written; no
// authentication); its path. An empty block is written
// empty.
std::filesystem::path WriteStampDeviceFiles(const std::filesystem::path& folder, const std::vector<BYTE>& flags,
                                            const std::vector<BYTE>& settings);
// Only the kind-5 block, for a device already serving.
void WriteStampDeviceSettings(const std::filesystem::path& folder, const std::vector<BYTE>& settings);

}  // namespace stamptest
