#include "RopeFixture.h"

namespace {

using RopeAnchorMovedEarlyTest = RopeFixture;

// The tools controller starts its swap in the frame the extractor registers, so the anchor has moved before
// the physics step that connects the joints: a chain whose joints took their ends from the poses at
// connection would keep that gap for good instead of closing it.
TEST_F(RopeAnchorMovedEarlyTest, RopeClosesUpWhenItsAnchorMovesBeforeTheFirstPhysicsStep) {
    Register(holder);
    holder->transform().SetPosition(holder->transform().position() + Vector3(0.3f, 0, 0));
    harness.Step(480);
    EXPECT_LT(WorstGap(*holder), 0.002f);
}

}  // namespace
