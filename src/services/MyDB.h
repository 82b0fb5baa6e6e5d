#pragma once

class BaseSharedObject;

// The install and daily-active ping.
class MyDB {
 public:
  void _install(BaseSharedObject& /*so*/) {}
};
