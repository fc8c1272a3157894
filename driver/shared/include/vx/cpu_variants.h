// Hot code compiled for more than one instruction set. On x86-64 with GCC a
// function is built for the baseline set (SSE2) and for AVX2, and the loader
// picks the variant the processor runs when it binds the module (an indirect
// function resolved once, so calls cost nothing extra afterwards). Every
// variant computes the same result; only the speed differs. Elsewhere each
// macro is empty and the one plain build serves.
//
//   VX_CPU_CLONES    one body, compiled once per instruction set; it may use
//                    SSE2 intrinsics (the baseline) but no wider ones.
//   VX_CPU_BASELINE  the two definitions of one function whose bodies differ
//   VX_CPU_AVX2      (each may use the intrinsics of its set); everything they
//                    call is inlined into them, so helpers need no attribute
//                    of their own.
//
// Clang builds the same variants but refuses `flatten` on a function with
// more than one version: there the helpers are called rather than inlined
// where their instruction sets differ, which costs speed only (the fuzz
// configuration is such a build).
#pragma once

#if defined(__x86_64__) && defined(__clang__)
#define VX_CPU_VARIANTS 1
#define VX_CPU_CLONES __attribute__((target_clones("avx2", "default")))
#define VX_CPU_BASELINE __attribute__((target("default")))
#define VX_CPU_AVX2 __attribute__((target("avx2")))
#elif defined(__x86_64__) && defined(__GNUC__)
#define VX_CPU_VARIANTS 1
#define VX_CPU_CLONES __attribute__((target_clones("avx2", "default")))
#define VX_CPU_BASELINE __attribute__((target("default"), flatten))
#define VX_CPU_AVX2 __attribute__((target("avx2"), flatten))
#else
#define VX_CPU_VARIANTS 0
#define VX_CPU_CLONES
#endif
