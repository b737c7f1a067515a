// What the action tests share: a fixture with a fresh scheduler and action manager and a fake
// frame clock (tick drives the scheduler with a chosen frame time), a node with a colour, and
// a probe action that records what it is asked.
#pragma once

#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "engine/actions/KxActionInterval.h"
#include "engine/actions/KxActionManager.h"
#include "engine/core/KxNode.h"
#include "engine/core/KxScheduler.h"
#include "engine/support/KxRGBAProtocol.h"

class ActionTest : public testing::Test {
protected:
    void SetUp() override { purge(); }
    // Before the members of a derived fixture go, which the actions may still refer to.
    void TearDown() override { purge(); }

    static void purge()
    {
        KxActionManager::purgeSharedManager();
        KxScheduler::purgeSharedScheduler();
    }
    static KxActionManager* manager() { return KxActionManager::sharedManager(); }
    // One frame of dt seconds.
    static void tick(float dt) { KxScheduler::sharedScheduler()->tick(dt); }
    // A node that has entered, so that its actions run.
    static KxRef<KxNode> runningNode()
    {
        KxRef<KxNode> node = KxNode::node();
        node->onEnter();
        return node;
    }
};

// A node that reports its end.
class TrackedNode : public KxNode {
public:
    explicit TrackedNode(bool* dead) : dead_(dead) {}
    ~TrackedNode() override { *dead_ = true; }

private:
    bool* dead_;
};

// A node with a colour and an opacity, as sprites have.
class ColorNode : public KxNode, public KxRGBAProtocol {
public:
    kxColor3B color() const override { return color_; }
    void setColor(kxColor3B color) override { color_ = color; }
    uint8_t opacity() const override { return opacity_; }
    void setOpacity(uint8_t opacity) override { opacity_ = opacity; }

    kxColor3B color_{255, 255, 255};
    uint8_t opacity_ = 255;
};

// An interval action that records its starts, stops, updates and end into a shared log
// ("name.start", "name.stop", "name 0.25", "name.dead"); its progress values also go to
// updates, and onUpdate runs after each update is recorded.
class Probe : public KxActionInterval {
public:
    Probe(float duration, std::vector<std::string>* log, std::string name)
        : KxActionInterval(duration), log_(log), name_(std::move(name))
    {
    }
    ~Probe() override { record(".dead"); }
    void startWithTarget(KxNode* target) override
    {
        KxActionInterval::startWithTarget(target);
        record(".start");
    }
    void stop() override
    {
        record(".stop");
        KxActionInterval::stop();
    }
    void update(float t) override
    {
        updates.push_back(t);
        char text[32];
        std::snprintf(text, sizeof text, " %g", double(t));
        record(text);
        if (onUpdate)
            onUpdate();
    }
    KxRef<KxAction> copy() const override { return kxMake<Probe>(duration_, log_, name_ + "'"); }
    KxRef<KxFiniteTimeAction> reverse() const override { return kxMake<Probe>(duration_, log_, name_ + "~"); }

    std::vector<float> updates;
    std::function<void()> onUpdate;

private:
    void record(const std::string& what)
    {
        if (log_)
            log_->push_back(name_ + what);
    }
    std::vector<std::string>* log_ = nullptr;
    std::string name_;
};
