#pragma once

namespace ump {

// The form that has been loaded.
class ConsentForm {
 public:
  // A ConsentFormEvent follows.
  void show() const;
};

}  // namespace ump
