// Export marker for the functions a module offers by name to the system and to
// its sibling modules. Everything else in a module stays hidden.
#pragma once

#define VX_EXPORT extern "C" __attribute__((visibility("default")))
