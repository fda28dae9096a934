// A shared library opened by name when a feature first needs it. Sound and downloads
// pull in dozens of libraries of their own (codecs, TLS, Kerberos); opening them on
// first use keeps them out of the program's start and its symbol lookups. A library is
// never closed: threads it started (an audio callback, a resolver) may run its code until
// the process ends.
#pragma once

#include <initializer_list>
#include <string>

namespace engine {

class SharedLibrary {
 public:
  // Tries each name in turn (the versioned soname first); `what` names the library in logs.
  SharedLibrary(std::string what, std::initializer_list<const char*> names);
  SharedLibrary(const SharedLibrary&) = delete;
  SharedLibrary& operator=(const SharedLibrary&) = delete;

  bool Loaded() const { return handle_ != nullptr; }
  // Why it did not load, or which symbol was missing.
  const std::string& Error() const { return error_; }

  // Binds `fn` to the library's symbol of that name; false (and Error set) when missing.
  template <class F>
  bool Bind(F*& fn, const char* symbol) {
    fn = reinterpret_cast<F*>(Find(symbol));
    return fn != nullptr;
  }

 private:
  void* Find(const char* symbol);
  std::string what_;
  void* handle_ = nullptr;
  std::string error_;
};

}  // namespace engine
