// A printer as the store keeps it.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include <plat/spool_setup.h>
#include <plat/store.h>
#include <plat/winspool.h>

namespace plat::spool {

struct PrinterRow {
  std::int64_t id = 0;
  std::u16string name, driver, driver_dir, driver_file, config_file, data_file, port, print_processor, datatype,
      share_name, comment, location;
  DWORD attributes = 0, priority = 1, status = 0, jobs = 0;
  std::vector<BYTE> devmode;
};

// Loads the printer with `id`; false when it no longer exists.
bool LoadPrinter(store::Session& session, std::int64_t id, PrinterRow& out);
// The id of the printer named `name` (any case), or 0.
std::int64_t FindPrinter(store::Session& session, std::u16string_view name);
// "\\NAME" of the local computer.
std::u16string ServerName();
// The printer name without the local computer's "\\NAME\" prefix.
std::u16string_view LocalName(std::u16string_view name);
// Whether a DEVMODE of `size` bytes at `devmode` is whole: its dmSize and
// dmDriverExtra fit in the block.
bool DevModeFits(const DEVMODEW* devmode, size_t* total);

}  // namespace plat::spool
