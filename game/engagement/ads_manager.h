#pragma once
// Advert requests from the rooms and the home screen. The flags are read by the ads flow on its
// next frame; setting one asks for an advert.
namespace game {

class AdsManager {
 public:
  static inline bool ShowRewardedAds = false;
  static inline bool ShowInterstitialAds = false;
};

}  // namespace game
