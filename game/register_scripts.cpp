/*
 * Ties text names to C++ types in a single pass: the engine's types first, then the game's scripts
 * grouped by area. Between the groups it also installs the parental gate's link hook, which only
 * stores a callback and so does not depend on the registrations after it. The includes supply the
 * class definitions that the template calls name.
 */
#include "game/register_scripts.h"

#include "engine/register_types.h"
#include "game/audio/sound_manager.h"
#include "game/audio/sound_settings.h"
#include "game/diagnostics/fps_counter.h"
#include "game/engagement/ads_manager.h"
#include "game/engagement/daily_rewards.h"
#include "game/engagement/rate.h"
#include "game/items/cleaning_tool.h"
#include "game/items/easy_moves.h"
#include "game/items/glow.h"
#include "game/items/item.h"
#include "game/items/particles_controller.h"
#include "game/navigation/button_controll.h"
#include "game/navigation/dynamic_content_size.h"
#include "game/navigation/escape_button_manager.h"
#include "game/navigation/grown_up_settings.h"
#include "game/navigation/home_scene.h"
#include "game/navigation/intro_loading.h"
#include "game/navigation/map_scene.h"
#include "game/navigation/menu.h"
#include "game/navigation/menu_manager.h"
#include "game/navigation/parental_gate.h"
#include "game/navigation/scroll_rect_snap_controller.h"
#include "game/navigation/splash_scene.h"
#include "game/room/game_timer.h"
#include "game/room/room_scene.h"
#include "game/room/room_view.h"
#include "game/room/tutorial.h"
#include "game/state/global_variables.h"

namespace game {

// A new script needs both its include and a line here. The string is written separately from the
// type, so renaming a class in C++ leaves its registered name as it was until the string is
// changed too.
void register_scripts() {
  engine::register_engine_types();
  using engine::register_type;
  register_type<GlobalVariables>("GlobalVariables");
  register_type<SoundManager>("SoundManager");
  register_type<SoundSettings>("SoundSettings");
  register_type<EscapeButtonManager>("EscapeButtonManager");
  register_type<IntroLoading>("IntroLoading");
  register_type<MenuManager>("MenuManager");
  register_type<Menu>("Menu");
  register_type<ParentalGate>("ParentalGate");
  // Attached from code: ParentalGate::Ask adds it to the object tagged MainCamera.
  register_type<ParentalGateBackKey>("ParentalGateBackKey");
  register_type<GrownUpSettings>("GrownUpSettings");
  // Every link out of the game passes the grown-ups' check first.
  ParentalGate::Install();
  // The scenes before the room.
  register_type<SplashScene>("SplashScene");
  register_type<HomeScene>("HomeScene");
  register_type<MapScene>("MapScene");
  register_type<ButtonControll>("ButtonControll");
  register_type<ScrollRectSnapController>("ScrollRectSnapController");
  register_type<DynamicContentSize>("DynamicContentSize");
  register_type<RoomScene>("RoomScene");
  // Works beside RoomScene: each tick looks for that script on the timer's own object to refresh
  // the pause, and sends OutOfTime to the same object.
  register_type<GameTimer>("GameTimer");
  register_type<Tutorial>("Tutorial");
  register_type<Item>("Item");
  register_type<CleaningTool>("CleaningTool");
  register_type<ParticlesController>("ParticlesController");
  register_type<Glow>("Glow");
  register_type<RoomView>("RoomView");
  register_type<EasyMoves>("EasyMoves");

  // Engagement and diagnostics.
  register_type<AdsManager>("AdsManager");
  register_type<DailyRewards>("DailyRewards");
  register_type<Rate>("Rate");
  register_type<FPS_Counter>("FPS_Counter");
}

}  // namespace game
