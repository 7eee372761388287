// Loops that vectorise are compiled twice on x86-64, for AVX2 and for the
// baseline, and the processor's own version is chosen when the library
// loads. Neither version uses fused multiply-add, so both compute the same
// floats. A build with QF_NO_SIMD defined compiles the baseline only.
#pragma once

#if defined(__x86_64__) && !defined(QF_NO_SIMD) && (defined(__GNUC__) || defined(__clang__))
#define QF_VECTOR_CLONES __attribute__((target_clones("avx2", "default")))
#else
#define QF_VECTOR_CLONES
#endif
