#pragma once

#include "runtime/system/Http.h"
#include "runtime/system/Timer.h"

class BaseSharedObject;

// Tells the application server once of the installation, and after that once a day that the game
// has been played. A ping that fails says nothing and stores nothing, so the next start sends it.
class MyDB {
 public:
  // Sends the ping that is due, if one is. The save record must outlive this object.
  void _install(BaseSharedObject& so);

 private:
  void _complete();
  void _error();
  void _abortLoading();

  // A ping is under way, or none was due.
  bool install_chu = false;
  BaseSharedObject* so = nullptr;
  rt::HttpRequest request;
  rt::Timer timeout;
};
