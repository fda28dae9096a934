#include "platform/engine/SharedLibrary.h"

#include <dlfcn.h>

#include <utility>

namespace engine {

SharedLibrary::SharedLibrary(std::string what, std::initializer_list<const char*> names) : what_(std::move(what)) {
  for (const char* name : names) {
    // Local: its symbols never take part in the lookups of the rest of the program.
    handle_ = dlopen(name, RTLD_NOW | RTLD_LOCAL);
    if (handle_) return;
    const char* why = dlerror();
    error_ = why ? why : name;
  }
  if (names.size() == 0) error_ = "no library name";
}

void* SharedLibrary::Find(const char* symbol) {
  if (!handle_) return nullptr;
  dlerror();
  void* p = dlsym(handle_, symbol);
  if (!p) {
    const char* why = dlerror();
    error_ = what_ + ": no symbol " + symbol + (why ? std::string(" (") + why + ")" : std::string());
  }
  return p;
}

}  // namespace engine
