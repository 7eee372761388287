// Loops that vectorise are compiled twice on x86-64, for AVX2 and for the
// baseline, and the processor's own version is chosen when the library
// loads. Neither version uses fused multiply-add, so both compute the same
// floats. A build with QF_NO_SIMD defined compiles the baseline only, and so
// does a ThreadSanitizer build: the version is chosen by a resolver that runs
// while the library is being loaded, before the sanitizer's runtime can serve
// the resolver's instrumented code.
//
// Kernels written with AVX2 or AVX-512 intrinsics are compiled in the same
// builds (QF_VECTOR_KERNELS is 1 there): such a function is marked QF_AVX2 or
// QF_AVX512 and is called only when ProcessorHasAvx2() or
// ProcessorHasAvx512() says the processor can run it.
#pragma once

#if defined(__SANITIZE_THREAD__)
#define QF_THREAD_SANITIZER 1
#elif defined(__has_feature)
#if __has_feature(thread_sanitizer)
#define QF_THREAD_SANITIZER 1
#endif
#endif

#if defined(__x86_64__) && !defined(QF_NO_SIMD) && !defined(QF_THREAD_SANITIZER) && \
    (defined(__GNUC__) || defined(__clang__))
#define QF_VECTOR_CLONES __attribute__((target_clones("avx2", "default")))
#define QF_VECTOR_KERNELS 1
#define QF_AVX2 __attribute__((target("avx2")))
#define QF_AVX512 __attribute__((target("avx2,avx512f,avx512bw")))
inline bool ProcessorHasAvx2() { return __builtin_cpu_supports("avx2"); }
inline bool ProcessorHasAvx512() {
  return __builtin_cpu_supports("avx512f") && __builtin_cpu_supports("avx512bw");
}
#else
#define QF_VECTOR_CLONES
#define QF_VECTOR_KERNELS 0
#endif
