/*
 * Plays house adverts without a network by putting load results, show events and closes on one
 * queue of delayed calls, which update drains once a frame. A load decides its outcome at once but
 * reports it when its call comes due. A full-screen show instantiates a template under the overlay
 * and records it in showing_, which keeps the advert alive until close_panel drops the record and
 * queues the closed event. Banners open their strip when the load completes and are not recorded
 * there. The service must be initialized before a load, or that load reports a failure.
 */
#include "engine/ads/offline_ads.h"

#include <algorithm>

#include "engine/core/engine.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"

namespace engine::ads {
namespace {

constexpr const char* kOverlayName = "AdOverlay";
// Path below the root of the video template; update leaves the bar alone when nothing is found
// there.
constexpr const char* kProgressFill = "Panel/Progress/Fill";

// Builds the `alive` test for a queued call. It holds the advert weakly, so a load still waiting
// does not keep alive an advert the game has let go.
template <class T>
std::function<bool()> alive_while(const std::weak_ptr<T>& w) {
  return [w] { return !w.expired(); };
}

// Anchor point in the overlay for a banner position (x, y in 0..1, y up).
Vec2 anchor_of(AdPosition p) {
  switch (p) {
    case AdPosition::top:
      return {0.5f, 1};
    case AdPosition::bottom:
      return {0.5f, 0};
    case AdPosition::top_left:
      return {0, 1};
    case AdPosition::top_right:
      return {1, 1};
    case AdPosition::bottom_left:
      return {0, 0};
    case AdPosition::bottom_right:
      return {1, 0};
    case AdPosition::center:
      break;
  }
  return {0.5f, 0.5f};
}

// Owns its strip: both destroy and the destructor take it off the screen, so the game must hold
// the pointer for as long as the banner should show.
class OfflineBanner : public BannerView, public std::enable_shared_from_this<OfflineBanner> {
 public:
  OfflineBanner(OfflineAds& host, std::string unit, AdSize size, AdPosition position)
      : host_(&host), unit_(std::move(unit)), size_(size), position_(position) {}
  ~OfflineBanner() override { remove_strip(); }

  void load(const AdRequest&) override {
    OfflineAds* host = host_.get();
    if (!host || destroyed_) return;
    std::weak_ptr<OfflineBanner> self = weak_from_this();
    host->begin_load(unit_, self, events, [self] {
      if (auto b = self.lock()) b->show_strip();
    });
  }
  void destroy() override {
    destroyed_ = true;
    remove_strip();
  }

 private:
  void show_strip() {
    OfflineAds* host = host_.get();
    // A repeated load finds the strip already up and keeps it, so one banner never has two.
    if (!host || destroyed_ || strip_) return;
    SceneObject* strip = host->open_panel(host->banner_template);
    strip_ = strip;
    if (auto* r = strip->get_component<RectTransform>()) {
      const Vec2 a = anchor_of(position_);
      // With the anchors on the left and right edges, a width delta of 0 means the full width of
      // the overlay.
      if (size_.full_width) {
        r->anchor_min = {0, a.y}, r->anchor_max = {1, a.y};
        r->size_delta = {0, size_.height * host->banner_scale};
      } else {
        r->anchor_min = r->anchor_max = a;
        r->size_delta = {size_.width * host->banner_scale, size_.height * host->banner_scale};
      }
      // The strip keeps its centre pivot, so its pictures stay where the template put them, and
      // moves in by half its size to sit inside the edge it is anchored to.
      const Vec2 size = r->size();
      // A 320x50 banner at bottom_right with scale 1 has anchor (1, 0) and moves by (-160, 25); at
      // top it moves by (0, -25).
      r->set_anchored_position({(0.5f - a.x) * size.x, (0.5f - a.y) * size.y});
    }
  }
  // Clearing the reference makes a second call harmless, as when the destructor follows destroy.
  void remove_strip() {
    if (SceneObject* s = strip_.get()) engine::destroy(s);
    strip_ = {};
  }

  Ref<OfflineAds> host_;
  std::string unit_;
  AdSize size_;
  AdPosition position_;
  ObjRef strip_;
  bool destroyed_ = false;
};

class OfflineInterstitial : public InterstitialAd,
                            public std::enable_shared_from_this<OfflineInterstitial> {
 public:
  OfflineInterstitial(OfflineAds& host, std::string unit) : host_(&host), unit_(std::move(unit)) {}

  void load(const AdRequest&) override {
    OfflineAds* host = host_.get();
    if (!host || destroyed_) return;
    std::weak_ptr<OfflineInterstitial> self = weak_from_this();
    host->begin_load(unit_, self, events, [self] {
      if (auto i = self.lock(); i && !i->destroyed_) i->loaded_ = true;
    });
  }
  bool is_loaded() const override { return loaded_ && !destroyed_; }
  void show() override {
    OfflineAds* host = host_.get();
    if (!host || !is_loaded()) return;
    // Spent before the panel opens, so each load allows one show, even one that fails.
    loaded_ = false;
    auto self = shared_from_this();
    // A null panel means the show failed and only its close was queued, so opening is not sent.
    // Otherwise opening is queued ahead of any close, and handlers hear them in that order.
    if (host->show_panel(host->interstitial_template, self, events, false))
      host->after(0, {}, [self] { self->events.opening.emit(); });
  }
  void destroy() override {
    destroyed_ = true;
    loaded_ = false;
  }

 private:
  Ref<OfflineAds> host_;
  std::string unit_;
  bool loaded_ = false;
  bool destroyed_ = false;
};

class OfflineVideo : public RewardBasedVideoAd, public std::enable_shared_from_this<OfflineVideo> {
 public:
  explicit OfflineVideo(OfflineAds& host) : host_(&host) {}

