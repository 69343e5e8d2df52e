#pragma once
namespace engine::net {

// ENet's process-wide start-up, done once before the first host; false when it failed.
class EnetLibrary {
public:
    static bool start();
};

}  // namespace engine::net
