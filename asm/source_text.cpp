#include "asm/source_text.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <new>

#if defined(__x86_64__)
#include <immintrin.h>
#endif

#include "asm/readable_file.h"
#include "asm/text_helpers.h"

namespace quarnel {
namespace {

constexpr char endOfTextCharacter = 26;
// Our choice: the block size of cat, which keeps the buffer in the cache.
constexpr std::size_t blockSize = std::size_t{128} << 10;
// Bytes of a long line kept before the cut: the limit counts characters, of
// up to four bytes each, and the cut never looks further.
constexpr std::size_t keptLineLength = 4 * maxTextLength + 4;

// The line cut to maxTextLength characters the way cutText cuts it. Inlined
// with the test of the common case: a line of fewer bytes than the limit has
// fewer characters too.
[[gnu::always_inline]] inline std::string_view cutLine(std::string_view line) {
  if (line.size() <= maxTextLength) return line;
  return line.substr(0, cutLength(line, maxTextLength));
}

// The line ends (CR, LF, character 26) of `count` 64-byte chunks, one bit
// per byte. The plain form serves where no vector form does.
[[maybe_unused]] void markLineEndsPlainly(const char* bytes, std::size_t count,
                                          std::uint64_t* bits) {
  for (std::size_t chunk = 0; chunk < count; ++chunk, bytes += 64) {
    std::uint64_t word = 0;
    for (unsigned i = 0; i < 64; ++i) {
      const char c = bytes[i];
      if (c == '\n' || c == '\r' || c == endOfTextCharacter) word |= std::uint64_t{1} << i;
    }
    bits[chunk] = word;
  }
}

#if defined(__x86_64__)
// Sixteen bytes at a time against the three line-end characters at once.
void markLineEndsSse2(const char* bytes, std::size_t count, std::uint64_t* bits) {
  const __m128i lineFeed = _mm_set1_epi8('\n');
  const __m128i carriageReturn = _mm_set1_epi8('\r');
  const __m128i endOfText = _mm_set1_epi8(endOfTextCharacter);
  const auto hitsOf = [&](const char* at) -> std::uint64_t {
    const __m128i loaded = _mm_load_si128(reinterpret_cast<const __m128i*>(at));
    const __m128i hits = _mm_or_si128(
        _mm_or_si128(_mm_cmpeq_epi8(loaded, lineFeed), _mm_cmpeq_epi8(loaded, carriageReturn)),
        _mm_cmpeq_epi8(loaded, endOfText));
    return static_cast<unsigned>(_mm_movemask_epi8(hits));
  };
  for (std::size_t chunk = 0; chunk < count; ++chunk, bytes += 64) {
    bits[chunk] = hitsOf(bytes) | hitsOf(bytes + 16) << 16 | hitsOf(bytes + 32) << 32 |
                  hitsOf(bytes + 48) << 48;
  }
}

// The same, thirty-two bytes at a time, where the processor has AVX2.
[[gnu::target("avx2")]] inline std::uint64_t lineEndsOf32(const char* bytes) {
  const __m256i loaded = _mm256_load_si256(reinterpret_cast<const __m256i*>(bytes));
  const __m256i hits =
      _mm256_or_si256(_mm256_or_si256(_mm256_cmpeq_epi8(loaded, _mm256_set1_epi8('\n')),
                                      _mm256_cmpeq_epi8(loaded, _mm256_set1_epi8('\r'))),
                      _mm256_cmpeq_epi8(loaded, _mm256_set1_epi8(endOfTextCharacter)));
  return static_cast<std::uint32_t>(_mm256_movemask_epi8(hits));
}

[[gnu::target("avx2")]] void markLineEndsAvx2(const char* bytes, std::size_t count,
                                              std::uint64_t* bits) {
  for (std::size_t chunk = 0; chunk < count; ++chunk, bytes += 64) {
    bits[chunk] = lineEndsOf32(bytes) | lineEndsOf32(bytes + 32) << 32;
  }
}
#endif

// Chosen once, by what the processor offers.
void markLineEnds(const char* bytes, std::size_t count, std::uint64_t* bits) {
#if defined(__x86_64__)
  static const bool hasAvx2 = __builtin_cpu_supports("avx2");
  if (hasAvx2) {
    markLineEndsAvx2(bytes, count, bits);
  } else {
    markLineEndsSse2(bytes, count, bits);
  }
#else
  markLineEndsPlainly(bytes, count, bits);
#endif
}

// The bytes of a 64-byte chunk that may start a comment line, "*" and a line
// feed (that of an empty line), one bit per byte: asked only of the chunks
// that skipCommentChunks comes to, so that a text of statements pays
// nothing for them. The two differ in one bit (0x2A and 0x0A): with that
// bit set, one comparison finds both.
constexpr char commentStartBit = 0x20;
static_assert(('*' | commentStartBit) == '*' && ('\n' | commentStartBit) == '*');

[[maybe_unused]] std::uint64_t commentStartsPlainly(const char* bytes) {
  std::uint64_t bits = 0;
  for (unsigned i = 0; i < 64; ++i) {
    if ((bytes[i] | commentStartBit) == '*') bits |= std::uint64_t{1} << i;
  }
  return bits;
}

#if defined(__x86_64__)
inline std::uint64_t commentStartsSse2(const char* bytes) {
  const auto startsOf16 = [](const char* at) -> std::uint64_t {
    const __m128i loaded = _mm_load_si128(reinterpret_cast<const __m128i*>(at));
    const __m128i hits =
        _mm_cmpeq_epi8(_mm_or_si128(loaded, _mm_set1_epi8(commentStartBit)), _mm_set1_epi8('*'));
    return static_cast<unsigned>(_mm_movemask_epi8(hits));
  };
  return startsOf16(bytes) | startsOf16(bytes + 16) << 16 | startsOf16(bytes + 32) << 32 |
         startsOf16(bytes + 48) << 48;
}

[[gnu::target("avx2")]] inline std::uint64_t commentStartsOf32(const char* bytes) {
  const __m256i loaded = _mm256_load_si256(reinterpret_cast<const __m256i*>(bytes));
  const __m256i hits = _mm256_cmpeq_epi8(_mm256_or_si256(loaded, _mm256_set1_epi8(commentStartBit)),
                                         _mm256_set1_epi8('*'));
  return static_cast<std::uint32_t>(_mm256_movemask_epi8(hits));
}

[[gnu::target("avx2")]] inline std::uint64_t commentStartsAvx2(const char* bytes) {
  return commentStartsOf32(bytes) | commentStartsOf32(bytes + 32) << 32;
}
#endif

// SourceText::skipCommentChunks over the block's bits and bytes: a chunk is
// taken when it has a line end, all its line ends are line feeds, and every
// line that starts in it (at its first byte too, after a line feed that ends
// the chunk before) starts with "*" or is empty. The line open at its start
// was checked so in the chunk before (or by the caller); no line that ends
// in a taken chunk is longer than two chunks, well within the cut.
template <class CommentStarts>
[[gnu::always_inline]] inline std::size_t skipCommentChunksOf(const char* bytes,
                                                              const std::uint64_t* ends,
                                                              std::size_t first, std::size_t limit,
                                                              std::size_t& count,
                                                              CommentStarts commentStarts) {
  static_assert(maxTextLength >= 2 * 64 - 1, "a line of two chunks must pass uncut");
  std::uint64_t carry = ends[first - 1] >> 63;  // a line starts at the chunk's first byte
  std::size_t chunk = first;
  std::size_t lines = 0;
  for (; chunk < limit; ++chunk) {
    const std::uint64_t endBits = ends[chunk];
    if (endBits == 0) break;
    // An end that is no line feed, or a start that is neither "*" nor an
    // empty line's line feed, is missing from the comment starts.
    const std::uint64_t marked = endBits | endBits << 1 | carry;
    if ((marked & ~commentStarts(bytes + 64 * chunk)) != 0) break;
    lines += static_cast<std::size_t>(__builtin_popcountll(endBits));
    carry = endBits >> 63;
  }
  count += lines;
  return chunk;
}

#if defined(__x86_64__)
[[gnu::target("avx2,bmi,popcnt")]] std::size_t skipCommentChunksAvx2(const char* bytes,
                                                                     const std::uint64_t* ends,
                                                                     std::size_t first,
                                                                     std::size_t limit,
                                                                     std::size_t& count) {
  return skipCommentChunksOf(bytes, ends, first, limit, count,
                             [](const char* at) { return commentStartsAvx2(at); });
}
#endif

}  // namespace

// The kernel copies into a page-aligned buffer faster than into another
// (cat aligns its buffer too).
constexpr std::align_val_t blockAlignment{4096};
// Room behind the block for the last load of findLineEnd and for the
// padding every line has.
constexpr std::size_t bufferSize = blockSize + SourceText::readablePadding;

void SourceText::BlockDelete::operator()(char* block) const {
  ::operator delete[](block, blockAlignment);
}

// Not cleared: a small source never touches most of its pages (every page
// touched is a page fault), and fill clears what is read behind a block.
SourceText::SourceText()
    : buffer_(static_cast<char*>(::operator new[](bufferSize, blockAlignment))),
      chunkLineEnds_(new std::uint64_t[blockSize / 64]) {}

SourceText::~SourceText() { close(); }

bool SourceText::open(const std::string& name, bool regularOnly) {
  close();
  const int descriptor = openForReading(name, regularOnly);
  if (descriptor < 0) return false;
  attach(descriptor);
  ownsDescriptor_ = true;
  return true;
}

void SourceText::attach(int descriptor) {
  close();
  descriptor_ = descriptor;
  ownsDescriptor_ = false;
  pos_ = end_ = 0;
  lineEnds_ = 0;
  chunk_ = chunkCount_ = 0;
  consumed_ = 0;
  endOfFile_ = readFailed_ = tooLarge_ = pastLimit_ = false;
  struct stat status {};
  knownSize_ = fstat(descriptor, &status) == 0 && S_ISREG(status.st_mode)
                   ? static_cast<std::uint64_t>(status.st_size)
                   : 0;
}

void SourceText::close() {
  if (descriptor_ >= 0 && ownsDescriptor_) ::close(descriptor_);
  descriptor_ = -1;
  ownsDescriptor_ = false;
}

bool SourceText::fill() {
  if (pos_ < end_) return true;
  if (descriptor_ < 0 || endOfFile_ || readFailed_ || tooLarge_) return false;
  if (pastLimit_) {
    // The byte after the limit came with the last block: the text is longer
    // than allowed.
    tooLarge_ = true;
    return false;
  }
  consumed_ += end_;
  pos_ = end_ = 0;
  lineEnds_ = 0;
  chunk_ = chunkCount_ = 0;
  // At most one byte past the limit is read: enough to tell a file of
  // exactly maxTextBytes bytes from a longer one.
  const std::size_t wanted =
      static_cast<std::size_t>(std::min<std::uint64_t>(blockSize, maxTextBytes + 1 - consumed_));
  ssize_t count = 0;
  do {
    count = ::read(descriptor_, buffer_.get(), wanted);
  } while (count < 0 && errno == EINTR);
  if (count < 0) {
    readFailed_ = true;
    return false;
  }
  if (count == 0) {
    endOfFile_ = true;
    return false;
  }
  end_ = static_cast<std::size_t>(count);
  if (consumed_ + end_ > maxTextBytes) {
    // The byte past the limit stays out of the text; the next fill reports it.
    end_ = static_cast<std::size_t>(maxTextBytes - consumed_);
    pastLimit_ = true;
    if (end_ == 0) {
      tooLarge_ = true;
      return false;
    }
  }
  chunkCount_ = (end_ + 63) / 64;
  // The rest of the last chunk and the padding behind it are read too (a
  // line's padding, the last loads of the chunk's line ends): never left
  // undefined.
  const std::size_t readEnd = std::min(bufferSize, 64 * chunkCount_ + readablePadding);
  std::memset(buffer_.get() + end_, 0, readEnd - end_);
  markLineEnds(buffer_.get(), chunkCount_, chunkLineEnds_.get());
  // Behind end_ the last chunk holds bytes of an earlier block.
  if (end_ % 64 != 0) chunkLineEnds_[chunkCount_ - 1] &= (std::uint64_t{1} << (end_ % 64)) - 1;
  seekLineEnds();
  return true;
}

// Inlined into readLineSlowly, which runs it once or twice per line it reads.
[[gnu::always_inline]] inline std::size_t SourceText::findLineEnd() const {
  const char* const base = buffer_.get();
#if defined(__SSE2__)
  // Sixteen bytes at a time against the three line-end characters at once.
  // A load may pass end_ by up to fifteen bytes: the buffer has that much
  // room behind the block, and a hit there is not taken.
  const __m128i lineFeed = _mm_set1_epi8('\n');
  const __m128i carriageReturn = _mm_set1_epi8('\r');
  const __m128i endOfText = _mm_set1_epi8(endOfTextCharacter);
  for (std::size_t at = pos_; at < end_; at += 16) {
    const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(base + at));
    const __m128i hits = _mm_or_si128(
        _mm_or_si128(_mm_cmpeq_epi8(bytes, lineFeed), _mm_cmpeq_epi8(bytes, carriageReturn)),
        _mm_cmpeq_epi8(bytes, endOfText));
    const auto mask = static_cast<unsigned>(_mm_movemask_epi8(hits));
    if (mask != 0) return std::min(end_, at + static_cast<std::size_t>(__builtin_ctz(mask)));
  }
  return end_;
#else
  // One memchr per character: the nearest of the three is the line end.
  std::size_t lineEnd = end_;
  for (const char c : {'\n', '\r', endOfTextCharacter}) {
    if (const void* found = std::memchr(base + pos_, c, lineEnd - pos_)) {
      lineEnd = static_cast<std::size_t>(static_cast<const char*>(found) - base);
    }
  }
  return lineEnd;
#endif
}

