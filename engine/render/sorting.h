#pragma once
// Sorting layers by name, back to front. Within a layer, lower sorting order draws first; ties go
// by hierarchy order.
#include <string>
#include <string_view>

#include "engine/core/field_codec.h"

namespace engine {

inline constexpr std::string_view kSortingLayers[] = {"Default", "MOVE", "HINT", "TOOL", "UI"};

// Rank of a sorting layer; unknown names sort with "Default".
int sorting_layer_rank(std::string_view name);
bool is_sorting_layer(std::string_view name);

// Reads a sorting layer name from a scene file, where a name outside the list is a defect of the
// content, not a silent "Default".
template <class T>
auto sorting_layer_field(std::string T::*member) {
  return [member](T& c, const nlohmann::json& j, ReadContext& ctx) {
    auto name = detail::get_as<std::string>(j, ctx, "a sorting layer name");
    if (!is_sorting_layer(name)) ctx.fail("unknown sorting layer \"" + name + "\"");
    c.*member = std::move(name);
  };
}

}  // namespace engine
