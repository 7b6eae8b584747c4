#pragma once
// Scene and template files (JSON). An object:
//   { "name": "Spinner", "tag": "Target", "layer": "Solid", "active": true,
//     "position": [x, y, z], "scale": [x, y] or s, "rotation": degrees,
//     "components": [ { "type": "SpriteRenderer", "enabled": true, "sprite": "Pictures/Arrow" } ],
//     "children": [ ... ],
//     "template": "Prefabs/Button",                       // build from a template first…
//     "set": { "Image": { "sprite": "Pictures/Dot" } } }  // …then change fields of its components
// A scene file is { "objects": [ ... ] }; a template file is one object. References to other
// objects are paths from the file's root, resolved once the whole file is built.
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <vector>

namespace engine {

class Engine;
class SceneObject;

std::vector<SceneObject*> read_scene(Engine& engine, const nlohmann::json& file,
                                     const std::string& file_name);
SceneObject* read_template(Engine& engine, const nlohmann::json& file, const std::string& file_name,
                           SceneObject* parent);

}  // namespace engine
