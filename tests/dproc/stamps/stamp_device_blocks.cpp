// The device's blocks for the stamp tests; see stamp_device_blocks.h.
#include "stamp_device_blocks.h"

#include <cstring>
#include <fstream>

namespace stamptest {
namespace {

// Fixed-size binary blocks are filled in the layout the device answers with, then written out
// together with the ini file that names them. Both builders start from a zeroed block and place
// texts at set offsets, so whatever is not set reads as zero. The ini text and the two writers
// share the file names perm4.bin and perm5.bin, which must stay in step.
constexpr size_t kSettingsBlockSize = 20004;  // count, 2 spare bytes, 20 entries of 1,000
constexpr size_t kFlagsBlockSize = 2828;

void Write(const std::filesystem::path& file, const std::vector<BYTE>& bytes) {
  std::ofstream(file, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
}

// No terminator is copied; the zeros already in the block end the text. The block is not grown, so
// the text has to fit at its offset.
void Put(std::vector<BYTE>& block, size_t at, const std::string& text) {
  std::memcpy(block.data() + at, text.data(), text.size());
}

}  // namespace

std::vector<BYTE> HeaderFooterBlock(SHORT count, const std::vector<DeviceSetting>& settings) {
  std::vector<BYTE> block(kSettingsBlockSize);
  // The count is written as given and not taken from the list, so a test can make the two differ.
  std::memcpy(block.data(), &count, sizeof count);
  for (size_t i = 0; i < settings.size() && i < 20; ++i) {
    // Entries follow the 4-byte head: entry 2 starts at 2004 and its name at 2038. Settings after
    // the twentieth are dropped, since the block has no room for them.
    const size_t e = 4 + i * 1000;
    const DeviceSetting& s = settings[i];
    Put(block, e, s.state);
    Put(block, e + 34, s.name);
    Put(block, e + 360, s.date);
    Put(block, e + 392, s.time);
    Put(block, e + 424, s.header);
    Put(block, e + 712, s.footer);
    for (size_t f = 0; f < 4; ++f) {
      // Each flag is a text in a 32-byte slot: the fourth header flag lies 680 bytes into the
      // entry.
      Put(block, e + 584 + 32 * f, s.header_flags[f] ? "On" : "Off");
      Put(block, e + 872 + 32 * f, s.footer_flags[f] ? "On" : "Off");
    }
  }
  return block;
}

std::vector<BYTE> StampFlagsBlock(const char* copy_protect, const char* header_footer, BYTE page_number,
                                  BYTE date_time) {
  std::vector<BYTE> block(kFlagsBlockSize);
  Put(block, 1088, copy_protect);
  Put(block, 1652, header_footer);
  block[624] = page_number;
  block[348] = date_time;
  return block;
}

std::filesystem::path WriteStampDeviceFiles(const std::filesystem::path& folder, const std::vector<BYTE>& flags,
                                            const std::vector<BYTE>& settings) {
  Write(folder / "perm4.bin", flags);
  WriteStampDeviceSettings(folder, settings);
  const auto file = folder / "device.ini";
  std::ofstream(file) << "[DeviceAccess]\nAuthType=None\nAccountTrack=None\nPermanentSetting4=perm4.bin\n"
                         "PermanentSetting5=perm5.bin\nFileInfo6=info6.bin\n";
  return file;
}

void WriteStampDeviceSettings(const std::filesystem::path& folder, const std::vector<BYTE>& settings) {
  // Only this file is replaced; the ini file already names it and stays as it is.
  Write(folder / "perm5.bin", settings);
}

}  // namespace stamptest
