#include "asm/source_text.h"

#include "asm/text_helpers.h"

namespace quarnel {
namespace {

constexpr int endOfTextCharacter = 26;

}  // namespace

SourceText::~SourceText() { close(); }

bool SourceText::open(const std::string& name) {
  close();
  readFailed_ = false;
  file_ = std::fopen(name.c_str(), "rb");
  return file_ != nullptr;
}

void SourceText::close() {
  if (file_) std::fclose(file_);
  file_ = nullptr;
}

int SourceText::peek() {
  const int c = std::getc(file_);
  if (c == EOF) {
    if (std::ferror(file_)) readFailed_ = true;
    return EOF;
  }
  std::ungetc(c, file_);
  return c;
}

bool SourceText::atEnd() {
  if (!file_) return true;
  const int c = peek();
  return c == EOF || c == endOfTextCharacter;
}

void SourceText::readLine(std::string& line) {
  line.clear();
  if (!file_) return;
  for (;;) {
    const int c = std::getc(file_);
    if (c == EOF) {
      if (std::ferror(file_)) readFailed_ = true;
      break;
    }
    if (c == endOfTextCharacter) {
      std::ungetc(c, file_);
      break;
    }
    if (c == '\n') break;
    if (c == '\r') {
      const int next = std::getc(file_);
      if (next != '\n' && next != EOF) std::ungetc(next, file_);
      break;
    }
    // Characters past the limit are read and dropped (the limit counts
    // characters, of up to four bytes each).
    if (line.size() < 4 * maxTextLength + 4) line += static_cast<char>(c);
  }
  if (line.size() > maxTextLength) line = cutText(line, maxTextLength);
}

}  // namespace quarnel
