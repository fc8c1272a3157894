// The forms every print server has, in the order of their paper numbers
// (the n-th form is paper size n of a DEVMODE up to Japanese Postcard).
#pragma once

#include <plat/store.h>

namespace plat::spool {
// Adds the built-in forms to the root's store when they are missing.
bool EnsureBuiltinForms();
}  // namespace plat::spool
