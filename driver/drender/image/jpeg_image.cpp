// EncodeJpegImage: a direct-colour image through VORMEX_J, loaded from the
// renderer's folder for the image and freed after it.
#include <cstdlib>
#include <cstring>
#include <vector>

#include <plat/kernel.h>
#include <vx/jpeg_encode.h>
#include <vx/pclxl_vocabulary.h>
#include <vx/vpd_version.h>

#include "content/page_content.h"
#include "image/image_writer.h"
#include "image/pixel_rows.h"
#include "model/renderer_model.h"
#include "xl/xl_encoder.h"

namespace {

PFN_Jpeg_EncodeStart LoadEncoder(PDEV* pdev) {
  if (pdev->hJpegModule == nullptr) {
    WCHAR path[MAX_PATH] = {};
    if (!VpdDataFilePath(RendererModel().hModule, u"VORMEX_J.DLL", path, MAX_PATH)) return nullptr;
    pdev->hJpegModule = LoadLibraryW(path);
    if (pdev->hJpegModule == nullptr) return nullptr;
  }
  return reinterpret_cast<PFN_Jpeg_EncodeStart>(
      reinterpret_cast<void*>(GetProcAddress(pdev->hJpegModule, JPEG_ENCODE_START_NAME)));
}

void FreeEncoder(PDEV* pdev) {
  if (pdev->hJpegModule != nullptr) FreeLibrary(pdev->hJpegModule);
  pdev->hJpegModule = nullptr;
}

// The pixels as the encoder reads them: bottom-up, the image's top row last
// in memory, rows padded to 4 bytes. A bottom-up surface the image covers
// whole is handed over as it is; anything else is copied.
const BYTE* EncoderPixels(SURFOBJ* source, POINTL origin, SIZEL size, int bpp, DWORD row, std::vector<BYTE>& copy,
                          LONG* stride) {
  const bool whole = origin.x == 0 && origin.y == 0 && size.cx == source->sizlBitmap.cx &&
                     size.cy == source->sizlBitmap.cy;
  if (whole && source->lDelta < 0 && DWORD(-source->lDelta) == row) {
    *stride = source->lDelta;
    return static_cast<const BYTE*>(source->pvScan0) + ptrdiff_t(size.cy - 1) * source->lDelta;
  }
  copy.assign(size_t(row) * size.cy, 0);
  const DWORD bytes = DWORD(size.cx) * DWORD(bpp / 8);
  for (LONG y = 0; y < size.cy; ++y) {
    const BYTE* line = static_cast<const BYTE*>(source->pvScan0) + ptrdiff_t(origin.y + y) * source->lDelta +
                       size_t(origin.x) * (bpp / 8);
    std::memcpy(copy.data() + size_t(size.cy - 1 - y) * row, line, bytes);
  }
  *stride = LONG(row);
  return copy.data();
}

}  // namespace

LONG EncodeJpegImage(PDEV* pdev, SURFOBJ* source, POINTL origin, SIZEL size, int bpp, int kind, BYTE color_mapping,
                     const RECTL* destination, DWORD xlate_mode, BYTE quality, BYTE sampling) {
  LONG sent = 0;
  if (PFN_Jpeg_EncodeStart encode = LoadEncoder(pdev)) {
    const DWORD row = (DWORD(bpp) * DWORD(size.cx) + 31) / 32 * 4;
    std::vector<BYTE> copy, stream;
    JpegEncodeParams params{};
    params.pbPixels = EncoderPixels(source, origin, size, bpp, row, copy, &params.lStride);
    params.cbPixels = row * DWORD(size.cy);
    params.dwWidth = DWORD(size.cx);
    params.dwHeight = DWORD(size.cy);
    params.wBitsPerPixel = WORD(bpp);
    params.bQuality = quality;
    params.bSampling = sampling;
    params.bChannelOrder = bpp == 16 || (xlate_mode & XLATE_MODE_SWAP) ? JPEG_ORDER_BLUE_FIRST : 0;
    if (TracksPageContent(pdev) && !(pdev->dwPageContent & PAGE_CONTENT_IMAGE) &&
        IsNonWhiteImage(pdev, &params, bpp))
      pdev->dwPageContent |= PAGE_CONTENT_IMAGE;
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
