// Lazily created singletons register here, so a test can drop them all and start a fresh world.
#pragma once

#include <functional>

namespace Singletons {

// Registers how to destroy a singleton; called when it is created.
void OnCreated(std::function<void()> destroy);

// Destroys every registered singleton, newest first.
void DestroyAll();

}  // namespace Singletons
