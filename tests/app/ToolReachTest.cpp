#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "StageInPlay.h"
#include "flow/CameraConfig.h"
#include "game/ClientConfig.h"
#include "game/ToothIssueDefinition.h"
#include "treatments/braces/Braces.h"
#include "treatments/caries/Hole.h"
#include "treatments/caries/HoleFill.h"
#include "treatments/grills/GoldenGrills.h"
#include "treatments/grills/GoldenGrillsFragment.h"
#include "treatments/plaque/Decay.h"
#include "treatments/plaque/DecayFragment.h"
#include "treatments/water/WaterFragment.h"

namespace {

// A spot of an issue, kept in its tooth's space: the face breathes and the jaw moves the tooth about.
struct Spot {
    Tooth* tooth;
    Vector3 local;
    // Out of the enamel.
    Vector3 normal;
    std::string what;

    Vector3 World() const { return tooth->transform().TransformPoint(local); }
    Vector3 WorldNormal() const { return tooth->transform().TransformDirection(normal); }
};

// Chips and spots face into the tooth.
Spot SpotAt(Tooth& tooth, const GameObject& object) {
    const Transform& t = object.transform();
    return {&tooth, tooth.transform().InverseTransformPoint(t.position()),
            tooth.transform().InverseTransformDirection(-t.forward()), object.name};
}

// The plates of the tooth's grill coating that lie farthest towards the gums, the biting edge and either
// side, where the lips, the gums and the neighbours come closest. The coating is built the first time its
// view shows, so the view is shown once and hidden again.
void AddOutermostGrillPlates(Tooth& tooth, std::vector<Spot>& spots) {
    GameObject& view = *tooth.issueObjects[static_cast<size_t>(ToothIssueDefinition::GoldenGrill)];
    if (view.GetComponentInChildren<GoldenGrills>(true) == nullptr) {
        view.SetActive(true);
        view.SetActive(false);
    }
    const GoldenGrills* grills = view.GetComponentInChildren<GoldenGrills>(true);
    ASSERT_NE(grills, nullptr) << "tooth " << tooth.toothId << " has no grill coating";
    ASSERT_FALSE(grills->grillFragments.empty()) << "tooth " << tooth.toothId;
    std::vector<Spot> plates;
    for (const GoldenGrillsFragment* plate : grills->grillFragments)
        plates.push_back(SpotAt(tooth, plate->gameObject()));
    const auto along = [](int axis, float sign) {
        return [axis, sign](const Spot& a, const Spot& b) {
            return sign * a.local[axis] < sign * b.local[axis];
        };
    };
    for (int axis : {0, 1}) {
        for (float sign : {-1.0f, 1.0f}) {
            Spot outermost = *std::max_element(plates.begin(), plates.end(), along(axis, sign));
            outermost.what = "grill " + outermost.what;
            spots.push_back(outermost);
        }
    }
}

// The plaque chips on the tooth's face, the spots of its cavity, its blobs of water, its bracket's placeholder
// and the outermost plates of its grill, where the tool has to go.
std::vector<Spot> SpotsOf(Tooth& tooth) {
    std::vector<Spot> spots;
    const auto plaque = static_cast<size_t>(ToothIssueDefinition::Plaque);
    const auto caries = static_cast<size_t>(ToothIssueDefinition::Caries);
    const auto water = static_cast<size_t>(ToothIssueDefinition::SuckWater);
    // The crust, the cavity, the bracket and the blobs are made when the tooth first shows them.
    for (const size_t view : {plaque, caries, water, static_cast<size_t>(ToothIssueDefinition::Braces)})
        tooth.issueObjects[view]->SetActive(true);
    if (const Decay* decay = tooth.issueObjects[plaque]->GetComponentInChildren<Decay>(true)) {
        for (const DecayFragment* fragment : decay->frontDecayFragments)
            spots.push_back(SpotAt(tooth, fragment->gameObject()));
    }
    for (const HoleFill* fill : tooth.issueObjects[caries]->GetComponentsInChildren<HoleFill>(true))
        spots.push_back(SpotAt(tooth, fill->gameObject()));
    for (const WaterFragment* blob : tooth.issueObjects[water]->GetComponentsInChildren<WaterFragment>(true))
        spots.push_back(SpotAt(tooth, blob->gameObject()));
    // The bracket's placeholder, which the braces inserter touches.
    const auto braces = static_cast<size_t>(ToothIssueDefinition::Braces);
    if (const Braces* bracket = tooth.issueObjects[braces]->GetComponentInChildren<Braces>(true)) {
        if (const GameObject* placeholder = bracket->placeholderObject)
            spots.push_back(SpotAt(tooth, *placeholder));
    }
    AddOutermostGrillPlates(tooth, spots);
    return spots;
}

// With the tool dragged onto each spot, the camera settled and the view narrowed as when the tool works, the
// spot is in sight from the camera past the lips and cheeks, and both it and the tool's tip are on the part
// of the screen the interface leaves free.
void ExpectEverySpotInSightOnce(StageInPlay& stage, const std::string& client) {
    auto* cameraConfig = GameContent::assets().Find<CameraConfig>("CameraConfig");
    ASSERT_NE(cameraConfig, nullptr);
    int checked = 0;
    float closestToAnEdge = 1e9f;
    float mostOblique = 1;
    for (Tooth* tooth : stage.PlayableTeeth()) {
        bool settled = false;
        for (const Spot& spot : SpotsOf(*tooth)) {
            SCOPED_TRACE(client + " tooth " + std::to_string(tooth->toothId) + " " + spot.what);
            ASSERT_TRUE(stage.DragAimOnto(spot.World())) << "the aim does not reach the spot";
            // The camera follows the tool with some delay; the first spot of a tooth waits for it.
            stage.harness.StepSeconds(settled ? 0.1f : 1.5f);
            settled = true;
            ASSERT_TRUE(stage.DragAimOnto(spot.World()));
            const Vector3 toEye = (stage.camera().transform().position() - spot.World()).normalized();
            mostOblique = std::min(mostOblique, Vector3::Dot(toEye, spot.WorldNormal()));
            const float fov = stage.camera().fieldOfView;
            for (float view : {cameraConfig->defaultFOV, cameraConfig->focusedFOV}) {
                stage.camera().fieldOfView = view;
                const std::vector<std::string> inTheWay = stage.InTheWay(spot.World());
                EXPECT_TRUE(inTheWay.empty()) << "hidden behind " << inTheWay.front() << " at view " << view;
                const float spotInside = stage.InsidePlayArea(spot.World());
                const float tipInside = stage.InsidePlayArea(stage.TipInWorld());
                EXPECT_GT(spotInside, 0) << "spot off the play area at view " << view;
                EXPECT_GT(tipInside, 0) << "tool tip off the play area at view " << view;
                closestToAnEdge = std::min({closestToAnEdge, spotInside, tipInside});
            }
            stage.camera().fieldOfView = fov;
            ++checked;
        }
        stage.Lift();
    }
    EXPECT_GT(checked, 16 * 20);
    std::printf("%s: %d spots, nearest to the play area's edge %.0f px, most oblique %.0f degrees\n",
                client.c_str(), checked, closestToAnEdge, std::acos(mostOblique) * Mathf::Rad2Deg);
}

TEST(ToolReachTest, EverySpotOfEveryPlayableToothIsInSightWithTheToolOnIt) {
    // The mouths differ between clients in width, lip thickness and snout.
    for (const char* client :
         {"clients/lily", "clients/ben", "clients/zoe", "clients/cat", "clients/dog", "clients/bear"}) {
        StageInPlay stage(client);
        ASSERT_TRUE(stage.ok);
        ExpectEverySpotInSightOnce(stage, client);
    }
}

// A cavity's pit and the filling that grows in it are drawn over the spots the tool has to touch: they are
// the hole a person looks at, so the bot's eyes must not take them for something in front of it.
TEST(ToolReachTest, ACavitysPitAndItsFillingNeverHideItsOwnSpots) {
    StageInPlay stage("clients/lily");
    ASSERT_TRUE(stage.ok);
    const auto caries = static_cast<size_t>(ToothIssueDefinition::Caries);
    int checked = 0;
    for (Tooth* tooth : stage.PlayableTeeth()) {
        GameObject& view = *tooth->issueObjects[caries];
        view.SetActive(true);
        std::vector<Spot> spots;
        if (const Hole* hole = view.GetComponentInChildren<Hole>(true))
            spots.push_back(SpotAt(*tooth, hole->gameObject()));
        for (HoleFill* fill : view.GetComponentsInChildren<HoleFill>(true)) {
            // The blob as large as a finished filling makes it.
            if (fill->fillTransform != nullptr) fill->fillTransform->SetLocalScale(Vector3::one * 0.2f);
            spots.push_back(SpotAt(*tooth, fill->gameObject()));
        }
        for (const Spot& spot : spots) {
            SCOPED_TRACE("tooth " + std::to_string(tooth->toothId));
            ASSERT_TRUE(stage.DragAimOnto(spot.World()));
            stage.harness.StepSeconds(1.5f);
            ASSERT_TRUE(stage.DragAimOnto(spot.World()));
            for (const std::string& part : stage.InTheWay(spot.World())) {
                EXPECT_NE(part, "Inside") << "the cavity's own pit hides its spot";
                EXPECT_NE(part, "Blob") << "a filling hides its own spot";
            }
            ++checked;
        }
        view.SetActive(false);
        stage.Lift();
    }
    EXPECT_GT(checked, 16 * 2);
}

}  // namespace
