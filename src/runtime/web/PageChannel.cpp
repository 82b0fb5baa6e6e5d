/*
 * Turns values into bytes and back, and carries those bytes over a stream socket as whole
 * messages. Nothing in a message says what type comes next, so a reader must ask for values in the
 * order in which they were written. sendMessage puts an eight-byte length before the bytes, and
 * receiveMessage reads that length first to know where the message ends. Malformed contents throw
 * Error, while a failed socket gives false or nullopt.
 */
#include "runtime/web/PageChannel.h"

#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <bit>
#include <cerrno>
#include <cstring>
#include <utility>

namespace rt {
namespace {

// How often a wait asks whether to go on.
constexpr int WAIT_MS = 20;

// The bytes keep the machine's own order, so both sides must share it.
template <typename T>
void append(std::string& bytes, T value) {
  const auto raw = std::bit_cast<std::array<char, sizeof(T)>>(value);
  bytes.append(raw.data(), raw.size());
}

}  // namespace

MessageWriter& MessageWriter::number(std::int64_t value) {
  append(bytes_, value);
  return *this;
}

MessageWriter& MessageWriter::real(double value) {
  append(bytes_, value);
  return *this;
}

// "ab" takes ten bytes: eight for the length 2, then its two letters.
MessageWriter& MessageWriter::text(std::string_view value) {
  number(static_cast<std::int64_t>(value.size()));
  bytes_ += value;
  return *this;
}

MessageWriter& MessageWriter::texts(const std::vector<std::string>& values) {
  number(static_cast<std::int64_t>(values.size()));
  for (const std::string& value : values) text(value);
  return *this;
}

// The view points into the bytes that the reader was given, so it lasts only as long as they do.
std::string_view MessageReader::take(std::size_t bytes) {
  if (bytes > rest_.size()) throw Error("a message from a page's process is cut short");
  const std::string_view taken = rest_.substr(0, bytes);
  rest_.remove_prefix(bytes);
  return taken;
}

std::int64_t MessageReader::number() {
  std::array<char, sizeof(std::int64_t)> raw{};
  std::memcpy(raw.data(), take(raw.size()).data(), raw.size());
  return std::bit_cast<std::int64_t>(raw);
}

std::int64_t MessageReader::number(std::int64_t least, std::int64_t most) {
  const std::int64_t value = number();
  if (value < least || value > most) throw Error("a message from a page's process is garbled");
  return value;
}

double MessageReader::real() {
  std::array<char, sizeof(double)> raw{};
  std::memcpy(raw.data(), take(raw.size()).data(), raw.size());
  return std::bit_cast<double>(raw);
}

std::string MessageReader::text() {
  // The bound is taken before the length's own eight bytes are read, so it is eight too generous,
  // and take makes the exact check. A negative length is refused before the cast could make it
  // huge.
  const auto size = static_cast<std::size_t>(number(0, static_cast<std::int64_t>(rest_.size())));
  return std::string(take(size));
}

std::size_t MessageReader::count(std::size_t each) {
  return static_cast<std::size_t>(
      number(0, static_cast<std::int64_t>(rest_.size() / std::max<std::size_t>(each, 1))));
}

std::vector<std::string> MessageReader::texts() {
  // Each text takes at least the eight bytes of its length, which bounds the vector before it is
  // allocated: with 80 bytes left, a count above 10 throws.
  std::vector<std::string> values(count(sizeof(std::int64_t)));
  for (std::string& value : values) value = text();
  return values;
}

bool sendMessage(int socket, std::string_view bytes, int descriptor) {
  std::string framed;
  append(framed, static_cast<std::uint64_t>(bytes.size()));
  framed += bytes;
  std::string_view rest = framed;
  bool first = true;
  while (!rest.empty()) {
    iovec part{.iov_base = const_cast<char*>(rest.data()), .iov_len = rest.size()};
    msghdr message{};
    message.msg_iov = &part;
    message.msg_iovlen = 1;
    alignas(cmsghdr) std::array<char, CMSG_SPACE(sizeof(int))> control{};
    // The descriptor goes with the first part only, or a message sent in several parts would
    // deliver it several times.
    if (first && descriptor >= 0) {
      message.msg_control = control.data();
      message.msg_controllen = control.size();
      cmsghdr* header = CMSG_FIRSTHDR(&message);
      header->cmsg_level = SOL_SOCKET;
      header->cmsg_type = SCM_RIGHTS;
      header->cmsg_len = CMSG_LEN(sizeof(int));
      std::memcpy(CMSG_DATA(header), &descriptor, sizeof(int));
    }
    // Without MSG_NOSIGNAL, writing to a side that has gone would raise SIGPIPE, which by default
    // ends the process.
    const ssize_t sent = sendmsg(socket, &message, MSG_NOSIGNAL);
    if (sent < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    first = false;
    // A stream socket may take only part of the bytes, and the loop sends what remains.
    rest.remove_prefix(static_cast<std::size_t>(sent));
  }
  return true;
}

std::optional<std::string> receiveMessage(int socket, int* descriptor,
                                          const std::function<bool()>& stillWaiting) {
  if (descriptor) *descriptor = -1;
  std::string bytes;
  // Counts the length's eight bytes at first, then the message's own once the length is known.
  std::size_t wanted = sizeof(std::uint64_t);
  bool framed = false;
  const auto fail = [&]() -> std::optional<std::string> {
    // A descriptor may have come before the failure, and the caller is not left to close it.
    if (descriptor && *descriptor >= 0) close(std::exchange(*descriptor, -1));
    return std::nullopt;
  };
  while (bytes.size() < wanted || !framed) {
    if (bytes.size() == wanted && !framed) {
      std::uint64_t length = 0;
      std::memcpy(&length, bytes.data(), sizeof(length));
      // Tested before the buffer grows to a size that the other side chose.
      if (length > LONGEST_MESSAGE) return fail();
      bytes.clear();
      wanted = length;
      framed = true;
      if (wanted == 0) break;
      continue;
    }
    if (stillWaiting) {
      pollfd waiting{.fd = socket, .events = POLLIN, .revents = 0};
      const int ready = poll(&waiting, 1, WAIT_MS);
      if (ready < 0 && errno != EINTR) return fail();
      // Nothing came in time, or a signal broke the wait: only then is the caller asked whether to
      // go on.
      if (ready <= 0) {
        if (!stillWaiting()) return fail();
        continue;
      }
    }
    const std::size_t at = bytes.size();
    bytes.resize(wanted);
    // Asks for no more than this message still lacks, so the start of the next one stays in the
    // socket.
    iovec part{.iov_base = bytes.data() + at, .iov_len = wanted - at};
    msghdr message{};
    message.msg_iov = &part;
    message.msg_iovlen = 1;
    alignas(cmsghdr) std::array<char, CMSG_SPACE(sizeof(int))> control{};
    message.msg_control = control.data();
    message.msg_controllen = control.size();
    const ssize_t got = recvmsg(socket, &message, MSG_CMSG_CLOEXEC);
    if (got < 0 && errno == EINTR) {
      bytes.resize(at);
      continue;
    }
    // Zero means that the other side has closed, even if part of a message had come.
    if (got <= 0) return fail();
    bytes.resize(at + static_cast<std::size_t>(got));
    for (cmsghdr* header = CMSG_FIRSTHDR(&message); header;
         header = CMSG_NXTHDR(&message, header)) {
      if (header->cmsg_level != SOL_SOCKET || header->cmsg_type != SCM_RIGHTS) continue;
      int received = -1;
      std::memcpy(&received, CMSG_DATA(header), sizeof(int));
      // The first descriptor is kept for the caller. One received when none was asked for, or when
      // one is already held, is closed, since it would otherwise stay open.
      if (descriptor && *descriptor < 0) {
        *descriptor = received;
      } else {
        close(received);
      }
    }
  }
  return bytes;
}

}  // namespace rt
