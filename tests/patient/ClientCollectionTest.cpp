/*
 * Checks how the screens follow the clients a player has met. The tests raise the controller's
 * static events themselves: a load fills the collection with cards, a change of the amount resizes
 * the bar, and a newly met client unlocks a card and may open the announcement. The fixture wires
 * the widgets by hand as a scene would, and takes the roster from a container. Opening the
 * announcement is put off to the next frame, so that it can win over a menu opened by the same
 * request.
 */
#include <gtest/gtest.h>

#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "flow/Window.h"
#include "game/ClientConfig.h"
#include "patient/ClientCollectionView.h"
#include "patient/ClientUnlockedNameLabel.h"
#include "patient/ClientUnlockedParticleSystemController.h"
#include "patient/ClientUnlockedWindow.h"
#include "patient/ClientWidget.h"
#include "patient/ClientsController.h"
#include "patient/ClientsInstaller.h"
#include "patient/ClientsUnlockedAmountProgressBar.h"
#include "patient/OpenCollectionButton.h"
#include "platform/di/Container.h"
#include "platform/render/ParticleSystem.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Resources.h"
#include "platform/scene/Scene.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "support/GameHarness.h"

namespace {

// Shared by the registration and the loading of the card, which must use the same name to find
// each other.
constexpr const char* cardTemplate = "TestClientCard";

// A roster of four clients, a collection with its cards, the bar of clients met, and the announcement with
// its name, burst and the main menu it stands in for.
class ClientCollectionTest : public ::testing::Test {
protected:
    ClientCollectionTest() {
        // The configs and sprites are referred to by address. Moving a unique_ptr into the vector
        // does not move the config, so the roster's pointer taken just before stays valid.
        for (const char* name : {"Lily", "Max", "Mia", "Leo"}) {
            auto client = std::make_unique<ClientConfig>();
            client->name = name;
            client->uiSprite = &faces.emplace_back(std::string("Card_") + name);
            roster.push_back(client.get());
            clients.push_back(std::move(client));
        }
        // The function builds a card below the given root, with a locked and an unlocked group.
        // Face and name hang under the unlocked group, so they fade with it.
        Resources::Register(cardTemplate, [](GameObject& root) {
            root.AddComponent<RectTransform>();
            auto& card = root.AddComponent<ClientWidget>();
            GameObject& locked = GameObject::Create("Locked", &root.transform());
            card.lockedState = &locked.AddComponent<CanvasGroup>();
            GameObject& unlocked = GameObject::Create("Unlocked", &root.transform());
            card.unlockedState = &unlocked.AddComponent<CanvasGroup>();
            card.clientImage = &GameObject::Create("Face", &unlocked.transform()).AddComponent<Image>();
            card.clientName = &GameObject::Create("Name", &unlocked.transform()).AddComponent<Text>();
        });
        // The roster is already filled at this point, and the container is given to the scene
        // before any component that needs it is created.
        container.BindInstance<ClientList>(&roster);
        scene.SetContainer(&container);

        // Lasts to the end of the constructor, so the references assigned below are in place
        // before the scope closes.
        ConstructionScope construction(scene);
        GameObject& canvas = scene.CreateGameObject("Canvas");
        canvas.AddComponent<Canvas>();
        GameObject& cards = scene.CreateGameObject("Cards", &canvas.transform());
        cards.AddComponent<RectTransform>();
        collection = &cards.AddComponent<ClientCollectionView>();
        collection->clientWidgetTemplate = Resources::LoadRequired(cardTemplate);

        GameObject& barObject = scene.CreateGameObject("Bar", &canvas.transform());
        bar = &barObject.AddComponent<RectTransform>();
        // The width of 300 is a mark as well as a size. The bar never computes it for the cases
        // tested, so finding it later proves that the bar was left alone.
        bar->sizeDelta = {300, 40};
        auto& progress = barObject.AddComponent<ClientsUnlockedAmountProgressBar>();
        label = &scene.CreateGameObject("Amount", &canvas.transform()).AddComponent<Text>();
        // Serves the same purpose for the label: the text stays until the first amount arrives.
        label->SetText("authored");
        progress.amountLabel = label;

        GameObject& menuObject = scene.CreateGameObject("MainMenu", &canvas.transform());
        menuObject.AddComponent<RectTransform>();
        menuObject.AddComponent<CanvasGroup>();
        menu = &menuObject.AddComponent<Window>();
        GameObject& announcement = scene.CreateGameObject("ClientUnlocked", &canvas.transform());
        announcement.AddComponent<RectTransform>();
        announcement.AddComponent<CanvasGroup>();
        window = &announcement.AddComponent<Window>();
        GameObject& ok = scene.CreateGameObject("Ok", &announcement.transform());
        ok.AddComponent<RectTransform>();
        okButton = &ok.AddComponent<Button>();
        auto& unlocked = announcement.AddComponent<ClientUnlockedWindow>();
        unlocked.mainMenuWindow = menu;
        unlocked.closeButton = okButton;
        name = &scene.CreateGameObject("Name", &announcement.transform()).AddComponent<Text>();
        name->gameObject().AddComponent<ClientUnlockedNameLabel>();
        GameObject& burst = scene.CreateGameObject("Burst");
        particles = &burst.AddComponent<ParticleSystem>();
        // Without this the burst could play from the start, and the test could not tell when the
        // controller set it off.
        particles->main.playOnAwake = false;
        particles->main.loop = false;
        particles->useAutoRandomSeed = false;
        burst.AddComponent<ClientUnlockedParticleSystemController>();

        GameObject& open = scene.CreateGameObject("OpenCollectionButton", &canvas.transform());
        open.AddComponent<RectTransform>();
        open.AddComponent<Button>();
        openButton = &open.AddComponent<OpenCollectionButton>();
    }

