#pragma once
// The game's stock fixture models, named the way the rigging and map set-up expect.
#include "tools/fbxgen/ModelDesc.h"

namespace fbxgen {

// The built-in trucks, every part named as rigging expects: cab ("Volante", seat and hood-camera pivots, front
// doors), lamps, exhaust, paint cubes of the body, glass and rim materials, boot sound pivot, entry point and
// colliders.
// A four-wheel tractor unit ("FL", "FR", "RL", "RR") with its fifth wheel "AttachmentPoint".
ModelDesc truckModel();
// A six-wheel tractor unit: a second rear axle "RL1", "RR1" behind "RL", "RR"; the fifth wheel as high as the first.
ModelDesc sixWheelTractorModel();
// An eight-wheel rigid cargo truck: a second front axle "FL1", "FR1" and a second rear axle, a cargo body with
// the slots "Carga1" to "Carga5" and the tailgate "PortaMalaC", no fifth wheel.
ModelDesc cargoTruckModel();
// A semi-trailer with two rear axles and a kingpin.
ModelDesc trailerModel();
// A shorter single trailer of the same rules, and a B-double ("Reboque1", "Dolly", "Reboque2").
ModelDesc shortTrailerModel();
ModelDesc bDoubleModel();
// The tractor with eight wheels: "FL", "FR", "FL1", "FR1", "RL", "RR", "RL1", "RR1" (the "Volante" under "Cabine").
ModelDesc eightWheelTractorModel();
// Ground for vehicle tests: flat, with a bump, a ramp and a 10 % slope up to a plateau (along +Z).
ModelDesc vehicleGroundModel();
// A walking figure: bones "Hips", "Spine", "Chest", "Neck", "Head", "ShoulderL/R", "UpperArmL/R", "ForearmL/R",
// "HandL/R", "ThighL/R", "ShinL/R", "FootL/R"; skinned box meshes "Body" and "Skin"; clips "Idle" (2 s) and
// "Walk" (1 s, one stride).
ModelDesc figureModel();
// The driver on the figure's skeleton: the body meshes "CorpoCamiseta", "CorpoPele", "CorpoCalca" and
// "CorpoSapato" in the materials "Mcamiseta", "Mpele", "Mcalca" and "Msapato"; the items "Bone1-2",
// "SapatoEsquerdo1-2" with "SapatoDireito1-2", "Camiseta1-3", "Bermuda1-2", "Oculos1-2", "Mochila1-2" and
// "Relogio1-2", each a skinned mesh on its own node; clips "Idle", "Walk", "Run", "OpenDoor", "SitAndDrive" and
// "GetOut".
ModelDesc driverModel();
// A small map: a ground plane, two crossing roads, trees and "Point" nodes along the roads.
ModelDesc mapModel();

}  // namespace fbxgen
