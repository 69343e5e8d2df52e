#pragma once
// Base of everything a weak handle can point at: scene objects and components.
#include <memory>

namespace engine {

class Object;

// Shared between an object and every handle to it; cleared when the object is destroyed.
struct ObjectHandle {
    Object* ptr = nullptr;
};

class Object {
public:
    Object() : handle_(std::make_shared<ObjectHandle>(ObjectHandle{this})) {}
    // A copy is a new object with an identity of its own.
    Object(const Object&) : Object() {}
    Object& operator=(const Object&) { return *this; }
    virtual ~Object() { handle_->ptr = nullptr; }

    const std::shared_ptr<ObjectHandle>& handle() const { return handle_; }

protected:
    // Makes every handle read as empty from now on (the object is being destroyed).
    void releaseHandle() { handle_->ptr = nullptr; }

private:
    std::shared_ptr<ObjectHandle> handle_;
};

}  // namespace engine
