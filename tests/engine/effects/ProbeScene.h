// A scene that logs its enter, exit and cleanup events (and, when asked, its draws) as
// "name.event", for the transition tests.
#pragma once

#include <string>
#include <vector>

#include "engine/core/KxScene.h"

using Log = std::vector<std::string>;

struct ProbeScene : KxScene {
    ProbeScene(Log* log, std::string name) : log(log), name(std::move(name)) {}
    Log* log;
    std::string name;
    bool logDraws = false;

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
    void draw() override
    {
        if (logDraws)
            log->push_back(name + ".draw");
    }
};
