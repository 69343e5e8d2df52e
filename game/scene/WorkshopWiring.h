#pragma once
// The workshop's references into the other parts, set by the scene wiring.
namespace game {

struct SceneParts;

// The zone's trigger on the world's workshop zone; the handling sliders' panel and the workshop save button moved
// into the workshop menu; the dealership's current truck, the driving camera and the main camera.
void wireWorkshop(const SceneParts& parts);
// The paint panels: the HUD binding's two paint bindings and the skin panel's dealership.
void wirePaint(const SceneParts& parts);

}  // namespace game
