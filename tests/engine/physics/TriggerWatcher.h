/*
 * Turns trigger callbacks from a physics world into text lines, in order of arrival, for tests to
 * compare with an expected list.
 */
#pragma once

#include "engine/physics/ITriggerListener.h"
#include "engine/physics/PhysicsWorld.h"

#include <string>
#include <vector>

// Records trigger events as "enter:other" lines, naming the other collider.
class TriggerWatcher : public engine::ITriggerListener {
public:
    explicit TriggerWatcher(const engine::PhysicsWorld& world) : _world(world) {}
    void OnTriggerEnter(engine::ColliderId, engine::ColliderId other) override { Add("enter", other); }
    void OnTriggerStay(engine::ColliderId, engine::ColliderId other) override { Add("stay", other); }
    void OnTriggerExit(engine::ColliderId, engine::ColliderId other) override { Add("exit", other); }
    std::vector<std::string> Take() {
        auto e = std::move(events);
        // A moved-from vector has unspecified contents; clearing it makes the next batch start
        // empty.
        events.clear();
        return e;
    }
    std::vector<std::string> events;

private:
    void Add(const char* kind, engine::ColliderId other) { events.push_back(std::string(kind) + ":" + _world.Name(other)); }
    // Names are looked up during each event, so the world must outlive the watcher.
    const engine::PhysicsWorld& _world;
};
