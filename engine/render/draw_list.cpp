/*
 * Turns the scene tree into a flat, sorted list of what to draw or test for pointer hits. build()
 * walks down from the roots, and visit() hands each child a copy of the state gathered above it:
 * matrix, canvas layer, opacity, input flags and clip. Active objects are read in two passes, so
 * settings are known before anything is emitted. One sort by a packed key then settles the order
 * across the tree.
 */
#include "engine/render/draw_list.h"

#include <algorithm>

#include "engine/core/engine.h"
#include "engine/core/type_registry.h"
#include "engine/particles/particle_emitter.h"
#include "engine/physics/collider2d.h"
#include "engine/render/camera.h"
#include "engine/render/sorting.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/mask.h"
#include "engine/ui/overlay_group.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"

namespace engine {
namespace {

constexpr float kPressScale = 0.95f;

// Engine component types, looked up again only when more are registered; compared by address,
// cheaper than casts.
struct Types {
  const ComponentType *sprite, *image, *text, *canvas, *group, *button, *mask, *rect, *emitter;
  static Types now() {
    auto& r = types();
    return {r.find(typeid(SpriteRenderer)), r.find(typeid(Image)), r.find(typeid(Text)),
            r.find(typeid(Canvas)), r.find(typeid(OverlayGroup)), r.find(typeid(Button)),
            r.find(typeid(Mask)), r.find(typeid(RectTransform)),
            // Looked up by name: its code lives in another module.
            r.find("ParticleEmitter")};
  }
};
Types g_types;
std::size_t g_types_known = 0;  // registered types when g_types was looked up

int layer_rank_cached(const std::string& name) {
  // The common names, without a loop over all of them.
  if (name.empty() || name == "Default") return 0;
  return sorting_layer_rank(name);
}

}  // namespace

View View::of(const Camera& cam, float width, float height) {
  View v;
  v.width = width;
  v.height = height;
  v.ppu = height / (2 * cam.view_size());
  v.center = cam.center();
  return v;
}

// Rank fills bits 61 to 63, order bits 29 to 60 and sequence the low 29, so a plain comparison
// weighs them in that turn. A rank past 7 would wrap round.
std::uint64_t draw_key(int rank, int order, std::uint32_t sequence) {
  // Flipping the sign bit lets signed orders compare as unsigned: -1 becomes 0x7fffffff, just
  // below 0 at 0x80000000.
  const auto o = static_cast<std::uint64_t>(static_cast<std::uint32_t>(order) ^ 0x80000000u);
  return (static_cast<std::uint64_t>(rank & 7) << 61) | (o << 29) | (sequence & 0x1fffffffu);
}

struct DrawList::Context {
  Affine2 world;
  int rank = 0, order = 0;  // of the nearest canvas
  bool in_canvas = false;
  float alpha = 1;
  bool blocks = true, interactable = true;
  int clip = -1;
};

DrawList::DrawList() {
  items_.reserve(1024);
  clips_.reserve(16);
}

void DrawList::build(const Engine& engine, const View& view, bool with_hits) {
  items_.clear();
  clips_.clear();
  view_ = &view;
  with_hits_ = with_hits;
  sequence_ = 0;
  if (g_types_known != types().size()) {
    g_types = Types::now();
    g_types_known = types().size();
  }
  const Context root;
  for (const auto& r : engine.roots())
    visit(*r, root);
  // std::sort may swap equal keys, but the sequence number keeps keys distinct, so hierarchy order
  // survives.
  std::sort(items_.begin(), items_.end(),
            [](const DrawItem& a, const DrawItem& b) { return a.key < b.key; });
}

// An inactive object hides its whole subtree. Parents emit before their children, so at equal rank
// and order a child lies in front.
void DrawList::visit(SceneObject& o, const Context& parent) {
  if (!o.active_self()) return;
  Context ctx = parent;
  ctx.world = parent.world * o.local_matrix();
  const auto& comps = o.components();
  const Mask* mask = nullptr;
  const RectTransform* rect = nullptr;
  bool dimmed = false, has_button = false;
  // Pass 1: what this object changes for itself and everything below.
  for (const auto& cp : comps) {
    Component* c = cp.get();
    const ComponentType* t = &c->type();
    if (t == g_types.rect) {
      // Taken before the enabled check: a disabled RectTransform still gives its rectangle.
      rect = static_cast<const RectTransform*>(c);
    } else if (!c->enabled()) {
      continue;
    } else if (t == g_types.group) {
      const auto* g = static_cast<const OverlayGroup*>(c);
      ctx.alpha *= g->alpha;
      ctx.blocks = ctx.blocks && g->blocks_input;
      ctx.interactable = ctx.interactable && g->interactable;
    } else if (t == g_types.canvas) {
      const auto* cv = static_cast<const Canvas*>(c);
      ctx.rank = layer_rank_cached(cv->sorting_layer);
      ctx.order = cv->sorting_order;
      ctx.in_canvas = true;
    } else if (t == g_types.button) {
      const auto* b = static_cast<const Button*>(c);
      has_button = true;
      // Multiplied on the right, so the shrink is about the object's own origin and carries on to
      // its children.
      if (b->pressed()) ctx.world = ctx.world * Affine2::trs({}, 0, {kPressScale, kPressScale});
      if (!b->interactable) dimmed = true;
    } else if (t == g_types.mask) {
      mask = static_cast<const Mask*>(c);
    }
  }
  // Worked out after the whole pass, since a group listed after the button can still switch it
  // off.
  const bool button_dim = has_button && (dimmed || !ctx.interactable);
  // The clip from above: a mask cuts what lies below it, not its own graphic.
  const int own_clip = ctx.clip;
  auto emit = [&](DrawKind kind, Component* c, int rank, int order, bool draw, bool hit) {
    if (!draw && !hit) return;
    DrawItem& it = items_.emplace_back();
    it.key = draw_key(rank, order, sequence_++);
    it.kind = kind;
    it.draw = draw;
    it.hit = hit;
    it.clip = own_clip;
    it.alpha = ctx.alpha;
    it.component = c;
    it.object = &o;
    it.world = ctx.world;
  };
  // Pass 2: what this object draws.
  const SpriteRenderer* sprite_here = nullptr;
  for (const auto& cp : comps) {
    Component* c = cp.get();
    if (!c->enabled()) continue;
    const ComponentType* t = &c->type();
    if (t == g_types.sprite) {
      auto* s = static_cast<SpriteRenderer*>(c);
      // Noted even when gathering hits, because a collider on this object takes the sprite's layer
      // and order.
      sprite_here = s;
      if (!with_hits_)
        emit(DrawKind::sprite, c, layer_rank_cached(s->sorting_layer), s->sorting_order,
             s->sprite && s->color.a * ctx.alpha > 0, false);
    } else if (t == g_types.image || t == g_types.text) {
      auto* g = static_cast<Graphic*>(c);
      const bool hidden_mask = mask && !mask->show_graphic && t == g_types.image;
      const bool draw = !hidden_mask && g->color.a * ctx.alpha > 0 && rect;
      // Opacity plays no part: a fully transparent graphic, or a mask's hidden image, can still
      // take hits.
      const bool hit = with_hits_ && rect && g->raycast_target && ctx.blocks;
      emit(t == g_types.image ? DrawKind::image : DrawKind::text, c, ctx.rank, ctx.order, draw,
           hit);
      // emit() may have added nothing; without this check the flag would land on an earlier item.
      if (t == g_types.image && !items_.empty() && items_.back().component == c)
        items_.back().dimmed = button_dim;
    } else if (t == g_types.emitter && g_types.emitter && !with_hits_) {
      auto* e = static_cast<ParticleEmitter*>(c);
      emit(DrawKind::particles, c, layer_rank_cached(e->sorting_layer), e->sorting_order,
           !e->particles().empty(), false);
    }
  }
  // Colliders come after the graphics, so at equal rank and order they sort in front of their own
  // object's image. Unlike graphics, they ignore the blocks_input of groups above.
  if (with_hits_) {
    for (const auto& cp : comps) {
      if (!cp->enabled()) continue;
      if (auto* col = cp->as<Collider2D>()) {
        if (sprite_here)
          emit(DrawKind::collider, col, layer_rank_cached(sprite_here->sorting_layer),
               sprite_here->sorting_order, false, true);
        else if (ctx.in_canvas)
          emit(DrawKind::collider, col, ctx.rank, ctx.order, false, true);
        else
          emit(DrawKind::collider, col, 0, 0, false, true);
      }
    }
  }
  // A mask clips everything below it to its rectangle, within any mask above.
  if (mask && rect) {
    const Rect r = rect->rect();
    const Vec2 corners[4] = {
        {r.x, r.y}, {r.x + r.w, r.y}, {r.x, r.y + r.h}, {r.x + r.w, r.y + r.h}};
    // Starts inside out so that the first corner sets all four sides. A turned mask clips to the
    // upright box around its corners.
    ClipRect cr{1e30f, 1e30f, -1e30f, -1e30f};
    for (Vec2 p : corners) {
      const Vec2 s = view_->to_screen(ctx.world.apply(p));
      cr.x0 = std::min(cr.x0, s.x);
      cr.y0 = std::min(cr.y0, s.y);
      cr.x1 = std::max(cr.x1, s.x);
      cr.y1 = std::max(cr.y1, s.y);
    }
    if (ctx.clip >= 0) {
      // Sides 0 to 100 within 80 to 200 leave 80 to 100; rectangles that do not meet give an
      // empty() one. The reference is finished with before push_back, which may move the vector's
      // storage.
      const ClipRect& up = clips_[static_cast<std::size_t>(ctx.clip)];
      cr = {std::max(cr.x0, up.x0), std::max(cr.y0, up.y0), std::min(cr.x1, up.x1),
            std::min(cr.y1, up.y1)};
    }
    clips_.push_back(cr);
    ctx.clip = static_cast<int>(clips_.size() - 1);
  }
  for (const auto& ch : o.children())
    visit(*ch, ctx);
}

}  // namespace engine
