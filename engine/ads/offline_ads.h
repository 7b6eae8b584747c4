#pragma once
// The offline advertising service: our own house adverts, no network. Interstitials are a
// full-screen panel about tidying with a close button, rewarded "videos" an animated panel whose
// progress bar fills for `video_length_s` before the reward and the close, and banners a small
// strip. All of them are templates instantiated into one overlay drawn above every scene, which
// survives scene loads together with this component. Loads complete `load_delay_s` after they
// were asked for; tests can make every load or every show fail.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/ads/ad_service.h"
#include "engine/core/component.h"
#include "engine/core/field_codec.h"

namespace engine::ads {

class OfflineAds : public Component, public AdService {
 public:
  // Unscaled seconds, so a paused game still sees its advert through.
  float load_delay_s = 0.5f;
  float video_length_s = 4.0f;
  bool fail_loads = false;  // every load reports kNoFill
  bool fail_shows = false;  // a show puts nothing on screen and reports only the close
  std::string reward_type = "coins";
  double reward_amount = 10;
  std::string interstitial_template = "Prefabs/Ads/HouseAdvert";
  std::string video_template = "Prefabs/Ads/RewardedVideo";
  std::string banner_template = "Prefabs/Ads/Banner";
  // Overlay canvas units per density-independent pixel of a banner size.
  float banner_scale = 1;

  static constexpr const char* kNoFill = "No fill";
  static constexpr const char* kNotStarted = "The ad service has not been started";
  static constexpr const char* kNoUnit = "No ad unit id";
  static constexpr int kOverlaySortingOrder = 1000;

  const std::string& app_id() const { return app_id_; }
  bool started() const { return started_; }
  // The advert or banner panels on screen now, bottom first.
  std::vector<SceneObject*> panels() const;

  void initialize(std::string_view app_id) override;
  std::shared_ptr<BannerView> create_banner(std::string_view unit_id, AdSize size,
                                            AdPosition position) override;
  std::shared_ptr<InterstitialAd> create_interstitial(std::string_view unit_id) override;
  std::shared_ptr<RewardBasedVideoAd> rewarded_video() override;
  bool full_screen_showing() const override { return !showing_.empty(); }

  void update() override;

  // For the adverts of this service (engine/ads/offline_ads.cpp).
  // Runs `fire` on the first frame after this one on which `delay_s` unscaled seconds have
  // passed; `alive` false by then drops it.
  void after(float delay_s, std::function<bool()> alive, std::function<void()> fire);
  // Runs a load for `unit_id`: loaded or failed_to_load on `events`, then `on_loaded`.
  void begin_load(std::string_view unit_id, const std::weak_ptr<void>& owner, AdEvents& events,
                  std::function<void()> on_loaded);
  SceneObject* open_panel(const std::string& template_path);
  // Puts the advert owned by `keep` on screen until close_panel; when shows fail, only reports
  // its close and returns null.
  SceneObject* show_panel(const std::string& template_path, std::shared_ptr<void> keep,
                          AdEvents& events, bool video);
  void close_panel(SceneObject* panel);

 private:
  struct Pending {
    std::int64_t due_us;
    std::uint64_t after_frame;
    std::function<bool()> alive;
    std::function<void()> fire;
  };
  struct Showing;
  std::int64_t now_us() const;

  std::string app_id_;
  bool started_ = false;
  std::vector<Pending> pending_;
  std::vector<std::shared_ptr<Showing>> showing_;
  std::shared_ptr<RewardBasedVideoAd> video_;
};

// On the root of an advert template: its close button calls "Close".
class AdPanel : public Component {
 public:
  static void describe(TypeBuilder<AdPanel>& t);
  void Close();
};

// The offline service of the running engine (for tests that switch failures or read the panels).
OfflineAds& offline();

}  // namespace engine::ads
