#pragma once
// A small multicast event. A listener may name a target object: once that target is destroyed the listener
// is skipped (a destroyed truck's bindings no longer act). Listeners may carry a key so that one binding can be
// removed later; removing a key removes every listener added with it.
#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Ref.h"

namespace engine {

using ListenerId = uint64_t;

template <class... Args>
class Event {
public:
    using Fn = std::function<void(Args...)>;

    ListenerId add(Fn fn) { return addImpl(std::move(fn), {}, false, {}); }
    ListenerId add(Object& target, Fn fn) { return addImpl(std::move(fn), Ref<Object>(&target), true, {}); }
    ListenerId add(std::string key, Fn fn) { return addImpl(std::move(fn), {}, false, std::move(key)); }
    ListenerId add(Object& target, std::string key, Fn fn) {
        return addImpl(std::move(fn), Ref<Object>(&target), true, std::move(key));
    }

    void remove(ListenerId id) { std::erase_if(listeners_, [&](const Listener& l) { return l.id == id; }); }
    // Removes every listener added with this key.
    void remove(const std::string& key) {
        std::erase_if(listeners_, [&](const Listener& l) { return !l.key.empty() && l.key == key; });
    }
    void removeAll() { listeners_.clear(); }

    // Number of listeners whose target (if any) still exists.
    int count() const {
        int n = 0;
        for (auto& l : listeners_) n += l.live() ? 1 : 0;
        return n;
    }

    // Calls the listeners in the order they were added; listeners added meanwhile wait for the next call.
    void invoke(Args... args) const {
        auto snapshot = listeners_;
        for (auto& l : snapshot)
            if (l.live()) l.fn(args...);
    }

private:
    struct Listener {
        ListenerId id;
        Fn fn;
        Ref<Object> target;
        bool hasTarget;
        std::string key;
        bool live() const { return !hasTarget || target.get() != nullptr; }
    };
    ListenerId addImpl(Fn fn, Ref<Object> target, bool hasTarget, std::string key) {
        listeners_.push_back({nextId_, std::move(fn), std::move(target), hasTarget, std::move(key)});
        return nextId_++;
    }
    std::vector<Listener> listeners_;
    ListenerId nextId_ = 1;
};

}  // namespace engine
