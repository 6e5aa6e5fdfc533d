#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "asm/padded_line.h"
#include "asm/text_helpers.h"

namespace quarnel {

/// Lines told by their first byte, for SourceText::takeLines to count a
/// chunk at a time: the lines that start with one given byte and, when
/// asked, the empty lines (whose first byte is their line end). The default
/// describes none, so that every line is given to the caller.
class LineStarts {
 public:
  constexpr LineStarts() = default;
  /// The lines that start with `first` (a line feed: the empty lines), and
  /// with `emptyLines` the empty lines too. Only lines ended by a line feed
  /// are counted, so a carriage return or character 26 adds none.
  constexpr LineStarts(char first, bool emptyLines)
      : first_(static_cast<unsigned char>(first)),
        emptyLines_(emptyLines),
        oneBitFromLineFeed_(emptyLines && first_ != 26 && isOneBit(first_ ^ lineFeed)) {}
  /// True for a line whose first byte is `c` (its line end when it is
  /// empty), if it ends with a line feed.
  bool startsLine(char c) const {
    const auto byte = static_cast<unsigned char>(c);
    return byte == first_ || (emptyLines_ && byte == lineFeed);
  }

 private:
  friend class SourceText;
  static constexpr unsigned char lineFeed = '\n';
  static constexpr bool isOneBit(unsigned bits) { return bits != 0 && (bits & (bits - 1)) == 0; }

  /// Character 26 ends the text: no line that ends with a line feed starts
  /// with it, and no chunk that holds one is counted.
  unsigned char first_ = 26;
  bool emptyLines_ = false;
  /// Empty lines are counted, and the first byte (not character 26, which
  /// also ends lines) and a line feed differ in one bit: with that bit set,
  /// one comparison finds both.
  bool oneBitFromLineFeed_ = false;
};

/// A source file read line by line.
///
/// A line ends at a carriage return, a carriage return and line feed, or a
/// line feed alone (files written on this platform end their lines with a
/// line feed only). Character 26 ends the text, also in the middle of a line.
/// A line longer than 255 characters is cut and the rest of it skipped.
///
/// The file is read in blocks with read(2), never by its size, so pipes,
/// terminals and /dev/stdin serve as well as plain files. Memory stays
/// bounded whatever the file holds: one block, and the first 255 characters
/// (at most 1 024 bytes) of a line that spans two blocks. A text of more than `maxTextBytes`
/// bytes is refused (`tooLarge`): a source that never ends, such as
/// /dev/zero, stops instead of being read for ever.
class SourceText {
 public:
  /// Our limit on the size of one source file: far beyond any program that
  /// fits the image, small enough to stop an endless input quickly.
  static constexpr std::uint64_t maxTextBytes = std::uint64_t{64} << 20;
  /// Every line handed out is a PaddedLine: followed in memory by at least
  /// this many bytes that may be read.
  static constexpr std::size_t readablePadding = PaddedLine::padding;

  SourceText();
  ~SourceText();
  SourceText(const SourceText&) = delete;
  SourceText& operator=(const SourceText&) = delete;

