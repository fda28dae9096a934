// The platform log: info, warning and error lines on stderr (stdout belongs to the driver).
// Callers format with "{}" placeholders; the arguments travel type-erased to Log.cpp, the one
// unit that sees the formatting and logging libraries, so including this header stays cheap.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>

namespace engine::log {

enum class Level { Info, Warn, Error, Off };

// One argument of a log line, held by value or by a view that lives as long as the call.
struct Arg {
  enum class Kind : std::uint8_t { Int, Uint, Float, Bool, Char, Text, Pointer } kind;
  struct View {
    const char* data;
    std::size_t size;
  };
  union {
    long long i;
    unsigned long long u;
    double f;
    const void* p;
    View s;
  };

  Arg(bool v) : kind(Kind::Bool), i(v) {}
  Arg(char v) : kind(Kind::Char), i(v) {}
  template <typename T>
    requires(std::is_integral_v<T> && std::is_signed_v<T> && !std::is_same_v<T, char> && !std::is_same_v<T, bool>)
  Arg(T v) : kind(Kind::Int), i(v) {}
  template <typename T>
    requires(std::is_integral_v<T> && std::is_unsigned_v<T> && !std::is_same_v<T, bool>)
  Arg(T v) : kind(Kind::Uint), u(v) {}
  template <typename T>
    requires std::is_enum_v<T>
  Arg(T v) : Arg(static_cast<std::underlying_type_t<T>>(v)) {}
  Arg(float v) : kind(Kind::Float), f(v) {}
  Arg(double v) : kind(Kind::Float), f(v) {}
  Arg(long double v) : kind(Kind::Float), f(static_cast<double>(v)) {}
  Arg(std::string_view v) : kind(Kind::Text), s{v.data(), v.size()} {}
  Arg(const std::string& v) : Arg(std::string_view(v)) {}
  Arg(const char* v) : Arg(std::string_view(v ? v : "(null)")) {}
  Arg(char* v) : Arg(static_cast<const char*>(v)) {}
  Arg(const void* v) : kind(Kind::Pointer), p(v) {}
  // Anything else that can be seen as text (a path's string, a char array).
  template <typename T>
    requires(std::is_convertible_v<const T&, std::string_view> && !std::is_pointer_v<std::decay_t<T>> &&
             !std::is_same_v<std::decay_t<T>, std::string>)
  Arg(const T& v) : Arg(std::string_view(v)) {}
};

// A format string checked at compile time: its "{…}" fields must match the argument count.
template <std::size_t N>
struct Format {
  std::string_view text;
  template <std::size_t M>
  consteval Format(const char (&s)[M]) : text(s, M - 1) {
    std::size_t fields = 0;
    for (std::size_t k = 0; k + 1 < M; ++k) {
      if (s[k] == '{') {
        if (k + 2 < M && s[k + 1] == '{') {
          ++k;
          continue;
        }
        while (k + 1 < M && s[k] != '}') ++k;
        if (s[k] != '}') throw "log format: an unclosed field";
        ++fields;
      } else if (s[k] == '}') {
        if (k + 2 < M && s[k + 1] == '}') {
          ++k;
          continue;
        }
        throw "log format: a lone '}'";
      }
    }
    if (fields != N) throw "log format: the number of fields does not match the arguments";
  }
};

void Write(Level level, std::string_view text);
void Write(Level level, std::string_view format, const Arg* args, std::size_t count);
// Formats without logging; a bad field gives the format text back unchanged.
std::string FormatText(std::string_view format, const Arg* args, std::size_t count);

// Lines below this level are dropped.
void SetLevel(Level level);
Level GetLevel();

// A receiver of every line written while it is registered (tests, the crash report's tail).
class Listener {
 public:
  virtual ~Listener() = default;
  virtual void OnLine(Level level, std::string_view text) = 0;
};
void AddListener(Listener* listener);
void RemoveListener(Listener* listener);

// Copies the last lines written into `out` (oldest first, one per line) without allocating or
// locking, so a fatal-signal handler can read it; returns the bytes written.
std::size_t CopyTail(char* out, std::size_t capacity);

inline void Info(std::string_view text) { Write(Level::Info, text); }
inline void Warn(std::string_view text) { Write(Level::Warn, text); }
inline void Error(std::string_view text) { Write(Level::Error, text); }

template <typename T>
struct Identity {
  using type = T;
};

template <typename... Args>
  requires(sizeof...(Args) > 0)
void Info(typename Identity<Format<sizeof...(Args)>>::type fmt, const Args&... args) {
  const Arg a[] = {Arg(args)...};
  Write(Level::Info, fmt.text, a, sizeof...(Args));
}
template <typename... Args>
  requires(sizeof...(Args) > 0)
void Warn(typename Identity<Format<sizeof...(Args)>>::type fmt, const Args&... args) {
  const Arg a[] = {Arg(args)...};
  Write(Level::Warn, fmt.text, a, sizeof...(Args));
}
template <typename... Args>
  requires(sizeof...(Args) > 0)
void Error(typename Identity<Format<sizeof...(Args)>>::type fmt, const Args&... args) {
  const Arg a[] = {Arg(args)...};
  Write(Level::Error, fmt.text, a, sizeof...(Args));
}

// The text a log call would write, for messages that are built first and logged later.
template <typename... Args>
std::string Text(typename Identity<Format<sizeof...(Args)>>::type fmt, const Args&... args) {
  if constexpr (sizeof...(Args) == 0) {
    return std::string(fmt.text);
  } else {
    const Arg a[] = {Arg(args)...};
    return FormatText(fmt.text, a, sizeof...(Args));
  }
}

}  // namespace engine::log
