/*
 * Uses libjpeg to decode streams and to write reference streams, and cuts streams into segments
 * and scan data. The two reference writers set the image fields, share CommonSettings and collect
 * their output through MemoryCompressor. DecodesClose chains the decoder, Psnr and MinPsnr into
 * one verdict, and EntropyData relies on Segments to find the scan. A fatal decoding error comes
 * back as a result that is not ok, while the compressors keep libjpeg's standard handler, which
 * ends the program.
 */
#include "libjpeg_oracle.h"

#include <cmath>
#include <csetjmp>
#include <cstdio>
// jpeglib.h needs size_t and FILE first.
#include <jpeglib.h>

namespace jpegtest {
namespace {

// The manager must stay the first member: libjpeg hands back only a pointer to it, and OnError
// casts that pointer to the whole trap.
struct ErrorTrap {
  jpeg_error_mgr mgr;
  std::jmp_buf jump;
};

// libjpeg requires that error_exit does not return, so this jumps back to the setjmp in
// DecodeWithLibjpeg.
void OnError(j_common_ptr info) { std::longjmp(reinterpret_cast<ErrorTrap*>(info->err)->jump, 1); }

// Call it after in_color_space is set, because jpeg_set_defaults derives the component layout from
// it. The TRUE passed with the quality limits table entries to 255, as baseline JPEG needs, and
// with optimisation off the standard Huffman tables are kept.
void CommonSettings(jpeg_compress_struct* c, int quality) {
  jpeg_set_defaults(c);
  jpeg_set_quality(c, quality, TRUE);
  c->dct_method = JDCT_ISLOW;
  c->optimize_coding = FALSE;
  c->write_JFIF_header = TRUE;
}

// A compressor that writes into memory; Finish gives the stream and frees
// the rest.
struct MemoryCompressor {
  // The error manager goes in before jpeg_create_compress, which may already report through it.
  // jpeg_mem_dest keeps the addresses of buffer and size, so the object must not be copied or
  // moved.
  MemoryCompressor() {
    c.err = jpeg_std_error(&err);
    jpeg_create_compress(&c);
    jpeg_mem_dest(&c, &buffer, &size);
  }
  MemoryCompressor(const MemoryCompressor&) = delete;
  MemoryCompressor& operator=(const MemoryCompressor&) = delete;
  // Call it once, after the last row. buffer and size are final only after jpeg_finish_compress,
  // and jpeg_destroy_compress does not release the buffer, so it is freed here.
  std::vector<BYTE> Finish() {
    jpeg_finish_compress(&c);
    std::vector<BYTE> out(buffer, buffer + size);
    jpeg_destroy_compress(&c);
    free(buffer);
    return out;
  }

