/*
 * Defines the four standard views and restarts the engine in one: the render fixture is torn down
 * and set up again once it has been attached, then attached at the view's scale and orientation.
 */
#include "EffectViewTest.h"

const View kProjectionsAndOrientations[4] = {
    {kKxProjection2D, kKxDeviceOrientationPortrait, "2D portrait"},
    {kKxProjection2D, kKxDeviceOrientationLandscapeLeft, "2D landscape left"},
    {kKxProjection3D, kKxDeviceOrientationPortrait, "3D portrait"},
    {kKxProjection3D, kKxDeviceOrientationLandscapeLeft, "3D landscape left"},
};

void EffectViewTest::restartIn(const View& view)
{
    // The first call uses the fixture's own setup; only later calls need a fresh context.
    if (attached_) {
        SceneRenderTest::TearDown();
        SceneRenderTest::SetUp();
    }
    attach(view.scale, view.orientation);
    director->setProjection(view.projection);
    attached_ = true;
}
