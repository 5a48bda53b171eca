/*
 * Exercises the unlocking of clients as stages are requested. A test lists the stages, creates the
 * controller so that it is injected from the container, then raises spawn requests and compares
 * the journal. Three subscriptions write to that one journal, so a comparison checks the order
 * between different events as well as their content. The first request gives an amount and a
 * loaded entry; a later request for a new client gives an amount and an unlocked entry.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "flow/StagesInstaller.h"
#include "game/FeaturesListConfig.h"
#include "patient/ClientsController.h"
#include "patient/ClientsFixture.h"
#include "platform/events/Subscription.h"

namespace {

// The roster c0..c7, stages over them, the feature flags, and a journal of the unlocking events.
class ClientsControllerTest : public ClientsFixture {
protected:
    ClientsControllerTest() {
        // AddClient also puts these clients in the roster, which is where the total of 8 in the
        // journal comes from. They have no body, since names and identity are enough here.
        for (int i = 0; i < 8; ++i) clients.push_back(&AddClient("c" + std::to_string(i), false));
        features.featuresList = {{"unlocking_clients", true}, {"more_clients_unlocking", false}};
        // Both bindings take addresses, so a test can still add stages or change flags after this
        // constructor, as long as it does so before creating the controller.
        container.BindInstance<StageList>(&stages);
        container.BindInstance<FeaturesListConfig>(&features);
        _subscriptions.push_back(
            ClientsController::UnlockedClientsAmountChanged.Subscribe([this](int unlocked, int total) {
                journal.push_back("amount " + std::to_string(unlocked) + "/" + std::to_string(total));
            }));
        _subscriptions.push_back(
            ClientsController::ClientsLoaded.Subscribe([this](const std::vector<ClientConfig*>& loaded) {
                std::string entry = "loaded";
                for (const ClientConfig* client : loaded) entry += " " + client->name;
                journal.push_back(entry);
            }));
        _subscriptions.push_back(
            ClientsController::ClientUnlocked.Subscribe([this](ClientConfig* client, bool popUp) {
                journal.push_back("unlocked " + client->name + (popUp ? " pop-up" : ""));
            }));
    }

    // One stage per entry, each with that client of the roster.
    void MakeStages(const std::vector<int>& clientIndices) {
        for (int index : clientIndices) AddStage(clients[static_cast<size_t>(index)]);
    }

    void Request(int stageNumber) {
        StagesController::RequestStageSpawn.Raise(stageNumber, stages[stageNumber]);
    }

    std::vector<ClientConfig*> clients;
    FeaturesListConfig features;
    std::vector<std::string> journal;

private:
    // Declared after the journal and so destroyed before it, because the callbacks write to it.
    std::vector<Subscription> _subscriptions;
};

TEST_F(ClientsControllerTest, WithBothUnlockingFlagsOffNoClientEventIsEverRaised) {
    // The two flags left on concern which roster is used; alone they must not start any unlocking.
    features.featuresList = {{"unlocking_clients", false},
                             {"more_clients_unlocking", false},
                             {"animal_clients", true},
                             {"more_clients", true}};
    MakeStages({0, 1, 2, 3, 4, 5});
    Create<ClientsController>("ClientsController");
    for (int stage = 0; stage < 6; ++stage) Request(stage);
    EXPECT_TRUE(journal.empty());
}

TEST_F(ClientsControllerTest, EitherUnlockingFlagAloneBuildsTheSetOnTheFirstRequest) {
    for (const char* flag : {"unlocking_clients", "more_clients_unlocking"}) {
        SCOPED_TRACE(flag);
        features.featuresList = {{"unlocking_clients", false}, {"more_clients_unlocking", false}};
        features.SetFeature(flag, true);
        MakeStages({0});
        ClientsController& controller = Create<ClientsController>("ClientsController");
        Request(0);
        EXPECT_EQ(journal, (std::vector<std::string>{"amount 1/8", "loaded c0"}));
        journal.clear();
        // The old controller has to be gone before the second pass, or its reaction to the next
        // request would land in the same journal.
        Destroy(controller.gameObject());
        harness.Step();
    }
}

TEST_F(ClientsControllerTest,
       StartingAtStageNineUnlocksTheClientsOfStagesZeroToNineOnceEachWithoutUnlockEvents) {
    // Stages 0 to 9 name ten clients but only seven different ones, c0 to c6. c7 first appears at
    // stage 10, beyond the request, so it stays locked.
    MakeStages({0, 1, 0, 2, 3, 1, 4, 5, 5, 6, 7, 7});
    ClientsController& controller = Create<ClientsController>("ClientsController");
    Request(9);
    EXPECT_EQ(journal, (std::vector<std::string>{"amount 7/8", "loaded c0 c1 c2 c3 c4 c5 c6"}));
    EXPECT_EQ(controller.unlockedClients().size(), 7u);
}

TEST_F(ClientsControllerTest, AStageWhoseClientIsKnownRaisesNothing) {
    MakeStages({0, 1, 0, 1});
    Create<ClientsController>("ClientsController");
    Request(1);
    // Drops the entries of the first request, which already covered c0 and c1. The requests below
    // then repeat known clients, both further on and back at stage 1.
    journal.clear();
    Request(2);
    Request(3);
    Request(1);
    EXPECT_TRUE(journal.empty());
}

TEST_F(ClientsControllerTest, NewClientsAnnounceTheAmountFirstAndRequestThePopUpFromTheFourthOn) {
    MakeStages({0, 1, 2, 3, 4});
    Create<ClientsController>("ClientsController");
    Request(0);
    journal.clear();
    for (int stage = 1; stage < 5; ++stage) Request(stage);
    // The pop-up depends on the amount reached: c1 and c2 bring it to 2 and 3 without one, c3
    // brings it to 4 and gets the first.
    EXPECT_EQ(journal, (std::vector<std::string>{"amount 2/8", "unlocked c1", "amount 3/8", "unlocked c2",
                                                 "amount 4/8", "unlocked c3 pop-up", "amount 5/8",
                                                 "unlocked c4 pop-up"}));
}

TEST_F(ClientsControllerTest, TheUnlockedAmountNeverExceedsTheRoster) {
    ClientConfig& outsider = AddClient("outsider", false, false);
    // Leaves c0 and c1 in the roster. The outsider was never in it, so unlocking it would make
    // three of two; the amount stays at 2/2 while the unlock event is still raised.
    roster.resize(2);
    MakeStages({0, 1});
    AddStage(&outsider);
    Create<ClientsController>("ClientsController");
    Request(1);
    Request(2);
    EXPECT_EQ(journal,
              (std::vector<std::string>{"amount 2/2", "loaded c0 c1", "amount 2/2", "unlocked outsider"}));
}

}  // namespace
