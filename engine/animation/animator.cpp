/*
 * Parses an animator description into a shared, read-only controller and plays it on a scene
 * object. Each update advances the state's clock, sends the events the clock passed, applies the
 * tracks, then takes at most one transition and shows the new state's first pose. Every way into a
 * state goes through enter, which also bumps a counter; code that sends messages compares that
 * counter afterwards, because a handler may have jumped to another state. The parser checks names,
 * sorts keys and events by time and turns state names into indices, and playback relies on all
 * three.
 */
#include "engine/animation/animator.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/content_error.h"
#include "engine/core/engine.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/graphic.h"
#include "engine/ui/overlay_group.h"

namespace engine {

// A new property needs a name in parse_property and a case in apply; read_key and evaluate need
// changes only if its values are not single blended numbers.
enum class Property {
  position_x,
  position_y,
  scale_x,
  scale_y,
  scale,
  rotation,
  alpha,
  color,
  active
};

// Only a colour fills all four values, as r, g, b, a; other properties use v[0], with an active
// flag stored as 1 or 0.
struct Keyframe {
  float time = 0;
  float v[4] = {0, 0, 0, 0};
};

struct Track {
  std::string path;  // below the animator's object; empty: the object itself
  Property property{};
  std::vector<Keyframe> keys;  // by time
};

struct AnimationEvent {
  float time = 0;
  std::string method;
  MessageArg arg;
};

// The length need not match the last key or event: a description may set it shorter or longer.
struct AnimatorState {
  std::string name;
  float length = 0;
  bool loop = false;
  std::vector<Track> tracks;
  std::vector<AnimationEvent> events;  // by time
};

// An empty trigger or bool_name means no such condition; those that are given must all hold. The
// parser refuses a transition without any condition.
struct Transition {
  int from = -1;  // -1: any state
  int to = 0;
  std::string trigger;
  std::string bool_name;
  bool bool_value = true;
  bool at_exit = false;
};

// Transitions and default_state refer to states by index, so the order of states must not change
// once they are parsed.
struct AnimatorController {
  std::vector<AnimatorState> states;
  std::vector<Transition> transitions;
  std::map<std::string, bool, std::less<>> bool_defaults;
  int default_state = 0;

