/*
 * Fills the type registry with the engine's component classes, pairing a C++ type with a text name
 * so that lookups can go by either. It creates no components itself.
 */
#include "engine/register_types.h"

#include "engine/ads/offline_ads.h"
#include "engine/animation/animator.h"
#include "engine/audio/audio_source.h"
#include "engine/core/type_registry.h"
#include "engine/particles/particle_emitter.h"
#include "engine/physics/collider2d.h"
#include "engine/render/camera.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/grid_layout.h"
#include "engine/ui/image.h"
#include "engine/ui/link_button.h"
#include "engine/ui/mask.h"
#include "engine/ui/overlay_group.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/safe_area_padding.h"
#include "engine/ui/scroll_view.h"
#include "engine/ui/text.h"

namespace engine {

// DrawList looks types up again when the registry's size changes. It finds ParticleEmitter by the
// string given here and its other types by C++ type, so renaming that string alone would leave
// emitters unmatched and their particles undrawn.
void register_engine_types() {
  register_type<Camera>("Camera");

  // Physics, animation, particles and sound.
  register_type<BoxCollider2D>("BoxCollider2D");
  register_type<CircleCollider2D>("CircleCollider2D");
  register_type<PolygonCollider2D>("PolygonCollider2D");
  register_type<Animator>("Animator");
  register_type<ParticleEmitter>("ParticleEmitter");
  register_type<AudioSource>("AudioSource");

  // Rendering and UI.
  register_type<SpriteRenderer>("SpriteRenderer");
  register_type<Canvas>("Canvas");
  register_type<SafeAreaPadding>("SafeAreaPadding");
  register_type<RectTransform>("RectTransform");
  register_type<Image>("Image");
  register_type<Text>("Text");
  register_type<Button>("Button");
  register_type<OverlayGroup>("OverlayGroup");
  register_type<Mask>("Mask");
  register_type<ScrollView>("ScrollView");
  register_type<GridLayout>("GridLayout");
  register_type<LinkButton>("LinkButton");

  // The offline advertising service and its advert panels.
  register_type<ads::OfflineAds>("OfflineAds");
  // The names leave out the ads namespace: these types share one flat set of names with the rest,
  // so a new type needs a name not used above.
  register_type<ads::AdPanel>("AdPanel");
}

}  // namespace engine
