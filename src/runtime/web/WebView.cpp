#include "runtime/web/WebView.h"

#include <fmt/core.h>

#include <algorithm>
#include <cmath>
#include <utility>

#include "runtime/core/Error.h"
#include "runtime/display/Changes.h"
#include "runtime/display/Stage.h"
#include "runtime/render/Picture.h"
#include "runtime/render/Surface.h"
#include "runtime/system/Console.h"
#include "runtime/system/Runtime.h"
#include "runtime/system/StageView.h"
#include "runtime/system/Url.h"
#include "runtime/web/BoundedDocument.h"

namespace rt {
namespace {

using Type = WebViewEvent::Type;

constexpr int MOST_REDIRECTS = 10;
// At most this many style sheets and pictures come at once, each no larger than a page allows. Each
// new connection's handshake is worked out on the game's thread, and the next fetches reuse them.
constexpr std::size_t MOST_FETCHES = 4;
constexpr std::size_t LARGEST_RESOURCE =
    std::max(pageLimits::PICTURE_BYTES, pageLimits::STYLE_SHEET_BYTES);
// What a page's files may bring in a second. The game's thread receives them, and decrypts them, so
// they come uncompressed: a small reply can inflate to megabytes at once.
constexpr std::size_t MOST_BYTES_PER_SECOND = 8 << 20;
// A finger that strays less than this is still tapping.
constexpr double TAP_SLACK = 12;

bool isWeb(std::string_view address) {
  const auto url = Url::parse(address);
  return url && url->isWeb();
}

// A band of a page a view and a half high, so that a short scroll needs no new one.
constexpr double PAINTED_VIEWS = 1.5;

// What a page was made of and made into was built on the worker, and is taken down there too: a
// framework's document and its pixels take longer to free than a frame has. The job holds them,
// and the worker lets go of a job's closure whether it runs or not. Never a Picture, which the
// renderer's cache of the game's thread forgets as it goes.
template <typename... Held>
void freeOnWorker(Held&&... held) {
  // With no worker there is no page, and nothing that the worker made.
  if (!Runtime::exists() || !Runtime::current().hasWorker()) return;
  Runtime::current().worker().run([... held = std::forward<Held>(held)](const std::atomic<bool>&) {
    return Worker::Completion{};
  });
}

}  // namespace

// What a page's process painted of a page: the band of it from `top` down, at `scale` pixels a
// length, in memory that the game shares with the process. Its size is the view's, whatever the
// page, so it is the game's memory rather than the page's.
struct WebView::Painted {
  Painted(int width, int height) : band(width, height), pixels(band.canvas()) {}

  SharedBand band;
  Surface pixels;  // Over the band's, and so let go of first.
  long page = 0;   // Which of the view's pages.
  double top = 0;
  double height = 0;
  double width = 0;
  double scale = 1;

  bool shows(long number, const Rect& area, double scroll, double scaled, double pageHeight) const {
    return page == number && width == area.width && scale == scaled && top <= scroll &&
           scroll + std::min(area.height, pageHeight) <= top + height;
  }
};

namespace {

// The part of a page that shows at one scroll position, from what the worker has painted of it.
// Blank where nothing has been painted yet.
class PagePicture final : public Picture {
 public:
  PagePicture(std::shared_ptr<const WebView::Painted> painted, const Rect& area, double scroll,
              double pageHeight)
      : painted_(std::move(painted)), area_(area), scroll_(scroll), pageHeight_(pageHeight) {}

  Rect bounds() const override { return area_; }

  void paint(Surface& surface, const Matrix& matrix) const override {
    Pen pen(surface, matrix);
    pen.clipTo(area_);
    pen.setColor(0xFFFFFF);
    cairo_paint(pen);
    if (painted_) {
      cairo_save(pen);
      cairo_translate(pen, 0, painted_->top - scroll_);
      cairo_scale(pen, 1 / painted_->scale, 1 / painted_->scale);
      cairo_set_source_surface(pen, painted_->pixels.get(), 0, 0);
      cairo_paint(pen);
      cairo_restore(pen);
    }
    if (pageHeight_ > area_.height) drawScrollBar(pen);
  }

