// GCC 12 at -O3 warns of out-of-bounds copies and overlaps inside the
// standard library's inlined std::string and std::vector code that no path
// reaches (GCC bugs 105329, 105651 and their family), and -Werror makes them
// errors. A function of a header that meets them stands between these two
// marks, which turn those warnings off for it alone, and under GCC alone; a
// source that meets them turns them off in its CMakeLists.txt
// (vx_gcc_false_warnings).
#pragma once

#if defined(__GNUC__) && !defined(__clang__)
#define VX_GCC_FALSE_WARNINGS_OFF                                                                  \
  _Pragma("GCC diagnostic push") _Pragma("GCC diagnostic ignored \"-Warray-bounds\"")              \
      _Pragma("GCC diagnostic ignored \"-Wstringop-overflow\"")                                    \
          _Pragma("GCC diagnostic ignored \"-Wstringop-overread\"")                                \
              _Pragma("GCC diagnostic ignored \"-Wrestrict\"")
#define VX_GCC_FALSE_WARNINGS_ON _Pragma("GCC diagnostic pop")
#else
#define VX_GCC_FALSE_WARNINGS_OFF
#define VX_GCC_FALSE_WARNINGS_ON
#endif
