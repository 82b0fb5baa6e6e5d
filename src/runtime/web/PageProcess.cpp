/*
 * Starts a page's process on one end of a socket pair and exchanges messages with it over the
 * other, one answer to each request. Reading, laying out and painting each write a request and
 * hand it to one shared call, which sends it, waits, and sorts the answer into a result, a
 * cancellation or an exception. An exchange that breaks down ends the process for good: it is
 * reaped, the reason is worked out from its exit status where nothing better is known, and later
 * calls are refused at once. Painted pixels don't travel over the socket but lie in a memory file
 * whose descriptor goes with the request.
 */
#include "runtime/web/PageProcess.h"

#include <cairo.h>
#include <fmt/core.h>
#include <signal.h>
#include <spawn.h>
#include <sys/mman.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <string_view>
#include <utility>

#include "runtime/system/Files.h"
#include "runtime/system/Http.h"
#include "runtime/web/PageChannel.h"

extern char** environ;

namespace rt {
namespace {

constexpr char PROGRAM[] = "tavilune-page";
// A process that answers nothing for this long is caught in something that takes no processor.
constexpr double PATIENCE_SECONDS = 4 * pageLimits::PROCESS_PROCESSOR_SECONDS;
// What a page's process may say of why it refused a page, which the log shows.
constexpr std::size_t LONGEST_REASON = 300;

// As the log may show it: one line, not too long.
std::string plain(std::string text) {
  if (text.size() > LONGEST_REASON) text.resize(LONGEST_REASON);
  for (char& c : text) {
    // The cast matters where char is signed: a UTF-8 byte such as 0xC3 would be -61 there, below
    // 0x20, and turn into a space.
    if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) c = ' ';
  }
  return text;
}

// Why a process that has ended ended.
std::string endOf(int status) {
  if (WIFSIGNALED(status)) {
    const int signal = WTERMSIG(status);
    // The soft limit that allowProcessor sets in the page's process ends it with this signal.
    if (signal == SIGXCPU) {
      return fmt::format("it took more than {} s of processor",
                         pageLimits::PROCESS_PROCESSOR_SECONDS);
    }
    // The abbreviation is null for a signal without a name; for SIGSEGV it is "SEGV", hence the
    // prefix.
    return sigabbrev_np(signal) ? fmt::format("SIG{} ({})", sigabbrev_np(signal), strsignal(signal))
                                : fmt::format("signal {}", signal);
  }
  // The process exits with this code itself when an allocation has failed, so the page is refused
  // in the same words as when it answers that its memory ran out.
  if (WEXITSTATUS(status) == RAN_OVER_MEMORY) {
    return memoryRefused().what();
  }
  return fmt::format("it ended with {}", WEXITSTATUS(status));
}

// The game's own, but that under the address sanitizer what is freed is kept for less long, or it
// would take the page's process past its bound by itself.
std::vector<char*> environment() {
  // The entries are borrowed pointers, good only while the environment stays unchanged, so the
  // list is for immediate use.
  std::vector<char*> variables;
  for (char** variable = environ; *variable; ++variable) {
#if defined(__SANITIZE_ADDRESS__)
    if (std::string_view(*variable).starts_with("ASAN_OPTIONS=")) continue;
#endif
    variables.push_back(*variable);
  }
#if defined(__SANITIZE_ADDRESS__)
  // Outlives the call, since the list returned points into it.
  thread_local std::string options;
  const char* given = std::getenv("ASAN_OPTIONS");
  options = std::string("ASAN_OPTIONS=") + (given ? given : "") + ":quarantine_size_mb=16";
  variables.push_back(options.data());
#endif
  variables.push_back(nullptr);
  return variables;
}

}  // namespace

