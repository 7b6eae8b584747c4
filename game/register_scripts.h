#pragma once
namespace game {
// Adds every script of the game, and the engine's own component types, to the type registry.
void register_scripts();
}  // namespace game
