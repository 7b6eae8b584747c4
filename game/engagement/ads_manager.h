#pragma once
// Puts adverts on screen through the ad service. Other scripts never call it: they raise one of the
// two request flags, and the manager serves it on its next frame. Every event of the service is
// written to the log; a reward adds 50 to "MoneyCount", and the room hears whether a requested
// video was watched to the end.
#include <memory>
#include <string>

#include "engine/ads/ad_service.h"
#include "engine/core/script.h"

namespace game {

class AdsManager : public engine::Script {
  static inline bool showRewarded_ = false;
  static inline bool showInterstitial_ = false;

 public:
  enum class BannerAdType {
    Banner = 0,
    SmartBanner = 1,
    LeaderBoard = 2,
    IABBanner = 3,
    MediumRectangle = 4
  };

  // Requests, served and cleared on the next frame of a running manager; a request made while none
  // runs is dropped when the next one is created. Read-only: asked for through the calls below.
  static constinit inline const bool& ShowRewardedAds = showRewarded_;
  static constinit inline const bool& ShowInterstitialAds = showInterstitial_;
  static void AskForRewardedVideo() { showRewarded_ = true; }
  static void AskForInterstitial() { showInterstitial_ = true; }
  // No request and no video followed, as at program start.
  static void ResetClassState();

  // The game's own identifiers; a scene may give others.
  std::string appId = "house-ads~1";
  std::string AndroidBannerId = "house-ads/101";
  std::string AndroidInterstitialId = "house-ads/102";
  std::string AndroidRewardedAd = "house-ads/103";
  engine::ads::AdPosition BannerPosition = engine::ads::AdPosition::bottom;
  BannerAdType BannerType = BannerAdType::Banner;
  bool IsTestAds = false;

  std::shared_ptr<engine::ads::BannerView> bannerView;
  std::shared_ptr<engine::ads::InterstitialAd> interstitial;
  std::shared_ptr<engine::ads::RewardBasedVideoAd> rewardBasedVideo;

  static void describe(engine::TypeBuilder<AdsManager>& t);
  static engine::ads::AdSize SizeOf(BannerAdType type);

  void awake() override;
  void start() override;
  void update() override;

  void RequestBanner();
  void RequestInterstitial();
  void RequestRewardBasedVideo();
  void ShowInterstitial();
  void ShowRewardBasedVideo();
  static engine::ads::AdRequest CreateAdRequest() { return {}; }

  // The service's events. They are heard even once the scene that asked for the advert has gone
  // (a button that leaves the scene asks for one in the same frame), so they act on nothing of a
  // manager.
  static void HandleAdLoaded();
  static void HandleAdFailedToLoad(const std::string& message);
  static void HandleAdOpened();
  static void HandleAdClosed();
  static void HandleAdLeftApplication();
  static void HandleInterstitialLoaded();
  static void HandleInterstitialFailedToLoad(const std::string& message);
  static void HandleInterstitialOpened();
  static void HandleInterstitialClosed();
  static void HandleInterstitialLeftApplication();
  static void HandleRewardBasedVideoLoaded();
  static void HandleRewardBasedVideoFailedToLoad(const std::string& message);
  static void HandleRewardBasedVideoOpened();
  static void HandleRewardBasedVideoStarted();
  static void HandleRewardBasedVideoRewarded(const engine::ads::Reward& reward);
  static void HandleRewardBasedVideoClosed();
  static void HandleRewardBasedVideoLeftApplication();

 private:
  // Tells a loaded room that waits for a video how it went ("FinishWatchingVideo" or
  // "FinishWatchingVideoError").
  static void ReportVideoOutcome(const char* method);
  static void SubscribeAdEvents(engine::ads::AdEvents& events, void (*loaded)(),
                                void (*failed)(const std::string&), void (*opened)(),
                                void (*closed)(), void (*left)());
  // Once for each video object of the service: the video outlives every manager.
  void SubscribeVideoEvents();

  static inline std::weak_ptr<engine::ads::RewardBasedVideoAd> subscribedVideo;
  static inline bool videoShowing = false;   // a video a manager showed is on screen
  static inline bool videoRewarded = false;  // and it has paid out
};

bool parse_enum(std::string_view name, AdsManager::BannerAdType& out);

}  // namespace game
