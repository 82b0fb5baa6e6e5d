/*
 * Connects a step to the current runtime's frame signal.
 */
#include "runtime/system/FrameListener.h"

#include "runtime/system/Runtime.h"

namespace rt {

void FrameListener::start() {
  if (!running()) connection_ = Runtime::current().enterFrame.connect(step_);
}

}  // namespace rt