  void load(const AdRequest&, std::string_view unit_id) override {
    OfflineAds* host = host_.get();
    if (!host) return;
    std::weak_ptr<OfflineVideo> self = weak_from_this();
    host->begin_load(unit_id, self, events, [self] {
      if (auto v = self.lock()) v->loaded_ = true;
    });
  }
  bool is_loaded() const override { return loaded_; }
  void show() override {
    OfflineAds* host = host_.get();
    if (!host || !loaded_) return;
    loaded_ = false;
    auto self = shared_from_this();
    const ObjRef panel = host->show_panel(host->video_template, self, events, true);
    // A failed show ends here: no opening, no start and no reward.
    if (!panel) return;
    host->after(0, {}, [self] {
      self->events.opening.emit();
      self->started.emit();
    });
    // The call sits in the host's own queue and runs from its update, so the plain host pointer
    // holds. The reward goes out before the panel closes, and closed follows on a later frame.
    host->after(host->video_length_s, {}, [self, host, panel] {
      self->rewarded.emit(Reward{host->reward_type, host->reward_amount});
      host->close_panel(panel.get());
    });
  }

 private:
  Ref<OfflineAds> host_;
  bool loaded_ = false;
};

}  // namespace

// Shared, so the queued closed event can hold the record after it has left showing_. `events`
// points into the advert that `keep` owns, so the two must stay together.
struct OfflineAds::Showing {
  ObjRef panel;
  std::shared_ptr<void> keep;  // the advert, alive while it is on screen
  AdEvents* events = nullptr;
  std::int64_t start_us = 0;
  bool video = false;
};

// The match is exact, including case: "TopLeft" is found, "topleft" is not. `out` is left
// untouched when nothing matches.
bool parse_enum(std::string_view name, AdPosition& out) {
  static constexpr std::pair<std::string_view, AdPosition> kNames[] = {
      {"Top", AdPosition::top},
      {"Bottom", AdPosition::bottom},
      {"TopLeft", AdPosition::top_left},
      {"TopRight", AdPosition::top_right},
      {"BottomLeft", AdPosition::bottom_left},
      {"BottomRight", AdPosition::bottom_right},
      {"Center", AdPosition::center},
  };
  for (const auto& [n, p] : kNames)
    if (n == name) {
      out = p;
      return true;
    }
  return false;
}

// Due times and the start of a showing both come from this clock, so the progress bar and the
// reward timer agree.
std::int64_t OfflineAds::now_us() const {
  return Engine::current().clock().unscaled_us;
}

void OfflineAds::initialize(std::string_view app_id) {
  app_id_ = std::string(app_id);
  started_ = true;
}

std::shared_ptr<BannerView> OfflineAds::create_banner(std::string_view unit_id, AdSize size,
                                                      AdPosition position) {
  return std::make_shared<OfflineBanner>(*this, std::string(unit_id), size, position);
}

std::shared_ptr<InterstitialAd> OfflineAds::create_interstitial(std::string_view unit_id) {
  return std::make_shared<OfflineInterstitial>(*this, std::string(unit_id));
}

std::shared_ptr<RewardBasedVideoAd> OfflineAds::rewarded_video() {
  if (!video_) video_ = std::make_shared<OfflineVideo>(*this);
  return video_;
}

void OfflineAds::after(float delay_s, std::function<bool()> alive, std::function<void()> fire) {
  // Negative delays count as 0, and 0.5 s becomes 500000 us. The frame number is stored too, so
  // that even a zero delay waits for a later frame.
  const auto delay_us = static_cast<std::int64_t>(std::max(0.0f, delay_s) * 1e6f);
  pending_.push_back(
      {now_us() + delay_us, Engine::current().clock().frame, std::move(alive), std::move(fire)});
}

void OfflineAds::begin_load(std::string_view unit_id, const std::weak_ptr<void>& owner,
                            AdEvents& events, std::function<void()> on_loaded) {
  // Settled when the load is asked for: initializing the service or changing fail_loads during the
  // wait does not alter the result. The messages are static strings, so the queued call can keep
  // the bare pointer.
  const char* failure = nullptr;
  if (!started_)
    failure = kNotStarted;
  else if (unit_id.empty())
    failure = kNoUnit;
  else if (fail_loads)
    failure = kNoFill;
  AdEvents* ev = &events;  // owned by `owner`, checked before use
  after(load_delay_s, alive_while(owner), [ev, failure, on_loaded = std::move(on_loaded)] {
    if (failure) {
      ev->failed_to_load.emit(failure);
      return;
    }
    // Runs before the event, so a `loaded` handler that calls show at once finds the advert ready.
    on_loaded();
    ev->loaded.emit();
  });
}

SceneObject* OfflineAds::open_panel(const std::string& template_path) {
  // The panel becomes a direct child of the overlay, which AdPanel::Close and panels() rely on.
  return Engine::current().instantiate(template_path, &object());
}

SceneObject* OfflineAds::show_panel(const std::string& template_path, std::shared_ptr<void> keep,
                                    AdEvents& events, bool video) {
  AdEvents* ev = &events;  // owned by `keep`
  if (fail_shows) {
    // Nothing is recorded, so full_screen_showing stays false; the queued call itself keeps the
    // advert alive until closed has been sent.
    after(0, {}, [keep, ev] { ev->closed.emit(); });
    return nullptr;
  }
  auto s = std::make_shared<Showing>();
  SceneObject* panel = open_panel(template_path);
  s->panel = panel;
  s->keep = std::move(keep);
  s->events = ev;
  s->video = video;
  s->start_us = now_us();
  showing_.push_back(std::move(s));
  return panel;
}

void OfflineAds::close_panel(SceneObject* panel) {
  if (!panel) return;
  // Panels not listed, such as banner strips or ones already closed, are ignored, so closed is
  // reported once for each showing.
  auto it = std::find_if(showing_.begin(), showing_.end(),
                         [panel](const auto& s) { return s->panel.get() == panel; });
  if (it == showing_.end()) return;
  // Taken before the erase, which would otherwise release the record and perhaps the advert with
  // it.
  std::shared_ptr<Showing> s = *it;
  showing_.erase(it);
  engine::destroy(panel);
  after(0, {}, [s] { s->events->closed.emit(); });
}

std::vector<SceneObject*> OfflineAds::panels() const {
  std::vector<SceneObject*> out;
  for (const auto& c : object().children())
    if (!c->destroy_pending()) out.push_back(c.get());
  return out;
}

void OfflineAds::update() {
  const std::int64_t now = now_us();
  const std::uint64_t frame = Engine::current().clock().frame;
  for (const auto& s : showing_) {
    if (!s->video) continue;
    SceneObject* panel = s->panel.get();
    SceneObject* fill = panel ? panel->find_child(kProgressFill) : nullptr;
    // One second into a 4 s video gives 0.25; the clamp holds the bar at full if the panel stays
    // longer.
    if (auto* img = fill ? fill->get_component<Image>() : nullptr)
      img->fill_amount = std::clamp(
          static_cast<float>(static_cast<double>(now - s->start_us) / 1e6 / video_length_s), 0.0f,
          1.0f);
  }
  // Due calls in the order they were asked for; calls added meanwhile wait for a later frame.
  std::vector<Pending> due, later;
  // The strict frame test makes a call queued in frame 7 wait for frame 8 even if it is already
  // due.
  for (auto& p : pending_)
    (p.after_frame < frame && p.due_us <= now ? due : later).push_back(std::move(p));
  // Put back before anything fires, because a fired call may add to pending_ through after.
  pending_ = std::move(later);
  for (auto& p : due)
    if (!p.alive || p.alive()) p.fire();
}

void AdPanel::describe(TypeBuilder<AdPanel>& t) {
  t.method("Close", &AdPanel::Close);
}

void AdPanel::Close() {
  // Does nothing unless the panel sits directly under the object that carries the service.
  if (SceneObject* parent = object().parent())
    if (auto* host = parent->get_component<OfflineAds>()) host->close_panel(&object());
}

OfflineAds& offline() {
  // Asked many times a frame (every advert call, the bot's every look): the last answer is kept
  // while it is still a live root's.
  static std::uint64_t last = 0;
  Engine& e = Engine::current();
  // An id is kept rather than a pointer, so a destroyed component fails the lookup instead of
  // dangling; the cast rejects a component of another type.
  if (auto* ads = dynamic_cast<OfflineAds*>(e.component_by_id(last)))
    if (!ads->object().parent() && !ads->object().destroy_pending()) return *ads;
  // An overlay that already exists is reused before a new one is built.
  for (const auto& root : e.roots())
    if (auto* ads = root->get_component<OfflineAds>(); ads && !root->destroy_pending()) {
      last = ads->id();
      return *ads;
    }
  SceneObject* overlay = e.create_object(kOverlayName);
  // Keeps the overlay, with its queue and open panels, across scene loads.
  e.dont_destroy_on_load(overlay);
  overlay->add_component<RectTransform>();
  overlay->add_component<Canvas>()->sorting_order = OfflineAds::kOverlaySortingOrder;
  auto* ads = overlay->add_component<OfflineAds>();
  last = ads->id();
  return *ads;
}

// The same object as offline(), so failures switched on there reach the game's own adverts.
AdService& service() {
  return offline();
}

}  // namespace engine::ads
