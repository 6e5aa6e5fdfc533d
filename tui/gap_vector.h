#pragma once

#include <algorithm>
#include <cstddef>
#include <memory>
#include <new>
#include <type_traits>
#include <utility>

namespace tui {

/// A sequence of trivially copyable elements with a gap at the place of the
/// last change: inserting or erasing near the previous change costs the
/// distance moved, not the size. Growth is reported instead of thrown:
/// reserve returns false when memory runs out and nothing changes.
template <class T>
class GapVector {
  static_assert(std::is_trivially_copyable_v<T>, "elements are moved with memmove");

 public:
  GapVector() = default;
  GapVector(const GapVector&) = delete;
  GapVector& operator=(const GapVector&) = delete;
  GapVector(GapVector&& other) noexcept { swap(other); }
  GapVector& operator=(GapVector&& other) noexcept {
    swap(other);
    return *this;
  }
  void swap(GapVector& other) noexcept {
    std::swap(data_, other.data_);
    std::swap(capacity_, other.capacity_);
    std::swap(gapStart_, other.gapStart_);
    std::swap(gapLength_, other.gapLength_);
  }

  // Accessors.
  std::size_t size() const { return capacity_ - gapLength_; }
  bool empty() const { return size() == 0; }
  /// Where the gap is: the number of elements before it.
  std::size_t gapStart() const { return gapStart_; }
  std::size_t gapLength() const { return gapLength_; }
  /// The elements before the gap and after it.
  const T* before() const { return data_.get(); }
  const T* after() const { return data_.get() + gapStart_ + gapLength_; }
  std::size_t afterSize() const { return size() - gapStart_; }

  // Inquiries.
  const T& operator[](std::size_t i) const { return data_[i < gapStart_ ? i : i + gapLength_]; }
  T& operator[](std::size_t i) { return data_[i < gapStart_ ? i : i + gapLength_]; }

  // Mutators.
  /// Makes room for extra more elements; false (and no change) when memory
  /// runs out. The buffer grows by half its size at least, so a run of
  /// single insertions costs amortized constant time.
  bool reserve(std::size_t extra) {
    if (extra <= gapLength_) return true;
    std::size_t length = size();
    if (extra > maxSize() - length) return false;
    std::size_t wanted = length + extra;
    std::size_t grown = length + std::min(length / 2, maxSize() - length);
    std::size_t capacity = std::max({wanted, grown, std::size_t{16}});
    std::unique_ptr<T[]> data(new (std::nothrow) T[capacity]);
    if (!data && capacity > wanted) {
      capacity = wanted;
      data.reset(new (std::nothrow) T[capacity]);
    }
    if (!data) return false;
    std::copy(before(), before() + gapStart_, data.get());
    std::size_t tail = afterSize();
    std::copy(after(), after() + tail, data.get() + capacity - tail);
    data_ = std::move(data);
    gapLength_ = capacity - length;
    capacity_ = capacity;
    return true;
  }
  /// Moves the gap so that it starts before element at.
  void moveGap(std::size_t at) {
    if (at < gapStart_) {
      std::copy_backward(data_.get() + at, data_.get() + gapStart_,
                         data_.get() + gapStart_ + gapLength_);
    } else if (at > gapStart_) {
      std::copy(data_.get() + gapStart_ + gapLength_, data_.get() + at + gapLength_,
                data_.get() + gapStart_);
    }
    gapStart_ = at;
  }
  /// Inserts count elements before element at; false (and no change) when
  /// memory runs out.
  bool insert(std::size_t at, const T* values, std::size_t count) {
    if (!reserve(count)) return false;
    moveGap(at);
    std::copy(values, values + count, data_.get() + gapStart_);
    gapStart_ += count;
    gapLength_ -= count;
    return true;
  }
  bool insert(std::size_t at, const T& value) { return insert(at, &value, 1); }
  /// Removes count elements from element at on.
  void erase(std::size_t at, std::size_t count) {
    if (count == 0) return;
    moveGap(at);
    gapLength_ += count;
  }
  void clear() {
    gapStart_ = 0;
    gapLength_ = capacity_;
  }

 private:
  static constexpr std::size_t maxSize() { return static_cast<std::size_t>(-1) / 2 / sizeof(T); }

  std::unique_ptr<T[]> data_;
  std::size_t capacity_ = 0;
  std::size_t gapStart_ = 0;
  std::size_t gapLength_ = 0;
};

}  // namespace tui
