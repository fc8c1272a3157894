// The calling contract of VORMEX_J.DLL, the baseline JPEG encoder: the
// parameter record the caller fills, the modes, the status codes and the type
// of the one export, `Jpeg_EncodeStart`, which callers bind by name. The record
// crosses the module boundary and keeps its byte layout.
#pragma once

#include <plat/types.h>

#include <cstddef>

// ---- Parameter record ---------------------------------------------------------
// The pixel buffer is a bottom-up raster (its first row is the picture's bottom
// line); each row takes (width * bits per pixel + 31) / 32 * 4 bytes. The stride
// field is not read: the encoder derives the row length itself.
#pragma pack(push, 1)
struct JpegEncodeParams {
  const BYTE* pbPixels;  // in: the raster
  DWORD cbPixels;        // in: its size; reads past it fail
  DWORD dwReserved1;
  BYTE* pbOutput;      // in (mode 1): the output buffer
  DWORD cbOutput;      // mode 0 out: stream size; mode 1 in: capacity, out: length (0 on failure)
  DWORD dwWidth;       // in: 1 to 65,535
  DWORD dwHeight;      // in: 1 to 65,535
  LONG lStride;        // not read
  WORD wBitsPerPixel;  // in: 8 (grey), 16, 24 or 32
  BYTE bQuality;       // in: 1 to 100
  BYTE bSampling;      // in: JPEG_SAMPLING_*
  BYTE bChannelOrder;  // in: JPEG_ORDER_BLUE_FIRST, any other value red first
  BYTE abReserved2[3];
};
#pragma pack(pop)
static_assert(sizeof(JpegEncodeParams) == 48);
static_assert(offsetof(JpegEncodeParams, pbPixels) == 0);
static_assert(offsetof(JpegEncodeParams, cbPixels) == 8);
static_assert(offsetof(JpegEncodeParams, pbOutput) == 16);
static_assert(offsetof(JpegEncodeParams, cbOutput) == 24);
static_assert(offsetof(JpegEncodeParams, dwWidth) == 28);
static_assert(offsetof(JpegEncodeParams, dwHeight) == 32);
static_assert(offsetof(JpegEncodeParams, lStride) == 36);
static_assert(offsetof(JpegEncodeParams, wBitsPerPixel) == 40);
static_assert(offsetof(JpegEncodeParams, bQuality) == 42);
static_assert(offsetof(JpegEncodeParams, bSampling) == 43);
static_assert(offsetof(JpegEncodeParams, bChannelOrder) == 44);

#define JPEG_SAMPLING_420 0  // MCU 16 x 16
#define JPEG_SAMPLING_422 1  // MCU 16 x 8
#define JPEG_SAMPLING_444 2  // MCU 8 x 8
#define JPEG_ORDER_BLUE_FIRST 1
#define JPEG_ENCODE_MAX_DIMENSION 65535u

// ---- Modes --------------------------------------------------------------------
#define JPEG_MODE_MEASURE 0  // store the stream size in cbOutput, write nothing
#define JPEG_MODE_ENCODE 1   // write the stream into pbOutput within cbOutput

// ---- Status -------------------------------------------------------------------
// 0 is success. Parameter errors return one of the codes below and leave
// cbOutput as it was; encoding failures return JPEG_STATUS_BASE with the bits of
// every failing step ORed in, and cbOutput 0.
#define JPEG_STATUS_OK 0x0000
#define JPEG_STATUS_BASE 0x2000
#define JPEG_STATUS_BAD_DIMENSION 0x2030  // width or height 0 or above 65,535
#define JPEG_STATUS_BAD_DEPTH 0x21A0      // bits per pixel not 8, 16, 24, 32
#define JPEG_STATUS_BAD_PARAMETER 0x2F00  // quality, sampling or mode
#define JPEG_FAIL_BYTES 0x05              // a read past the pixels or a write past the capacity
#define JPEG_FAIL_APP0 0x90
#define JPEG_FAIL_DHT 0x40
#define JPEG_FAIL_DQT 0x50
#define JPEG_FAIL_SOF0 0x70
#define JPEG_FAIL_SCAN 0x80

// ---- Export -------------------------------------------------------------------
#define JPEG_ENCODE_START_NAME "Jpeg_EncodeStart"
using PFN_Jpeg_EncodeStart = WORD (*)(JpegEncodeParams* params, BYTE mode);
