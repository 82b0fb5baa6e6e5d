#pragma once

#include "runtime/core/Error.h"
#include "save/SqlConnection.h"

// Runs a step on files or on a database, and answers whether it went through.
template <class Step>
bool succeeds(Step step) {
  try {
    step();
    return true;
  } catch (const rt::Error&) {
    return false;
  } catch (const SqlError&) {
    return false;
  }
}
