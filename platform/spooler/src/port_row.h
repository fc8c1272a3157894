// A monitor-owned port as the spooler keeps it.
#pragma once

#include <string>
#include <string_view>

#include <plat/store.h>

namespace plat::spool {

struct PortRow {
  std::u16string name, monitor, host, device_id;
};

// The port named `name` (any case); false when none is installed.
bool LoadPort(store::Session& session, std::u16string_view name, PortRow& out);

}  // namespace plat::spool
