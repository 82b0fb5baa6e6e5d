#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "runtime/core/Error.h"

namespace rt {

// What the game and a page's process say to each other goes over a stream socket, a message at a
// time: its length, then its bytes, and perhaps one file descriptor with it. Each side reads what
// the other wrote as it would read anything from outside: a message that makes no sense is an
// Error, never a read past its end.
class MessageWriter {
 public:
  MessageWriter& number(std::int64_t value);
  MessageWriter& real(double value);
  MessageWriter& text(std::string_view value);
  template <typename T>
  MessageWriter& numbers(const std::vector<T>& values) {
    static_assert(std::is_integral_v<T>);
    number(static_cast<std::int64_t>(values.size()));
    for (const T value : values) number(value);
    return *this;
  }
  MessageWriter& texts(const std::vector<std::string>& values);

  const std::string& bytes() const { return bytes_; }

 private:
  std::string bytes_;
};

class MessageReader {
 public:
  explicit MessageReader(std::string_view bytes) : rest_(bytes) {}

  std::int64_t number();
  // One within [least, most].
  std::int64_t number(std::int64_t least, std::int64_t most);
  int integer() { return static_cast<int>(number(INT32_MIN, INT32_MAX)); }
  double real();
  std::string text();
  // How many of something follow, each at least `each` bytes long, so that a count cannot ask for
  // more than the message holds.
  std::size_t count(std::size_t each = 1);
  std::vector<std::string> texts();
  bool done() const { return rest_.empty(); }

 private:
  std::string_view take(std::size_t bytes);

  std::string_view rest_;
};

// What the game asks of a page's process, in the first number of each message, and what it
// answers with.
enum class PageCall { Read = 1, LayOut, Paint };
enum class PageAnswer { Done = 1, Refused, Cancelled, Failed };

// What a page's process ends with once it holds more than it may, where the system's own limit
// cannot hold it, as under the address sanitizer.
constexpr int RAN_OVER_MEMORY = 86;

// The longest message either side takes: a page's style sheets and pictures come in one.
constexpr std::size_t LONGEST_MESSAGE = 64 << 20;

// False once the other side has gone.
bool sendMessage(int socket, std::string_view bytes, int descriptor = -1);

// Blocks until a whole message has come, and gives it, with the descriptor that came with it in
// `descriptor` (or -1). Nullopt once the other side has gone, or sent what is no message. While it
// waits, `stillWaiting` is asked now and then whether to go on; once it answers false, so does
// this.
std::optional<std::string> receiveMessage(int socket, int* descriptor = nullptr,
                                          const std::function<bool()>& stillWaiting = {});

}  // namespace rt
