#pragma once
// The name rules of a truck model, written once for every rigging step: the object list, the lower-cased name
// and its prefix and substring tests, and the exact-name search. Lower-casing touches ASCII letters only, so the
// bytes of a UTF-8 name stay as they are and no rule (all ASCII) can match a changed name by accident.
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/GameObject.h"

namespace game::truck_names {

std::string lower(std::string_view name);
bool startsWith(std::string_view lowered, std::string_view prefix);
bool contains(std::string_view lowered, std::string_view part);
// The root and all its descendants, active or not, depth-first: an object before its children, children in order.
std::vector<engine::GameObject*> objectList(engine::GameObject& root);
// The first object of the object list named exactly `name` (case-sensitive), or null.
engine::GameObject* findExact(engine::GameObject& root, std::string_view name);

}  // namespace game::truck_names
