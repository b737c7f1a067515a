// A scene that logs its enter, exit and cleanup events (and, when asked, its draws) as
// "name.event", counts its draws and per-frame updates, and may run a hook from a timer.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/core/KxScene.h"

using Log = std::vector<std::string>;

struct ProbeScene : KxScene {
    ProbeScene(Log* log, std::string name) : log(log), name(std::move(name)) {}
    Log* log;
    std::string name;
    bool logDraws = false;
    int updates = 0;
    int draws = 0;
    std::vector<float> deltas;
    std::function<void()> onTimer;

    void onEnter() override
    {
        KxScene::onEnter();
        log->push_back(name + ".enter");
    }
    void onEnterTransitionDidFinish() override
    {
        KxScene::onEnterTransitionDidFinish();
        log->push_back(name + ".finish");
    }
    void onExit() override
    {
        KxScene::onExit();
        log->push_back(name + ".exit");
    }
    void cleanup() override
    {
        KxScene::cleanup();
        log->push_back(name + ".cleanup");
    }
    void update(float dt) override
    {
        ++updates;
        deltas.push_back(dt);
    }
    void draw() override
    {
        ++draws;
        if (logDraws)
            log->push_back(name + ".draw");
    }
    void fire(float)
    {
        if (onTimer)
            onTimer();
    }
};
