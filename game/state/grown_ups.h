#pragma once
// The grown-ups' switches, kept in the settings store: relaxed play (no countdown), keep opened
// rooms (the map opens every room ever reached) and easy moves (taps instead of drags). A switch is
// on only when its key holds 1; a missing key, text or any other number reads as off, which keeps
// the game as it always played.
namespace game {

class GrownUps {
 public:
  static constexpr const char* kRelaxedPlayKey = "RelaxedPlay";
  static constexpr const char* kKeepOpenedRoomsKey = "KeepOpenedRooms";
  static constexpr const char* kEasyMovesKey = "EasyMoves";

  static bool RelaxedPlay();
  static bool KeepOpenedRooms();
  static bool EasyMoves();
  // Flips a switch and saves the store.
  static void Toggle(const char* key);
  // The rooms the map opens: `last_level`, raised to the stored high-water mark when the rooms
  // are kept (a stored value that is no room is brought into it).
  static int RoomsOpen(int last_level);
};

}  // namespace game
