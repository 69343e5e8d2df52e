#pragma once
// Base of everything a weak handle can point at: scene objects and components.
#include <atomic>
#include <cstdint>
#include <utility>

namespace engine {

class Object;

// Shared between an object and every handle to it; its target is cleared when the object is destroyed.
struct ObjectHandle {
    Object* ptr = nullptr;
    std::atomic<uint32_t> refs{1};
};

// Counted pointer to an ObjectHandle (one word, so objects and handles stay small).
class HandlePtr {
public:
    HandlePtr() = default;
    explicit HandlePtr(ObjectHandle* h) : h_(h) {}  // adopts one reference
    HandlePtr(const HandlePtr& o) : h_(o.h_) { retain(); }
    HandlePtr(HandlePtr&& o) noexcept : h_(std::exchange(o.h_, nullptr)) {}
    HandlePtr& operator=(const HandlePtr& o) {
        if (h_ != o.h_) {
            HandlePtr tmp(o);
            std::swap(h_, tmp.h_);
        }
        return *this;
    }
    HandlePtr& operator=(HandlePtr&& o) noexcept {
        if (this != &o) {
            release();
            h_ = std::exchange(o.h_, nullptr);
        }
        return *this;
    }
    ~HandlePtr() { release(); }

    ObjectHandle* get() const { return h_; }
    ObjectHandle* operator->() const { return h_; }
    explicit operator bool() const { return h_ != nullptr; }
    void reset() {
        release();
        h_ = nullptr;
    }

private:
    void retain() {
        if (h_) h_->refs.fetch_add(1, std::memory_order_relaxed);
    }
    void release() {
        if (h_ && h_->refs.fetch_sub(1, std::memory_order_acq_rel) == 1) delete h_;
    }
    ObjectHandle* h_ = nullptr;
};

class Object {
public:
    Object() : handle_(new ObjectHandle{this}) {}
    // A copy is a new object with an identity of its own.
    Object(const Object&) : Object() {}
    Object& operator=(const Object&) { return *this; }
    virtual ~Object() { handle_->ptr = nullptr; }

    const HandlePtr& handle() const { return handle_; }

protected:
    // Every handle reads as empty from now on, even while the memory lives on until the end of the frame.
    void releaseHandles() { handle_->ptr = nullptr; }

private:
    HandlePtr handle_;
};

}  // namespace engine