void SourceText::seekLineEnds() {
  chunk_ = pos_ / 64;
  lineEnds_ = pos_ < end_ ? chunkLineEnds_[chunk_] & (~std::uint64_t{0} << (pos_ % 64)) : 0;
}

std::string_view SourceText::readLineFromChunks() {
  for (;;) {
    if (lineEnds_ != 0) {
      const std::size_t lineEnd =
          64 * chunk_ + static_cast<std::size_t>(__builtin_ctzll(lineEnds_));
      if (buffer_[lineEnd] != '\n') break;
      lineEnds_ &= lineEnds_ - 1;
      const std::string_view line(buffer_.get() + pos_, lineEnd - pos_);
      pos_ = lineEnd + 1;
      return cutLine(line);
    }
    if (++chunk_ >= chunkCount_) break;
    lineEnds_ = chunkLineEnds_[chunk_];
  }
  const std::string_view line = readLineSlowly();
  seekLineEnds();
  return line;
}

std::string_view SourceText::readLineSlowly() {
  if (!fill()) return {};
  // A line within one block is handed out as a view into it; one that runs
  // over the end of a block is gathered in spanning_.
  bool spanning = false;
  spanning_.clear();
  const auto keep = [&](std::size_t from, std::size_t to) {
    const std::size_t room = keptLineLength - std::min(keptLineLength, spanning_.size());
    spanning_.append(buffer_.get() + from, std::min(room, to - from));
  };
  for (;;) {
    const std::size_t lineEnd = findLineEnd();
    if (lineEnd == end_) {
      keep(pos_, end_);
      spanning = true;
      pos_ = end_;
      if (!fill()) break;  // the file ends the line
      continue;
    }
    if (spanning) keep(pos_, lineEnd);
    const std::string_view line(buffer_.get() + pos_, lineEnd - pos_);
    const char terminator = buffer_[lineEnd];
    if (terminator == endOfTextCharacter) {
      pos_ = lineEnd;  // stays, so that the text is at its end
      if (!spanning) return cutLine(line);
      break;
    }
    pos_ = lineEnd + 1;
    if (terminator == '\r') {
      if (pos_ == end_) {
        // The line feed that may follow lies in the next block.
        if (!spanning) spanning_.assign(line.substr(0, keptLineLength));
        spanning = true;
        if (fill() && buffer_[pos_] == '\n') ++pos_;
      } else if (buffer_[pos_] == '\n') {
        ++pos_;
      }
    }
    if (!spanning) return cutLine(line);
    break;
  }
  // The gathered line gets its padding too.
  const std::size_t length = spanning_.size();
  spanning_.append(readablePadding, '\0');
  return cutLine(std::string_view(spanning_.data(), length));
}

