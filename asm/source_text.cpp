#include "asm/source_text.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <new>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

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

}  // namespace

// The kernel copies into a page-aligned buffer markedly faster (cat aligns
// its buffer too).
constexpr std::align_val_t blockAlignment{4096};
constexpr std::size_t bufferSize = blockSize + 16;  // room for the last load of findLineEnd

void SourceText::BlockDelete::operator()(char* block) const {
  ::operator delete[](block, blockAlignment);
}

// Zeroed, so that the bytes behind a short block are never undefined.
SourceText::SourceText()
    : buffer_(static_cast<char*>(::operator new[](bufferSize, blockAlignment))) {
  std::memset(buffer_.get(), 0, bufferSize);
}

SourceText::~SourceText() { close(); }

bool SourceText::open(const std::string& name) {
  close();
  const int descriptor = ::open(name.c_str(), O_RDONLY | O_CLOEXEC);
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
  consumed_ = 0;
  endOfFile_ = readFailed_ = tooLarge_ = pastLimit_ = false;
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
  return true;
}

// Inlined into both readers: it runs once per line.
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

std::string_view SourceText::readLine() {
  // The common case: the whole line and its line end lie in the block.
  if (pos_ < end_) {
    const std::size_t lineEnd = findLineEnd();
    if (lineEnd + 1 < end_ && buffer_[lineEnd] != endOfTextCharacter) {
      const std::string_view line(buffer_.get() + pos_, lineEnd - pos_);
      pos_ = lineEnd + 1;
      if (buffer_[lineEnd] == '\r' && buffer_[pos_] == '\n') ++pos_;
      return cutLine(line);
    }
  }
  return readLineSlowly();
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
  return cutLine(spanning_);
}

void SourceText::readLine(std::string& line) { line.assign(readLine()); }

}  // namespace quarnel
