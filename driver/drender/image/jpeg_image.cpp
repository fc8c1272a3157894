// EncodeJpegImage: a direct-colour image through VORMEX_J, loaded from the
// renderer's folder for the image and freed after it.
#include <cstdlib>
#include <cstring>
#include <vector>

#include <plat/kernel.h>
#include <vx/bound_export.h>
#include <vx/jpeg_encode.h>
#include <vx/pclxl_vocabulary.h>
#include <vx/vpd_version.h>

#include "content/page_content.h"
#include "image/image_writer.h"
#include "image/pixel_rows.h"
#include "model/renderer_model.h"
#include "xl/xl_encoder.h"

namespace {

// Converts a rectangle of the source to 24-bit rows in memory, has the loaded encoder compress
// them in two passes, and writes the result as one image with a single data block. The module
// handle lives in the PDEV between LoadEncoder and FreeEncoder, which bracket the work of a call.
// No image operator is written before the second pass has succeeded, so a return of 0 leaves no
// half-written image behind.
PFN_Jpeg_EncodeStart LoadEncoder(PDEV* pdev) {
  if (pdev->hJpegModule == nullptr) {
    WCHAR path[MAX_PATH] = {};
    if (!VpdDataFilePath(RendererModel().hModule, u"VORMEX_J.DLL", path, MAX_PATH)) return nullptr;
    pdev->hJpegModule = LoadLibraryW(path);
    if (pdev->hJpegModule == nullptr) return nullptr;
  }
  // The handle stays in the PDEV even when the lookup yields no function; EncodeJpegImage reaches
  // FreeEncoder on that road too.
  return vx::BoundExport<PFN_Jpeg_EncodeStart>(pdev->hJpegModule, JPEG_ENCODE_START_NAME);
}

void FreeEncoder(PDEV* pdev) {
  if (pdev->hJpegModule != nullptr) FreeLibrary(pdev->hJpegModule);
  pdev->hJpegModule = nullptr;
}

// The pixels as the encoder reads them: bottom-up, the image's top row last
// in memory, rows of 24-bit red-green-blue pixels padded to 4 bytes, each
// converted as the other image roads convert it.
void EncoderPixels(SURFOBJ* source, POINTL origin, SIZEL size, int bpp, XLATEOBJ* xlate, DWORD xlate_mode,
                   DWORD row, std::vector<BYTE>& pixels) {
  pixels.assign(size_t(row) * size.cy, 0);
  for (LONG y = 0; y < size.cy; ++y) {
    // The row offset is signed because lDelta is negative for a bottom-up surface. Whole bytes per
    // pixel are assumed, so bpp must be 16 or more.
    const BYTE* line = static_cast<const BYTE*>(source->pvScan0) + ptrdiff_t(origin.y + y) * source->lDelta +
                       size_t(origin.x) * (bpp / 8);
    ConvertRowTo24(line, pixels.data() + size_t(size.cy - 1 - y) * row, xlate, xlate_mode, bpp, DWORD(size.cx));
  }
}

}  // namespace

LONG EncodeJpegImage(PDEV* pdev, SURFOBJ* source, POINTL origin, SIZEL size, int bpp, int kind, BYTE color_mapping,
                     const RECTL* destination, XLATEOBJ* xlate, DWORD xlate_mode, BYTE quality, BYTE sampling) {
  LONG sent = 0;
  if (PFN_Jpeg_EncodeStart encode = LoadEncoder(pdev)) {
    constexpr int kRgbBits = 24;
    // Rounds the row up to 4 bytes: 5 pixels are 120 bits, (120 + 31) / 32 * 4 = 16 bytes for 15
    // bytes of colour.
    const DWORD row = (DWORD(kRgbBits) * DWORD(size.cx) + 31) / 32 * 4;
    std::vector<BYTE> pixels, stream;
    EncoderPixels(source, origin, size, bpp, xlate, xlate_mode, row, pixels);
    JpegEncodeParams params{};
    params.pbPixels = pixels.data();
    params.lStride = LONG(row);
    params.cbPixels = row * DWORD(size.cy);
    params.dwWidth = DWORD(size.cx);
    params.dwHeight = DWORD(size.cy);
    params.wBitsPerPixel = WORD(kRgbBits);
    params.bQuality = quality;
    params.bSampling = sampling;
    params.bChannelOrder = 0;  // red first
    // The pixels are scanned for a non-white one only until the page is marked as holding an
    // image.
    if (TracksPageContent(pdev) && !(pdev->dwPageContent & PAGE_CONTENT_IMAGE) &&
        IsNonWhiteImage(pdev, &params, kRgbBits))
      pdev->dwPageContent |= PAGE_CONTENT_IMAGE;
    // The measuring pass sets cbOutput, from which the stream buffer is sized. The encoding pass
    // sets it again, and that second value is the length sent.
    if (encode(&params, JPEG_MODE_MEASURE) == JPEG_STATUS_OK && params.cbOutput != 0) {
      stream.resize(params.cbOutput);
      params.pbOutput = stream.data();
      if (encode(&params, JPEG_MODE_ENCODE) == JPEG_STATUS_OK && params.cbOutput != 0) {
        const RECTL& d = *destination;
        WriteXLBeginImage(pdev, WORD(size.cx), WORD(size.cy), kind, color_mapping,
                          XLRect{d.left, d.top, d.right, d.bottom});
        WriteXLReadImage(pdev, stream.data(), 0, WORD(size.cy), params.cbOutput, xlenum::eJPEGCompression);
        WriteXLOperator(pdev, xlop::EndImage);
        sent = 1;
      }
    }
  }
  FreeEncoder(pdev);
  return sent;
}
