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

#include "asm/processor_features.h"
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

// The same, thirty-two bytes at a time, where the processor has AVX2, with
// one byte shuffle in place of the three comparisons: each byte, less 11
// (saturated at 0), looks up by its low four bits a table of line ends, and
// only a line end finds itself there. 10 looks up entry 0, 13 entry 2, 26
// entry 15; every other entry holds 10 too, so that no other byte finds
// itself, and a byte that looks up with its high bit set (0x8B and more)
// finds 0, which it is not.
[[gnu::target("avx2")]] inline std::uint64_t lineEndsOf32(const char* bytes) {
  const __m256i loaded = _mm256_load_si256(reinterpret_cast<const __m256i*>(bytes));
  constexpr char lf = '\n';
  constexpr char cr = '\r';
  constexpr char eot = endOfTextCharacter;
  const __m256i table =
      _mm256_setr_epi8(lf, lf, cr, lf, lf, lf, lf, lf, lf, lf, lf, lf, lf, lf, lf, eot,  //
                       lf, lf, cr, lf, lf, lf, lf, lf, lf, lf, lf, lf, lf, lf, lf, eot);
  static_assert('\n' - 11 < 0 && '\r' - 11 == 2 && endOfTextCharacter - 11 == 15);
  const __m256i looked = _mm256_shuffle_epi8(table, _mm256_subs_epu8(loaded, _mm256_set1_epi8(11)));
  return static_cast<std::uint32_t>(_mm256_movemask_epi8(_mm256_cmpeq_epi8(looked, loaded)));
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
  static const bool hasAvx2 = processorFeatures().avx2;
  if (hasAvx2) {
    markLineEndsAvx2(bytes, count, bits);
  } else {
    markLineEndsSse2(bytes, count, bits);
  }
#else
  markLineEndsPlainly(bytes, count, bits);
#endif
}

// The bytes of a 64-byte chunk that may end a counted line (line feeds) and
// that may start one, one bit per byte each: asked only of the chunks that
// countChunks comes to, so that a text of other lines pays nothing for them.
struct ChunkMarks {
  std::uint64_t lineFeeds;
  std::uint64_t starts;
};

// For any description, a byte at a time.
[[maybe_unused]] ChunkMarks marksPlainly(const char* bytes, unsigned char first, bool emptyLines) {
  ChunkMarks marks{0, 0};
  for (unsigned i = 0; i < 64; ++i) {
    const auto c = static_cast<unsigned char>(bytes[i]);
    const std::uint64_t bit = std::uint64_t{1} << i;
    if (c == '\n') marks.lineFeeds |= bit;
    if (c == first || (emptyLines && c == '\n')) marks.starts |= bit;
  }
  return marks;
}

#if defined(__x86_64__)
// Where the first byte and a line feed differ in one bit (`oneBit`), the
// bytes that are either once that bit is set: one comparison marks both the
// line feeds and the starts. Their union serves as either: no line end can
// start a counted line but a line feed, and no first byte can end one.
inline ChunkMarks marksSse2(const char* bytes, char oneBit, char both) {
  const __m128i bit = _mm_set1_epi8(oneBit);
  const __m128i value = _mm_set1_epi8(both);
  const auto marksOf16 = [&](const char* at) -> std::uint64_t {
    const __m128i loaded = _mm_load_si128(reinterpret_cast<const __m128i*>(at));
    return static_cast<unsigned>(
        _mm_movemask_epi8(_mm_cmpeq_epi8(_mm_or_si128(loaded, bit), value)));
  };
  const std::uint64_t marks = marksOf16(bytes) | marksOf16(bytes + 16) << 16 |
                              marksOf16(bytes + 32) << 32 | marksOf16(bytes + 48) << 48;
  return {marks, marks};
}

// The same, thirty-two bytes at a time, where the processor has AVX2.
struct MarksAvx2 {
  const char* bytes;
  __m256i bit;
  __m256i value;

