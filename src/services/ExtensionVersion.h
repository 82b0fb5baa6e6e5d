#pragma once

#include <functional>
#include <string>
#include <string_view>

// The version in a native extension's descriptor. When that cannot be read the answer is "ERROR",
// and `logError` is told why. A device that lacks the whole extension is no error.
std::string readExtensionVersion(std::string_view extensionId,
                                 const std::function<void(std::string_view)>& logError);