PageProcess::PageProcess() {
  int ends[2];
  // Close-on-exec keeps both ends out of other programs that the game starts; the copy made as
  // descriptor 3 does not inherit the flag.
  if (socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, ends) != 0) {
    throw PageRefused(fmt::format("it stopped: no socket for its process ({})", strerror(errno)));
  }
  socket_ = ends[0];
  const std::string program = (files::executableDirectory() / PROGRAM).string();
  const std::string parent = std::to_string(getpid());
  // The page's end of the socket is descriptor 3 there, and nothing else of the game's is open.
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  // The copy has to come before the closing, which would otherwise take the original end with it.
  posix_spawn_file_actions_adddup2(&actions, ends[1], 3);
  posix_spawn_file_actions_addclosefrom_np(&actions, 4);
  // Whatever the game's threads block or ignore, the page's process starts with the defaults.
  posix_spawnattr_t attributes;
  posix_spawnattr_init(&attributes);
  sigset_t signals;
  sigemptyset(&signals);
  posix_spawnattr_setsigmask(&attributes, &signals);
  sigfillset(&signals);
  posix_spawnattr_setsigdefault(&attributes, &signals);
  // Without these flags the two signal sets above would be ignored.
  posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);
  char* arguments[] = {const_cast<char*>(program.c_str()), const_cast<char*>(parent.c_str()),
                       nullptr};
  const int failed =
      posix_spawn(&id_, program.c_str(), &actions, &attributes, arguments, environment().data());
  posix_spawnattr_destroy(&attributes);
  posix_spawn_file_actions_destroy(&actions);
  // Were this copy kept open, the socket would not report its end when the process dies, and a
  // call would wait out its whole patience.
  close(ends[1]);
  if (failed) {
    id_ = -1;
    stopped_ = true;
    throw PageRefused(
        fmt::format("it stopped: its process could not be started ({})", strerror(failed)));
  }
}

PageProcess::~PageProcess() {
  if (socket_ >= 0) close(socket_);
  if (id_ > 0) {
    // Stopping sets the number to -1 once the process is reaped, so a number that the system may
    // have reused is not signalled here. The wait that follows leaves no zombie.
    kill(id_, SIGKILL);
    while (waitpid(id_, nullptr, 0) < 0 && errno == EINTR) {
    }
  }
}

void PageProcess::stop(std::string why) {
  stopped_ = true;
  if (id_ > 0) {
    // It has closed its end, or is about to end, or is killed now.
    int status = 0;
    pid_t ended = 0;
    // Up to 50 tries 2 ms apart, about 100 ms, let a process that is already ending do so, so that
    // its status tells the real cause.
    for (int tries = 0; tries < 50 && (ended = waitpid(id_, &status, WNOHANG)) == 0; ++tries) {
      usleep(2000);
    }
    if (ended == 0) {
      kill(id_, SIGKILL);
      while ((ended = waitpid(id_, &status, 0)) < 0 && errno == EINTR) {
      }
      // Set before the status is looked at, or the game's own SIGKILL would be given as the cause.
      if (why.empty()) why = "it was killed";
    }
    if (ended == id_) {
      id_ = -1;
      // A reason passed in wins; an empty one leaves the exit status to explain.
      if (why.empty()) why = endOf(status);
    }
  }
  throw PageRefused("it stopped: " + why);
}

std::optional<std::string> PageProcess::call(const std::string& message, int descriptor,
                                             const std::atomic<bool>& cancelled, double patience) {
  if (stopped_) throw PageRefused("it stopped: its process has ended");
  if (!sendMessage(socket_, message, descriptor)) stop("");
  using Clock = std::chrono::steady_clock;
  const auto deadline = Clock::now() + std::chrono::duration<double>(patience);
  bool toldToStop = false;
  bool tooLong = false;
  const auto answer = receiveMessage(socket_, nullptr, [&] {
    // Signals once and goes on waiting, because the process still owes an answer to this message;
    // leaving now would let the next call take it for its own.
    if (cancelled && !toldToStop) {
      kill(id_, SIGUSR1);
      toldToStop = true;
    }
    return !(tooLong = Clock::now() > deadline);
  });
  if (!answer) {
    // Silence past the deadline and a closed socket both come back without an answer; only the
    // latter leaves the cause to the exit status.
    stop(tooLong ? fmt::format("it did not answer in {} s", patience) : "");
  }
  try {
    MessageReader reader(*answer);
    const auto kind = static_cast<PageAnswer>(reader.number(1, 4));
    // Drops the leading kind, so the callers parse only what follows it.
    if (kind == PageAnswer::Done) return answer->substr(sizeof(std::int64_t));
    if (kind == PageAnswer::Cancelled) return std::nullopt;
    const std::string why = plain(reader.text());
    if (kind == PageAnswer::Refused) throw PageRefused(why);
    // It could not do what was asked, and is as it was.
    throw PageFailed(why);
  } catch (const PageRefused&) {
    // Passed on untouched, or the last clause would treat a plain refusal as a broken exchange and
    // stop a process that still works.
    throw;
  } catch (const PageFailed&) {
    throw;
  } catch (const std::exception& error) {
    stop(error.what());
  }
}

