#pragma once

#include <sys/types.h>

#include <atomic>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "runtime/render/Renderer.h"
#include "runtime/web/HtmlPage.h"
#include "runtime/web/PageLayout.h"

namespace rt {

struct HttpResponse;

// A process of its own for one page, in which the page is read, laid out and painted, so that
// whatever the page does to litehtml, or litehtml to itself, it does there: a page that runs over,
// crashes, aborts or hangs ends alone, and the game shows it as refused. The system holds the
// process to the page's bound, on memory and on the processor.
//
// The calls block until the process answers, so they are made on the worker, never on the game's
// thread, and on one thread at a time. Each throws PageRefused, as a page refused in the game's own
// process would, for a page over a limit and for a process that has stopped ("it stopped: ..."). A
// call whose flag is raised ends early and answers nothing.
//
// The process ends when this does, and with the game, however that ends.
class PageProcess {
 public:
  // What a page's process could not do, though it goes on as it was: a band that it could find no
  // memory for, say.
  class PageFailed : public Error {
   public:
    using Error::Error;
  };

 public:
  PageProcess();
  ~PageProcess();
  PageProcess(const PageProcess&) = delete;
  PageProcess& operator=(const PageProcess&) = delete;

  // Gives the process the document, which it reads as readPageDocument does, and answers the style
  // sheets and pictures that it names.
  std::vector<std::string> read(const HttpResponse& document, const std::atomic<bool>& cancelled);

  // Lays the document out at that size with what has come for it, as HtmlPage does, and answers
  // what the game keeps of it; null when it is no longer wanted. The layout numbered `shown`, if it
  // has one, stays for painting; the others go. `resized` marks a new size once the page is
  // complete, which spends from where its last layout began.
  std::shared_ptr<const PageLayout> layOut(long number, const PageResources& resources,
                                           double width, double height, long shown, bool resized,
                                           const std::atomic<bool>& cancelled);

  // Paints a layout's band from `top` down, at `scale` pixels to a length, into the pixels of
  // `band`, a shared memory file of its rows. False when it is no longer wanted.
  bool paint(long number, double width, double top, double height, double scale, int band,
             const std::atomic<bool>& cancelled);

  // Whether it has stopped, so that nothing more of it can be shown.
  bool stopped() const { return stopped_; }
  pid_t id() const { return id_; }

 private:
  // Sends the message and waits for the answer's kind and what follows it, or throws.
  // Nullopt when it is no longer wanted.
  std::optional<std::string> call(const std::string& message, int descriptor,
                                  const std::atomic<bool>& cancelled, double patience);
  [[noreturn]] void stop(std::string why);

  pid_t id_ = -1;
  int socket_ = -1;
  std::atomic<bool> stopped_ = false;
  std::set<std::string> given_;  // The style sheets and pictures that it has been sent.
};

// Pixels of a band of a page, in memory that the game shares with the page's process, which paints
// them. The game draws them from there.
class SharedBand {
 public:
  // Throws Error when there is no memory for them.
  SharedBand(int width, int height);
  ~SharedBand();
  SharedBand(const SharedBand&) = delete;
  SharedBand& operator=(const SharedBand&) = delete;

  // The memory file, for the page's process to map, until it has been painted.
  int descriptor() const { return descriptor_; }
  void letGoOfDescriptor();
  Canvas canvas() const {
    return {.pixels = pixels_, .width = width_, .height = height_, .stride = stride_};
  }

 private:
  int width_;
  int height_;
  int stride_;
  std::size_t bytes_;
  int descriptor_ = -1;
  void* pixels_ = nullptr;
};

}  // namespace rt
