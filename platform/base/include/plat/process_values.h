// A process-wide home for what modules compute from their data files, so that
// the modules of one process (and a module loaded again after it was freed)
// share one result instead of each computing its own. A value is bytes only:
// a module may be unloaded while its value stays, so nothing kept may point
// into a module's code or data. Whoever keeps a value decides by its bytes
// whether it still answers the question (a value names what it was made
// from); values are replaced, never removed, and live as long as the process.
#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include <plat/types.h>

namespace plat {

using ProcessValue = std::shared_ptr<const std::vector<BYTE>>;

// The bytes kept under `name`; null when none are.
ProcessValue FindProcessValue(std::string_view name);
// Keeps `bytes` under `name`, in place of what was kept there. Those who hold
// the value it replaces keep their copy.
void KeepProcessValue(std::string_view name, std::vector<BYTE> bytes);

}  // namespace plat
