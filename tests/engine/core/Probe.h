/*
 * Each hook hands a short word to note, which adds it to the journal as "label:word", for instance
 * "p:disable". Tests can then compare the order of calls as a plain list of strings.
 */
#pragma once
// A component that records its lifecycle calls into a shared journal.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

struct Journal {
    std::vector<std::string> calls;
    void add(const std::string& s) { calls.push_back(s); }
};

class Probe : public engine::Component {
public:
    // Not owned: it must outlive the probe, which may still note its destruction. Hooks that run
    // while it is null leave no record.
    Journal* journal = nullptr;
    std::string label = "p";
    void awake() override { note("awake"); }
    void onEnable() override { note("enable"); }
    void start() override { note("start"); }
    void update() override { note("update"); }
    void fixedUpdate() override { note("fixed"); }
    void lateUpdate() override { note("late"); }
    void onDisable() override { note("disable"); }
    void onDestroy() override { note("destroy"); }
    void onApplicationPause(bool p) override { note(p ? "pause" : "resume"); }
    void onApplicationQuit() override { note("quit"); }

private:
    void note(const std::string& what) {
        if (journal) journal->add(label + ":" + what);
    }
};
