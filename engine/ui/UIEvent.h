#pragma once
// The listener list of an interface control. Listeners set up with the scene ("persistent") stay when code
// clears the control; listeners added by code at run time go with removeAllListeners. A copy of a control (a
// card made from a template) keeps the scene's listeners and none of the run-time ones.
#include <string>
#include <utility>

#include "engine/core/Event.h"

namespace engine {

template <class... Args>
class UIEvent {
public:
    using Fn = typename Event<Args...>::Fn;

    UIEvent() = default;
    UIEvent(const UIEvent& o) : persistent_(o.persistent_) {}
    UIEvent& operator=(const UIEvent& o) {
        persistent_ = o.persistent_;
        runtime_.removeAll();
        return *this;
    }
    // Moving (a list of entries growing) keeps every listener.
    UIEvent(UIEvent&&) noexcept = default;
    UIEvent& operator=(UIEvent&&) noexcept = default;

    ListenerId addListener(Fn fn) { return runtime_.add(std::move(fn)); }
    // Skipped once `target` is destroyed.
    ListenerId addListener(Object& target, Fn fn) { return runtime_.add(target, std::move(fn)); }
    // The key names the binding so that removeListener(key) takes away every listener added with it.
    ListenerId addListener(std::string key, Fn fn) { return runtime_.add(std::move(key), std::move(fn)); }
    ListenerId addListener(Object& target, std::string key, Fn fn) {
        return runtime_.add(target, std::move(key), std::move(fn));
    }
    void removeListener(ListenerId id) { runtime_.remove(id); }
    void removeListener(const std::string& key) { runtime_.remove(key); }
    // Run-time listeners only; the scene's own stay.
    void removeAllListeners() { runtime_.removeAll(); }

    // Listeners that belong to the scene, as a level file would store them.
    void addPersistentListener(Fn fn) { persistent_.add(std::move(fn)); }
    void addPersistentListener(Object& target, Fn fn) { persistent_.add(target, std::move(fn)); }
    void removeAllPersistentListeners() { persistent_.removeAll(); }

    int listenerCount() const { return persistent_.count() + runtime_.count(); }
    int runtimeListenerCount() const { return runtime_.count(); }

    // Scene listeners first, then run-time ones, each in the order they were added. A listener may clear or
    // even destroy the control: both lists are taken before the first call.
    void invoke(Args... args) const {
        const Event<Args...> persistent = persistent_;
        const Event<Args...> runtime = runtime_;
        persistent.invoke(args...);
        runtime.invoke(args...);
    }

private:
    Event<Args...> persistent_;
    Event<Args...> runtime_;
};

}  // namespace engine
