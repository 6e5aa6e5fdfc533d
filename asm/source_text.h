#pragma once

#include <cstdio>
#include <string>

namespace quarnel {

/// A source file read line by line.
///
/// A line ends at a carriage return, a carriage return and line feed, or a
/// line feed alone (files written on this platform end their lines with a
/// line feed only). Character 26 ends the text, also in the middle of a line.
/// A line longer than 255 characters is cut and the rest of it skipped.
class SourceText {
 public:
  SourceText() = default;
  ~SourceText();
  SourceText(const SourceText&) = delete;
  SourceText& operator=(const SourceText&) = delete;

  /// Opens the file for reading; false when it cannot be opened.
  bool open(const std::string& name);
  bool isOpen() const { return file_ != nullptr; }
  /// True at the end of the file, at a character 26, or after a read error.
  bool atEnd();
  /// Reads the next line into `line` (without its line end).
  void readLine(std::string& line);
  /// True when reading failed for another reason than the end of the file.
  bool readFailed() const { return readFailed_; }
  void close();

 private:
  int peek();

  std::FILE* file_ = nullptr;
  bool readFailed_ = false;
};

}  // namespace quarnel
