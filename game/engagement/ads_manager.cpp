/*
 * Loads and shows a banner, an interstitial and a rewarded video, and carries the video's result
 * to the money count and the waiting room. At start the service is initialised first, then all
 * three adverts are requested; after that each frame turns a raised flag into a show followed by a
 * request for the next advert. The event handlers are static, so what they share, whether a video
 * is showing and whether it has paid, lives in static members that outlast a manager.
 */
#include "game/engagement/ads_manager.h"

#include <charconv>
#include <limits>

#include "engine/core/engine.h"
#include "engine/core/services.h"
#include "engine/device/log.h"
#include "engine/store/settings_store.h"
#include "game/room/room_scene.h"
#include "game/state/game_data.h"

namespace game {
namespace {

// The payout is fixed: the amount the service reports with a reward is only logged.
constexpr int kMoneyPerReward = 50;

void Log(const std::string& line) {
  engine::log().write(line);
}

// Gives the fewest digits that read back as the same double: 10.0 becomes "10" and 0.1 stays
// "0.1". Such text needs at most 24 characters, so the buffer cannot run out. to_chars writes no
// terminator, hence the string built from both ends.
std::string Shortest(double v) {
  char buf[32];
  const auto r = std::to_chars(buf, buf + sizeof buf, v);
  return std::string(buf, r.ptr);
}

}  // namespace

// Matches the exact spelling, case included: "banner" is refused. On false, out keeps the value it
// had.
bool parse_enum(std::string_view name, AdsManager::BannerAdType& out) {
  using T = AdsManager::BannerAdType;
  // A type added to BannerAdType needs a row here before its name is accepted, and a case in
  // SizeOf.
  static constexpr std::pair<std::string_view, T> kNames[] = {
      {"Banner", T::Banner},
      {"SmartBanner", T::SmartBanner},
      {"LeaderBoard", T::LeaderBoard},
      {"IABBanner", T::IABBanner},
      {"MediumRectangle", T::MediumRectangle},
  };
  for (const auto& [n, t] : kNames)
    if (n == name) {
      out = t;
      return true;
    }
  return false;
}

void AdsManager::describe(engine::TypeBuilder<AdsManager>& t) {
  t.field("appId", &AdsManager::appId)
      .field("AndroidBannerId", &AdsManager::AndroidBannerId)
      .field("AndroidInterstitialId", &AdsManager::AndroidInterstitialId)
      .field("AndroidRewardedAd", &AdsManager::AndroidRewardedAd)
      .field("BannerPosition", &AdsManager::BannerPosition)
      .field("BannerType", &AdsManager::BannerType)
      .field("IsTestAds", &AdsManager::IsTestAds)
      .method("RequestBanner", &AdsManager::RequestBanner)
      .method("RequestInterstitial", &AdsManager::RequestInterstitial)
      .method("RequestRewardBasedVideo", &AdsManager::RequestRewardBasedVideo)
      .method("ShowInterstitial", &AdsManager::ShowInterstitial)
      .method("ShowRewardBasedVideo", &AdsManager::ShowRewardBasedVideo);
}

engine::ads::AdSize AdsManager::SizeOf(BannerAdType type) {
  switch (type) {
    case BannerAdType::Banner:
      return engine::ads::kBanner;
    case BannerAdType::SmartBanner:
      return engine::ads::kSmartBanner;
    case BannerAdType::LeaderBoard:
      return engine::ads::kLeaderboard;
    case BannerAdType::IABBanner:
      return engine::ads::kFullBanner;
    case BannerAdType::MediumRectangle:
      return engine::ads::kMediumRectangle;
  }
  // Reached only by a value outside the enum, such as a number cast to it; it gets the plain
  // banner size.
  return engine::ads::kBanner;
}

void AdsManager::ResetClassState() {
  showRewarded_ = showInterstitial_ = false;
  // Forgetting the video makes the next SubscribeVideoEvents add its handlers again.
  subscribedVideo.reset();
  videoShowing = videoRewarded = false;
}

void AdsManager::awake() {
  // Test units replace whatever ids the scene gave. This has to happen before start, whose
  // requests read them; appId stays as it was.
  if (IsTestAds) {
    AndroidBannerId = engine::ads::kTestBannerUnit;
    AndroidInterstitialId = engine::ads::kTestInterstitialUnit;
    AndroidRewardedAd = engine::ads::kTestRewardedUnit;
  }
  showRewarded_ = false;
  showInterstitial_ = false;
}

void AdsManager::start() {
  engine::ads::AdService& ads = engine::ads::service();
  ads.initialize(appId);
  // Fetched before the requests below, because RequestRewardBasedVideo does nothing while this
  // pointer is null.
  rewardBasedVideo = ads.rewarded_video();
  RequestBanner();
  RequestInterstitial();
  RequestRewardBasedVideo();
  SubscribeVideoEvents();
}

void AdsManager::SubscribeVideoEvents() {
  // A later manager that gets the same video object stops here. Without this check the handlers
  // would be added once per manager, and after two scenes one video would pay 100 instead of 50.
  // The weak pointer does not keep the video alive; once it has expired, lock gives null, which
  // differs from the new object, so that one is subscribed.
  if (!rewardBasedVideo || subscribedVideo.lock() == rewardBasedVideo) return;
  subscribedVideo = rewardBasedVideo;
  videoShowing = videoRewarded = false;
  auto& v = *rewardBasedVideo;
  SubscribeAdEvents(v.events, &HandleRewardBasedVideoLoaded, &HandleRewardBasedVideoFailedToLoad,
                    &HandleRewardBasedVideoOpened, &HandleRewardBasedVideoClosed,
                    &HandleRewardBasedVideoLeftApplication);
  v.started.add(nullptr, &HandleRewardBasedVideoStarted);
  v.rewarded.add(nullptr, &HandleRewardBasedVideoRewarded);
}

// Several requests raised before one frame give a single show. A flag is cleared whether or not
// its advert was ready, so a request that came too early is not tried again later.
void AdsManager::update() {
  if (ShowRewardedAds) {
    ShowRewardBasedVideo();
    RequestRewardBasedVideo();
  }
  showRewarded_ = false;
  if (ShowInterstitialAds) {
    ShowInterstitial();
    RequestInterstitial();
  }
  showInterstitial_ = false;
}

// Wires the five events that all three kinds of advert have; the video's started and rewarded
// events are added by SubscribeVideoEvents. The handlers are plain functions, so nothing
// registered here points into a manager that may be gone.
void AdsManager::SubscribeAdEvents(engine::ads::AdEvents& events, void (*loaded)(),
                                   void (*failed)(const std::string&), void (*opened)(),
                                   void (*closed)(), void (*left)()) {
  events.loaded.add(nullptr, loaded);
  events.failed_to_load.add(nullptr, failed);
  events.opening.add(nullptr, opened);
  events.closed.add(nullptr, closed);
  events.left_application.add(nullptr, left);
}

// The previous banner is destroyed first, so asking again replaces it instead of adding a second.
// The handlers go on before load, so that no event of the loading is missed.
void AdsManager::RequestBanner() {
  if (bannerView) bannerView->destroy();
  bannerView =
      engine::ads::service().create_banner(AndroidBannerId, SizeOf(BannerType), BannerPosition);
  SubscribeAdEvents(bannerView->events, &HandleAdLoaded, &HandleAdFailedToLoad, &HandleAdOpened,
                    &HandleAdClosed, &HandleAdLeftApplication);
  bannerView->load(engine::ads::AdRequest{});
}

// Each request makes a new object, so the handlers must be added each time, unlike those of the
// video, which is one object loaded again and again.
void AdsManager::RequestInterstitial() {
  if (interstitial) interstitial->destroy();
  interstitial = engine::ads::service().create_interstitial(AndroidInterstitialId);
  SubscribeAdEvents(interstitial->events, &HandleInterstitialLoaded,
                    &HandleInterstitialFailedToLoad, &HandleInterstitialOpened,
                    &HandleInterstitialClosed, &HandleInterstitialLeftApplication);
  interstitial->load(CreateAdRequest());
}

void AdsManager::RequestRewardBasedVideo() {
  if (rewardBasedVideo) rewardBasedVideo->load(CreateAdRequest(), AndroidRewardedAd);
}

// An interstitial that is not ready is only logged; nobody waits for its outcome.
void AdsManager::ShowInterstitial() {
  if (interstitial && interstitial->is_loaded())
    interstitial->show();
  else
    Log("Interstitial is not ready yet");
}

void AdsManager::ShowRewardBasedVideo() {
  if (rewardBasedVideo && rewardBasedVideo->is_loaded()) {
    // The loaded video is used up by showing it; the ready mark returns when the loaded event
    // comes for the next one.
    GameData::SetVideoReady(false);
    // Both marks are set before show, so that an event raised during the call already finds them
    // right.
    videoShowing = true;
    videoRewarded = false;
    rewardBasedVideo->show();
  } else {
    Log("Reward based video ad is not ready yet");
    // No video opens, so no closed event will follow; the room has to be told here.
    ReportVideoOutcome("FinishWatchingVideoError");
  }
}

// Looks the room up afresh at each event, since the scene may have changed while the video ran. In
// another scene, or without a main camera carrying a RoomScene, the outcome is dropped.
void AdsManager::ReportVideoOutcome(const char* method) {
  engine::Engine& e = engine::Engine::current();
  if (e.scene_name() != "Room") return;
  engine::SceneObject* camera = e.find_with_tag("MainCamera");
  auto* room = camera ? camera->get_component<RoomScene>() : nullptr;
  // A request the room did not make has no one waiting.
  if (!room || room->menuWatchVideoName.empty()) return;
  camera->send_required_message(method);
}

// The banner's events are logged and change no state.
void AdsManager::HandleAdLoaded() {
  Log("HandleAdLoaded event received");
}
void AdsManager::HandleAdFailedToLoad(const std::string& message) {
  Log("HandleFailedToReceiveAd event received with message: " + message);
}
void AdsManager::HandleAdOpened() {
  Log("HandleAdOpened event received");
}
void AdsManager::HandleAdClosed() {
  Log("HandleAdClosed event received");
}
void AdsManager::HandleAdLeftApplication() {
  Log("HandleAdLeftApplication event received");
}

// The interstitial's events, too, are logged and nothing more.
void AdsManager::HandleInterstitialLoaded() {
  Log("HandleInterstitialLoaded event received");
}
void AdsManager::HandleInterstitialFailedToLoad(const std::string& message) {
  Log("HandleInterstitialFailedToLoad event received with message: " + message);
}
void AdsManager::HandleInterstitialOpened() {
  Log("HandleInterstitialOpened event received");
}
void AdsManager::HandleInterstitialClosed() {
  Log("HandleInterstitialClosed event received");
}
void AdsManager::HandleInterstitialLeftApplication() {
  Log("HandleInterstitialLeftApplication event received");
}

// Together with the failure handler below, keeps GameData's ready mark in step with the last load.
void AdsManager::HandleRewardBasedVideoLoaded() {
  GameData::SetVideoReady(true);
  Log("HandleRewardBasedVideoLoaded event received");
}
void AdsManager::HandleRewardBasedVideoFailedToLoad(const std::string& message) {
  GameData::SetVideoReady(false);
  Log("HandleRewardBasedVideoFailedToLoad event received with message: " + message);
}
void AdsManager::HandleRewardBasedVideoOpened() {
  Log("HandleRewardBasedVideoOpened event received");
}
void AdsManager::HandleRewardBasedVideoStarted() {
  Log("HandleRewardBasedVideoStarted event received");
}

// The money is added whether or not a manager's video is marked as showing; only the message to
// the room depends on that mark.
void AdsManager::HandleRewardBasedVideoRewarded(const engine::ads::Reward& reward) {
  auto& store = engine::settings();
  // The limit is tested by subtraction, because the sum itself could overflow: 2147483600 is above
  // 2147483597, so the count becomes 2147483647.
  const int money = store.get_int("MoneyCount", 0);
  // Stops at the largest count rather than wrapping round to a negative one.
  store.set_int("MoneyCount", money > std::numeric_limits<int>::max() - kMoneyPerReward
                                  ? std::numeric_limits<int>::max()
                                  : money + kMoneyPerReward);
  store.save_soon();
  Log("HandleRewardBasedVideoRewarded event received for " + Shortest(reward.amount) + " " +
      reward.type);
  if (videoShowing) {
    videoRewarded = true;
    ReportVideoOutcome("FinishWatchingVideo");
  }
}

void AdsManager::HandleRewardBasedVideoClosed() {
  Log("HandleRewardBasedVideoClosed event received");
  // Closed before it paid out: the room is told it failed, so it does not wait forever.
  if (videoShowing && !videoRewarded) ReportVideoOutcome("FinishWatchingVideoError");
  // Cleared last, since the test above needs it. A reward event arriving after this still adds its
  // money, but the room is not told a second outcome.
  videoShowing = false;
}

void AdsManager::HandleRewardBasedVideoLeftApplication() {
  Log("HandleRewardBasedVideoLeftApplication event received");
}

}  // namespace game
