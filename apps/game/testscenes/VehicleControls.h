#pragma once
// The vehicle test scene's on-screen driving controls: a canvas with the mobile input (steering wheel or arrows
// at the bottom left, pedals and handbrake at the bottom right, gear, ignition, horn, lights and hazards above
// them), and, outside it, the three steering-type buttons and a button that hides and shows the controls.
namespace engine {
class MobileInput;
class Scene;
}  // namespace engine

engine::MobileInput* buildVehicleControls(engine::Scene& scene);
