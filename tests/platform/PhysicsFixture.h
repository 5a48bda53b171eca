#pragma once

#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/core/Time.h"
#include "platform/engine/Engine.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "support/GameHarness.h"

// A scene stepped one fixed step per frame, so that step n is frame n.
class PhysicsFixture : public ::testing::Test {
protected:
    // Frame 0 runs at time 0 and takes no fixed step; every frame after it takes exactly one.
    void StepFixed(int steps = 1) {
        if (Engine::framesRun() == 0) Engine::RunFrame(Time::fixedDeltaTime());
        for (int i = 0; i < steps; ++i) Engine::RunFrame(Time::fixedDeltaTime());
    }
    static int stepIndex() {
        return static_cast<int>(std::lround(Time::fixedTime() / Time::fixedDeltaTime()));
    }

    GameObject& Create(const std::string& name, const Vector3& position = Vector3::zero) {
        GameObject& object = scene.CreateGameObject(name);
        object.transform().SetPosition(position);
        return object;
    }

    GameHarness harness;
    Scene& scene = harness.EmptyScene();
};

// Writes "<step> <own name>.<Enter|Stay|Exit> <other collider's object>" for every trigger call it gets.
class TriggerJournal : public Component {
public:
    explicit TriggerJournal(std::vector<std::string>& lines) : _lines(lines) {}
    void OnTriggerEnter(Collider& other) override { Write("Enter", other); }
    void OnTriggerStay(Collider& other) override { Write("Stay", other); }
    void OnTriggerExit(Collider& other) override { Write("Exit", other); }

private:
    void Write(const char* kind, Collider& other) {
        const int step = static_cast<int>(std::lround(Time::fixedTime() / Time::fixedDeltaTime()));
        _lines.push_back(std::to_string(step) + " " + name() + "." + kind + " " + other.name());
    }
    std::vector<std::string>& _lines;
};

// The journal's lines written by one object's journal.
inline std::vector<std::string> JournalLinesOf(const std::vector<std::string>& lines, const std::string& owner) {
    std::vector<std::string> out;
    for (const std::string& line : lines) {
        if (line.find(" " + owner + ".") != std::string::npos) out.push_back(line);
    }
    return out;
}

// Moves its object by a fixed offset in every FixedUpdate, as game code moving a tool.
class StepMover : public Component {
public:
    explicit StepMover(Vector3 delta) : _delta(delta) {}
    void FixedUpdate() override { transform().SetPosition(transform().position() + _delta); }

private:
    Vector3 _delta;
};
