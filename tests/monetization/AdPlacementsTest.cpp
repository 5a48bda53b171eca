// The placements asked for around one stage, played through the offers and the finish window as the game
// builds them: which ads a skip, a win, a failure and the multiply offer lead to.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "OffersFixture.h"
#include "content/FinishWindowBuilder.h"
#include "content/OffersBuilder.h"
#include "flow/StagesController.h"
#include "monetization/DoubleGoldButton.h"
#include "monetization/SkipLevelButton.h"
#include "platform/sdk/PublisherSdk.h"

namespace {

class AdPlacementsTest : public OffersFixture {
protected:
    AdPlacementsTest() {
        // The stage progression's part: a rewarded skip ends the stage as a skipped success.
        subscriptions.push_back(SkipLevelButton::SkipLevelRequested.Subscribe(
            [this] { StagesController::StageFinished.Raise(stage, true, true); }));
        StagesController::RequestStageSpawn.Raise(0, nullptr);
    }

    enum class End { Won, Failed, SkipWatched, SkipFailedThenWon, SkipFailedThenFailed };
    enum class Multiply { NotTapped, Watched, Declined };

    // Every placement opened from the start of the stage to a tap on continue.
    std::vector<std::string> Play(int number, End end, Multiply multiply) {
        stage = number;
        const size_t before = sdk.openedAds().size();
        StagesController::StageStarted.Raise(stage, nullptr);
        hud.GetComponent<Window>()->Open();
        harness.StepSeconds(0.5f);
        if (end == End::Won || end == End::Failed) {
            StagesController::StageFinished.Raise(stage, end == End::Won, false);
        } else {
            sdk.ScriptResult("pass_mfzs",
                             end == End::SkipWatched ? PublisherSdk::adSuccess : PublisherSdk::adFailed);
            Tap(skip);
            if (end != End::SkipWatched)
                StagesController::StageFinished.Raise(stage, end == End::SkipFailedThenWon, false);
        }
        hud.GetComponent<Window>()->Close();
        // The continue button shows 7 s after the end.
        harness.StepSeconds(7.5f);
        if (multiply != Multiply::NotTapped) {
            sdk.ScriptResult("double_mfzs", multiply == Multiply::Watched ? PublisherSdk::adSuccess
                                                                          : PublisherSdk::adFailed);
            Tap(offer);
        }
        Tap(finish.transform().Find("Buttons/ContinueButton")->gameObject());
        // Past an interstitial's countdown, before the next stage's spawn closes the window.
        harness.StepSeconds(3.5f);
        StagesController::RequestStageSpawn.Raise(stage + 1, nullptr);
        harness.StepSeconds(0.5f);
        return {sdk.openedAds().begin() + static_cast<long>(before), sdk.openedAds().end()};
    }

    int stage = 0;
    GameObject& hud = UiBuilder::WindowObject(canvas, "Gameplay");
    GameObject& skip = OffersBuilder::AddSkipButton(hud).gameObject();
    GameObject& finish = FinishWindowBuilder::Build(canvas);
    GameObject& offer =
        OffersBuilder::AddMultiplyOffer(finish.transform().Find("Panel/RewardSlot")->gameObject())
            .gameObject();
};

TEST_F(AdPlacementsTest, EachWayAStageEndsAsksForThePlacementsOfItsRule) {
    using V = std::vector<std::string>;
    const struct {
        const char* name;
        int stage;
        End end;
        Multiply multiply;
        V opened;
    } cases[] = {
        {"stage 2 won: too early for an interstitial", 2, End::Won, Multiply::NotTapped, {}},
        {"stage 2 failed", 2, End::Failed, Multiply::NotTapped, {}},
        {"stage 3 won", 3, End::Won, Multiply::NotTapped, {"level_win"}},
        {"stage 3 failed", 3, End::Failed, Multiply::NotTapped, {"level_fail"}},
        {"stage 3 won, multiply watched", 3, End::Won, Multiply::Watched, {"double_mfzs"}},
        {"stage 3 won, multiply declined", 3, End::Won, Multiply::Declined, {"double_mfzs"}},
        {"stage 4 skipped", 4, End::SkipWatched, Multiply::NotTapped, {"pass_mfzs"}},
        {"stage 4 skipped, multiply watched",
         4,
         End::SkipWatched,
         Multiply::Watched,
         {"pass_mfzs", "double_mfzs"}},
        {"stage 4 skip failed, then won", 4, End::SkipFailedThenWon, Multiply::NotTapped, {"pass_mfzs"}},
        {"stage 4 skip failed, then failed",
         4,
         End::SkipFailedThenFailed,
         Multiply::NotTapped,
         {"pass_mfzs", "level_fail"}},
        // Nothing of the stages before is left over.
        {"stage 5 won", 5, End::Won, Multiply::NotTapped, {"level_win"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Play(c.stage, c.end, c.multiply), c.opened);
    }
}

}  // namespace
