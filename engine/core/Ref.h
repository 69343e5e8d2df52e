#pragma once
// Weak handle to a scene object or component: reads as empty once its target is destroyed.
#include <memory>
#include <type_traits>

#include "engine/core/CloneContext.h"
#include "engine/core/Object.h"

namespace engine {

template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    // Through Object's own name: a component may have a member called `handle` (a joystick's knob).
    Ref(T* target) : handle_(target ? target->::engine::Object::handle() : HandlePtr()) {}
    Ref(T& target) : handle_(target.::engine::Object::handle()) {}
    template <class U, class = std::enable_if_t<std::is_base_of_v<T, U> && !std::is_same_v<T, U>>>
    Ref(const Ref<U>& other) : Ref(other.get()) {
        CloneContext::track(&handle_);
    }

    // Every way a handle is made or assigned is noted while a hierarchy is copied, so that a component's own
    // copy constructor may assign its handles or build lists of them and still have them remapped.
    Ref(const Ref& other) : handle_(other.handle_) { CloneContext::track(&handle_); }
    Ref(Ref&& other) noexcept : handle_(std::move(other.handle_)) { CloneContext::track(&handle_); }
    Ref& operator=(const Ref& other) {
        handle_ = other.handle_;
        CloneContext::track(&handle_);
        return *this;
    }
    Ref& operator=(Ref&& other) noexcept {
        handle_ = std::move(other.handle_);
        CloneContext::track(&handle_);
        return *this;
    }
    ~Ref() { CloneContext::untrack(&handle_); }

    T* get() const { return handle_ && handle_->ptr ? static_cast<T*>(handle_->ptr) : nullptr; }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }
    bool operator==(const Ref& o) const { return get() == o.get(); }
    bool operator==(const T* p) const { return get() == p; }
    void reset() { handle_.reset(); }

private:
    template <class>
    friend class Ref;
    HandlePtr handle_;
};

}  // namespace engine
