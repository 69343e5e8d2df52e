#include "engine/core/Scene.h"

#include <algorithm>

#include "engine/core/CloneContext.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"

namespace engine {

Scene::Scene(Engine& engine) : engine_(&engine) {}

Scene::~Scene() {
    // Objects first (their onDestroy may still use systems), then the systems.
    clear();
    systems_.clear();
}

void Scene::clear() {
    while (!roots_.empty()) destroyImmediate(roots_.back().get());
    reapSequences();
    std::erase_if(invokes_, [](const InvokeEntry& e) { return !e.live(); });
    compactLists();
}

double Scene::sequenceTime() const { return engine_->time().time; }
int64_t Scene::sequenceFrame() const { return engine_->time().frameCount; }

GameObject* Scene::createObject(std::string name, GameObject* parent) {
    auto obj = std::make_unique<GameObject>(*this, std::move(name));
    GameObject* raw = obj.get();
    adopt(std::move(obj), parent);
    if (parent && parent->destroying_) raw->destroying_ = true;  // goes with its parent, never created
    raw->propagateActive(parent ? parent->activeInHierarchy() : true);
    return raw;
}

std::unique_ptr<GameObject> Scene::detach(GameObject& object) {
    auto& list = object.parent_ ? object.parent_->children_ : roots_;
    for (size_t i = list.size(); i-- > 0;)  // the newest objects go first most often
        if (list[i].get() == &object) {
            auto owned = std::move(list[i]);
            list.erase(list.begin() + std::ptrdiff_t(i));
            object.parent_ = nullptr;
            return owned;
        }
    return nullptr;
}

void Scene::adopt(std::unique_ptr<GameObject> object, GameObject* parent) {
    object->parent_ = parent;
    (parent ? parent->children_ : roots_).push_back(std::move(object));
}

// ---- copies ----

std::unique_ptr<GameObject> Scene::cloneTree(const GameObject& original, CloneContext& ctx) {
    auto copy = std::make_unique<GameObject>(*this, original.name_);
    copy->tag_ = original.tag_;
    copy->layer_ = original.layer_;
    copy->activeSelf_ = original.activeSelf_;
    copy->transform_.localPosition_ = original.transform_.localPosition_;
    copy->transform_.localRotation_ = original.transform_.localRotation_;
    copy->transform_.localScale_ = original.transform_.localScale_;
    ctx.map(original, *copy);
    for (auto& c : original.components_) {
        if (c->dead_) continue;
        Component::Cloner cloner = Component::clonerFor(*c);
        if (!cloner) {
            Log::error("A component of '", original.name_, "' cannot be copied and was left out of the copy");
            continue;
        }
        auto cc = cloner(*c);
        ctx.map(*c, *cc);
        cc->gameObject_ = copy.get();
        copy->components_.push_back(std::move(cc));
    }
    for (auto& ch : original.children_) {
        if (ch->destroying_) continue;
        auto cch = cloneTree(*ch, ctx);
        cch->parent_ = copy.get();
        copy->children_.push_back(std::move(cch));
    }
    return copy;
}

GameObject* Scene::instantiate(const GameObject& original, GameObject* parent) {
    return instantiateImpl(original, parent, nullptr);
}

GameObject* Scene::instantiate(const GameObject& original, Pose pose, GameObject* parent) {
    return instantiateImpl(original, parent, &pose);
}

GameObject* Scene::instantiateImpl(const GameObject& original, GameObject* parent, const Pose* pose) {
    std::unique_ptr<GameObject> copy;
    {
        CloneContext ctx;
        copy = cloneTree(original, ctx);
        ctx.remap();
    }
    copy->name_ += "(Clone)";
    GameObject* raw = copy.get();
    adopt(std::move(copy), parent);
    if (parent && parent->destroying_) raw->walk([](GameObject& g) {  // goes with its parent, never created
        g.destroying_ = true;
        return true;
    });
    // The copy is placed before its creation code runs, as it would be in the scene.
    if (pose) raw->transform_.setPositionAndRotation(pose->position, pose->rotation);
    raw->walk([this](GameObject& g) {
        for (auto& c : g.components_) registerComponent(*c);
        return true;
    });
    raw->propagateActive((parent ? parent->activeInHierarchy() : true) && raw->activeSelf_);
    return raw;
}

// ---- destruction ----

void Scene::destroy(GameObject* object) {
    if (object) pendingDestroyObjects_.emplace_back(object);
}

void Scene::destroy(Component* component) {
    if (component) pendingDestroyComponents_.emplace_back(component);
}

namespace {
// The subtree in pre-order, destroyed objects included.
void collectTree(GameObject& g, std::vector<GameObject*>& out) {
    out.push_back(&g);
    for (size_t i = 0; i < g.childCount(); ++i) collectTree(*g.child(i), out);
}
}  // namespace

void Scene::destroyTree(GameObject& object) {
    std::vector<GameObject*> order;
    collectTree(object, order);
    for (GameObject* g : order) g->destroying_ = true;
    // Disable everything first, then destroy, so onDestroy sees a quiet subtree. The hooks may add components
    // or children; those are never created (see activateComponent).
    for (GameObject* g : order)
        g->forEachComponent([g](Component& c) {
            g->deactivateComponent(c);
            return true;
        });
    for (GameObject* g : order)
        g->forEachComponent([](Component& c) {
            if (c.awoken_ && !c.dead_) c.onDestroy();
            return true;
        });
    // Again from the top: the list now holds whatever the hooks added.
    order.clear();
    collectTree(object, order);
    for (GameObject* g : order) {
        g->destroying_ = true;
        for (auto& c : g->components_) {
            unregisterComponent(*c);
            graveyard_.push_back(std::move(c));
        }
        g->components_.clear();
        g->activeInHierarchy_ = false;
    }
}

void Scene::destroyImmediate(GameObject* object) {
    if (!object || object->destroying_) return;
    destroyTree(*object);
    auto owned = detach(*object);
    // `owned` frees the subtree here; every handle to it now reads as empty.
}

void Scene::destroyImmediate(Component* c) {
    if (!c || c->dead_) return;
    GameObject& g = *c->gameObject_;
    g.deactivateComponent(*c);
    if (c->awoken_) c->onDestroy();
    unregisterComponent(*c);
    for (size_t i = 0; i < g.components_.size(); ++i)
        if (g.components_[i].get() == c) {
            graveyard_.push_back(std::move(g.components_[i]));
            g.components_.erase(g.components_.begin() + std::ptrdiff_t(i));
            break;
        }
}

void Scene::destroyObjects(const std::vector<Ref<GameObject>>& objects) {
    for (auto& r : objects)
        if (GameObject* g = r.get(); g && !g->destroying_) destroyTree(*g);
    // One pass over each list that held a destroyed object rather than a search per object: a frame may
    // destroy thousands of siblings.
    std::vector<std::vector<std::unique_ptr<GameObject>>*> lists;
    for (auto& r : objects)
        if (GameObject* g = r.get(); g && !(g->parent_ && g->parent_->destroying_))
            lists.push_back(g->parent_ ? &g->parent_->children_ : &roots_);
    std::sort(lists.begin(), lists.end());
    lists.erase(std::unique(lists.begin(), lists.end()), lists.end());
    std::vector<std::unique_ptr<GameObject>> doomed;
    for (auto* list : lists) {
        size_t kept = 0;
        for (size_t i = 0; i < list->size(); ++i) {
            auto& g = (*list)[i];
            if (g->destroying_)
                doomed.push_back(std::move(g));
            else if (kept++ != i)
                (*list)[kept - 1] = std::move(g);
        }
        list->resize(kept);
    }
    // `doomed` frees the subtrees here; every handle to them now reads as empty.
}

// ---- registration ----

void Scene::registerComponent(Component& c) {
    uint32_t h = c.hooks();
    if (h & hook::Update) updateList_.push_back(&c);
    if (h & hook::FixedUpdate) fixedList_.push_back(&c);
    if (h & hook::LateUpdate) lateList_.push_back(&c);
    if (h & hook::ApplicationPause) pauseList_.push_back(&c);
    if (h & hook::ApplicationQuit) quitList_.push_back(&c);
}

void Scene::unregisterComponent(Component& c) {
    // The hook lists drop dead entries at the end of the frame; until then the component's memory stays in the
    // graveyard, so a list being walked never meets freed memory.
    if (c.dead_) return;
    // From now on its sequences and delayed calls, even those started in its own onDisable or onDestroy, are
    // skipped, and dropped at the end of the frame.
    c.dead_ = true;
    c.runnable_ = false;
    c.releaseHandles();
    listsDirty_ = true;
}

void Scene::compactLists() {
    if (!listsDirty_) return;
    auto dead = [](Component* c) { return c->dead_; };
    for (auto* list : {&updateList_, &fixedList_, &lateList_, &pauseList_, &quitList_, &pendingStart_})
        std::erase_if(*list, dead);
    listsDirty_ = false;
    graveyard_.clear();
}

void Scene::scheduleStart(Component& c) {
    if (c.startPending_) return;
    c.startPending_ = true;
    pendingStart_.push_back(&c);
}

void Scene::endBuild() {
    building_ = false;
    // Every creation first, in object order; the first frame (or runPendingStarts) then runs every start.
    std::vector<GameObject*> order;
    walk([&](GameObject& g) {
        order.push_back(&g);
        return true;
    }, false);
    for (GameObject* g : order) {
        if (!g->activeInHierarchy_ || g->destroying_) continue;
        g->forEachComponent([g](Component& c) {
            g->activateComponent(c);
            return true;
        });
    }
}

// ---- frame phases ----

void Scene::runPendingStarts() {
    while (!pendingStart_.empty()) {
        std::vector<Component*> batch;
        batch.swap(pendingStart_);
        for (Component* c : batch) {
            if (!c) continue;
            c->startPending_ = false;
            if (c->started_ || !c->enableNotified_) continue;
            c->started_ = true;
            c->runnable_ = true;
            c->start();
        }
    }
}

// Entries added by the hooks are components created during the walk, which have not started and so cannot be
// runnable yet: the walk stops at the length it began with. The list may still grow (and move) under it, so each
// entry is read afresh. Entries are never null.
template <void (Component::*hook)()>
void Scene::runHook(const std::vector<Component*>& list) {
    const size_t n = list.size();
    for (size_t i = 0; i < n; ++i)
        if (Component* c = list[i]; c->runnable_) (c->*hook)();
}

void Scene::runFixedUpdate() {
    runHook<&Component::fixedUpdate>(fixedList_);
    float dt = engine_->time().fixedDeltaTime;
    for (size_t i = 0; i < systemOrder_.size(); ++i) systems_[systemOrder_[i]]->fixedStep(dt);
}

void Scene::runUpdate() {
    runHook<&Component::update>(updateList_);
}

void Scene::runLateUpdate() {
    runHook<&Component::lateUpdate>(lateList_);
}

void Scene::runAnimate() {
    for (size_t i = 0; i < systemOrder_.size(); ++i) systems_[systemOrder_[i]]->animate();
}

void Scene::runLateFrame() {
    for (size_t i = 0; i < systemOrder_.size(); ++i) systems_[systemOrder_[i]]->lateFrame();
}

void Scene::notifyApplicationPause(bool paused) {
    for (size_t i = 0; i < pauseList_.size(); ++i)
        if (Component* c = pauseList_[i]; c && c->enableNotified_) c->onApplicationPause(paused);
}

void Scene::notifyApplicationQuit() {
    for (size_t i = 0; i < quitList_.size(); ++i)
        if (Component* c = quitList_[i]; c && c->enableNotified_) c->onApplicationQuit();
}

void Scene::runEndOfFrame() {
    auto components = std::move(pendingDestroyComponents_);
    pendingDestroyComponents_.clear();
    for (auto& r : components)
        if (Component* c = r.get()) destroyImmediate(c);
    auto objects = std::move(pendingDestroyObjects_);
    pendingDestroyObjects_.clear();
    destroyObjects(objects);
    reapSequences();
    std::erase_if(invokes_, [](const InvokeEntry& e) { return !e.live(); });
    compactLists();
}

// ---- timed sequences ----

SequenceId Scene::startSequence(Component& host, Sequence seq) {
    if (!seq.valid()) return 0;
    if (!host.isActiveAndEnabled()) {
        Log::warning("A timed sequence could not start: its host '", host.gameObject().name(), "' is inactive");
        return 0;
    }
    auto entry = std::make_unique<SequenceEntry>();
    entry->host = &host;
    entry->handle = seq.release();
    entry->id = nextSequenceId_++;
    entry->epoch = host.sequenceEpoch_;
    entry->handle.promise().scheduler = this;
    SequenceEntry* e = entry.get();
    sequences_.push_back(std::move(entry));
    // The first segment runs inside the starting call.
    resume(*e);
    return e->id;
}

void Scene::resume(SequenceEntry& e) {
    e.running = true;
    e.handle.resume();
    e.running = false;
    if (e.handle.done()) finish(e);
}

void Scene::finish(SequenceEntry& e) {
    if (!e.live()) return;
    e.stopped = true;
}

void Scene::stopSequence(Component& host, SequenceId id) {
    for (auto& e : sequences_)
        if (e->host == &host && e->id == id) finish(*e);
}

void Scene::stopSequences(Component& host) {
    // Every sequence the host started so far belongs to an older epoch from now on: one step, however many
    // sequences a scene of thousands of hosts runs. Before the 16-bit epoch comes round to a value an old entry
    // may still hold, that host's entries are stopped one by one (once in 65,536 stops).
    if (host.sequenceEpoch_ == UINT16_MAX)
        for (auto& e : sequences_)
            if (e->host == &host) e->stopped = true;
    ++host.sequenceEpoch_;
}

int Scene::runningSequences(const Component& host) const {
    int n = 0;
    for (auto& e : sequences_)
        if (e->host == &host && e->counted()) ++n;
    return n;
}

void Scene::runSequences() {
    double now = engine_->time().time;
    int64_t frame = engine_->time().frameCount;
    for (size_t i = 0; i < sequences_.size(); ++i) {
        SequenceEntry* e = sequences_[i].get();
        if (!e->live() || e->running) continue;
        if (!sequenceReady(e->handle.promise().wait, now, frame)) continue;
        e->handle.promise().wait = {};
        e->handle.promise().wait.startFrame = frame;
        resume(*e);
    }
    // Delayed calls, in the order they were made.
    for (size_t i = 0; i < invokes_.size(); ++i) {
        if (!invokes_[i].live() || invokes_[i].frame >= frame || now < invokes_[i].due) continue;
        auto fn = invokes_[i].fn;
        if (invokes_[i].rate < 0)
            invokes_[i].cancelled = true;
        else
            invokes_[i].due += std::max(invokes_[i].rate, 1e-6);
        fn();
    }
}

void Scene::reapSequences() {
    std::erase_if(sequences_, [](const std::unique_ptr<SequenceEntry>& e) {
        if (e->live() || e->running) return false;
        e->handle.destroy();
        return true;
    });
}

void Scene::addInvoke(Component& host, const std::string& name, double delay, double rate, std::function<void()> fn) {
    invokes_.push_back({&host, name, engine_->time().time + delay, rate, engine_->time().frameCount, std::move(fn)});
}

void Scene::cancelInvokes(Component& host, const std::string* name) {
    for (auto& e : invokes_)
        if (e.host == &host && (!name || e.name == *name)) e.cancelled = true;
}

bool Scene::isInvoking(const Component& host, const std::string& name) const {
    for (auto& e : invokes_)
        if (e.host == &host && e.live() && e.name == name) return true;
    return false;
}

// ---- look-ups ----

void Scene::walk(const std::function<bool(GameObject&)>& fn, bool includeInactive) {
    for (size_t i = 0; i < roots_.size(); ++i)
        if (!roots_[i]->walk(fn, includeInactive)) return;
}

GameObject* Scene::find(std::string_view path) const {
    size_t slash = path.find('/');
    std::string_view first = path.substr(0, slash);
    for (auto& r : roots_)
        if (r->name_ == first && !r->destroying_)
            return slash == std::string_view::npos ? r.get() : r->findPath(path.substr(slash + 1));
    return nullptr;
}

GameObject* Scene::findWithTag(std::string_view tag) {
    GameObject* found = nullptr;
    walk([&](GameObject& g) {
        if (g.tag_ == tag) found = &g;
        return found == nullptr;
    }, false);
    return found;
}

std::vector<GameObject*> Scene::findGameObjectsWithTag(std::string_view tag) {
    std::vector<GameObject*> out;
    walk([&](GameObject& g) {
        if (g.tag_ == tag) out.push_back(&g);
        return true;
    }, false);
    return out;
}

}  // namespace engine
