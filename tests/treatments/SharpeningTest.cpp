/*
 * Tests the carving of a tooth's shape: fragments break under the tool, drop when too few
 * neighbours hold them up, and the shape is finished once few enough carvable ones are left. The
 * fixture turns lattice cells into fragments, sorts them into carvable and staying ones and steps
 * one frame. A test then marks the shape change as ready and breaks fragments by tool or PeelOff.
 * Support is found at the first break and used by later ones, so the order of breaks matters. The
 * island tests instead place neighbours by hand around a single fragment.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <tuple>
#include <vector>

#include "platform/physics/SphereCollider.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "teeth/TeethController.h"
#include "treatments/TreatmentFixture.h"
#include "treatments/sharpening/Sharpening.h"
#include "treatments/sharpening/SharpeningBlinkingMaterialController.h"
#include "treatments/sharpening/SharpeningConfig.h"
#include "treatments/sharpening/SharpeningFragment.h"
#include "treatments/sharpening/SharpeningInstaller.h"

namespace {

// Fragments on a lattice of this spacing, with a radius that makes the island test's sphere reach two
// lattice steps (and not the diagonal beyond).
constexpr float step = 0.1f;
// The test's sphere has twice the fragment's radius, so it touches a neighbour's collider up to
// 0.14 + 0.07 = 0.21 away. Two steps are 0.2 and in reach; the next lattice distance, two steps
// along and one across, is about 0.224 and out of it. Changing either constant changes the support
// counts that the tests below depend on.
constexpr float radius = 0.07f;

// Cells are written as positional lists, so the order of the fields is part of how the tests read
// them.
struct Cell {
    int x, y, z;
    bool carvable = true;
    // The collider's radius as a share of the usual one, and a move off the lattice.
    float size = 1;
    // The shift is in world units, not lattice steps: 0.05 is half a step.
    Vector3 shift{};
};

class SharpeningTest : public TreatmentFixture {
protected:
    void SetUp() override {
        TreatmentFixture::SetUp();
        container.BindInstance<SharpeningConfig>(&config);
    }

    // A tooth whose shape-change view holds one fragment per cell, on a tooth that carries `issues`.
    void BuildShape(const std::vector<Cell>& cells, const std::vector<Issue>& issues = {Issue::ShapeChange}) {
        {
            ConstructionScope construction(scene);
            tooth = &MakeTooth(13);
            // The list is filled up to and including the index of Issue::Destruction, so that the
            // lookup below has an entry to find.
            while (tooth->issueObjects.size() <= static_cast<size_t>(Issue::Destruction))
                tooth->issueObjects.push_back(&scene.CreateGameObject("view", &tooth->transform()));
            GameObject& view = *tooth->issueObjects[static_cast<int>(Issue::ShapeChange)];
            sharpening = &view.AddComponent<Sharpening>();
            for (const Cell& cell : cells) {
                // Each list keeps the order of the cells, so the last carvable cell is
                // toBePeeledFragments.back(), which some tests use to get hold of it.
                SharpeningFragment& fragment = AddFragment(view, cell);
                (cell.carvable ? sharpening->toBePeeledFragments : sharpening->toStayFragments)
                    .push_back(&fragment);
            }
        }
        GiveIssues(*tooth, issues);
        harness.Step();
    }

    // Makes the piece but enters it in no shape's list; that is left to the caller. It is called
    // while a ConstructionScope is open.
    SharpeningFragment& AddFragment(GameObject& parent, const Cell& cell) {
        GameObject& piece = scene.CreateGameObject("fragment", &parent.transform());
        piece.layer = LayerMask::NameToLayer("Fragment");
        piece.transform().SetPosition(At(cell.x, cell.y, cell.z) + cell.shift);
        piece.AddComponent<Rigidbody>();
        piece.AddComponent<SphereCollider>().SetRadius(radius * cell.size);
        piece.AddComponent<MeshRenderer>();
        return piece.AddComponent<SharpeningFragment>();
    }

    static Vector3 At(int x, int y, int z) { return {step * x, step * y, step * z}; }

    // Searches by present position, with a tolerance of 1e-4. A fragment that was shifted off the
    // lattice or has begun to fall is not found and gives nullptr, so tests look fragments up
    // before time passes and keep the pointer.
    SharpeningFragment* FragmentAt(int x, int y, int z) const {
        for (auto* list : {&sharpening->toBePeeledFragments, &sharpening->toStayFragments}) {
            for (SharpeningFragment* f : *list)
                if ((f->transform().position() - At(x, y, z)).magnitude() < 1e-4f) return f;
        }
        return nullptr;
    }

    int Peeled(const std::vector<Ref<SharpeningFragment>>& list) const {
        return static_cast<int>(
            std::count_if(list.begin(), list.end(), [](SharpeningFragment* f) { return f->IsPeeledOff(); }));
    }

    // A block of carvable cells, x in [0, nx), y in [0, ny), z in [0, nz).
    static std::vector<Cell> Block(int nx, int ny, int nz) {
        std::vector<Cell> cells;
        for (int x = 0; x < nx; ++x)
            for (int y = 0; y < ny; ++y)
                for (int z = 0; z < nz; ++z) cells.push_back({x, y, z});
        return cells;
    }

    SharpeningConfig config;
    Tooth* tooth = nullptr;
    Sharpening* sharpening = nullptr;
    RaiseCounter shapesDone{Sharpening::Removed};
    RaiseCounter issuesFixed{Tooth::IssueFixed};
};

TEST_F(SharpeningTest, CarvableBreaksAfterAShortTouchAndStayingOnlyAfterALongOneWithItsOwnEvent) {
    // A block that holds itself up, a staying fragment apart, and a tool tip that touches one at a time.
    std::vector<Cell> cells = Block(4, 4, 3);
    cells.push_back({-5, 0, 0, false});
    BuildShape(cells);
    // The shortened tool is less than half a lattice step high, so that it does not reach the
    // cells next to its target.
    tool->GetComponent<CapsuleCollider>()->SetHeight(0.04f);
    std::vector<bool> removed;
    Subscription watch =
        SharpeningFragment::Removed.Subscribe([&](bool carvable) { removed.push_back(carvable); });
    tooth->MarkIssueAsReadyToClean(Issue::ShapeChange);
    SharpeningFragment& staying = *FragmentAt(-5, 0, 0);
    SharpeningFragment& carvable = *FragmentAt(1, 1, 2);
    // The staying fragment's collider shrinks as carving starts.
    EXPECT_FLOAT_EQ(staying.GetComponent<SphereCollider>()->radius(),
                    radius * config.stayingFragmentsColliderSize);

    HoldToolAt(At(-5, 0, 0), 0.4f);
    EXPECT_FALSE(staying.IsPeeledOff());
    HoldToolAt(At(-5, 0, 0), 0.12f);
    EXPECT_TRUE(staying.IsPeeledOff());
    EXPECT_FALSE(staying.GetComponent<Collider>()->enabled());
    // The staying fragment has gone, yet the count is still the whole block of 4 x 4 x 3 = 48.
    EXPECT_TRUE(staying.GetComponent<Rigidbody>()->useGravity);
    // A lost staying fragment does not count towards the shape, which holds itself up.
    EXPECT_EQ(sharpening->carvableLeft(), 48);
    EXPECT_FALSE(sharpening->sharpened());

    HoldToolAt(At(1, 1, 2), 0.06f);
    EXPECT_FALSE(carvable.IsPeeledOff());
    HoldToolAt(At(1, 1, 2), 0.06f);
    EXPECT_TRUE(carvable.IsPeeledOff());
    // At least two, not exactly two, because a break may make other carvable fragments drop and
    // raise the event as well. The check also guards the two index accesses below.
    ASSERT_GE(removed.size(), 2u);
    EXPECT_EQ(removed[0], false);
    EXPECT_EQ(removed[1], true);
    LiftTool();
    // The shape can still be finished.
    for (SharpeningFragment* f : sharpening->toBePeeledFragments) f->PeelOff();
    EXPECT_TRUE(sharpening->sharpened());
    EXPECT_EQ(shapesDone.count, 1);
}

TEST_F(SharpeningTest, BrokenOffFragmentsOfBothKindsAreParkedOnceTheyHaveFallenOutOfTheWorld) {
    std::vector<Cell> cells = Block(4, 4, 3);
    cells.push_back({-5, 0, 0, false});
    BuildShape(cells);
    RaiseCounter removed{SharpeningFragment::Removed};
    tooth->MarkIssueAsReadyToClean(Issue::ShapeChange);
    // The pointers are taken before the break, as FragmentAt could not find the pieces once they
    // fall.
    std::vector<SharpeningFragment*> broken = {FragmentAt(-5, 0, 0), FragmentAt(1, 1, 2)};
    SharpeningFragment* still = FragmentAt(1, 1, 0);
    ASSERT_NE(still, nullptr);
    for (SharpeningFragment* fragment : broken) fragment->PeelOff();
    ASSERT_FALSE(still->IsPeeledOff());
    // Read after both breaks, so that fragments which dropped along with them are included. Only
    // removals during the fall would change it.
    const int removedAtFirst = removed.count;
    harness.StepSeconds(3.0f);
    for (SharpeningFragment* fragment : broken) {
        SCOPED_TRACE(fragment->shouldBePeeled() ? "carvable" : "staying");
        const float parked = fragment->transform().position().y;
        EXPECT_LT(parked, -20.0f);
        EXPECT_TRUE(fragment->GetComponent<Rigidbody>()->isKinematic);
        // Unlike a plaque fragment, a parked piece here stays marked as peeled off, so nothing
        // takes it for one that is still attached.
        EXPECT_TRUE(fragment->IsPeeledOff());
        harness.StepSeconds(0.5f);
        EXPECT_FLOAT_EQ(fragment->transform().position().y, parked);
    }
    EXPECT_EQ(still->transform().position(), At(1, 1, 0)) << "those still on stay where they are";
    EXPECT_EQ(removed.count, removedAtFirst) << "none is launched again";
}

TEST_F(SharpeningTest, ContactsBeforeTheShapeChangeTurnDoNothing) {
    BuildShape({{0, 0, 0}, {5, 0, 0}}, {Issue::Plaque, Issue::ShapeChange});
    RaiseCounter removed{SharpeningFragment::Removed};
    // The tooth carries both issues but only plaque gets its turn, so one second of contact, far
    // more than a carvable fragment withstands, must have no effect.
    tooth->MarkIssueAsReadyToClean(Issue::Plaque);
    HoldToolAt(At(0, 0, 0), 1.0f);
    EXPECT_FALSE(FragmentAt(0, 0, 0)->canBePeeled());
    EXPECT_FALSE(FragmentAt(0, 0, 0)->IsPeeledOff());
    EXPECT_EQ(removed.count, 0);
}

// Ten carvable neighbours are needed. The corner (3, 3, 0) has exactly ten: three one step away,
// three across a face, one across the cube and three at two steps. The break of (3, 3, 2) leaves
// nine, so it drops. The spur reaches only (1, 1, 0) and drops too, although it is nowhere near
// the break.
TEST_F(SharpeningTest, AFragmentHeldUpByTooFewNeighboursDropsAtTheFirstBreakAndTheChainStopsWhereSupported) {
    // A 4 x 4 x 3 block holds itself up, but its corner (3, 3, 0) leans on the corner above it; a spur in
    // front of the block and a staying cell next to the spur hold nothing up.
    std::vector<Cell> cells = Block(4, 4, 3);
    cells.push_back({1, 1, -2});
    cells.push_back({1, 0, -2, false});
    BuildShape(cells);
    tooth->MarkIssueAsReadyToClean(Issue::ShapeChange);
    harness.Step();
    EXPECT_EQ(Peeled(sharpening->toBePeeledFragments), 0) << "nothing drops before a break";

    FragmentAt(3, 3, 2)->PeelOff();
    EXPECT_TRUE(FragmentAt(1, 1, -2)->IsPeeledOff()) << "the spur";
    EXPECT_TRUE(FragmentAt(3, 3, 0)->IsPeeledOff()) << "the corner that leant on the broken one";
    // Three in all: the one broken, the spur and the corner. A larger number would mean that the
    // chain ran on into the supported part of the block.
    EXPECT_EQ(Peeled(sharpening->toBePeeledFragments), 3);
    EXPECT_FALSE(FragmentAt(1, 0, -2)->IsPeeledOff()) << "staying fragments never drop";
    EXPECT_FALSE(sharpening->sharpened());
}

// With exactly ten supporters, the loss of a single one decides whether the leaner falls. A cell
// changed here must keep that number, or the case proves nothing.
struct LaterBreakCase {
    const char* name;
    Cell leaner;  // a carvable fragment beside the block, held up by exactly ten of its fragments
    Cell broken;  // the block's fragment broken after the first break
    bool drops;
};

class SharpeningLaterBreakTest : public SharpeningTest,
                                 public ::testing::WithParamInterface<LaterBreakCase> {};

// What holds a fragment up is found at the first break; the breaks after it must still take their share.
TEST_P(SharpeningLaterBreakTest, ABreakAfterTheFirstDropsTheFragmentsItHeldUp) {
    const LaterBreakCase& c = GetParam();
    std::vector<Cell> cells = Block(4, 4, 3);
    cells.push_back(c.leaner);
    BuildShape(cells);
    // The leaner was added after the block, so it is the last carvable fragment. It is shifted off
    // the lattice, which is why FragmentAt would not find it.
    SharpeningFragment* leaner = sharpening->toBePeeledFragments.back();
    tooth->MarkIssueAsReadyToClean(Issue::ShapeChange);
    harness.Step();
    // This break is far from the leaner and only causes the support to be found, with all ten of
    // its supporters still on.
    FragmentAt(3, 3, 2)->PeelOff();
    ASSERT_FALSE(leaner->IsPeeledOff()) << "ten hold it up at the first break";
    FragmentAt(c.broken.x, c.broken.y, c.broken.z)->PeelOff();
    EXPECT_EQ(leaner->IsPeeledOff(), c.drops);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SharpeningLaterBreakTest,
    ::testing::Values(
        LaterBreakCase{"OneOfItsTen", {-1, 1, 0, true, 1, {0.01f, 0.05f, 0}}, {0, 1, 0}, true},
        // The leaner's larger sphere reaches the broken one, whose own sphere does not reach back.
        LaterBreakCase{"OneOfItsTenThatItAloneReaches",
                       {-1, 1, 0, true, 10.0f / 7, {-0.05f, 0.04f, -0.04f}},
                       {1, 1, 0},
                       true},
        LaterBreakCase{"OneOutOfItsReach", {-1, 1, 0, true, 1, {0.01f, 0.05f, 0}}, {3, 0, 2}, false}),
    [](const auto& info) { return std::string(info.param.name); });

// The shape finds what holds each of its fragments up for all of them at once; it must be what the world's
// query finds for each, on an uneven layout among colliders of every kind.
TEST_F(SharpeningTest, TheSupportTheShapeFindsIsWhatTheWorldFindsForEachFragment) {
    std::vector<Cell> cells = Block(5, 5, 3);
    for (size_t k = 0; k < cells.size(); ++k) {
        // The layout is uneven but the same in each run. The offsets go from -0.026 to 0.026 in
        // steps of 0.013: for k = 1 the salts 7, 11 and 13 leave remainders 2, 1 and 3, which
        // gives a shift of 0, -0.013 and 0.013.
        const auto jitter = [k](int salt) { return 0.013f * static_cast<float>((k * salt) % 5) - 0.026f; };
        cells[k].size = 0.8f + 0.1f * static_cast<float>(k % 4);
        cells[k].shift = {jitter(7), jitter(11), jitter(13)};
    }
    cells.push_back({2, 2, -1, false});
    cells.push_back({2, 2, 3, false});
    BuildShape(cells);
    SharpeningFragment* otherTooths = nullptr;
    {
        ConstructionScope construction(scene);
        int k = 0;
        // Two loose colliders on the fragment layer, which count as support, and one on the tool's
        // layer, which does not. They stand 0.02 apart inside the block.
        for (const char* layer : {"Fragment", "Fragment", "Tool"}) {
            GameObject& piece = scene.CreateGameObject("loose");
            piece.layer = LayerMask::NameToLayer(layer);
            piece.transform().SetPosition(At(1, 3, 1) + Vector3{0.02f, 0, 0} * static_cast<float>(k++));
            piece.AddComponent<SphereCollider>().SetRadius(radius);
        }
        // A carvable fragment of another tooth's shape, never woken, in among them.
        GameObject& otherShape = scene.CreateGameObject("otherShape");
        // Switched off before the component is added, so the second shape never starts to act on
        // its own.
        otherShape.SetActive(false);
        Sharpening& other = otherShape.AddComponent<Sharpening>();
        otherTooths = &AddFragment(scene.CreateGameObject("otherView"), {3, 1, 1});
        otherTooths->SetShape(&other);
    }
    // The foreign fragment is made carvable, so that belonging to another shape is the one thing
    // that rules it out.
    otherTooths->EnablePeeling(true);
    tooth->MarkIssueAsReadyToClean(Issue::ShapeChange);
    harness.Step();
    // The first break makes the shape find the support for all of its fragments, which the loop
    // then compares.
    sharpening->toBePeeledFragments.back()->PeelOff();
    int compared = 0;
    int withLoose = 0;
    for (SharpeningFragment* fragment : sharpening->toBePeeledFragments) {
        if (fragment->IsPeeledOff()) continue;
        // Two searches may list the same fragments in a different order, and one may still hold
        // pieces that have since come off. Leaving those out and sorting by address makes the
        // lists comparable.
        auto standing = [](const std::vector<Ref<SharpeningFragment>>& support) {
            std::vector<SharpeningFragment*> on;
            for (SharpeningFragment* f : support)
                if (f != nullptr && !f->IsPeeledOff()) on.push_back(f);
            std::sort(on.begin(), on.end());
            return on;
        };
        // Both results of the shape are copied before FindSupport runs, because that call fills
        // the same fields again.
        const std::vector<SharpeningFragment*> byShape = standing(fragment->support());
        const int looseByShape = fragment->looseSupport();
        fragment->FindSupport();
        EXPECT_EQ(byShape, standing(fragment->support())) << fragment->name();
        EXPECT_EQ(looseByShape, fragment->looseSupport()) << fragment->name();
        ++compared;
        withLoose += looseByShape > 0 ? 1 : 0;
    }
    // Without these two checks the test would also pass if nearly all fragments had dropped or no
    // loose collider had been in reach.
    EXPECT_GT(compared, 40);
    EXPECT_GT(withLoose, 0) << "the loose colliders are in reach of some";
}

class SharpeningRimTest : public SharpeningTest, public ::testing::WithParamInterface<Vector3> {};

// Where the tooth stands must not decide whether a neighbour that just touches the test's sphere counts.
TEST_P(SharpeningRimTest, ANeighbourThatJustTouchesTheTestsSphereHoldsItUpWhereverTheToothIs) {
    // Radius one lattice step: the test's sphere, twice the radius, touches colliders three steps away.
    const float size = step / radius;
    const Vector3 at = GetParam();
    // With five carvable fragments, an allowance of five would finish the shape as soon as its
    // turn came. Zero keeps it open until the break below.
    config.acceptedLeftoverFragmentsAmount = 0;
    BuildShape({{0, 0, 0, true, size, at},
                {0, 0, 3, true, size, at},
                {3, 0, 0, true, size, at},
                {2, 2, 1, true, size, at},
                {9, 0, 0, true, size, at}});
    tooth->MarkIssueAsReadyToClean(Issue::ShapeChange);
    harness.Step();
    std::vector<SharpeningFragment*> fragments(sharpening->toBePeeledFragments.begin(),
                                               sharpening->toBePeeledFragments.end());
    // The far one breaks first, and the support of the others is found.
    fragments.back()->PeelOff();
    // Three neighbours are too few to hold a fragment up, so these may have dropped by now. The
    // list is read for what was found, whether or not the pieces are still on.
    const std::vector<Ref<SharpeningFragment>>& support = fragments.front()->support();
    for (size_t i = 1; i < 4; ++i) {
        EXPECT_NE(std::find(support.begin(), support.end(), fragments[i]), support.end())
            << "neighbour " << i;
    }
    EXPECT_EQ(support.size(), 3u) << "the far one is out of reach";
}

// All cells of a case share one shift, so the distances stay the same on paper while the
// coordinates round differently at each place.
INSTANTIATE_TEST_SUITE_P(Places, SharpeningRimTest,
                         ::testing::Values(Vector3{0, 0, 0}, Vector3{0.37f, -1.91f, 2.63f},
                                           Vector3{-5.3f, 0.77f, 11.1f}, Vector3{13.7f, 7.1f, -3.3f},
                                           Vector3{0.01f, 0.02f, 0.03f}, Vector3{-0.7f, -2.2f, -6.1f}));

// The last two counts have defaults and follow `drops`, so that cases which do not need them can
// leave them out.
struct IslandCase {
    const char* name;
    int carvable;    // carvable neighbours of the shape, on
    int staying;     // staying neighbours
    int peeled;      // carvable neighbours already off
    int otherShape;  // carvable fragments of another tooth's shape
    int otherLayer;  // colliders that are not fragments, on another layer (as the tool)
    bool drops;
    int loose = 0;  // colliders that are not fragments, on the fragment layer
    int far = 0;    // carvable neighbours of the shape, out of reach
};

// Each case is tested with the support found as the test first needs it, and found before the peeled
// neighbours broke off, which the test must then leave out: the answers must be the same.
class SharpeningIslandTest : public SharpeningTest,
                             public ::testing::WithParamInterface<std::tuple<IslandCase, bool>> {};

TEST_P(SharpeningIslandTest, OnlyCarvableNeighboursOfItsOwnShapeHoldAFragmentUp) {
    const IslandCase& c = std::get<0>(GetParam());
    const bool supportFoundFirst = std::get<1>(GetParam());
    SharpeningFragment* tested = nullptr;
    Sharpening* other = nullptr;
    std::vector<SharpeningFragment*> carvable;
    std::vector<SharpeningFragment*> toPeel;
    std::vector<SharpeningFragment*> toStay;
    std::vector<SharpeningFragment*> others;
    {
        ConstructionScope construction(scene);
        GameObject& shape = scene.CreateGameObject("shape");
        // Never woken: a shape that only marks its fragments as another tooth's.
        GameObject& otherShape = scene.CreateGameObject("otherShape");
        otherShape.SetActive(false);
        other = &otherShape.AddComponent<Sharpening>();
        // SetShape is called only for the foreign fragments further down; the tested one and its
        // own neighbours share having no shape set.
        tested = &AddFragment(shape, {0, 0, 0});
        // Neighbours on a ring one step away, every one of them in reach of the test.
        int k = 0;
        // `k` runs on across the calls, so each group continues round the ring where the last one
        // ended. Neighbours 0.3 radians apart overlap, and being kinematic keeps them from moving
        // during the steps. The far group stands at 0.211, just beyond the reach of 0.21.
        auto place = [&](int count, std::vector<SharpeningFragment*>* into, bool fragmentLayer,
                         float distance = step) {
            for (int i = 0; i < count; ++i, ++k) {
                const float angle = 0.3f * static_cast<float>(k);
                GameObject& piece = scene.CreateGameObject("n", &shape.transform());
                piece.layer = LayerMask::NameToLayer(fragmentLayer ? "Fragment" : "Tool");
                piece.transform().SetPosition({distance * std::cos(angle), distance * std::sin(angle), 0});
                piece.AddComponent<Rigidbody>().isKinematic = true;
                piece.AddComponent<SphereCollider>().SetRadius(radius);
                if (into != nullptr) into->push_back(&piece.AddComponent<SharpeningFragment>());
            }
        };
        place(c.carvable, &carvable, true);
        place(c.staying, &toStay, true);
        place(c.peeled, &toPeel, true);
        place(c.otherShape, &others, true);
        place(c.otherLayer, nullptr, false);
        place(c.loose, nullptr, true);
        // Their spheres miss the test's sphere by a hair.
        place(c.far, &carvable, true, 3 * radius + 1e-3f);
    }
    // The argument marks a fragment as carvable or staying, so this has to be set before the
    // support is looked for.
    tested->EnablePeeling(true);
    for (auto* list : {&carvable, &toPeel, &others})
        for (SharpeningFragment* f : *list) f->EnablePeeling(true);
    for (SharpeningFragment* f : toStay) f->EnablePeeling(false);
    for (SharpeningFragment* f : others) f->SetShape(other);
    if (supportFoundFirst) {
        harness.Step();
        // The neighbours about to be peeled are still on here and enter the list. The test
        // afterwards has to skip them, while in the other variant their colliders are already off
        // when the search runs.
        tested->FindSupport();
        ASSERT_GE(tested->support().size(), static_cast<size_t>(c.peeled)) << "the peeled ones are found";
    }
    for (SharpeningFragment* f : toPeel) f->PeelOff();
    harness.Step();
    // The call does more than answer: when it returns true it has also broken the fragment off,
    // which the next line checks.
    EXPECT_EQ(tested->TestForHangingInAir(), c.drops);
    EXPECT_EQ(tested->IsPeeledOff(), c.drops);
}

// Ten is the smallest number that holds. The cases for neighbours that do not count add six of
// them to nine carvable ones, so counting them by mistake would give 15 and keep the fragment up.
// One loose collider brings nine to ten and does hold it. With both orders of finding the support,
// ten cases make twenty tests.
INSTANTIATE_TEST_SUITE_P(
    Cases, SharpeningIslandTest,
    ::testing::Combine(::testing::Values(IslandCase{"TenCarvableHoldIt", 10, 0, 0, 0, 0, false},
                                         IslandCase{"NineCarvableDoNot", 9, 0, 0, 0, 0, true},
                                         IslandCase{"NoNeighbourAtAll", 0, 0, 0, 0, 0, true},
                                         IslandCase{"StayingOnesDoNotCount", 9, 6, 0, 0, 0, true},
                                         IslandCase{"PeeledOnesDoNotCount", 9, 0, 6, 0, 0, true},
                                         IslandCase{"AnotherToothsDoNotCount", 9, 0, 0, 6, 0, true},
                                         IslandCase{"TheToolDoesNotCount", 9, 0, 0, 0, 6, true},
                                         IslandCase{"ManyOfEveryKind", 14, 3, 3, 3, 3, false},
                                         IslandCase{"ALooseColliderOnTheFragmentLayerCounts", 9, 0, 0, 0, 0,
                                                    false, 1},
                                         IslandCase{"OnesOutOfReachDoNotCount", 9, 0, 0, 0, 0, true, 0, 6}),
                       ::testing::Bool()),
    [](const auto& info) {
        return std::string(std::get<0>(info.param).name) +
               (std::get<1>(info.param) ? "_SupportFoundFirst" : "_SupportFoundWhenTested");
    });

struct LeftoverCase {
    int carvable;
    int accepted;
};

class SharpeningLeftoverTest : public SharpeningTest, public ::testing::WithParamInterface<LeftoverCase> {};

TEST_P(SharpeningLeftoverTest, TheShapeIsDoneByTheFirstBreakThatLeavesFewEnoughAndTheRestBreakOff) {
    const LeftoverCase& c = GetParam();
    config.acceptedLeftoverFragmentsAmount = c.accepted;
    // A solid slab (three deep) that holds itself up while it is carved from one end, plus a staying cell.
    std::vector<Cell> cells;
    // Nine cells fill one layer of x before the next begins: i = 14 becomes (1, 2, 1). Breaking in
    // list order therefore carves the slab layer by layer from x 0.
    for (int i = 0; i < c.carvable; ++i) cells.push_back({i / 9, i % 3, (i / 3) % 3});
    cells.push_back({-5, 0, 0, false});
    BuildShape(cells, {Issue::ShapeChange, Issue::Destruction});
    std::vector<std::string> order;
    Subscription a = Sharpening::Removed.Subscribe([&] { order.push_back("shape"); });
    Subscription b = Tooth::IssueFixed.Subscribe(
        [&](Tooth*, Issue issue) { order.push_back("fixed " + std::to_string(static_cast<int>(issue))); });
    RaiseCounter removed{SharpeningFragment::Removed};
    int leftWhenDone = -1;
    // The count is taken inside the event, before the leftovers break off. Read after the loop it
    // would be 0 in any case.
    Subscription c2 = Sharpening::Removed.Subscribe([&] { leftWhenDone = sharpening->carvableLeft(); });
    tooth->MarkIssueAsReadyToClean(Issue::ShapeChange);
    int leftBeforeLastBreak = -1;
    for (size_t i = 0; i < sharpening->toBePeeledFragments.size() && !sharpening->sharpened(); ++i) {
        SharpeningFragment* fragment = sharpening->toBePeeledFragments[i];
        // Fragments that dropped by themselves are passed over, so that the count before the last
        // break belongs to a break that really happened.
        if (fragment->IsPeeledOff()) continue;
        leftBeforeLastBreak = sharpening->carvableLeft();
        fragment->PeelOff();
    }
    // Together these show that the shape was not finished late: before the last break too many
    // were left, after it few enough. Equality is not asked for, since one break can bring down
    // several fragments.
    EXPECT_GT(leftBeforeLastBreak, c.accepted);
    EXPECT_LE(leftWhenDone, c.accepted);
    EXPECT_GE(leftWhenDone, 0);
    EXPECT_TRUE(sharpening->sharpened());
    EXPECT_EQ(shapesDone.count, 1);
    EXPECT_EQ(issuesFixed.count, 1);
    EXPECT_EQ(order, (std::vector<std::string>{"shape", "fixed 7"}));
    EXPECT_EQ(sharpening->carvableLeft(), 0) << "the leftovers break off with their events";
    // Each carvable fragment raises its event once, whether it was broken, dropped or left over,
    // and the staying one raises none.
    EXPECT_EQ(removed.count, c.carvable);
    EXPECT_FALSE(FragmentAt(-5, 0, 0)->IsPeeledOff()) << "the new shape stays";
    EXPECT_TRUE(tooth->CheckIfAffectedByIssue(Issue::Destruction));
    // Nothing is left to count.
    HoldToolAt(At(-5, 0, 0), 1.0f);
    EXPECT_EQ(shapesDone.count, 1);
    EXPECT_EQ(issuesFixed.count, 1);
}

INSTANTIATE_TEST_SUITE_P(Cases, SharpeningLeftoverTest,
                         ::testing::Values(LeftoverCase{36, 5}, LeftoverCase{36, 0}, LeftoverCase{27, 10}));

// The plaque tests have a struct of this name with other fields. The unnamed namespace around each
// keeps the two apart in one program.
struct NothingLeftCase {
    const char* name;
    int carvable;
    int accepted;
};

class SharpeningNothingLeftTest : public SharpeningTest,
                                  public ::testing::WithParamInterface<NothingLeftCase> {};

TEST_P(SharpeningNothingLeftTest, AShapeWithNoMoreCarvableThanMayBeLeftIsDoneWhenItsTurnComes) {
    const NothingLeftCase& c = GetParam();
    config.acceptedLeftoverFragmentsAmount = c.accepted;
    std::vector<Cell> cells = {{-5, 0, 0, false}};
    // The cells stand five steps apart and hold nothing up, yet they stay on until the turn, as
    // support is first tested at a break.
    for (int i = 0; i < c.carvable; ++i) cells.push_back({i * 5, 5, 0});
    BuildShape(cells);
    harness.Step();
    EXPECT_EQ(shapesDone.count, 0) << "not before its turn";
    tooth->MarkIssueAsReadyToClean(Issue::ShapeChange);
    // No step follows the turn, so the shape is finished within that call. With five left and five
    // accepted it counts as done, which makes the limit inclusive, and the five are broken off as
    // well.
    EXPECT_TRUE(sharpening->sharpened());
    EXPECT_EQ(shapesDone.count, 1);
    EXPECT_EQ(issuesFixed.count, 1);
    EXPECT_EQ(sharpening->carvableLeft(), 0);
}

INSTANTIATE_TEST_SUITE_P(Cases, SharpeningNothingLeftTest,
                         ::testing::Values(NothingLeftCase{"NoCarvable", 0, 5},
                                           NothingLeftCase{"FiveOfFive", 5, 5},
                                           NothingLeftCase{"NoneAcceptedNoneThere", 0, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(SharpeningTest, CarvableFragmentsOfEveryShapeWearOneBlinkingMaterialFromTheShapeChangeTurnOn) {
    Material blink("Blink");
    config.fragmentBlinkingMaterial = &blink;
    config.materialBlinkColor1 = Color(1, 0, 0, 1);
    config.materialBlinkColor2 = Color(0, 0, 1, 1);
    BuildShape({{0, 0, 0}, {5, 0, 0}, {10, 0, 0, false}});
    SharpeningBlinkingMaterialController* controller = nullptr;
    {
        ConstructionScope construction(scene);
        // The controller is created after the shape, so it has to reach fragments that already
        // exist.
        controller = &scene.CreateGameObject("blink").AddComponent<SharpeningBlinkingMaterialController>();
    }
    // Kept from before the events, so the staying fragment can be shown to wear the same material
    // afterwards.
    Material* own = FragmentAt(10, 0, 0)->GetComponent<MeshRenderer>()->sharedMaterial();
    TeethController::CleaningStageChanged.Raise(Issue::Plaque, Issue::None, 1);
    EXPECT_FALSE(controller->isBlinking());
    EXPECT_NE(FragmentAt(0, 0, 0)->GetComponent<MeshRenderer>()->sharedMaterial(),
              controller->materialInstance());
    // The first argument is the issue whose turn begins, the second the one before it: plaque
    // moves from first to second place between the two raises.
    TeethController::CleaningStageChanged.Raise(Issue::ShapeChange, Issue::Plaque, 1);
    EXPECT_TRUE(controller->isBlinking());
    EXPECT_NE(controller->materialInstance(), &blink) << "a copy, not the template";
    EXPECT_EQ(FragmentAt(0, 0, 0)->GetComponent<MeshRenderer>()->sharedMaterial(),
              controller->materialInstance());
    EXPECT_EQ(FragmentAt(5, 0, 0)->GetComponent<MeshRenderer>()->sharedMaterial(),
              controller->materialInstance());
    EXPECT_EQ(FragmentAt(10, 0, 0)->GetComponent<MeshRenderer>()->sharedMaterial(), own)
        << "staying keep theirs";
    // It fades between the two colours over time.
    std::vector<float> reds;
    // The first colour has red 1 and the second red 0, so the red channel alone tells how far the
    // fade has gone. Values below 0.2 and above 0.8 show that it comes near both ends.
    for (int i = 0; i < 150; ++i) {
        harness.Step();
        reds.push_back(controller->materialInstance()->color().r);
    }
    EXPECT_LT(*std::min_element(reds.begin(), reds.end()), 0.2f);
    EXPECT_GT(*std::max_element(reds.begin(), reds.end()), 0.8f);
    // The test never sets a colour on the template, so finding the property there would mean that
    // the fade wrote to it instead of the copy.
    EXPECT_FALSE(blink.HasProperty("_Color")) << "the template is left alone";
}

TEST(SharpeningInstallerTest, BindsItsConfigAndTreatsShapeChange) {
    SharpeningConfig config;
    SharpeningInstaller installer;
    installer.config = &config;
    Container container;
    installer.InstallBindings(container);
    EXPECT_EQ(container.Resolve<SharpeningConfig>(), &config);
    EXPECT_EQ(installer.treatedIssue(), Issue::ShapeChange);
}

}  // namespace
