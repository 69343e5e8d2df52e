/*
 * Lower-cases names and searches an object tree by name. startsWith and contains compare bytes as
 * given, so the caller passes a name already lowered and a lower-case pattern.
 */
#include "game/trucks/TruckNames.h"

namespace game::truck_names {

std::string lower(std::string_view name) {
    std::string out(name);
    for (char& c : out) {
        if (c >= 'A' && c <= 'Z') c = char(c - 'A' + 'a');
    }
    return out;
}

bool startsWith(std::string_view lowered, std::string_view prefix) { return lowered.starts_with(prefix); }

bool contains(std::string_view lowered, std::string_view part) { return lowered.find(part) != std::string_view::npos; }

std::vector<engine::GameObject*> objectList(engine::GameObject& root) {
    std::vector<engine::GameObject*> out;
    root.walk([&](engine::GameObject& g) {
        out.push_back(&g);
        return true;
    });
    return out;
}

engine::GameObject* findExact(engine::GameObject& root, std::string_view name) {
    engine::GameObject* found = nullptr;
    root.walk([&](engine::GameObject& g) {
        if (g.name() == name) found = &g;
        // Turns false at the first match, which ends the walk before a later namesake could
        // overwrite it.
        return found == nullptr;
    });
    return found;
}

}  // namespace game::truck_names