 private:
  void drawScrollBar(Pen& pen) const {
    constexpr double INSET = 7;
    const double scale = (area_.height - 2 * INSET) / pageHeight_;
    pen.setColor(0x808080, 0.6);
    cairo_set_line_width(pen, 5);
    cairo_set_line_cap(pen, CAIRO_LINE_CAP_ROUND);
    cairo_move_to(pen, area_.width - INSET, INSET + scroll_ * scale);
    cairo_rel_line_to(pen, 0, area_.height * scale);
    cairo_stroke(pen);
  }

  std::shared_ptr<const WebView::Painted> painted_;
  Rect area_;
  double scroll_;
  double pageHeight_;
};

}  // namespace

WebView::WebView(PixelSize screen) {
  Stage& stage = Runtime::current().stage();
  const Matrix stageToScreen = fitStage(stage, screen, Margins::Shown).matrix;
  screenToStage_ = stageToScreen.inverted().value_or(Matrix{});
  paintScale_ = std::max(std::hypot(stageToScreen.a, stageToScreen.b), 0.01);
  // Just above the app's root, and so beneath whatever else has been put on the stage.
  stage.addChildAt(*this, 1);

  // The stage hears the rest of a drag, wherever it goes.
  using Pointer = PointerEvent::Type;
  pointerListeners_.push_back(onPointer(Pointer::Down, [this](const PointerEvent& event) {
    press_ = Press{event.stage, scroll_};
  }));
  pointerListeners_.push_back(
      stage.onPointer(Pointer::Move, [this](const PointerEvent& event) { drag(event.stage); }));
  pointerListeners_.push_back(
      stage.onPointer(Pointer::Up, [this](const PointerEvent& event) { release(event.stage); }));
  pointerListeners_.push_back(stage.pointerLeft.connect([this] { press_.reset(); }));
}

WebView::~WebView() {
  picture_.reset();
  freeOnWorker(std::move(page_), std::move(painted_), std::move(next_), std::move(shown_));
}

void WebView::setViewPort(const Rect& viewPort) {
  viewPort_ = viewPort;
  const Rect onStage = screenToStage_.map(viewPort);
  setPosition({onStage.x, onStage.y});
  const Rect area{0, 0, onStage.width, onStage.height};
  if (std::exchange(area_, area) != area) layOut(Layout::Resized);
}

void WebView::loadURL(const std::string& url) {
  if (!isWeb(url)) throw Error("a web view loads only http and https addresses");
  request(url, 0);
}

void WebView::stop() {
  documentRequest_.close();
  resourceRequests_.clear();
  waitingResources_.clear();
  reading_.reset();
  layout_.reset();
}

void WebView::dispose() {
  stop();
  painting_.reset();
  picture_.reset();
  freeOnWorker(std::exchange(page_, nullptr), std::exchange(painted_, nullptr),
               std::exchange(next_, {}), std::exchange(shown_, {}));
  Changes::note();
  pointerListeners_.clear();
  removeFromParent();
}

std::string WebView::title() const { return page_ ? page_->layout->title : ""; }

bool WebView::painted() const {
  return page_ && !layout_ && painted_ &&
         painted_->shows(pageNumber_, area_, scroll_, paintScale_,
                         std::max(page_->layout->height, area_.height));
}

std::shared_ptr<const Picture> WebView::picture() const {
  if (!picture_) {
    picture_ =
        std::make_shared<PagePicture>(painted_, area_, scroll_, page_ ? page_->layout->height : 0);
  }
  return picture_;
}

bool WebView::announce(WebViewEvent event) {
  events.emit(event);
  // A listener may have disposed of the view.
  return !event.defaultPrevented && parent();
}

void WebView::request(const std::string& url, int redirects) {
  stop();
  documentRequest_.load({.url = url,
                         .followRedirects = false,
                         .largestBody = pageLimits::DOCUMENT_BYTES,
                         .compressed = false,
                         .mostBytesPerSecond = MOST_BYTES_PER_SECOND},
                        [this, url, redirects](HttpResponse& response) {
                          response.url = url;  // As it was asked for, not as libcurl spells it.
                          receive(std::move(response), redirects);
                        });
}

void WebView::receive(HttpResponse response, int redirects) {
  const auto fail = [&](std::string why) { announce({Type::Error, response.url, std::move(why)}); };
  if (response.tooLarge) {
    return refuse(documentTooLarge().what(), response.url);
  }
  if (!response.ok()) return fail(response.error);

  if (const std::string& target = response.redirectUrl; !target.empty()) {
    if (!announce({Type::LocationChanging, target})) return;
    if (redirects == MOST_REDIRECTS) return fail("Too many redirects");
    // The request itself refuses whatever is not http or https.
    return request(target, redirects + 1);
  }

  freeOnWorker(std::exchange(
      next_, {.document = std::make_shared<const HttpResponse>(std::move(response))}));
  layouts_ = 0;
  complete_ = false;
  reading_ =
      Runtime::current().worker().run([this, source = next_](const std::atomic<bool>& cancelled) {
        return readOffThread(this, source, cancelled);
      });
}

Worker::Completion WebView::readOffThread(WebView* view, const Source& source,
                                          const std::atomic<bool>& cancelled) {
  std::string refused;
  try {
    auto process = std::make_shared<PageProcess>();
    auto named = process->read(*source.document, cancelled);
    if (cancelled) return nullptr;  // It goes here, rather than on the game's thread.
    return [view, process = std::move(process), named = std::move(named)] {
      view->haveRead(process, named);
    };
  } catch (const std::bad_alloc&) {
    refused = "it needs more memory than there is";
  } catch (const std::exception& error) {
    refused = error.what();
  }
  return [view, refused, location = source.document->url] { view->refuse(refused, location); };
}

// What the document's elements name is fetched before it is laid out, as a browser waits for the
// sheets in a page's head: a page laid out without them would only have to be laid out again.
void WebView::haveRead(std::shared_ptr<PageProcess> process,
                       const std::vector<std::string>& named) {
  reading_.reset();
  next_.process = std::move(process);
  fetch(named, Layout::DocumentCame);
}

void WebView::fetch(const std::vector<std::string>& resources, Layout then) {
  fetchedFor_ = then;
  waitingResources_.assign(resources.begin(), resources.end());
  if (waitingResources_.empty()) return layOut(then);
  fetchMore();
}

// A style sheet may name more sheets and pictures, which only a layout with it finds, so this goes
// round until nothing is missing.
void WebView::fetchResources() {
  const std::vector<std::string>& missing = page_->layout->missing;
  if (missing.empty()) {
    // A new size that a listener gives the view as it hears this is still part of the load.
    announce({Type::Complete, location_});
    complete_ = true;
    return;
  }
  fetch(missing, Layout::ResourcesCame);
}

void WebView::fetchMore() {
  while (resourceRequests_.size() < MOST_FETCHES && !waitingResources_.empty()) {
    const std::string url = std::move(waitingResources_.front());
    waitingResources_.pop_front();
    resourceRequests_[url].load(
        {.url = url,
         .largestBody = LARGEST_RESOURCE,
         .compressed = false,
         .mostBytesPerSecond = MOST_BYTES_PER_SECOND},
        [this, url](HttpResponse& response) {
          resourceRequests_.erase(url);
          if (response.tooLarge) {
            return refuse(fmt::format("a style sheet or picture is larger than {} MiB",
                                      LARGEST_RESOURCE >> 20),
                          next_.document->url);
          }
          if (response.ok() &&
              resourceBytes() + response.body.size() > pageLimits::ALL_RESOURCE_BYTES) {
            return refuse(fmt::format("its style sheets and pictures are larger than {} MiB",
                                      pageLimits::ALL_RESOURCE_BYTES >> 20),
                          next_.document->url);
          }
          // A sheet of megabytes is handed on, not copied.
          next_.resources[url] = response.ok()
                                     ? std::make_shared<const std::string>(std::move(response.body))
                                     : nullptr;
          fetchMore();
          if (resourceRequests_.empty()) layOut(fetchedFor_);
        });
  }
}

std::size_t WebView::resourceBytes() const {
  std::size_t bytes = 0;
  for (const auto& [url, body] : next_.resources) bytes += body ? body->size() : 0;
  return bytes;
}

void WebView::layOut(Layout why) {
  // A new size waits for the document's first layout, which will be at that size.
  const bool laidOutBefore = next_.process && shown_.process == next_.process;
  if (!next_.process || (why == Layout::Resized && !layout_ && !laidOutBefore)) {
    return scrollTo(scroll_);
  }
  // A layout that is replaced owes what it would have been followed by.
  if (layout_) why = std::max(why, layingOut_);
  layingOut_ = why;
  ++layouts_;
  // Until the page is complete, every layout of it counts towards its bound, at whatever size; a
  // new size once it is, as the player's turn of the screen, gets what its last layout had.
  const bool resized = why == Layout::Resized && complete_;
  // The process keeps the layout that shows, for painting, until it has made the next.
  const long shown = page_ && page_->process == next_.process ? page_->number : 0;
  layout_ = Runtime::current().worker().run([this, source = next_, number = ++layoutsAsked_, shown,
                                             width = area_.width, height = area_.height, resized,
                                             why](const std::atomic<bool>& cancelled) {
    return layOutOffThread(this, source, number, shown, width, height, resized, why, cancelled);
  });
}

Worker::Completion WebView::layOutOffThread(WebView* view, const Source& source, long number,
                                            long shown, double width, double height, bool resized,
                                            Layout why, const std::atomic<bool>& cancelled) {
  std::string refused;
  try {
    auto layout =
        source.process->layOut(number, source.resources, width, height, shown, resized, cancelled);
    if (!layout || cancelled) return nullptr;  // It goes here, rather than on the game's thread.
    auto page = std::make_shared<const LaidOut>(
        LaidOut{.process = source.process, .number = number, .layout = std::move(layout)});
    return [view, page = std::move(page), why] { view->laidOut(page, why); };
  } catch (const std::bad_alloc&) {
    refused = "it needs more memory than there is";
  } catch (const std::exception& error) {
    refused = error.what();
  }
  return [view, refused, location = source.document->url] { view->refuse(refused, location); };
}

void WebView::laidOut(std::shared_ptr<const LaidOut> page, Layout why) {
  layout_.reset();
  freeOnWorker(std::exchange(shown_, next_));
  ++pageNumber_;
  letGoOf(std::exchange(page_, std::move(page)));
  if (why == Layout::Resized) return scrollTo(scroll_);
  if (why == Layout::DocumentCame) {
    location_ = shown_.document->url;
    scrollTo(0);
    if (!announce({Type::LocationChange, location_}) || documentRequest_.loading()) return;
  } else {
    scrollTo(scroll_);
  }
  fetchResources();
}

// A page that costs too much fails as one that did not arrive does. The page before stays as it is,
// and nothing is laid out again until the next load.
void WebView::refuse(const std::string& why, std::string location) {
  stop();
  freeOnWorker(std::exchange(next_, {}), std::exchange(shown_, {}));
  // Nothing more of a page whose process has stopped can be painted.
  if (page_ && page_->process->stopped()) {
    painting_.reset();
    letGoOf(std::exchange(page_, nullptr));
    freeOnWorker(std::exchange(painted_, nullptr));
    Changes::note();
  }
  printLine("[WebView] <WARNING> A page was refused: " + why);
  announce({Type::Error, std::move(location), why});
}

// A large page takes a while to take down too, so the worker does it. Whether a paint job still
// holds the page makes no difference: whichever copy goes last goes off the game's thread.
void WebView::letGoOf(std::shared_ptr<const LaidOut> page) {
  picture_.reset();
  freeOnWorker(std::move(page));
}

void WebView::scrollTo(double scroll) {
  scroll_ =
      std::clamp(scroll, 0.0, page_ ? std::max(page_->layout->height - area_.height, 0.0) : 0);
  picture_.reset();
  Changes::note();
  paint();
}

// The worker paints a band around what shows, and then again whenever the view shows more than
// the band that it painted last.
void WebView::paint() {
  if (painting_) return void(paintAgain_ = true);
  if (!page_ || area_.empty()) return;
  const double pageHeight = std::max(page_->layout->height, area_.height);
  if (painted_ && painted_->shows(pageNumber_, area_, scroll_, paintScale_, pageHeight)) return;

  const double height = std::min(area_.height * PAINTED_VIEWS, pageHeight);
  const double top = std::clamp(scroll_ - (height - area_.height) / 2, 0.0, pageHeight - height);
  painting_ = Runtime::current().worker().run(
      [this, page = page_, number = pageNumber_, width = area_.width, top, height,
       scale = paintScale_](const std::atomic<bool>& cancelled) -> Worker::Completion {
        try {
          return paintOffThread(this, *page, number, width, top, height, scale, cancelled);
        } catch (const PageRefused& refused) {
          // Its band would take the page past its memory: it goes, as a page refused in layout.
          return [view = this, why = std::string(refused.what())] {
            view->painting_.reset();
            view->letGoOf(std::exchange(view->page_, nullptr));
            freeOnWorker(std::exchange(view->painted_, nullptr));
            Changes::note();
            view->refuse(why, view->location_);
          };
        } catch (const std::exception&) {
          // No memory for the pixels: what was painted before stays, and a scroll tries again.
          return [view = this] { view->paintingEnded(); };
        }
      });
}

Worker::Completion WebView::paintOffThread(WebView* view, const LaidOut& page, long number,
                                           double width, double top, double height, double scale,
                                           const std::atomic<bool>& cancelled) {
  auto painted = std::make_shared<Painted>(static_cast<int>(std::ceil(width * scale)),
                                           static_cast<int>(std::ceil(height * scale)));
  painted->page = number;
  painted->top = top;
  painted->height = height;
  painted->width = width;
  painted->scale = scale;
  if (!page.process->paint(page.number, width, top, height, scale, painted->band.descriptor(),
                           cancelled)) {
    // The layout had gone by the time that its process came to it: a later one shows.
    return [view] { view->paintingEnded(); };
  }
  painted->band.letGoOfDescriptor();
  painted->pixels.markDrawn();
  return [view, painted = std::move(painted)] {
    view->picture_.reset();
    freeOnWorker(std::exchange(view->painted_, painted));
    Changes::note();
    view->paintingEnded();
  };
}

void WebView::paintingEnded() {
  painting_.reset();
  if (std::exchange(paintAgain_, false)) paint();
}

void WebView::drag(Point onStage) {
  if (!press_) return;
  if (distance(onStage, press_->start) > TAP_SLACK) press_->dragging = true;
  if (press_->dragging) scrollTo(press_->scroll + press_->start.y - onStage.y);
}

void WebView::release(Point onStage) {
  drag(onStage);
  const auto press = std::exchange(press_, std::nullopt);
  const Point local = stageToLocal(onStage);
  if (!press || press->dragging || !page_ || !area_.contains(local)) return;
  if (const auto link = page_->layout->linkAt(local, scroll_)) follow(*link);
}

void WebView::follow(const std::string& link) {
  if (link.starts_with('#')) return scrollTo(page_->layout->topOf(percentDecode(link.substr(1))));
  const std::string target = page_->layout->resolve(link);
  if (announce({Type::LocationChanging, target}) && isWeb(target)) request(target, 0);
}

DisplayObject::Hit WebView::pick(Point local, Point /*onStage*/) {
  return area_.contains(local) ? Hit{Hit::Kind::Target, this} : Hit{};
}

}  // namespace rt
