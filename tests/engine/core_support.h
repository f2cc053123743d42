// Helpers for the engine core tests: a director with a running scene, frames of 1/60 s, and
// nodes that note what happens to them.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/director.h"
#include "engine/node.h"

namespace core_test {

constexpr double kFrame = 1.0 / 60.0;

// A node that writes its name into a log when it is drawn and runs a hook when destroyed.
class Probe : public engine::Node {
  public:
    bool init(std::string name, std::vector<std::string>* log = nullptr) {
        name_ = std::move(name);
        log_ = log;
        return true;
    }
    ~Probe() override {
        if (onDestroy) onDestroy();
    }
    void draw(engine::RenderQueue&, const engine::AffineTransform&) override {
        if (log_) log_->push_back(name_);
    }
    const std::string& name() const { return name_; }
    std::function<void()> onDestroy;

  private:
    std::string name_;
    std::vector<std::string>* log_ = nullptr;
};

// A director (no view: the window is 1024 x 768) running an empty scene.
class EngineTest : public ::testing::Test {
  protected:
    EngineTest() {
        auto s = engine::make<engine::Scene>();
        scene = s.get();
        director.runWithScene(std::move(s));
    }

    void frames(int n) {
        for (int i = 0; i < n; ++i) director.mainLoop(kFrame);
    }
    void frame() { frames(1); }

    template <class T = engine::Node>
    T* add(engine::Node* parent, int z = 0) {
        return parent->addChild(engine::make<T>(), z);
    }
    Probe* probe(engine::Node* parent, const std::string& name, int z = 0,
                 std::vector<std::string>* log = nullptr) {
        return parent->addChild(engine::make<Probe>(name, log), z);
    }

    // A touch in design coordinates (without a view, view and design points coincide).
    void touch(engine::TouchPhase phase, engine::Vec2 p, int id = 0) {
        director.events().queueTouch(phase, id, p);
    }
    void tap(engine::Vec2 p, int id = 0) {
        touch(engine::TouchPhase::Began, p, id);
        touch(engine::TouchPhase::Ended, p, id);
        frame();
    }

    engine::Director director;
    engine::Scene* scene = nullptr;
};

}  // namespace core_test