    // Gives one flag for each card in the collection's order. A card counts as unlocked only when
    // its unlocked group is fully visible and its locked group fully hidden, so a card caught in
    // between reads as locked.
    std::vector<bool> Unlocked() const {
        std::vector<bool> shown;
        for (const auto& card : collection->widgets()) shown.push_back(card->unlockedState->alpha == 1 &&
                                                                        card->lockedState->alpha == 0);
        return shown;
    }
    // Raises the two events for a newly met client, first the amount and then the client. The
    // amount is index + 1 out of 4, so Meet(3, true) reports 4 of 4, whoever was met before.
    void Meet(int index, bool popUp) {
        ClientsController::UnlockedClientsAmountChanged.Raise(index + 1, 4);
        ClientsController::ClientUnlocked.Raise(roster[static_cast<size_t>(index)], popUp);
    }

    // A deque keeps its elements in place as it grows at the end. In a vector a reallocation would
    // leave the earlier configs with dangling sprite pointers.
    std::deque<Sprite> faces;
    std::vector<std::unique_ptr<ClientConfig>> clients;
    ClientList roster;
    Container container;
    // Declared after the roster, configs and container and so destroyed before them, as the
    // scene's components may still refer to them.
    GameHarness harness;
    Scene& scene = harness.EmptyScene();
    ClientCollectionView* collection = nullptr;
    RectTransform* bar = nullptr;
    Text* label = nullptr;
    Window* menu = nullptr;
    Window* window = nullptr;
    Button* okButton = nullptr;
    Text* name = nullptr;
    ParticleSystem* particles = nullptr;
    OpenCollectionButton* openButton = nullptr;
};

TEST_F(ClientCollectionTest, LoadedClientsGetACardEachInRosterOrderUnlockedWhenMet) {
    // The button to the collection stays hidden until clients have been loaded.
    EXPECT_FALSE(openButton->gameObject().activeSelf());
    // Loads clients 0 and 2 as met. The other two still get cards, but locked ones.
    ClientsController::ClientsLoaded.Raise({roster[0], roster[2]});
    ASSERT_EQ(collection->widgets().size(), 4u);
    EXPECT_EQ(Unlocked(), (std::vector<bool>{true, false, true, false}));
    for (size_t i = 0; i < roster.size(); ++i) {
        EXPECT_EQ(collection->widgets()[i]->GetAssosiatedClient(), roster[i]);
        EXPECT_EQ(collection->widgets()[i]->clientImage->sprite(), roster[i]->uiSprite);
        EXPECT_EQ(collection->widgets()[i]->clientName->text(), roster[i]->name);
    }
    EXPECT_TRUE(openButton->gameObject().activeSelf());
    // Unlocks one more card without a pop-up and without making the cards again.
    Meet(3, false);
    EXPECT_EQ(Unlocked(), (std::vector<bool>{true, false, true, true}));
    // Loaded again, the cards are made anew rather than added to.
    ClientsController::ClientsLoaded.Raise({roster[1]});
    // The old cards are removed with the frame. Counting the children any earlier could find both
    // sets, eight in place of four.
    harness.Step();
    ASSERT_EQ(collection->widgets().size(), 4u);
    EXPECT_EQ(Unlocked(), (std::vector<bool>{false, true, false, false}));
    EXPECT_EQ(collection->transform().childCount(), 4);
}

TEST_F(ClientCollectionTest, TheBarGrowsWithTheShareMetAndItsLabelCountsThem) {
    // The widths fit 50 + 525 * share: 4 of 20 gives 50 + 105 = 155, and 10 of 10 gives 575. A
    // total of 0 counts as a share of 0 and leaves the minimum of 50, so nothing is divided by
    // zero.
    struct Case {
        int unlocked, total;
        float width;
        const char* text;
    } cases[] = {{4, 20, 155, "4 / 20"}, {0, 10, 50, "0 / 10"}, {10, 10, 575, "10 / 10"}, {3, 0, 50, "3 / 0"}};
    for (const Case& c : cases) {
        ClientsController::UnlockedClientsAmountChanged.Raise(c.unlocked, c.total);
        EXPECT_FLOAT_EQ(bar->sizeDelta.x, c.width) << c.text;
        // Only the width may follow the share. The height keeps the 40 set by the fixture.
        EXPECT_FLOAT_EQ(bar->sizeDelta.y, 40) << c.text;
        EXPECT_EQ(label->text(), c.text);
    }
}

TEST_F(ClientCollectionTest, WithoutClientsToCollectNothingIsShownOrChanged) {
    // No event is raised at all, so the second that passes shows that nothing changes on its own.
    harness.StepSeconds(1);
    EXPECT_TRUE(collection->widgets().empty());
    EXPECT_FLOAT_EQ(bar->sizeDelta.x, 300);
    EXPECT_EQ(label->text(), "authored");
    EXPECT_FALSE(openButton->gameObject().activeSelf());
}

TEST_F(ClientCollectionTest, OnlyAPopUpOpensTheAnnouncementInPlaceOfTheMenuWithItsBurst) {
    menu->OpenInstantly();
    // Without a pop-up the name label still takes the new client, while the windows and the burst
    // stay as they were.
    Meet(1, false);
    harness.StepSeconds(1);
    EXPECT_EQ(name->text(), "Max");
    EXPECT_FALSE(window->IsOpened());
    EXPECT_TRUE(menu->IsOpened());
    EXPECT_FALSE(particles->isPlaying());

    Meet(3, true);
    EXPECT_EQ(name->text(), "Leo");
    // The announcement opens on the frame after the event, so one step is needed before the
    // windows are checked.
    harness.Step();
    EXPECT_TRUE(window->IsOpened());
    EXPECT_FALSE(menu->IsOpened());
    // Brackets the burst's delay: it is still quiet 0.4 seconds after that frame and plays by 0.6,
    // so it starts with the window already open.
    harness.StepSeconds(0.4f);
    EXPECT_FALSE(particles->isPlaying());
    harness.StepSeconds(0.2f);
    EXPECT_TRUE(particles->isPlaying());

    okButton->onClick.Raise();
    // Leaves time for the announcement to close and for the menu to come back in its place.
    harness.StepSeconds(1);
    EXPECT_FALSE(window->IsOpened());
    EXPECT_TRUE(menu->IsOpened());
}

TEST_F(ClientCollectionTest, TheMenuOpenedByTheSameRequestGivesWayToTheAnnouncement) {
    Meet(3, true);
    // The stage request that met the client opens the menu after it.
    menu->OpenInstantly();
    // Both windows were asked for before this frame. The announcement must close the menu when its
    // turn comes, whichever was requested first.
    harness.Step();
    EXPECT_TRUE(window->IsOpened());
    EXPECT_FALSE(menu->IsOpened());
}

}  // namespace
