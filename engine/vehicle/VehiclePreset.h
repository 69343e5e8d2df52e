#pragma once
// Every value a vehicle is built from (see VehicleSetup). Units: kilograms, metres, seconds, newtons,
// newton-metres, kilowatts, rpm; angles in degrees. Positions are in the local frame of the object set up.
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/vehicle/VehicleSoundSettings.h"
#include "engine/vehicle/VehicleSubsystem.h"

namespace engine {

struct VehicleEngineSettings {
    bool present = true;  // a trailer has none
    float idleRpm = 700;
    float limiterRpm = 2500;
    float maxPowerKw = 380;
    // Where the power curve peaks, as a fraction of the limiter.
    float peakPowerFraction = 0.8f;
    float inertia = 2.5f;  // kg*m^2 of the crankshaft and flywheel
    float starterDuration = 1.0f;  // seconds
    bool startOnThrottle = true;
    // Friction torque at the limiter as a fraction of the peak torque (the engine brake on overrun).
    float frictionFraction = 0.25f;
};

struct VehicleGearboxSettings {
    std::vector<float> reverseRatios{6.5f};
    std::vector<float> forwardRatios{7.0f, 4.8f, 3.4f, 2.5f, 1.8f, 1.35f, 1.0f, 0.8f};
    float finalDrive = 3.8f;
    float efficiency = 0.9f;
    bool automatic = true;
    // Automatic changes among the forward gears (engine rpm).
    float upshiftRpm = 2150;
    float downshiftRpm = 1150;
    float shiftPause = 0.6f;  // seconds between automatic changes
};

struct VehicleBrakeSettings {
    float maxBrakeTorque = 12000;      // per braking wheel
    float maxHandbrakeTorque = 20000;  // per wheel of the handbrake axles
};

struct VehicleSteeringSettings {
    float maxSteerAngle = 35;
    float steerSpeedLimit = 60;  // degrees per second
    float steeringWheelRatio = 1;
    Vec3 steeringColumnAxis = Vec3::forward();  // local axis of the steering-wheel object
};

struct VehicleWheelSettings {
    float radius = 0.5f;  // when the wheel's mesh gives none
    float springMaxForce = 140000;
    float springMaxLength = 0.3f;
    float damper = 9000;  // N*s/m
    float camber = 0;
    float friction = 1.0f;             // tyre grip coefficient
    float rollingResistance = 0.012f;  // fraction of the load
    float antiRoll = 60000;            // N per metre of difference between the two wheels of an axle
    bool sphereCast = false;
};

// Which wheel groups drive, brake and hold the handbrake: the front ones lie ahead of the middle between the
// foremost and the rearmost group, the rear ones behind it (a lone group is both).
enum class VehicleAxles { None, Front, Rear, All };

struct VehicleAxleSettings {
    VehicleAxles drive = VehicleAxles::Rear;
    VehicleAxles brake = VehicleAxles::All;
    VehicleAxles handbrake = VehicleAxles::Rear;
};

enum class VehicleModuleKind { None, TrailerHitch, Trailer };

struct VehicleModuleSettings {
    VehicleModuleKind kind = VehicleModuleKind::None;
    Vec3 pointOffset;   // attachment point
    float range = 1.2f; // a hitch links to a trailer whose point lies this near
};

struct VehiclePreset {
    std::string name;
    float mass = 8000;
    // Centre of mass, measured from the middle of the wheels.
    Vec3 centerOfMass{0, 0.4f, 0};
    VehicleEngineSettings engine;
    VehicleGearboxSettings gearbox;
    VehicleBrakeSettings brakes;
    VehicleSteeringSettings steering;
    VehicleWheelSettings wheels;
    VehicleAxleSettings axles;
    // Wheels this near to each other along the vehicle (metres) share a wheel group.
    float axleTolerance = 0.3f;

    // Level-of-detail distances to the active camera (metres, rising); level n lies beyond the n-th distance.
    std::vector<float> lodDistances{60, 200};
    // Sub-system states per level; levels beyond the list take the last entry.
    std::vector<VehicleLevelStates> levelStates{VehicleLevelStates{}};
    float lodCheckInterval = 1.0f;  // seconds

    bool hasExhaust = true;
    Vec3 exhaustPosition{0.9f, 3.4f, 1.0f};
    Vec3 driverDoorPosition{-1.4f, 1.2f, 2.0f};
    VehicleModuleSettings module;

    // The sound components' values and clips (the clips come from the caller; none: no source).
    VehicleSoundSettings sound;
    // Kept as given for the caller, which the layer does not read: the clip files it loads into `sound`, and a
    // lamp intensity.
    std::vector<std::string> soundClips;
    float lightIntensity = 1.0f;

    // A heavy tractor unit with a trailer hitch.
    static VehiclePreset heavyTruck();
    // A semi-trailer: no engine, brakes on every axle, a trailer module at its kingpin.
    static VehiclePreset semiTrailer();
};

}  // namespace engine
