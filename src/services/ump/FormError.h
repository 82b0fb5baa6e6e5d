#pragma once

#include <string>
#include <utility>

namespace ump {

// Why an update or a form has failed.
class FormError {
 public:
  FormError(int originalErrorCode, std::string errorCode, std::string message)
      : originalErrorCode(originalErrorCode),
        errorCode(std::move(errorCode)),
        message(std::move(message)) {}
  // An error of the wrapper's own, which has no native code.
  explicit FormError(std::string message) : FormError(-1, "", std::move(message)) {}

  int getOriginalErrorCode() const { return originalErrorCode; }
  // A RequestErrorCode or a FormErrorCode.
  const std::string& getErrorCode() const { return errorCode; }
  const std::string& getMessage() const { return message; }

 private:
  int originalErrorCode;
  std::string errorCode;
  std::string message;
};

}  // namespace ump