  /// Opens the file for reading; false when it cannot be opened. With
  /// `regularOnly`, a FIFO, a device or a terminal is not opened (see
  /// openForReading).
  bool open(const std::string& name, bool regularOnly = false);
  /// Reads from a descriptor that is already open (standard input, say); it
  /// is not closed by close().
  void attach(int descriptor);
  bool isOpen() const { return descriptor_ >= 0; }
  /// True at the end of the file, at a character 26, after a read error, or
  /// when the text passes `maxTextBytes`.
  bool atEnd() {
    if (pos_ >= end_ && !fill()) return true;
    return buffer_[pos_] == 26;  // character 26 ends the text
  }
  /// The first byte of the next line, once atEnd has answered false.
  char nextByte() const { return buffer_[pos_]; }
  /// Reads the next line (without its line end). The view stays valid until
  /// the next call of atEnd, readLine or close. Inline: it runs once per
  /// line, and most lines take only its first branch.
  PaddedLine readLine() {
    // The common case: the line ends with a line feed, found among the bits
    // of line ends already at hand, and has no more bytes than the cut keeps
    // characters, so that no cut can shorten it.
    if (lineEnds_ != 0) {
      const std::size_t lineEnd =
          64 * chunk_ + static_cast<std::size_t>(__builtin_ctzll(lineEnds_));
      if (buffer_[lineEnd] == '\n' && lineEnd - pos_ <= maxTextLength) {
        lineEnds_ &= lineEnds_ - 1;
        const PaddedLine line(std::string_view(buffer_.get() + pos_, lineEnd - pos_));
        pos_ = lineEnd + 1;
        return line;
      }
    }
    return PaddedLine(readLineFromChunks());
  }
  /// Reads on over the lines that `accepts` takes, and answers how many it
  /// read; `last` is then the last of them, as readLine would have handed
  /// it out. `accepts` is given each line as readLine would hand it out,
  /// with bytesRead counting that line; it may act on the lines it takes.
  /// Where whole 64-byte chunks of the block hold only lines that `counted`
  /// describes, those lines are counted from the block's bits without being
  /// given to `accepts`, which must therefore take every such line. The run
  /// stops at the first line refused and wherever readLine would leave its
  /// common case (a line that does not end with a line feed within the
  /// block, or one longer than the cut): those lines are left to readLine.
  /// Inline: a caller takes long runs of lines at a few operations per line
  /// or per chunk.
  template <class Accepts>
  std::size_t takeLines(LineStarts counted, Accepts accepts, PaddedLine& last) {
    // The reader's place is kept in locals while the lines go by.
    std::size_t pos = pos_;
    std::size_t chunk = chunk_;
    std::uint64_t lineEnds = lineEnds_;
    std::size_t count = 0;
    std::size_t lastStart = 0;
    const char* const bytes = buffer_.get();
    for (;;) {
      if (lineEnds == 0) {
        // The lines that end in this chunk are read. When the line open at
        // pos is one that `counted` describes, the chunks after it that hold
        // only such lines are counted whole.
        if (chunk + 1 < end_ / 64 && counted.startsLine(bytes[pos])) {
          CountedRun run{pos, count, lastStart};
          chunk = countChunks(chunk, counted, run);
          pos = run.pos;
          count = run.count;
          lastStart = run.lastStart;
        }
        while (lineEnds == 0 && chunk + 1 < chunkCount_) lineEnds = chunkLineEnds_[++chunk];
        if (lineEnds == 0) break;
      }
      const std::size_t lineEnd = 64 * chunk + static_cast<std::size_t>(__builtin_ctzll(lineEnds));
      if (bytes[lineEnd] != '\n' || lineEnd - pos > maxTextLength) break;
      pos_ = lineEnd + 1;
      if (!accepts(PaddedLine(std::string_view(bytes + pos, lineEnd - pos)))) break;
      lineEnds &= lineEnds - 1;
      lastStart = pos;
      pos = lineEnd + 1;
      ++count;
    }
    pos_ = pos;
    chunk_ = chunk;
    lineEnds_ = lineEnds;
    if (count != 0) last = PaddedLine(std::string_view(bytes + lastStart, pos - 1 - lastStart));
    return count;
  }
  /// Reads the next line into `line` (without its line end).
  void readLine(std::string& line);
  /// Bytes of the text read so far (up to the current line).
  std::uint64_t bytesRead() const { return consumed_ + pos_; }
  /// The file's size when it was opened, for a regular file; 0 for anything
  /// else (a pipe, a terminal, a device), whose size is not known ahead.
  std::uint64_t knownSize() const { return knownSize_; }
  /// True when reading failed for another reason than the end of the file.
  bool readFailed() const { return readFailed_; }
  /// True when the text went on past `maxTextBytes`; the line being read
  /// when the limit was reached is not returned whole and should be dropped.
  bool tooLarge() const { return tooLarge_; }
  void close();

 private:
  /// Makes at least one byte available at pos_; false at the end of the
  /// file, after a read error or at the size limit.
  bool fill();
  /// Index of the first line end (CR, LF or character 26) at or after pos_
  /// in the buffer, or end_ when the buffer holds none.
  std::size_t findLineEnd() const;
  /// readLine past its first branch: the line ends of the next chunks, or
  /// the slow reader.
  std::string_view readLineFromChunks();
  /// readLine for a line that ends with a carriage return or character 26,
  /// or runs to the end of the block or past it.
  std::string_view readLineSlowly();
  /// Points lineEnds_ at the chunk that holds pos_ (after pos_ moved other
  /// than by the common case of readLine).
  void seekLineEnds();
  /// A run of lines being taken: where the next line starts, the lines
  /// taken and where the last of them starts.
  struct CountedRun {
    std::size_t pos;
    std::size_t count;
    std::size_t lastStart;
  };
  /// Takes the whole chunks after `chunk` (before the block's last) in which
  /// every line end is a line feed and every line that starts is one that
  /// `counted` describes, the line open at `run.pos` being one such; answers
  /// the last chunk taken (`chunk` when none is), all of whose lines are then
  /// read. Out of line, so that the processor's vector comparisons and
  /// population count can serve where it has them.
  std::size_t countChunks(std::size_t chunk, LineStarts counted, CountedRun& run) const;

  struct BlockDelete {
    void operator()(char* block) const;
  };
  std::unique_ptr<char[], BlockDelete> buffer_;
  std::size_t pos_ = 0;         ///< first unread byte of the buffer
  std::size_t end_ = 0;         ///< end of the bytes read into the buffer
  std::uint64_t consumed_ = 0;  ///< bytes of the file before buffer_[0]
  std::string spanning_;        ///< a line that runs over the end of a block
  /// The line ends (CR, LF, character 26) of the block, one bit per byte and
  /// a word per 64-byte chunk, marked when the block is read: most lines are
  /// then handed out from these bits alone, without a look at their bytes.
  std::unique_ptr<std::uint64_t[]> chunkLineEnds_;
  std::size_t chunkCount_ = 0;  ///< chunks of the block (the last one may be short)
  std::size_t chunk_ = 0;       ///< the chunk of lineEnds_; pos_ lies in it or at its end
  /// The bits of chunk_ for the bytes at pos_ and after.
  std::uint64_t lineEnds_ = 0;
  std::uint64_t knownSize_ = 0;
  int descriptor_ = -1;
  bool ownsDescriptor_ = false;
  bool endOfFile_ = false;
  bool readFailed_ = false;
  bool pastLimit_ = false;  ///< the block ends at the limit, and more follows
  bool tooLarge_ = false;
};

}  // namespace quarnel
