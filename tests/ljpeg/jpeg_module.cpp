// Loads the module by its path with LoadLibraryW and binds the export with
// GetProcAddress, as the renderer does.
#include "jpeg_module.h"

#include <gtest/gtest.h>
#include <plat/kernel.h>
#include <vx/bound_export.h>

#include <cstdlib>
#include <memory>

namespace jpegtest {

// The static is initialised on the first call and later calls reuse the pointer. The module handle
// is not released, so the pointer stays valid. A failed load or bind aborts the whole program, as
// no test here can run without the export.
PFN_Jpeg_EncodeStart EncodeStart() {
  static PFN_Jpeg_EncodeStart bound = [] {
    const std::u16string path =
        plat::PlatformPath(std::filesystem::path(VX_DIST_DIR) / "VORMEX_J.DLL");
    HMODULE module = LoadLibraryW(path.c_str());
    if (module == nullptr) {
      ADD_FAILURE() << "cannot load VORMEX_J.DLL: error " << GetLastError();
      std::abort();
    }
    auto fn = vx::BoundExport<PFN_Jpeg_EncodeStart>(module, JPEG_ENCODE_START_NAME);
    if (fn == nullptr) std::abort();
    return fn;
  }();
  return bound;
}

EncodeResult Measure(JpegEncodeParams params) {
  params.pbOutput = nullptr;
  // A filler length, so that a call which leaves the field alone does not look like a plausible
  // measurement.
  params.cbOutput = 0xDEADBEEF;
  const WORD status = EncodeStart()(&params, JPEG_MODE_MEASURE);
  return EncodeResult{status, params.cbOutput, {}};
}

EncodeResult EncodeInto(JpegEncodeParams params, DWORD capacity) {
  std::unique_ptr<BYTE[]> buffer(capacity != 0 ? new BYTE[capacity] : nullptr);
  params.pbOutput = buffer.get();
  params.cbOutput = capacity;
  const WORD status = EncodeStart()(&params, JPEG_MODE_ENCODE);
  EncodeResult result{status, params.cbOutput, {}};
  // Copies only when the reported length fits the buffer, so a wrong length cannot cause a read
  // past its end. On failure the stream stays empty.
  if (status == 0 && params.cbOutput <= capacity) {
    result.stream.assign(buffer.get(), buffer.get() + params.cbOutput);
  }
  return result;
}

std::vector<BYTE> MeasureAndEncode(const JpegEncodeParams& params) {
  const EncodeResult measured = Measure(params);
  EXPECT_EQ(measured.status, 0);
  if (measured.status != 0) return {};
  EncodeResult encoded = EncodeInto(params, measured.length);
  EXPECT_EQ(encoded.status, 0);
  EXPECT_EQ(encoded.length, measured.length) << "mode 0 and mode 1 disagree";
  // The stream is a member, not a local variable, so it needs the explicit move to avoid a copy.
  return std::move(encoded.stream);
}

}  // namespace jpegtest