  jpeg_compress_struct c{};
  jpeg_error_mgr err{};
  unsigned char* buffer = nullptr;
  unsigned long size = 0;
};

}  // namespace

Decoded DecodeWithLibjpeg(const std::vector<BYTE>& stream, bool keep_ycbcr) {
  Decoded result;
  jpeg_decompress_struct d{};
  ErrorTrap trap{};
  d.err = jpeg_std_error(&trap.mgr);
  trap.mgr.error_exit = OnError;
  trap.mgr.emit_message = [](j_common_ptr, int) {};
  if (setjmp(trap.jump) != 0) {
    jpeg_destroy_decompress(&d);
    return Decoded{};
  }
  jpeg_create_decompress(&d);
  jpeg_mem_src(&d, stream.data(), stream.size());
  jpeg_read_header(&d, TRUE);
  // Must sit between jpeg_read_header, which picks the default output space, and
  // jpeg_start_decompress, which fixes it. It leaves out the conversion to RGB.
  if (keep_ycbcr && d.num_components == 3) d.out_color_space = JCS_YCbCr;
  d.dct_method = JDCT_ISLOW;
  jpeg_start_decompress(&d);
  result.width = static_cast<int>(d.output_width);
  result.height = static_cast<int>(d.output_height);
  result.channels = d.output_components;
  // The output sizes are set by jpeg_start_decompress, so the buffer is sized after it. Rows are
  // packed without padding.
  result.pixels.resize(size_t(result.width) * result.height * result.channels);
  while (d.output_scanline < d.output_height) {
    JSAMPROW row = &result.pixels[size_t(d.output_scanline) * result.width * result.channels];
    jpeg_read_scanlines(&d, &row, 1);
  }
  // A stream that ends early or carries stray data makes libjpeg warn.
  result.ok = trap.mgr.num_warnings == 0;
  jpeg_finish_decompress(&d);
  jpeg_destroy_decompress(&d);
  return result;
}

std::vector<BYTE> LibjpegGrey(const Picture& grey, int quality) {
  MemoryCompressor compressor;
  jpeg_compress_struct& c = compressor.c;
  c.image_width = grey.width;
  c.image_height = grey.height;
  c.input_components = 1;
  c.in_color_space = JCS_GRAYSCALE;
  CommonSettings(&c, quality);
  jpeg_start_compress(&c, TRUE);
  while (c.next_scanline < c.image_height) {
    JSAMPROW row = const_cast<BYTE*>(&grey.pixels[size_t(c.next_scanline) * grey.width]);
    jpeg_write_scanlines(&c, &row, 1);
  }
  return compressor.Finish();
}

std::vector<BYTE> LibjpegRawPlanes(const Planes& planes, int sampling, int quality) {
  MemoryCompressor compressor;
  jpeg_compress_struct& c = compressor.c;
  c.image_width = planes.width[0];
  c.image_height = planes.height[0];
  c.input_components = 3;
  c.in_color_space = JCS_YCbCr;
  CommonSettings(&c, quality);
  // This call resets the sampling factors, so the factors for the chosen sampling have to be
  // written after it.
  jpeg_set_colorspace(&c, JCS_YCbCr);
  const int fx = sampling == JPEG_SAMPLING_444 ? 1 : 2, fy = sampling == JPEG_SAMPLING_420 ? 2 : 1;
  c.comp_info[0].h_samp_factor = fx;
  c.comp_info[0].v_samp_factor = fy;
  for (int i = 1; i < 3; ++i) c.comp_info[i].h_samp_factor = c.comp_info[i].v_samp_factor = 1;
  // Raw input skips libjpeg's own colour conversion and downsampling, so the planes reach the DCT
  // as given.
  c.raw_data_in = TRUE;
  jpeg_start_compress(&c, TRUE);
  // Each call takes one row of MCUs: 8 * fy lines of Y and 8 of each chroma plane. At 4:2:0 the
  // second pass starts at scanline 16 and sends Y rows 16 to 31 and chroma rows 8 to 15. The
  // padded height keeps the row pointers inside the planes.
  const int lines = 8 * fy;
  while (c.next_scanline < c.image_height) {
    std::vector<JSAMPROW> rows[3];
    JSAMPARRAY arrays[3];
    for (int i = 0; i < 3; ++i) {
      const int count = i == 0 ? lines : 8;
      const int first = i == 0 ? c.next_scanline : c.next_scanline / fy;
      for (int r = 0; r < count; ++r) {
        rows[i].push_back(const_cast<BYTE*>(&planes.plane[i][size_t(first + r) * planes.width[i]]));
      }
      arrays[i] = rows[i].data();
    }
    jpeg_write_raw_data(&c, arrays, lines);
  }
  return compressor.Finish();
}

// Returns each match in stream order. The stored length counts its own two bytes: a DQT with one
// 8-bit table says 67, has 65 payload bytes, and the next marker lies 69 bytes on. A segment that
// runs past the end stops the walk.
std::vector<Segment> Segments(const std::vector<BYTE>& s, BYTE marker) {
  std::vector<Segment> found;
  size_t i = 2;  // after SOI
  while (i + 4 <= s.size() && s[i] == 0xFF) {
    const BYTE m = s[i + 1];
    const size_t length = (size_t(s[i + 2]) << 8) | s[i + 3];
    if (i + 2 + length > s.size()) break;
    if (m == marker) {
      found.push_back(Segment{i, std::vector<BYTE>(s.begin() + i + 4, s.begin() + i + 2 + length)});
    }
    // Entropy-coded data follows SOS and has no length field, so the walk cannot go on.
    if (m == 0xDA) break;
    i += 2 + length;
  }
  return found;
}

std::vector<BYTE> EntropyData(const std::vector<BYTE>& s) {
  const auto sos = Segments(s, 0xDA);
  if (sos.empty() || s.size() < 2) return {};
  // Skips the marker, the length and the payload: a grey scan header has 6 payload bytes, so its
  // data starts 10 bytes after the FF. The last two bytes, the place of EOI, are left out.
  const size_t begin = sos[0].offset + 2 + 2 + sos[0].payload.size();
  if (begin > s.size() - 2) return {};
  return std::vector<BYTE>(s.begin() + begin, s.end() - 2);
}

double Psnr(const Picture& source, const Decoded& decoded) {
  double sum = 0;
  for (size_t i = 0; i < source.pixels.size(); ++i) {
    const double d = double(source.pixels[i]) - decoded.pixels[i];
    sum += d * d;
  }
  const double mse = sum / source.pixels.size();
  // Identical pictures would divide by zero and get 99 instead. A mean squared error of 65.025
  // gives 30 dB.
  return mse == 0 ? 99.0 : 10 * std::log10(255.0 * 255.0 / mse);
}

}  // namespace jpegtest

namespace jpegtest {

double MinPsnr(int quality) {
  if (quality <= 5) return 14;
  if (quality <= 25) return 20;
  if (quality <= 60) return 25;
  if (quality <= 90) return 28;
  return 30;  // 4:2:0 chroma of a textured picture caps it near 31 dB
}

::testing::AssertionResult DecodesClose(const std::vector<BYTE>& stream, const Picture& seen,
                                        int quality) {
  const Decoded d = DecodeWithLibjpeg(stream);
  if (!d.ok) return ::testing::AssertionFailure() << "libjpeg cannot decode the stream cleanly";
  // Psnr indexes the decoded pixels by the source's count, so the sizes must agree before it runs.
  if (d.width != seen.width || d.height != seen.height || d.channels != seen.channels) {
    return ::testing::AssertionFailure()
           << "decoded " << d.width << "x" << d.height << "x" << d.channels << ", source "
           << seen.width << "x" << seen.height << "x" << seen.channels;
  }
  const double psnr = Psnr(seen, d);
  if (psnr < MinPsnr(quality)) {
    return ::testing::AssertionFailure()
           << "PSNR " << psnr << " dB below " << MinPsnr(quality) << " at quality " << quality;
  }
  return ::testing::AssertionSuccess();
}

}  // namespace jpegtest
