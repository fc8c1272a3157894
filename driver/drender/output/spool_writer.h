// The output sink's spool writer lives in spool/; this name stays for the
// sink's sources.
#pragma once

#include "spool/spool_writer.h"