  int find(std::string_view name) const {
    for (std::size_t i = 0; i < states.size(); ++i)
      if (states[i].name == name) return static_cast<int>(i);
    return -1;
  }
};

namespace {

// Leaves `out` untouched when the name is unknown.
bool parse_property(std::string_view s, Property& out) {
  static const std::pair<std::string_view, Property> names[] = {
      {"position.x", Property::position_x}, {"position.y", Property::position_y},
      {"scale.x", Property::scale_x},       {"scale.y", Property::scale_y},
      {"scale", Property::scale},           {"rotation", Property::rotation},
      {"alpha", Property::alpha},           {"color", Property::color},
      {"active", Property::active}};
  for (const auto& [name, p] : names)
    if (name == s) return out = p, true;
  return false;
}

Keyframe read_key(const nlohmann::json& j, Property prop, ReadContext& ctx) {
  if (!j.is_array() || j.size() != 2) ctx.fail("a keyframe is [time, value], got " + j.dump());
  Keyframe k;
  k.time = detail::get_as<float>(j[0], ctx, "a time");
  if (prop == Property::color) {
    Color c;
    FieldCodec<Color>::read(c, j[1], ctx);
    k.v[0] = c.r, k.v[1] = c.g, k.v[2] = c.b, k.v[3] = c.a;
  } else if (prop == Property::active) {
    k.v[0] = detail::get_as<bool>(j[1], ctx, "true or false") ? 1.0f : 0.0f;
  } else {
    k.v[0] = detail::get_as<float>(j[1], ctx, "a number");
  }
  return k;
}

MessageArg read_arg(const nlohmann::json& j) {
  if (j.is_number_integer()) return j.get<int>();
  if (j.is_number()) return j.get<float>();
  if (j.is_string()) return j.get<std::string>();
  return {};
}

// Checked reading of a hand-written description: a wrong shape names the file, never crashes.
const nlohmann::json& object_in(const nlohmann::json& j, ReadContext& ctx, const char* what) {
  if (!j.is_object()) ctx.fail(std::string("expected ") + what + ", got " + j.dump());
  return j;
}

// A missing or null list reads as empty. The result is a reference, either into `obj` or to the
// static empty list, so `obj` must outlive its use.
const nlohmann::json& list_in(const nlohmann::json& obj, const char* key, ReadContext& ctx) {
  static const nlohmann::json kNone = nlohmann::json::array();
  const auto it = obj.find(key);
  if (it == obj.end() || it->is_null()) return kNone;
  if (!it->is_array()) ctx.fail(std::string(key) + ": expected a list, got " + it->dump());
  return *it;
}

// Null counts as absent and gives the fallback; the key is put into the error text for a value of
// the wrong type.
template <class V>
V member(const nlohmann::json& obj, const char* key, V fallback, ReadContext& ctx,
         const char* what) {
  const auto it = obj.find(key);
  if (it == obj.end() || it->is_null()) return fallback;
  return detail::get_as<V>(*it, ctx, (std::string(key) + ": " + what).c_str());
}

// States are read before the default and the transitions, since both look up state names in the
// finished list.
std::shared_ptr<AnimatorController> parse(const nlohmann::json& file, const std::string& path) {
  ReadContext ctx(path, [](std::string_view) { return nullptr; });
  object_in(file, ctx, "an animator description");
  auto c = std::make_shared<AnimatorController>();
  const auto& states = list_in(file, "states", ctx);
  if (states.empty()) ctx.fail("an animator needs a list of states");
  for (const auto& js : states) {
    object_in(js, ctx, "a state");
    AnimatorState s;
    s.name = member<std::string>(js, "name", "", ctx, "a state name");
    if (s.name.empty()) ctx.fail("a state needs a name, got " + js.dump());
    ctx.set_where("state " + s.name);
    s.loop = member(js, "loop", false, ctx, "true or false");
    float last = 0;
    for (const auto& jt : list_in(js, "tracks", ctx)) {
      object_in(jt, ctx, "a track");
      Track t;
      t.path = member<std::string>(jt, "path", "", ctx, "an object path");
      const auto prop = member<std::string>(jt, "property", "", ctx, "a property name");
      if (!parse_property(prop, t.property)) ctx.fail("unknown property \"" + prop + "\"");
      for (const auto& jk : list_in(jt, "keys", ctx))
        t.keys.push_back(read_key(jk, t.property, ctx));
      if (t.keys.empty()) ctx.fail("track " + prop + " has no keyframes");
      // evaluate needs keys in time order. A stable sort keeps keys of equal time in file order,
      // so two keys at 0.2 make a jump there to the later one's value.
      std::stable_sort(t.keys.begin(), t.keys.end(),
                       [](const Keyframe& a, const Keyframe& b) { return a.time < b.time; });
      last = std::max(last, t.keys.back().time);
      s.tracks.push_back(std::move(t));
    }
    for (const auto& je : list_in(js, "events", ctx)) {
      object_in(je, ctx, "an event");
      AnimationEvent e;
      e.time = detail::get_as<float>(je.value("time", nlohmann::json()), ctx, "an event time");
      e.method = member<std::string>(je, "method", "", ctx, "a method name");
      if (e.method.empty()) ctx.fail("an event needs a method, got " + je.dump());
      e.arg = read_arg(je.value("arg", nlohmann::json()));
      last = std::max(last, e.time);
      s.events.push_back(std::move(e));
    }
    std::stable_sort(s.events.begin(), s.events.end(),
                     [](const auto& a, const auto& b) { return a.time < b.time; });
    // Without a given length the state lasts to its latest key or event: tracks ending at 0.3 and
    // 0.5 with an event at 0.4 give 0.5. With neither keys nor events it is 0.
    s.length = member(js, "length", last, ctx, "a length");
    // A negative or endless length leaves the state without an end to reach or a time to report.
    if (!std::isfinite(s.length) || s.length < 0)
      ctx.fail("length: expected seconds from 0, got " +
               js.value("length", nlohmann::json(s.length)).dump());
    // find returns the first match, so a second state of the same name could never be reached.
    if (c->find(s.name) >= 0) ctx.fail("two states are named " + s.name);
    c->states.push_back(std::move(s));
  }
  ctx.set_where("");
  // Without this entry the first state in the file is the default.
  if (file.contains("default")) {
    const auto name = detail::get_as<std::string>(file["default"], ctx, "a state name");
    c->default_state = c->find(name);
    if (c->default_state < 0) ctx.fail("no default state " + name);
  }
  const auto bools = file.find("bools");
  if (bools != file.end() && !bools->is_null()) {
    object_in(*bools, ctx, "bools as an object of names and values");
    for (const auto& [name, value] : bools->items())
      c->bool_defaults[name] = detail::get_as<bool>(value, ctx, "true or false");
  }
  // "*" stands for any state only as a source, where it becomes -1; as a target it is looked up
  // like any other name.
  auto state_index = [&](const nlohmann::json& j, const char* role) {
    const auto name = detail::get_as<std::string>(j, ctx, "a state name");
    if (name == "*" && std::string_view(role) == "from") return -1;
    const int i = c->find(name);
    if (i < 0) ctx.fail(std::string("transition ") + role + " unknown state " + name);
    return i;
  };
  for (const auto& jt : list_in(file, "transitions", ctx)) {
    object_in(jt, ctx, "a transition");
    Transition t;
    t.from = state_index(jt.value("from", nlohmann::json("*")), "from");
    t.to = state_index(jt.value("to", nlohmann::json()), "to");
    t.trigger = member<std::string>(jt, "trigger", "", ctx, "a trigger name");
    t.bool_name = member<std::string>(jt, "bool", "", ctx, "a bool name");
    t.bool_value = member(jt, "value", true, ctx, "true or false");
    t.at_exit = member(jt, "exit", false, ctx, "true or false");
    if (t.trigger.empty() && t.bool_name.empty() && !t.at_exit)
      ctx.fail("a transition needs a trigger, a bool or exit");
    c->transitions.push_back(std::move(t));
  }
  return c;
}

// `read` becomes true only when the loader runs, and before the file is parsed, so a description
// that turns out broken still counts as read.
std::shared_ptr<const AnimatorController> load_controller(const std::string& path,
                                                          bool* read = nullptr) {
  auto& res = Engine::current().resources();
  return res.cached<AnimatorController>(path, [&] {
    if (read) *read = true;
    return parse(res.json(path), path);
  });
}

// Expects at least one key, sorted by time. Before the first key and after the last, the nearest
// key's value holds.
void evaluate(const Track& t, float time, float out[4]) {
  const auto& k = t.keys;
  if (t.property == Property::active || time <= k.front().time || k.size() == 1) {
    // The active flag steps: the last key at or before `time` holds.
    const Keyframe* held = &k.front();
    for (const auto& key : k)
      if (key.time <= time) held = &key;
    std::copy(held->v, held->v + 4, out);
    return;
  }
  // `time` is past the first key here, so `next` always has a key before it. That key is at or
  // before `time` and `next` is after it, so the division below is never by zero, even with keys
  // of equal time.
  auto next = std::find_if(k.begin(), k.end(), [&](const Keyframe& e) { return e.time > time; });
  if (next == k.end()) {
    std::copy(k.back().v, k.back().v + 4, out);
    return;
  }
  const Keyframe& a = *(next - 1);
  const Keyframe& b = *next;
  // With keys [0, 0] and [0.3, 1], time 0.15 gives f = 0.5 and the value 0.5.
  const float f = (time - a.time) / (b.time - a.time);
  for (int i = 0; i < 4; ++i)
    out[i] = lerp(a.v[i], b.v[i], f);
}

// Only the first kind found is changed, so an object with both an overlay group and a graphic
// fades through the group. An object with none of them is left alone.
void set_alpha(SceneObject& o, float a) {
  if (auto* g = o.get_component<OverlayGroup>()) {
    g->alpha = a;
  } else if (auto* gr = o.get_component<Graphic>()) {
    gr->color.a = a;
  } else if (auto* s = o.get_component<SpriteRenderer>()) {
    s->color.a = a;
  }
}

void set_color(SceneObject& o, const float v[4]) {
  const Color c{v[0], v[1], v[2], v[3]};
  if (auto* gr = o.get_component<Graphic>()) {
    gr->color = c;
  } else if (auto* s = o.get_component<SpriteRenderer>()) {
    s->color = c;
  }
}

// Starts from the object's current position and scale, so a track for one axis keeps the other
// axes as they are, and tracks for x and y can work side by side.
void apply(SceneObject& o, Property p, const float v[4]) {
  Vec3 pos = o.local_position(), scale = o.local_scale();
  switch (p) {
    case Property::position_x:
      pos.x = v[0], o.set_local_position(pos);
      break;
    case Property::position_y:
      pos.y = v[0], o.set_local_position(pos);
      break;
    case Property::scale_x:
      scale.x = v[0], o.set_local_scale(scale);
      break;
    case Property::scale_y:
      scale.y = v[0], o.set_local_scale(scale);
      break;
    case Property::scale:
      o.set_local_scale({v[0], v[0], scale.z});
      break;
    case Property::rotation:
      o.set_local_rotation(v[0]);
      break;
    case Property::alpha:
      set_alpha(o, v[0]);
      break;
    case Property::color:
      set_color(o, v);
      break;
    case Property::active:
      // sample runs every frame, so set_active is called only when the flag really changes.
      if (o.active_self() != (v[0] > 0.5f)) o.set_active(v[0] > 0.5f);
      break;
  }
}

}  // namespace

// May be called before the description is loaded: loading leaves triggers alone, and the first
// update that finds a matching transition takes it.
void Animator::set_trigger(std::string_view name) {
  triggers_[std::string(name)] = true;
}

void Animator::reset_trigger(std::string_view name) {
  if (auto it = triggers_.find(name); it != triggers_.end()) it->second = false;
}

bool Animator::trigger_set(std::string_view name) const {
  auto it = triggers_.find(name);
  return it != triggers_.end() && it->second;
}

void Animator::set_bool(std::string_view name, bool value) {
  bools_[std::string(name)] = value;
}

// A bool that was never set reads as false, so a transition waiting for false accepts it.
bool Animator::get_bool(std::string_view name) const {
  auto it = bools_.find(name);
  return it != bools_.end() && it->second;
}

// Works before awake, since it loads the description itself. An unknown state is reported and the
// current one plays on. The first pose shows at once, but events at time 0 wait for the next
// update.
void Animator::play(std::string_view state) {
  const int i = ensure_loaded() ? data_->find(state) : -1;
  if (i < 0) {
    Engine::current().report_error("animator " + object().path() + ": no state " +
                                   std::string(state) + " in " + controller);
    return;
  }
  enter(i);
  sample();
}

// In seconds of play, not of the description: a length of 0.3 at speed 2 gives 0.15. At speed 0 or
// below, the plain length is returned.
float Animator::current_state_length() const {
  if (!data_ || state_index_ < 0) return 0;
  const float len = data_->states[state_index_].length;
  return speed > 0 ? len / speed : len;
}

bool Animator::ensure_loaded() {
  // Scene files fill `controller` before awake; code that adds an animator sets it afterwards.
  if (!data_ && !controller.empty()) {
    data_ = load_controller(controller);
    // try_emplace keeps a bool that code set before the description was loaded; the default fills
    // in only what is missing.
    for (const auto& [name, value] : data_->bool_defaults)
      bools_.try_emplace(name, value);
    enter(data_->default_state);
    sample();
  }
  return data_ != nullptr;
}

// Fills only the resource cache: data_ stays null, so the later ensure_loaded still enters the
// default state.
bool Animator::read_ahead() const {
  if (data_ || controller.empty()) return false;
  bool read = false;
  try {
    load_controller(controller, &read);
  } catch (const ContentError&) {
    // reported when the animator wakes, as it would be without reading ahead
  }
  return read;
}

void Animator::awake() {
  ensure_loaded();
}

// Needs data_ to be loaded. Unlike the first load, this drops every trigger and bool set by code
// and restores the defaults.
void Animator::reset_to_default() {
  triggers_.clear();
  bools_.clear();
  for (const auto& [name, value] : data_->bool_defaults)
    bools_[name] = value;
  enter(data_->default_state);
  sample();
}

// was_disabled_ stays false until the first disable, so the first enable does not undo a state or
// bool set before it.
void Animator::on_enable() {
  // Like a freshly shown object, one that comes back starts over from its default state.
  if (was_disabled_ && data_) reset_to_default();
  was_disabled_ = false;
}

void Animator::on_disable() {
  was_disabled_ = true;
}

// Neither poses the object nor sends events; callers do that. The counter also rises when a state
// is entered again, which comparing state indices would miss.
void Animator::enter(int state) {
  state_index_ = state;
  state_ = data_->states[state].name;
  time_ = 0;
  fresh_ = true;
  ++generation_;
}

void Animator::update() {
  if (!ensure_loaded()) return;
  const std::uint64_t gen = generation_;
  const float before = time_;
  // The clock is not wrapped for a loop or stopped at the length; sample and fire_events fit it to
  // the state themselves.
  time_ += delta_time() * speed;
  fire_events(before, time_, fresh_);
  // Here fresh_ stays true, so the next update sends the new state's events at time 0.
  if (gen != generation_) return;  // an event jumped to another state
  fresh_ = false;
  sample();  // a state that ends this frame shows its last pose before the next one takes over
  // Time past the end is not carried over: a state of 0.3 seconds left at 0.31 starts the next one
  // at 0, not 0.01.
  if (take_transition()) {
    // Events at the very start of the new state belong to this frame.
    const std::uint64_t entered = generation_;
    fire_events(0, 0, true);
    if (entered != generation_) return;
    fresh_ = false;
    sample();
  }
}

// Takes the first match in file order and enters it, so one call moves by one state at most. Only
// the taken transition's trigger is cleared; others stay set.
bool Animator::take_transition() {
  const AnimatorState& cur = data_->states[state_index_];
  for (const Transition& t : data_->transitions) {
    if (t.from != -1 && t.from != state_index_) continue;
    if (!t.trigger.empty() && !trigger_set(t.trigger)) continue;
    if (!t.bool_name.empty() && get_bool(t.bool_name) != t.bool_value) continue;
    // The clock of a looping state runs on, so this condition holds from the end of its first
    // round onwards.
    if (t.at_exit && time_ < cur.length) continue;
    // From any state, only a trigger may restart the state that plays; a lasting bool would
    // otherwise restart it every frame.
    if (t.from == -1 && t.to == state_index_ && t.trigger.empty()) continue;
    if (!t.trigger.empty()) triggers_[t.trigger] = false;
    enter(t.to);
    return true;
  }
  return false;
}

// The window leaves out `from` unless `inclusive`, so an event exactly on a frame boundary is sent
// once, by the frame that reaches it. When the clock runs backwards nothing is sent.
void Animator::fire_events(float from, float to, bool inclusive) {
  const AnimatorState& s = data_->states[state_index_];
  if (s.events.empty() || to < from) return;
  std::vector<const AnimationEvent*> due;
  auto in_window = [&](float t) { return (t > from || (inclusive && t >= from)) && t <= to; };
  if (s.loop && s.length > 0) {
    // Each round the window touches is checked with the events shifted by whole lengths. With
    // length 1, an event at 0.25 and a window from 0.9 to 1.4, rounds 0 and 1 are tried and the
    // event is sent once, at 1.25. A long frame can send it several times.
    const auto first = static_cast<long>(std::floor(from / s.length));
    const auto last = static_cast<long>(std::floor(to / s.length));
    for (long k = first; k <= last; ++k)
      for (const auto& e : s.events)
        if (in_window(e.time + static_cast<float>(k) * s.length)) due.push_back(&e);
  } else {
    for (const auto& e : s.events)
      if (in_window(e.time)) due.push_back(&e);
  }
  const std::uint64_t gen = generation_;
  const std::uint64_t self = id();
  // A handler may change the state or destroy this animator. Either one drops the remaining
  // events, which belong to the state that was left.
  for (const AnimationEvent* e : due) {
    object().send_message(e->method, e->arg);
    if (gen != generation_ || !component_by_id(self)) return;
  }
}

// Writes only what the current state's tracks name; anything an earlier state changed keeps its
// last value unless a track here sets it.
void Animator::sample() {
  const AnimatorState& s = data_->states[state_index_];
  float t = time_;
  if (s.loop && s.length > 0) {
    t = std::fmod(time_, s.length);
  } else {
    t = std::min(time_, s.length);
  }
  float v[4];
  for (const Track& track : s.tracks) {
    // Looked up at every sample, so a child that is missing now is skipped and animated once it
    // exists.
    SceneObject* target = track.path.empty() ? &object() : object().find_child(track.path);
    if (!target) continue;
    evaluate(track, t, v);
    apply(*target, track.property, v);
  }
}

}  // namespace engine
