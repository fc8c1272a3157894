// Level 7 of GetPrinterW and SetPrinterW: the printer's publishing in the
// directory. The platform has no directory, so a request is only recorded
// with the printer; GetPrinterW answers the action last requested
// (DSPRINT_UNPUBLISH before any) and never an object GUID.
#pragma once

#include <cstdint>

#include <plat/store.h>
#include <plat/winspool.h>

namespace plat::spool {

// The printer's recorded action; DSPRINT_UNPUBLISH when none is.
DWORD RecordedPublishing(store::Session& session, std::int64_t printer_id);
// Records the action of a PRINTER_INFO_7W; an error code for an unknown action.
DWORD RecordPublishing(store::Session& session, std::int64_t printer_id, const PRINTER_INFO_7W& info);

}  // namespace plat::spool
