/*
 * Flushes C++ and C output first, because std::_Exit runs no destructors and may leave buffers
 * unwritten.
 */
#include "runtime/system/Quitting.h"

#include <cstdio>
#include <cstdlib>
#include <iostream>

#include "runtime/system/Worker.h"

namespace rt {

int quitting(int code) {
  std::cout.flush();
  std::cerr.flush();
  std::fflush(nullptr);
  if (Worker::abandoned() > 0) std::_Exit(code);
  return code;
}

}  // namespace rt
