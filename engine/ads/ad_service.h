#pragma once
// The advertising service as the game sees it: started once with an application id, it makes
// banners and interstitials for unit ids and holds one rewarded video shared by every user. Each
// advert is loaded with a request and shown once loaded. Every event reaches its handlers on the
// frame loop, never inside the call that caused it and never on another thread.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/refs.h"

namespace engine::ads {

// A request with no options: no targeting, no test devices.
struct AdRequest {};

struct Reward {
  std::string type;
  double amount = 0;
};

enum class AdPosition { top, bottom, top_left, top_right, bottom_left, bottom_right, center };
bool parse_enum(std::string_view name, AdPosition& out);

// Banner sizes in density-independent pixels; a full-width banner spans the screen.
struct AdSize {
  int width = 320, height = 50;
  bool full_width = false;
  auto operator<=>(const AdSize&) const = default;
};
inline constexpr AdSize kBanner{320, 50};
inline constexpr AdSize kSmartBanner{0, 50, true};
inline constexpr AdSize kLeaderboard{728, 90};
inline constexpr AdSize kFullBanner{468, 60};
inline constexpr AdSize kMediumRectangle{300, 250};

// The unit ids this service documents for tests: they load like any other unit.
inline constexpr std::string_view kTestBannerUnit = "house-test/1001";
inline constexpr std::string_view kTestInterstitialUnit = "house-test/1002";
inline constexpr std::string_view kTestRewardedUnit = "house-test/1003";

// Handlers of one event, in the order they were added. A handler that belongs to a component is
// dropped once that component is destroyed, so nothing calls into a script that is gone.
template <class... A>
class AdEvent {
 public:
  using Handler = std::function<void(A...)>;
  void add(const Component* owner, Handler handler) {
    handlers_.push_back({owner ? owner->id() : 0, std::move(handler)});
  }
  void emit(A... args) {
    std::erase_if(handlers_, [](const Entry& e) { return e.owner && !component_by_id(e.owner); });
    // A handler may add handlers; those hear the next emission only.
    const std::size_t n = handlers_.size();
    for (std::size_t i = 0; i < n; ++i) {
      if (handlers_[i].owner && !component_by_id(handlers_[i].owner)) continue;
      Handler h = handlers_[i].fn;  // a copy: the list may grow while it runs
      h(args...);
    }
  }
  std::size_t size() const { return handlers_.size(); }

 private:
  struct Entry {
    std::uint64_t owner;
    Handler fn;
  };
  std::vector<Entry> handlers_;
};

struct AdEvents {
  AdEvent<> loaded;
  AdEvent<const std::string&> failed_to_load;  // the service's message
  AdEvent<> opening;
  AdEvent<> closed;
  AdEvent<> left_application;
};

// Shown by the service as soon as it has loaded.
class BannerView {
 public:
  virtual ~BannerView() = default;
  virtual void load(const AdRequest& request) = 0;
  // Takes the banner off the screen; it loads and reports nothing more.
  virtual void destroy() = 0;
  AdEvents events;
};

class InterstitialAd {
 public:
  virtual ~InterstitialAd() = default;
  virtual void load(const AdRequest& request) = 0;
  virtual bool is_loaded() const = 0;
  virtual void show() = 0;
  // It loads nothing more; a showing already on screen still runs to its close.
  virtual void destroy() = 0;
  AdEvents events;
};

class RewardBasedVideoAd {
 public:
  virtual ~RewardBasedVideoAd() = default;
  virtual void load(const AdRequest& request, std::string_view unit_id) = 0;
  virtual bool is_loaded() const = 0;
  virtual void show() = 0;
  AdEvents events;
  AdEvent<> started;
  AdEvent<const Reward&> rewarded;
};

class AdService {
 public:
  virtual ~AdService() = default;
  virtual void initialize(std::string_view app_id) = 0;
  virtual std::shared_ptr<BannerView> create_banner(std::string_view unit_id, AdSize size,
                                                    AdPosition position) = 0;
  virtual std::shared_ptr<InterstitialAd> create_interstitial(std::string_view unit_id) = 0;
  virtual std::shared_ptr<RewardBasedVideoAd> rewarded_video() = 0;
  // An interstitial or a video is on screen, from its show until it has closed.
  virtual bool full_screen_showing() const = 0;
};

// The service of the running engine. Without a network this is the offline service
// (engine/ads/offline_ads.h), made on first use and kept across scene loads.
AdService& service();

}  // namespace engine::ads
