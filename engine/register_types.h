#pragma once
namespace engine {
// Adds every engine component type to the registry; safe to call more than once.
void register_engine_types();
}  // namespace engine
