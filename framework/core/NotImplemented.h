// The error of a programming mistake, such as reading a result through a view it does not have.
#pragma once

#include <stdexcept>

class NotImplemented : public std::logic_error {
 public:
  NotImplemented() : std::logic_error("not implemented") {}
};
