// Scroll views: the content follows the finger, stops at the edges, glides on after a flick
// and settles; canvas scale and the normalised position are respected.
#include <cmath>

#include "engine/core/Time.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/ScrollRect.h"
#include "tests/engine/ui/UiTestSupport.h"

namespace lurch::engine::ui::test {
namespace {

constexpr float EPS = 1e-3f;
constexpr double FRAME = 1.0 / 60;

// A 600 x 800 viewport in the middle of the 1080 x 1920 canvas, holding a 2000-unit-tall
// content hung from its top: it scrolls 1200 units, from 0 (top in view) to 1200.
class ScrollRectTest : public UiFixture {
protected:
    ScrollRectTest() {
        ui.SetScreenSize(1080, 1920);
        viewport.AddComponent<Image>();
        viewport.AddComponent<RectMask>();
        scroll.content = &RectOf(content);
        ui.UpdateLayout();
        runtime.Frame(FRAME); // starts the scroll view
    }
    float Y() { return RectOf(content).anchoredPosition.y; }
    // A drag of the finger by `dy` pixels upwards, in steps, from the viewport's centre.
    void Drag(float dy, int steps, bool release = true) {
        Vec2 start(540, 960);
        Down(start);
        for (int i = 1; i <= steps; ++i) {
            Move(start - Vec2(0, dy * float(i) / float(steps)));
            runtime.Frame(FRAME);
        }
        if (release) Up(start - Vec2(0, dy));
    }

    SceneObject& canvas = MakeCanvas();
    SceneObject& viewport = MakeElement("viewport", canvas, {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {600, 800}});
    SceneObject& content = MakeElement("content", viewport, {{0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 2000}});
    ScrollRect& scroll = viewport.AddComponent<ScrollRect>();
};

TEST_F(ScrollRectTest, ContentFollowsTheFingerFromWhereItWentDown) {
    scroll.inertia = false;
    Drag(300, 3);
    EXPECT_NEAR(Y(), 300, EPS);
    Drag(-100, 2);
    EXPECT_NEAR(Y(), 200, EPS);
    EXPECT_NEAR(RectOf(content).anchoredPosition.x, 0, EPS) << "horizontal scrolling is off";
}

TEST_F(ScrollRectTest, ClampedContentStopsAtBothEnds) {
    scroll.inertia = false;
    Drag(5000, 5);
    EXPECT_NEAR(Y(), 1200, EPS) << "bottom of the content at the bottom of the view";
    Drag(-5000, 5);
    EXPECT_NEAR(Y(), 0, EPS) << "top of the content at the top of the view";
    EXPECT_NEAR(scroll.VerticalNormalizedPosition(), 1, EPS);
}

TEST_F(ScrollRectTest, FlickGlidesOnSlowsDownAndNeverPassesTheEnd) {
    Drag(300, 3); // 100 units a frame: 6000 per second
    float released = Y();
    EXPECT_GT(scroll.velocity.y, 1000);
    runtime.Frame(FRAME);
    float next = Y();
    EXPECT_GT(next, released) << "it keeps moving after the finger is gone";
    float speed = scroll.velocity.y;
    runtime.Frame(FRAME);
    EXPECT_LT(scroll.velocity.y, speed) << "and slows down";
    for (int i = 0; i < 600; ++i) runtime.Frame(FRAME);
    EXPECT_NEAR(Y(), 1200, EPS) << "a hard flick ends at the edge, not past it";
    EXPECT_EQ(scroll.velocity.y, 0);

    // A new press stops a glide at once.
    scroll.velocity.y = -3000;
    runtime.Frame(FRAME);
    float gliding = Y();
    Down({540, 960});
    EXPECT_EQ(scroll.velocity.y, 0);
    runtime.Frame(FRAME);
    EXPECT_NEAR(Y(), gliding, EPS);
    Up({540, 960});
}

TEST_F(ScrollRectTest, ElasticContentStretchesPastTheEdgeAndSpringsBack) {
    scroll.movementType = MovementType::Elastic;
    scroll.inertia = false;
    Drag(-400, 4, false); // pull the top down into view
    float stretched = Y();
    EXPECT_LT(stretched, 0);
    EXPECT_GT(stretched, -400) << "the pull gives less than the finger moved";
    Up({540, 960 + 400});
    for (int i = 0; i < 120; ++i) runtime.Frame(FRAME);
    EXPECT_NEAR(Y(), 0, 0.5f);
}

TEST_F(ScrollRectTest, DragDistanceIsInCanvasUnitsAtAnyScreenScale) {
    scroll.inertia = false;
    ui.SetScreenSize(540, 960); // scale 0.5: a pixel is two canvas units
    Vec2 centre(270, 480);
    Down(centre);
    Move(centre - Vec2(0, 100));
    Up(centre - Vec2(0, 100));
    EXPECT_NEAR(Y(), 200, EPS);
}

TEST_F(ScrollRectTest, NormalisedPositionRunsFromBottomToTop) {
    scroll.SetVerticalNormalizedPosition(0.5f);
    EXPECT_NEAR(Y(), 600, EPS);
    scroll.SetVerticalNormalizedPosition(0);
    EXPECT_NEAR(Y(), 1200, EPS);
    EXPECT_NEAR(scroll.VerticalNormalizedPosition(), 0, EPS);
    // Shorter content than the view cannot scroll: it stays at the top.
    RectOf(content).sizeDelta.y = 300;
    RectOf(content).anchoredPosition.y = 0;
    ui.UpdateLayout();
    Drag(200, 2);
    for (int i = 0; i < 60; ++i) runtime.Frame(FRAME);
    EXPECT_NEAR(Y(), 0, EPS);
}

} // namespace
} // namespace lurch::engine::ui::test
