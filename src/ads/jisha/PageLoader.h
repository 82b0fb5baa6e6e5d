#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "ads/jisha/NativeWebViewPackage.h"

class PromotionPage;

// What the loaders of the maker's two pages share: the request, the verdict on what came, and the
// rule for which links leave the app.
class PageLoader {
 public:
  virtual ~PageLoader() = default;

  void _createWebView();
  void _deleteWebView();
  // Shows the page if a good one is there, and otherwise requests it.
  void _start();
  // Parks the view. A load under way goes on.
  virtual void _stop();
  // Parks the view for a suspension; _onActive() puts it back, and asks again for a failed page.
  virtual void _chudan() { park(); }
  void _onActive();

  bool isStart() const { return startFlg; }

 protected:
  enum class Verdict { None, Good, Failed };

  PageLoader(PromotionPage& page, std::string_view viewType, std::string adUrl, double parkingY);

  // The runtime's version, which the server is told; 0 when the settings do not name one.
  static int airVer();

  virtual bool hasGoodPage() const = 0;
  virtual void onComplete();
  // In stage coordinates; fractions are cut off.
  void setArea(const rt::Rect& bounds);
  void park() { parkAt(parkingY); }
  void parkAt(double y);

  std::optional<NativeWebViewPackage> webView;
  Verdict ngFlg = Verdict::None;
  bool compFlg = false;  // A good page is loaded.

 private:
  void request();
  void fail();
  void onLocationChanging(rt::WebViewEvent& event);
  bool leavesTheApp(const std::string& target) const;

  PromotionPage& page;
  std::string_view viewType;
  const std::string adUrl;
  std::string adUrl_ram;  // The last request.
  double parkingY;
  rt::Rect area;
  bool setFlg = false;
  bool startFlg = false;  // The page is wanted on screen.
  std::vector<rt::Connection> listeners;
};
