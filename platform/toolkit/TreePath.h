// Objects of a tree as tools and tests name and visit them: a path of names below a root,
// with a list's items by their index, and a depth-first visit of every object.
#pragma once

#include <string>

#include "platform/toolkit/Component.h"
#include "platform/toolkit/List.h"

namespace toolkit {

inline std::string PathOf(const Object* o, const Object* root) {
  std::string path;
  for (; o && o != root; o = o->Parent()) {
    std::string seg = o->Name();
    if (const auto* list = dynamic_cast<const List*>(o->Parent())) seg = std::to_string(list->ItemIndex(o));
    path = path.empty() ? seg : seg + "/" + path;
  }
  return path;
}

// `visit` sees `o`, then every object below it, depth first.
template <typename F>
void Walk(Object* o, const F& visit) {
  visit(o);
  if (auto* comp = dynamic_cast<Component*>(o)) {
    for (const auto& c : comp->Children()) Walk(c.get(), visit);
  }
}

}  // namespace toolkit