  [[gnu::target("avx2")]] std::uint64_t of32(const char* at) const {
    const __m256i loaded = _mm256_load_si256(reinterpret_cast<const __m256i*>(at));
    return static_cast<std::uint32_t>(
        _mm256_movemask_epi8(_mm256_cmpeq_epi8(_mm256_or_si256(loaded, bit), value)));
  }
  [[gnu::target("avx2")]] ChunkMarks operator()(std::size_t chunk) const {
    const char* const at = bytes + 64 * chunk;
    const std::uint64_t marks = of32(at) | of32(at + 32) << 32;
    return {marks, marks};
  }
};
#endif

// SourceText::countChunks over the block's bits and bytes: a chunk is taken
// when it has a line end, all its line ends are line feeds, and every line
// that starts in it (at its first byte too, after a line feed that ends the
// chunk before) is marked as a start. The line open at its start was checked
// so in the chunk before (or by the caller); no line that ends in a taken
// chunk is longer than two chunks, well within the cut.
template <class MarksOf>
[[gnu::always_inline]] inline std::size_t countChunksOf(const std::uint64_t* ends,
                                                        std::size_t first, std::size_t limit,
                                                        std::size_t& count,
                                                        const MarksOf& marksOf) {
  static_assert(maxTextLength >= 2 * 64 - 1, "a line of two chunks must pass uncut");
  std::uint64_t carry = ends[first - 1] >> 63;  // a line starts at the chunk's first byte
  std::size_t chunk = first;
  std::size_t lines = 0;
  for (; chunk < limit; ++chunk) {
    const std::uint64_t endBits = ends[chunk];
    if (endBits == 0) break;
    const ChunkMarks marks = marksOf(chunk);
    if (((endBits & ~marks.lineFeeds) | ((endBits << 1 | carry) & ~marks.starts)) != 0) break;
    lines += static_cast<std::size_t>(__builtin_popcountll(endBits));
    carry = endBits >> 63;
  }
  count += lines;
  return chunk;
}

#if defined(__x86_64__)
[[gnu::target("avx2,bmi,popcnt")]] std::size_t countChunksAvx2(const char* bytes,
                                                               const std::uint64_t* ends,
                                                               std::size_t first, std::size_t limit,
                                                               std::size_t& count, char oneBit,
                                                               char both) {
  const MarksAvx2 marks{bytes, _mm256_set1_epi8(oneBit), _mm256_set1_epi8(both)};
  return countChunksOf(ends, first, limit, count, marks);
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

std::size_t SourceText::countChunks(std::size_t chunk, LineStarts counted, CountedRun& run) const {
  const char* const bytes = buffer_.get();
  const std::uint64_t* const ends = chunkLineEnds_.get();
  const std::size_t first = chunk + 1;
  // Only whole chunks: behind end_ the last one holds bytes of an earlier
  // block.
  const std::size_t limit = end_ / 64;
  const auto plainly = [&](std::size_t at) {
    return marksPlainly(bytes + 64 * at, counted.first_, counted.emptyLines_);
  };
#if defined(__x86_64__)
  static const bool hasAvx2 =
      processorFeatures().avx2 && processorFeatures().bmi1 && processorFeatures().popcnt;
  std::size_t reached = first;
  if (counted.oneBitFromLineFeed_) {
    const auto oneBit = static_cast<char>(counted.first_ ^ LineStarts::lineFeed);
    const auto both = static_cast<char>(counted.first_ | LineStarts::lineFeed);
    reached = hasAvx2 ? countChunksAvx2(bytes, ends, first, limit, run.count, oneBit, both)
                      : countChunksOf(ends, first, limit, run.count, [&](std::size_t at) {
                          return marksSse2(bytes + 64 * at, oneBit, both);
                        });
  } else {
    reached = countChunksOf(ends, first, limit, run.count, plainly);
  }
#else
  const std::size_t reached = countChunksOf(ends, first, limit, run.count, plainly);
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
