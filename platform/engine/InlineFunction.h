// A move-only callable that keeps closures of up to `Capacity` bytes inside itself, so storing
// a tween's completion or a delayed call costs no heap block (std::function keeps only 16 bytes
// inline). A larger closure still works: it goes to the heap, as with std::function.
#pragma once

#include <cstddef>
#include <new>
#include <type_traits>
#include <utility>

namespace engine {

template <typename Sig, std::size_t Capacity = 64>
class InlineFunction;

template <typename R, typename... A, std::size_t Capacity>
class InlineFunction<R(A...), Capacity> {
 public:
  InlineFunction() noexcept = default;
  InlineFunction(std::nullptr_t) noexcept {}

  template <typename F, typename D = std::decay_t<F>>
    requires(!std::is_same_v<D, InlineFunction> && std::is_invocable_r_v<R, D&, A...>)
  InlineFunction(F&& f) {  // NOLINT(google-explicit-constructor): stands in for std::function
    // An empty std::function or a null function pointer makes an empty callable.
    if constexpr (requires(const D& d) { static_cast<bool>(d); }) {
      if (!static_cast<bool>(f)) return;
    }
    if constexpr (kInline<D>) {
      ::new (static_cast<void*>(buf_)) D(std::forward<F>(f));
      ops_ = &kInlineOps<D>;
    } else {
      *reinterpret_cast<D**>(buf_) = new D(std::forward<F>(f));
      ops_ = &kHeapOps<D>;
    }
  }

  InlineFunction(InlineFunction&& o) noexcept { Take(o); }
  InlineFunction& operator=(InlineFunction&& o) noexcept {
    if (this != &o) {
      Reset();
      Take(o);
    }
    return *this;
  }
  InlineFunction& operator=(std::nullptr_t) noexcept {
    Reset();
    return *this;
  }
  InlineFunction(const InlineFunction&) = delete;
  InlineFunction& operator=(const InlineFunction&) = delete;
  ~InlineFunction() { Reset(); }

  explicit operator bool() const noexcept { return ops_ != nullptr; }

  // Const like std::function's call: the closure itself may be mutable.
  R operator()(A... args) const { return ops_->call(const_cast<unsigned char*>(buf_), std::forward<A>(args)...); }

 private:
  struct Ops {
    R (*call)(void*, A&&...);
    void (*move)(void* from, void* to) noexcept;  // constructs at `to`, destroys at `from`
    void (*destroy)(void*) noexcept;
  };

  template <typename D>
  static constexpr bool kInline = sizeof(D) <= Capacity && alignof(D) <= alignof(std::max_align_t) &&
                                  std::is_nothrow_move_constructible_v<D>;

  template <typename D>
  static constexpr Ops kInlineOps{
      [](void* p, A&&... a) -> R { return static_cast<R>((*static_cast<D*>(p))(std::forward<A>(a)...)); },
      [](void* from, void* to) noexcept {
        ::new (to) D(std::move(*static_cast<D*>(from)));
        static_cast<D*>(from)->~D();
      },
      [](void* p) noexcept { static_cast<D*>(p)->~D(); }};

  template <typename D>
  static constexpr Ops kHeapOps{
      [](void* p, A&&... a) -> R { return static_cast<R>((**static_cast<D**>(p))(std::forward<A>(a)...)); },
      [](void* from, void* to) noexcept { *static_cast<D**>(to) = *static_cast<D**>(from); },
      [](void* p) noexcept { delete *static_cast<D**>(p); }};

  void Take(InlineFunction& o) noexcept {
    if (!o.ops_) return;
    o.ops_->move(o.buf_, buf_);
    ops_ = o.ops_;
    o.ops_ = nullptr;
  }
  void Reset() noexcept {
    if (!ops_) return;
    const Ops* ops = ops_;
    ops_ = nullptr;
    ops->destroy(buf_);
  }

  alignas(std::max_align_t) unsigned char buf_[Capacity];
  const Ops* ops_ = nullptr;
};

}  // namespace engine
