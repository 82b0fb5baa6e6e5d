#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "runtime/web/WebView.h"

// One web view, placed in stage units whatever the screen.
class NativeWebViewPackage {
 public:
  using Listener = std::function<void(rt::WebViewEvent&)>;

  // A view of the first kind keeps off the screen while any full-screen advertisement is up.
  static constexpr std::string_view TYPE_AD = "ad";
  static constexpr std::string_view TYPE_ZENGAMEN = "zengamen";
  static constexpr std::string_view TYPE_WALL = "wall";
  static constexpr std::string_view TYPE_ADHOUCHI = "ad_houchi";

  NativeWebViewPackage();
  ~NativeWebViewPackage() { dispose(); }
  NativeWebViewPackage(const NativeWebViewPackage&) = delete;
  NativeWebViewPackage& operator=(const NativeWebViewPackage&) = delete;

  // From stage units to the pixels in which the view is placed.
  static rt::Rect convertViewPort(const rt::Rect& area);

  void setType(std::string_view type) { view_type = type; }
  // A negative y parks the view out of sight, where it keeps its page and goes on loading.
  void setViewPort(rt::Rect area);

  // Throws rt::Error for a load that cannot start.
  void loadURL(const std::string& url);
  void stop() { view->stop(); }
  std::string title() const { return view->title(); }
  const std::string& location() const { return view->location(); }

  // Dropping the connection removes the listener.
  rt::Connection addEventListener(rt::WebViewEvent::Type type, Listener listener);
  void dispose() { view->dispose(); }

 private:
  rt::Ref<rt::WebView> view;
  std::string view_type{TYPE_AD};
  bool isAndroid;
  std::string nativeUrl;
};
