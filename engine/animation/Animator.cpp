/*
 * Plays a controller's states and writes the result to the transforms of the objects below. Each
 * evaluate settles on a valid state, may start a transition, moves the clocks on and then samples
 * the current state, plus the next one during a fade. A clip is bound on first use: its curves are
 * mapped to slots, one per target object and shared by all bound clips, so the poses of two states
 * can be blended index by index.
 */
#include "engine/animation/Animator.h"

#include "engine/animation/AnimatorSystem.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"

namespace engine {
namespace {

const std::string kNoState;

LocalPose filled(const LocalPose& p, const LocalPose& rest) {
    LocalPose r = p;
    if (!r.hasPosition) r.position = rest.position;
    if (!r.hasRotation) r.rotation = rest.rotation;
    if (!r.hasScale) r.scale = rest.scale;
    return r;
}

}  // namespace

// Slots, bindings and pose buffers are left out: the slots refer to objects under the source, so a
// copy that kept them would move the source's objects.
Animator::Animator(const Animator& o)
    : Component(o),
      controller(o.controller),
      values_(o.values_),
      valuesFor_(o.valuesFor_),
      warned_(o.warned_),
      state_(o.state_),
      next_(o.next_),
      time_(o.time_),
      nextTime_(o.nextTime_),
      fadeElapsed_(o.fadeElapsed_),
      fade_(o.fade_) {}

void Animator::onEnable() { scene().system<AnimatorSystem>().add(this); }

void Animator::onDisable() {
    if (auto* s = scene().findSystem<AnimatorSystem>()) s->remove(this);
}

void Animator::syncParameters() {
    // The same controller keeps the values set so far; a different one starts again from its
    // declared values. values_ is sized only here, so a controller's parameters must be complete
    // before its first sync.
    if (valuesFor_ == controller.get()) return;
    valuesFor_ = controller.get();
    values_.clear();
    if (controller)
        for (const AnimatorParameter& p : controller->parameters) values_.push_back(p.value);
}

int Animator::parameterIndex(const std::string& name) const {
    int i = controller ? controller->findParameter(name) : -1;
    if (i < 0 && warned_.insert(name).second)
        Log::warning("Animator on '", gameObject().name(), "' has no parameter '", name, "'");
    return i;
}

void Animator::setBool(const std::string& name, bool value) { setFloat(name, value ? 1.0f : 0.0f); }

bool Animator::getBool(const std::string& name) const { return getFloat(name) != 0.0f; }

void Animator::setFloat(const std::string& name, float value) {
    syncParameters();
    int i = parameterIndex(name);
    if (i >= 0) values_[size_t(i)] = value;
}

float Animator::getFloat(const std::string& name) const {
    int i = parameterIndex(name);
    if (i < 0) return 0;
    // A const getter cannot sync, and values_ may still belong to an earlier controller, so the
    // declared starting value answers instead.
    if (valuesFor_ != controller.get()) return controller->parameters[size_t(i)].value;
    return values_[size_t(i)];
}

const std::string& Animator::currentStateName() const {
    return controller && state_ >= 0 && size_t(state_) < controller->states.size() ? controller->states[size_t(state_)].name
                                                                                  : kNoState;
}

const std::string& Animator::nextStateName() const {
    return controller && next_ >= 0 && size_t(next_) < controller->states.size() ? controller->states[size_t(next_)].name
                                                                                : kNoState;
}

// Reads values_ directly, so syncParameters must have run, as evaluate sees to. An unknown
// parameter counts as false and thereby blocks its transition.
bool Animator::conditionHolds(const AnimatorCondition& c) const {
    int i = parameterIndex(c.parameter);
    if (i < 0) return false;
    float v = values_[size_t(i)];
    switch (c.kind) {
        case AnimatorCondition::Kind::BoolEquals: return (v != 0.0f) == c.boolValue;
        case AnimatorCondition::Kind::FloatAbove: return v > c.threshold;
        case AnimatorCondition::Kind::FloatBelow: return v < c.threshold;
    }
    return false;
}

// A fade under way runs to its end before another transition is taken.
void Animator::takeTransition() {
    if (next_ >= 0) return;
    const int count = int(controller->states.size());
    for (const AnimatorTransition& t : controller->transitions) {
        // Skipping the current state matters most for any-state transitions, which would otherwise
        // start their target over in every frame their conditions hold.
        if (t.to < 0 || t.to >= count || t.to == state_) continue;
        if (t.from != AnimatorTransition::kAnyState && t.from != state_) continue;
        bool holds = true;
        for (const AnimatorCondition& c : t.conditions) holds = holds && conditionHolds(c);
        if (!holds) continue;
        if (t.fadeSeconds > 0) {
            next_ = t.to;
            nextTime_ = 0;
            fadeElapsed_ = 0;
            fade_ = t.fadeSeconds;
        } else {
            state_ = t.to;
            time_ = 0;
        }
        return;
    }
}

void Animator::advance(float dt) {
    // Speed scales the clip clocks only; the fade below runs on unscaled dt.
    time_ += dt * controller->states[size_t(state_)].speed;
    if (next_ < 0) return;
    nextTime_ += dt * controller->states[size_t(next_)].speed;
    fadeElapsed_ += dt;
    // The new state takes over the time it gathered while fading in, so its clip continues without
    // a jump. With a fade of 0.5 and dt of 0.25 this happens in the second frame, as the frame
    // that starts the fade already counts.
    if (fadeElapsed_ >= fade_) {
        state_ = next_;
        time_ = nextTime_;
        next_ = -1;
    }
}

void Animator::evaluate(float dt) {
    if (!controller || controller->states.empty()) return;
    syncParameters();
    const int count = int(controller->states.size());
    // True on the first evaluation, or when a replaced controller has too few states for the old
    // index. An index that still fits is kept.
    if (state_ < 0 || state_ >= count) {
        state_ = controller->defaultState >= 0 && controller->defaultState < count ? controller->defaultState : 0;
        time_ = 0;
        next_ = -1;
    }
    if (next_ >= count) next_ = -1;
    takeTransition();
    advance(dt);
    writePose();
}

int Animator::slotFor(const std::string& path) {
    GameObject* target = path.empty() ? &gameObject() : gameObject().findPath(path);
    // bind stores this -1 with the clip, so an object that appears under the path later is not
    // picked up.
    if (!target) return -1;
    for (size_t i = 0; i < slots_.size(); ++i)
        if (slots_[i].target.get() == target) return int(i);
    // Rest is read before this animator first writes to the object, since writes go only through
    // slots.
    const Transform& t = target->transform();
    LocalPose rest;
    rest.position = t.localPosition();
    rest.rotation = t.localRotation();
    rest.scale = t.localScale();
    slots_.push_back({Ref<GameObject>(target), rest});
    return int(slots_.size()) - 1;
}

const Animator::ClipBinding* Animator::bind(const AnimationClip* clip) {
    if (!clip) return nullptr;
    // The pointer returned leads into bindings_ and holds only until another clip is bound.
    for (const ClipBinding& b : bindings_)
        if (b.clip == clip) return &b;
    ClipBinding b{clip, {}};
    for (const AnimationCurve& c : clip->curves) b.slotOfCurve.push_back(slotFor(c.path));
    bindings_.push_back(std::move(b));
    return &bindings_.back();
}

void Animator::sampleState(int state, float t, std::vector<LocalPose>& out) {
    // Clears last frame's flags, so slots this state does not key count as unkeyed.
    out.assign(slots_.size(), LocalPose{});
    const AnimatorState& s = controller->states[size_t(state)];
    const ClipBinding* b = bind(s.clip.get());
    if (!b) return;
    out.resize(slots_.size());  // binding may have added slots
    const float local = s.clip->localTime(t, s.loop);
    for (size_t c = 0; c < b->slotOfCurve.size(); ++c)
        if (int slot = b->slotOfCurve[c]; slot >= 0) out[size_t(slot)] = s.clip->sample(c, local);
}

void Animator::writePose() {
    sampleState(state_, time_, poseA_);
    const bool fading = next_ >= 0;
    float w = 0;
    if (fading) {
        sampleState(next_, nextTime_, poseB_);
        // Sampling the second state may have bound its clip and added slots, so poseA_ grows to
        // match; the new entries have no flags set.
        poseA_.resize(slots_.size());
        w = fade_ > 0 ? std::min(fadeElapsed_ / fade_, 1.0f) : 1.0f;
    }
    for (size_t i = 0; i < slots_.size() && i < poseA_.size(); ++i) {
        const LocalPose& a = poseA_[i];
        // poseB_ is filled only during a fade and may be stale or shorter otherwise, so fading is
        // tested first.
        const bool keyedB = fading && (poseB_[i].hasPosition || poseB_[i].hasRotation || poseB_[i].hasScale);
        if (!(a.hasPosition || a.hasRotation || a.hasScale) && !keyedB) continue;
        GameObject* target = slots_[i].target.get();
        if (!target) continue;
        Transform& t = target->transform();
        // Outside a fade, parts the clip does not key keep the value they last had; they do not
        // return to rest.
        if (!fading) {
            if (a.hasPosition) t.setLocalPosition(a.position);
            if (a.hasRotation) t.setLocalRotation(a.rotation);
            if (a.hasScale) t.setLocalScale(a.scale);
            continue;
        }
        const LocalPose& rest = slots_[i].rest;
        // A part keyed by only one of the two states blends with the rest pose. With rest 1, a
        // value of 3 in the next state and w = 0.25, the result is 1.5.
        LocalPose fa = filled(a, rest), fb = filled(poseB_[i], rest);
        if (a.hasPosition || poseB_[i].hasPosition) t.setLocalPosition(fa.position + (fb.position - fa.position) * w);
        if (a.hasRotation || poseB_[i].hasRotation) t.setLocalRotation(Quat::slerp(fa.rotation, fb.rotation, w));
        if (a.hasScale || poseB_[i].hasScale) t.setLocalScale(fa.scale + (fb.scale - fa.scale) * w);
    }
}

}  // namespace engine
