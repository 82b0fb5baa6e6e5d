#include "runtime/web/PageServer.h"

#include <fmt/core.h>
#include <signal.h>
#include <sys/mman.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cmath>
#include <fstream>
#include <map>
#include <memory>
#include <new>
#include <string>
#include <thread>

#include "runtime/render/Surface.h"
#include "runtime/system/Http.h"
#include "runtime/web/HtmlPage.h"
#include "runtime/web/PageChannel.h"

namespace rt {
namespace {

// The widest and tallest band that the game asks for, in pixels.
constexpr int LARGEST_BAND = 1 << 14;

// Raised by the game's SIGUSR1 once what it asked for is no longer wanted, and lowered as each
// message comes: the game waits for the answer to one before it sends the next.
std::atomic<bool> cancelled = false;

void cancel(int /*signal*/) { cancelled.store(true, std::memory_order_relaxed); }

double processorSeconds() {
  rusage used{};
  getrusage(RUSAGE_SELF, &used);
  const auto seconds = [](const timeval& time) { return time.tv_sec + time.tv_usec / 1e6; };
  return seconds(used.ru_utime) + seconds(used.ru_stime);
}

// From here on the system stops the process, with SIGXCPU, once it has taken that much more of the
// processor, in whatever it is caught; it counts whole seconds, so up to a second more.
void allowProcessor(double seconds) {
  rlimit limit{};
  getrlimit(RLIMIT_CPU, &limit);
  limit.rlim_cur = static_cast<rlim_t>(std::ceil(processorSeconds() + std::max(seconds, 0.0)));
  setrlimit(RLIMIT_CPU, &limit);
}

#if !defined(__SANITIZE_ADDRESS__)
// What the process has of private memory that it may write, as the system counts it against
// RLIMIT_DATA.
long dataBytes() {
  std::ifstream status("/proc/self/status");
  std::string line;
  while (std::getline(status, line)) {
    if (line.starts_with("VmData:")) return std::stol(line.substr(7)) * 1024;
  }
  return 0;
}

// The system refuses the process any more memory than a plain page's process holds and the bound.
void boundMemory() {
  const auto most = static_cast<rlim_t>(dataBytes()) + pageLimits::PAGE_MEMORY_BYTES;
  const rlimit limit{.rlim_cur = most, .rlim_max = most};
  setrlimit(RLIMIT_DATA, &limit);
}
#else
long residentBytes() {
  std::ifstream statm("/proc/self/statm");
  long pages = 0;
  long resident = 0;
  statm >> pages >> resident;
  return resident * sysconf(_SC_PAGESIZE);
}

// Under the address sanitizer, whose shadow counts as data, a watch on what the process holds
// stands in for the system's limit: the sanitizer's shadow, its red zones and what it keeps of
// what was freed take the bound some three times over.
void boundMemory() {
  const long most = residentBytes() + 3 * static_cast<long>(pageLimits::PAGE_MEMORY_BYTES);
  std::thread([most] {
    while (residentBytes() < most) std::this_thread::sleep_for(std::chrono::milliseconds(5));
    _exit(RAN_OVER_MEMORY);
  }).detach();
}
#endif

// Lays out and paints a small page, so that the fonts and their caches are ready, as they are for a
// plain page, before the bound is set.
void warmUp() {
  HttpResponse response;
  response.url = "http://page.invalid/";
  response.body = "<title>t</title><p>あア亜 Aa<b>1</b></p>";
  const HtmlPage page(response, {}, 200, 100);
  Surface pixels(50, 50);
  Pen pen(pixels);
  page.draw(pen, 0, 50);
}

MessageWriter answered(PageAnswer kind, std::string_view why = "") {
  MessageWriter answer;
  answer.number(static_cast<int>(kind)).text(why);
  return answer;
}

// One page, as the game has sent it so far.
class Page {
 public:
  MessageWriter handle(const std::string& message, int descriptor) {
    MessageReader reader(message);
    switch (static_cast<PageCall>(reader.number())) {
      case PageCall::Read: return read(reader);
      case PageCall::LayOut: return layOut(reader);
      case PageCall::Paint: return paint(reader, descriptor);
    }
    throw Error("the game asked for nothing that a page's process does");
  }

 private:
  MessageWriter read(MessageReader& message) {
    HttpResponse response;
    response.url = message.text();
    response.contentType = message.text();
    response.body = message.text();
    allowProcessor(pageLimits::PROCESS_PROCESSOR_SECONDS);
    document_ = readPageDocument(response, spent_);
    MessageWriter answer;
    answer.number(static_cast<int>(PageAnswer::Done)).texts(document_->resources);
    return answer;
  }

  MessageWriter layOut(MessageReader& message) {
    if (!document_) throw Error("there is no document to lay out");
    const long number = message.number();
    const double width = message.real();
    const double height = message.real();
    const long shown = message.number();
    const bool resized = message.number(0, 1);
    for (std::size_t count = message.count(16); count > 0; --count) {
      std::string url = message.text();
      const bool came = message.number(0, 1);
      resources_[url] = came ? std::make_shared<const std::string>(message.text()) : nullptr;
    }
    // Only the layout that the game shows is still wanted beside the new one.
    std::erase_if(layouts_, [&](const auto& layout) { return layout.first != shown; });
    // A new size once the page is complete is the player's, and gets what its last layout had.
    const PageBudget from = resized ? spent_.beforeLastLayout() : spent_;
    allowProcessor(pageLimits::PROCESS_PROCESSOR_SECONDS - from.processorSeconds());
    auto page =
        std::make_unique<const HtmlPage>(document_, resources_, width, height, from, &cancelled);
    spent_ = page->budget();
    MessageWriter answer;
    answer.number(static_cast<int>(PageAnswer::Done));
    page->layout().write(answer);
    layouts_[number] = std::move(page);
    return answer;
  }

