// The stages that carry most of the work (fetch, transform, quantisation) are
// compiled twice on x86-64, for the baseline instruction set and for AVX2, and
// the loader picks the variant the processor runs. Both compute the same
// integers; only the speed differs.
#pragma once

#if defined(__x86_64__) && defined(__GNUC__)
#define VX_JPEG_HOT __attribute__((target_clones("avx2", "default")))
#else
#define VX_JPEG_HOT
#endif
