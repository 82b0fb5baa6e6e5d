#pragma once

// Something that can be ended for good while its owner still holds it.
class IFDisposable {
 public:
  virtual void dispose() = 0;

 protected:
  ~IFDisposable() = default;
};
