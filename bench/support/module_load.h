// Loading and freeing one module per benchmark iteration, through the
// platform's loader: what every start-up benchmark times.
#pragma once

#include <benchmark/benchmark.h>

#include <string>

#include <plat/kernel.h>
#include <plat/text.h>

namespace vx_bench {

inline void LoadAndFree(benchmark::State& state, const std::string& module) {
  const std::u16string path = plat::FromUtf8(module);
  for (auto _ : state) {
    HMODULE handle = LoadLibraryW(path.c_str());
    if (handle == nullptr) {
      state.SkipWithError("the module cannot be loaded");
      break;
    }
    FreeLibrary(handle);
  }
}

}  // namespace vx_bench