std::size_t SourceText::skipCommentChunks(std::size_t chunk, CommentRun& run) const {
  const char* const bytes = buffer_.get();
  const std::uint64_t* const ends = chunkLineEnds_.get();
  const std::size_t first = chunk + 1;
  // Only whole chunks: behind end_ the last one holds bytes of an earlier
  // block.
  const std::size_t limit = end_ / 64;
#if defined(__x86_64__)
  static const bool hasAvx2 = __builtin_cpu_supports("avx2") && __builtin_cpu_supports("bmi") &&
                              __builtin_cpu_supports("popcnt");
  const std::size_t reached =
      hasAvx2 ? skipCommentChunksAvx2(bytes, ends, first, limit, run.count)
              : skipCommentChunksOf(bytes, ends, first, limit, run.count,
                                    [](const char* at) { return commentStartsSse2(at); });
#else
  const std::size_t reached =
      skipCommentChunksOf(bytes, ends, first, limit, run.count,
                          [](const char* at) { return commentStartsPlainly(at); });
#endif
  if (reached == first) return chunk;
  // The last line read ends at the last line end of the last chunk taken
  // and starts after the line end before it: in the same chunk, at the end
  // of the chunk before, or where the run stood.
  const std::size_t last = reached - 1;
  const auto afterHighest = [](std::uint64_t bits) {
    return 64 - static_cast<std::size_t>(__builtin_clzll(bits));
  };
  const std::uint64_t before = ends[last] & ~(std::uint64_t{1} << (afterHighest(ends[last]) - 1));
  if (before != 0) {
    run.lastStart = 64 * last + afterHighest(before);
  } else if (last != first) {
    run.lastStart = 64 * (last - 1) + afterHighest(ends[last - 1]);
  } else {
    run.lastStart = run.pos;
  }
  run.pos = 64 * last + afterHighest(ends[last]);
  return last;
}

void SourceText::readLine(std::string& line) { line.assign(readLine()); }

}  // namespace quarnel
