#pragma once

#include <stdexcept>

namespace rt {

// Anything that the runtime refuses to do. The text is one line, fit to show to a person.
class Error : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// An art file is malformed, or lacks a child or a label that the code asks for.
class ArtError : public Error {
 public:
  using Error::Error;
};

// The library has no clip, bitmap or sound of that class name.
class UnknownAsset : public Error {
 public:
  using Error::Error;
};

}  // namespace rt