  MessageWriter paint(MessageReader& message, int descriptor) {
    const long number = message.number();
    const double width = message.real();
    const double top = message.real();
    const double height = message.real();
    const double scale = message.real();
    const auto found = layouts_.find(number);
    // One that the game has let go of since it asked.
    if (found == layouts_.end()) return answered(PageAnswer::Cancelled);
    const double wide = std::ceil(width * scale);
    const double high = std::ceil(height * scale);
    if (descriptor < 0 || !(wide >= 1 && wide <= LARGEST_BAND) ||
        !(high >= 1 && high <= LARGEST_BAND)) {
      throw Error("the game asked for a band that cannot be painted");
    }
    const int columns = static_cast<int>(wide);
    const int rows = static_cast<int>(high);
    const int stride = cairo_format_stride_for_width(CAIRO_FORMAT_ARGB32, columns);
    const std::size_t bytes = static_cast<std::size_t>(stride) * rows;
    struct stat shared {};
    if (fstat(descriptor, &shared) != 0 || static_cast<std::size_t>(shared.st_size) != bytes) {
      throw Error("the game's band is not the size that it asked for");
    }
    void* pixels = mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_SHARED, descriptor, 0);
    if (pixels == MAP_FAILED) throw Error("the game's band could not be mapped");
    const std::unique_ptr<void, std::function<void(void*)>> mapped(
        pixels, [bytes](void* data) { munmap(data, bytes); });
    allowProcessor(pageLimits::PROCESS_PROCESSOR_SECONDS);
    {
      Surface band(Canvas{.pixels = pixels, .width = columns, .height = rows, .stride = stride});
      Pen pen(band, Matrix::scaling(scale, scale));
      pen.setColor(0xFFFFFF);
      cairo_paint(pen);
      found->second->draw(pen, top, height, &cancelled);
      cairo_surface_flush(band.get());
    }
    MessageWriter answer;
    answer.number(static_cast<int>(PageAnswer::Done));
    return answer;
  }

  std::shared_ptr<const PageDocument> document_;
  PageBudget spent_;
  PageResources resources_;
  std::map<long, std::unique_ptr<const HtmlPage>> layouts_;
};

#if !defined(__SANITIZE_ADDRESS__)
// A library that cannot have the memory that it asks for may end the process there and then, by
// aborting or following a null pointer: once an allocation has failed, that is the page's memory.
void onFault(int signal) {
  if (anAllocationFailed.load(std::memory_order_relaxed)) _exit(RAN_OVER_MEMORY);
  struct sigaction standard {};
  standard.sa_handler = SIG_DFL;
  sigaction(signal, &standard, nullptr);
  raise(signal);
}
#endif

}  // namespace

void servePage(int socket, pid_t parent) {
  // Whichever way the game ends, this ends with it; and if it has ended already, at once.
  prctl(PR_SET_PDEATHSIG, SIGKILL);
  if (getppid() != parent) _exit(0);
  const rlimit noCore{};
  setrlimit(RLIMIT_CORE, &noCore);
  struct sigaction onCancel {};
  onCancel.sa_handler = cancel;
  onCancel.sa_flags = SA_RESTART;
  sigaction(SIGUSR1, &onCancel, nullptr);
  signal(SIGPIPE, SIG_IGN);
#if !defined(__SANITIZE_ADDRESS__)
  struct sigaction onFaults {};
  onFaults.sa_handler = onFault;
  for (const int fault : {SIGSEGV, SIGABRT, SIGBUS, SIGILL, SIGFPE}) {
    sigaction(fault, &onFaults, nullptr);
  }
#endif

  warmUp();
  boundMemory();
  {
    // Everything that the page takes from here on counts toward its memory, its layouts together.
    MemoryAccount whole(pageLimits::PAGE_MEMORY_BYTES);
    const Charging charging(&whole);
    Page page;
    for (;;) {
      int descriptor = -1;
      const auto message = receiveMessage(socket, &descriptor);
      if (!message) break;
      cancelled = false;
      MessageWriter answer;
      try {
        answer = page.handle(*message, descriptor);
      } catch (const std::bad_alloc&) {
        answer = answered(PageAnswer::Refused, memoryRefused().what());
      } catch (const std::exception& error) {
        const bool refused = dynamic_cast<const PageRefused*>(&error);
        answer = cancelled ? answered(PageAnswer::Cancelled)
                 : refused ? answered(PageAnswer::Refused, error.what())
                           : answered(PageAnswer::Failed, error.what());
      }
      if (descriptor >= 0) close(descriptor);
      if (!sendMessage(socket, answer.bytes())) break;
    }
  }
  // What the page holds goes with the process, so nothing is taken down.
  _exit(0);
}

}  // namespace rt
