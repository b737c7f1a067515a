// What the effect tests share: the director on a headless context (portrait 320 x 480 at
// scale 1 unless a test attaches otherwise) and a node for the effects to work on. Effects are
// started on the node and then updated at chosen times directly.
#pragma once

#include <gtest/gtest.h>

#include "engine/core/KxNode.h"
#include "engine/effects/KxGridAction.h"
#include "tests/engine/core/SceneRenderFixture.h"

class EffectTest : public SceneRenderTest {
protected:
    void SetUp() override
    {
        SceneRenderTest::SetUp();
        if (!HasFatalFailure())
            attach();
    }
    void TearDown() override
    {
        node = nullptr;
        SceneRenderTest::TearDown();
    }

    // Starts the action on the node and updates it at t; returns the action.
    template <class Action>
    KxRef<Action> runAt(const KxRef<Action>& action, float t)
    {
        action->startWithTarget(node.get());
        action->update(t);
        return action;
    }
    KxGrid3D* grid3D() const { return dynamic_cast<KxGrid3D*>(node->grid()); }
    KxTiledGrid3D* tiledGrid() const { return dynamic_cast<KxTiledGrid3D*>(node->grid()); }

    KxRef<KxNode> node = KxNode::node();
};

inline void expectVertex(kxVertex3F actual, float x, float y, float z, float tolerance = 1e-3f)
{
    EXPECT_NEAR(actual.x, x, tolerance);
    EXPECT_NEAR(actual.y, y, tolerance);
    EXPECT_NEAR(actual.z, z, tolerance);
}