std::vector<std::string> PageProcess::read(const HttpResponse& document,
                                           const std::atomic<bool>& cancelled) {
  MessageWriter message;
  message.number(static_cast<int>(PageCall::Read))
      .text(document.url)
      .text(document.contentType)
      .text(document.body);
  const auto answer = call(message.bytes(), -1, cancelled, PATIENCE_SECONDS);
  // An empty list therefore also stands for a call given up, not only for a document that names
  // nothing.
  if (!answer) return {};
  MessageReader reader(*answer);
  try {
    return reader.texts();
  } catch (const Error& garbled) {
    stop(garbled.what());
  }
}

std::shared_ptr<const PageLayout> PageProcess::layOut(long number, const PageResources& resources,
                                                      double width, double height, long shown,
                                                      bool resized,
                                                      const std::atomic<bool>& cancelled) {
  MessageWriter message;
  // The process reads these fields in exactly this order, so both sides must change together.
  message.number(static_cast<int>(PageCall::LayOut))
      .number(number)
      .real(width)
      .real(height)
      .number(shown)
      .number(resized ? 1 : 0);
  // Only what it has not been given yet.
  std::vector<const PageResources::value_type*> giving;
  for (const auto& resource : resources) {
    if (!given_.contains(resource.first)) giving.push_back(&resource);
  }
  message.number(static_cast<std::int64_t>(giving.size()));
  for (const auto* resource : giving) {
    // One that did not come is sent as its name and a 0, without contents, and counts as given
    // too.
    message.text(resource->first).number(resource->second ? 1 : 0);
    if (resource->second) message.text(*resource->second);
  }
  const auto answer = call(message.bytes(), -1, cancelled, PATIENCE_SECONDS);
  // Noted even for a cancelled layout, since the process stores what it is sent before it begins
  // to lay out.
  for (const auto* resource : giving) given_.insert(resource->first);
  if (!answer) return nullptr;
  MessageReader reader(*answer);
  try {
    auto layout = std::make_shared<const PageLayout>(PageLayout::read(reader));
    // Bytes left over mean that the two sides disagree, as much as too few would.
    if (!reader.done()) throw Error("a message from a page's process is garbled");
    return layout;
  } catch (const Error& garbled) {
    stop(garbled.what());
  }
}

bool PageProcess::paint(long number, double width, double top, double height, double scale,
                        int band, const std::atomic<bool>& cancelled) {
  MessageWriter message;
  message.number(static_cast<int>(PageCall::Paint))
      .number(number)
      .real(width)
      .real(top)
      .real(height)
      .real(scale);
  // The file must have exactly the size that the process works out: a width of 400.5 and a height
  // of 100 at scale 2 make 801 columns and 200 rows, 3204 bytes to a row, 640800 in all. Any other
  // size is answered as a failure.
  return call(message.bytes(), band, cancelled, PATIENCE_SECONDS).has_value();
}

SharedBand::SharedBand(int width, int height)
    : width_(width),
      height_(height),
      stride_(cairo_format_stride_for_width(CAIRO_FORMAT_ARGB32, width)),
      bytes_(static_cast<std::size_t>(stride_) * height) {
  descriptor_ = memfd_create("band", MFD_CLOEXEC);
  if (descriptor_ < 0 || ftruncate(descriptor_, static_cast<off_t>(bytes_)) != 0) {
    // Kept first, as closing may overwrite it. The destructor does not run for a constructor that
    // throws, so the descriptor is closed here.
    const int error = errno;
    if (descriptor_ >= 0) close(descriptor_);
    throw Error(fmt::format("no shared memory for a band ({})", strerror(error)));
  }
  // The mapping stays valid after the descriptor is closed, so the descriptor can go while the
  // pixels are still drawn.
  pixels_ = mmap(nullptr, bytes_, PROT_READ | PROT_WRITE, MAP_SHARED, descriptor_, 0);
  if (pixels_ == MAP_FAILED) {
    const int error = errno;
    close(descriptor_);
    throw Error(fmt::format("no shared memory for a band ({})", strerror(error)));
  }
}

SharedBand::~SharedBand() {
  munmap(pixels_, bytes_);
  letGoOfDescriptor();
}

void SharedBand::letGoOfDescriptor() {
  // Leaves -1 behind, so that the destructor does not close it a second time.
  if (descriptor_ >= 0) close(std::exchange(descriptor_, -1));
}

}  // namespace rt
