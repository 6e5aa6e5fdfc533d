/*
 * Keeps a run's output as digit characters and packs them into the object's bytes. Emitting
 * appends and advances the size, while patching only rewrites digits already emitted, so a pending
 * reference needs its placeholders emitted first.
 */
#include "asm/nibble_image.h"

#include <algorithm>
#include <array>

namespace quarnel {
namespace {

constexpr std::size_t maxPatchLength = 6;

}  // namespace

std::string formatAddress5(std::int32_t value) {
  std::string digits(5, '0');
  writeLowDigitsFirst(digits.data(), static_cast<std::uint32_t>(value), digits.size());
  return digits;
}

NibbleImage::NibbleImage() : digits_(new char[capacity + blockLength]) {}

void NibbleImage::emitDigits(std::string_view digits) {
  // size_ never exceeds capacity, so the subtraction cannot wrap.
  const std::size_t count = std::min(digits.size(), capacity - size_);
  char* const out = digits_.get() + size_;
  for (std::size_t i = 0; i < count; ++i) out[i] = digits[i];  // a few digits: no call
  size_ += count;
}

void NibbleImage::patchDigits(std::uint32_t address, std::size_t count, std::string_view digits) {
  const std::string_view copy = digits.substr(0, maxPatchLength);
  const std::size_t n = std::min(count, copy.size());
  for (std::size_t i = 0; i < n && address + i < size_; ++i) {
    digits_[address + i] = copy[i];
  }
}

std::vector<std::uint8_t> NibbleImage::packedBytes() const {
  const auto valueOf = [&](std::size_t at) {
    return hexValues[static_cast<unsigned char>(digits_[at])];
  };
  std::vector<std::uint8_t> bytes((size_ + 1) / 2);
  const std::size_t pairs = size_ / 2;
  for (std::size_t k = 0; k < pairs; ++k) {
    // The digits "4", "1" become 0x14, the later digit in the high half.
    bytes[k] = static_cast<std::uint8_t>(valueOf(2 * k) + 16 * valueOf(2 * k + 1));
  }
  // The last digit of an odd count has no partner and stands alone in the low half.
  if (size_ % 2 != 0) bytes[pairs] = valueOf(size_ - 1);
  return bytes;
}

bool writeObject(const NibbleImage& image, std::FILE* file) {
  // The whole object is packed into one buffer and written in one go; the
  // bytes are those of blocks of 128.
  const std::vector<std::uint8_t> bytes = image.packedBytes();
  // An empty image writes nothing and still succeeds, 0 being equal to 0. The file stays open for
  // the caller to close.
  return std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
}

}  // namespace quarnel
