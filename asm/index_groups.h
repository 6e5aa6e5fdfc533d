#pragma once

#include <cstddef>
#include <cstdint>

#if defined(__SSE2__) && defined(__GNUC__)
#include <emmintrin.h>
#endif

namespace quarnel {

/// The places of an open-addressing index looked at sixteen at a time: each
/// place has one control byte, 0 while it is free, else a tag of its entry's
/// hash with the high bit set. A search reads the sixteen control bytes of a
/// group and learns at once which places hold its tag and which are free.
namespace index_groups {

inline constexpr std::size_t width = 16;

/// What a group's control bytes tell of one tag: bit i of `tagged` for the
/// places that hold it, of `used` for the places in use.
struct GroupMarks {
  unsigned tagged;
  unsigned used;
};

/// The marks of the group of `width` control bytes at `group`, aligned to
/// `width`, for the tag (a control byte's value).
[[gnu::always_inline]] inline GroupMarks marksOf(const std::uint8_t* group, std::uint32_t tag) {
#if defined(__SSE2__) && defined(__GNUC__)
  const __m128i bytes = _mm_load_si128(reinterpret_cast<const __m128i*>(group));
  // The tag in every byte, made from a word rather than a byte: a byte kept
  // on the stack and read back as a word would wait for its store.
  const __m128i tags = _mm_set1_epi32(static_cast<int>(tag * 0x01010101u));
  const auto tagged = static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(bytes, tags)));
  // A byte in use has its high bit set, a free one is zero.
  return {tagged, static_cast<unsigned>(_mm_movemask_epi8(bytes))};
#else
  GroupMarks marks{0, 0};
  for (std::size_t i = 0; i < width; ++i) {
    if (group[i] == tag) marks.tagged |= 1u << i;
    if (group[i] != 0) marks.used |= 1u << i;
  }
  return marks;
#endif
}

/// The first free place of a group whose places in use are `used`; `width`
/// when there is none.
inline std::size_t firstFree(unsigned used) {
  return static_cast<std::size_t>(__builtin_ctzll(~std::uint64_t{used}));
}

}  // namespace index_groups
}  // namespace quarnel
