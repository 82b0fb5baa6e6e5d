#pragma once

// The popup of the save transfer between devices.
class DataIkouPop {
 public:
  static void show();
  static void close();
  static bool isShown();
};
