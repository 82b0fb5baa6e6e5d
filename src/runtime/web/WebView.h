#pragma once

#include <deque>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "runtime/display/DisplayObject.h"
#include "runtime/system/Host.h"
#include "runtime/system/Http.h"
#include "runtime/system/Worker.h"
#include "runtime/web/HtmlPage.h"
#include "runtime/web/PageProcess.h"

namespace rt {

struct WebViewEvent {
  enum class Type { Complete, LocationChange, LocationChanging, Error };

  Type type = Type::Complete;
  std::string location;  // For LocationChanging, the target.
  std::string error;
  // A listener to LocationChanging sets this to keep the view on its page.
  bool defaultPrevented = false;
};

// Shows a web page above the whole app, as a phone's native view does, and lets a finger scroll it
// and tap its links. It speaks only http and https, opens no file and runs no script.
//
// A tapped link and each redirect are announced by LocationChanging. LocationChange comes when a
// document has arrived and been laid out, with the style sheets and pictures that its elements
// name, and Complete once those that its sheets name have come too.
//
// Each page is read, laid out and painted in a process of its own, which the runtime's worker talks
// to, so that none can hold up a frame and none can end the game; until a page is ready, the one
// before it shows. A page that would cost more than a page may, or whose process stops, fails with
// Error, as one that did not arrive does, and the log says why.
class WebView final : public DisplayObject {
 public:
  // Puts itself on the stage. View ports are in the pixels of a screen of that size.
  explicit WebView(PixelSize screen);

  const Rect& viewPort() const { return viewPort_; }
  void setViewPort(const Rect& viewPort);

  // Throws Error for an address that is not http or https. No event comes from inside the call.
  void loadURL(const std::string& url);
  // Abandons the load under way, without an event.
  void stop();
  // Stops, forgets the page and leaves the stage.
  void dispose();

  // Both are those of the last document that arrived.
  const std::string& location() const { return location_; }
  std::string title() const;

  std::shared_ptr<const Picture> picture() const override;
  // The layouts begun for the last document that came, whether finished or not.
  int layouts() const { return layouts_; }
  // Whether its page, as it is laid out for its present size, has been painted where it shows.
  bool painted() const;

  Signal<WebViewEvent&> events;

  struct Painted;

 private:
  struct Press {
    Point start;
    double scroll = 0;
    bool dragging = false;
  };
  // Why a page is being laid out, from the least to the most that follows it.
  enum class Layout { Resized, ResourcesCame, DocumentCame };
  // A document, as it came, the process that has read it, and what has come for it.
  struct Source {
    std::shared_ptr<const HttpResponse> document;
    std::shared_ptr<PageProcess> process;
    PageResources resources;
  };
  // A layout of a page, as its process made it.
  struct LaidOut {
    std::shared_ptr<PageProcess> process;
    long number = 0;  // Among the process's layouts.
    std::shared_ptr<const PageLayout> layout;
  };

  ~WebView() override;

  // Answers whether the event's default action is still wanted.
  bool announce(WebViewEvent event);
  void request(const std::string& url, int redirects);
  void receive(HttpResponse response, int redirects);
  // Runs on the worker, as layOutOffThread does.
  static Worker::Completion readOffThread(WebView* view, const Source& source,
                                          const std::atomic<bool>& cancelled);
  void haveRead(std::shared_ptr<PageProcess> process, const std::vector<std::string>& named);
  void fetch(const std::vector<std::string>& resources, Layout then);
  void fetchResources();
  void fetchMore();
  // What has come for the document being laid out.
  std::size_t resourceBytes() const;
  void layOut(Layout why);
  // These two run on the worker, and touch no view: the completion that they answer runs only if
  // the view is still there to want it.
  static Worker::Completion layOutOffThread(WebView* view, const Source& source, long number,
                                            long shown, double width, double height, bool resized,
                                            Layout why, const std::atomic<bool>& cancelled);
  void laidOut(std::shared_ptr<const LaidOut> page, Layout why);
  // The location is a copy, since what it comes from goes.
  void refuse(const std::string& why, std::string location);
  void letGoOf(std::shared_ptr<const LaidOut> page);
  void scrollTo(double scroll);
  void paint();
  // Once a painting has ended, however it ended: the next, if the view has moved meanwhile.
  void paintingEnded();
  static Worker::Completion paintOffThread(WebView* view, const LaidOut& page, long number,
                                           double width, double top, double height, double scale,
                                           const std::atomic<bool>& cancelled);
  void drag(Point onStage);
  void release(Point onStage);
  void follow(const std::string& link);
  Hit pick(Point local, Point onStage) override;

  Matrix screenToStage_;
  Rect viewPort_;
  Rect area_;  // In the view's own coordinates, which have the stage's scale.
  std::string location_;
  Source next_;   // Of the page being laid out, or to be laid out again.
  Source shown_;  // Of page_.
  Worker::Ticket reading_;
  Worker::Ticket layout_;
  Layout layingOut_ = Layout::Resized;
  Layout fetchedFor_ = Layout::ResourcesCame;  // The layout that follows what is being fetched.
  bool complete_ = false;                      // Complete has been announced for the document.
  std::shared_ptr<const LaidOut> page_;
  int layouts_ = 0;
  long layoutsAsked_ = 0;  // Numbers each layout that a process is asked for.
  long pageNumber_ = 0;    // Counts the pages laid out, so that what was painted of one is known.
  double paintScale_ = 1;  // Pixels of the screen to a length of the view.
  std::shared_ptr<const Painted> painted_;
  Worker::Ticket painting_;
  bool paintAgain_ = false;
  double scroll_ = 0;
  std::optional<Press> press_;
  mutable std::shared_ptr<const Picture> picture_;
  HttpRequest documentRequest_;
  std::map<std::string, HttpRequest> resourceRequests_;
  std::deque<std::string> waitingResources_;
  std::vector<Connection> pointerListeners_;
};

}  // namespace rt
