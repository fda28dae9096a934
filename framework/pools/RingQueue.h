// A first-in first-out queue on a growable ring buffer: once it has grown to
// its working size, pushing and popping allocate nothing (std::deque does).
#pragma once

#include <cstddef>
#include <utility>
#include <vector>

template <typename T>
class RingQueue {
 public:
  bool empty() const { return size_ == 0; }
  size_t size() const { return size_; }

  void push(T value) {
    if (size_ == buf_.size()) Grow();
    buf_[(head_ + size_) % buf_.size()] = std::move(value);
    ++size_;
  }

  // Precondition: not empty.
  T pop() {
    T value = std::move(buf_[head_]);
    head_ = (head_ + 1) % buf_.size();
    --size_;
    return value;
  }

  void reserve(size_t n) {
    while (buf_.size() < n) Grow();
  }

 private:
  void Grow() {
    std::vector<T> bigger(buf_.empty() ? 16 : buf_.size() * 2);
    for (size_t i = 0; i < size_; ++i) bigger[i] = std::move(buf_[(head_ + i) % buf_.size()]);
    buf_ = std::move(bigger);
    head_ = 0;
  }

  std::vector<T> buf_;
  size_t head_ = 0;
  size_t size_ = 0;
};
