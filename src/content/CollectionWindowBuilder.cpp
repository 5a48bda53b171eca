/*
 * Puts the collection window and the announcement window together as object trees on the canvas,
 * then attaches the components that run them and gives those components pointers to the parts they
 * drive. Build registers the card template first, because the collection's card view takes it by a
 * required lookup while the window is being built. The menu's open button is a separate entry
 * point that needs only the menu object. Sprites are looked up by name during building, so the art
 * has to be registered before any of these calls.
 */
#include "content/CollectionWindowBuilder.h"

#include "content/ClientArt.h"
#include "content/SkinArt.h"
#include "content/UiBuilder.h"
#include "content/UiPalette.h"
#include "flow/Window.h"
#include "patient/ClientCollectionView.h"
#include "patient/ClientCollectionWindow.h"
#include "patient/ClientUnlockedNameLabel.h"
#include "patient/ClientUnlockedParticleSystemController.h"
#include "patient/ClientUnlockedWindow.h"
#include "patient/ClientWidget.h"
#include "patient/ClientsUnlockedAmountProgressBar.h"
#include "patient/OpenCollectionButton.h"
#include "platform/render/ParticleSystem.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Resources.h"
#include "platform/scene/Scene.h"
#include "platform/text/EmojiSprites.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/GridLayoutGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "settings/SFXButton.h"

namespace {

const Color dim{0.1f, 0.14f, 0.2f, 0.6f};
const Color lockedTile{0.82f, 0.85f, 0.9f, 1};
const Color sun{1.0f, 0.82f, 0.35f, 1};

Sprite* Named(const char* name) { return Resources::FindRequired<Sprite>(name, "sprite"); }

// Anchored to the panel's top right corner, so a negative position moves the button inwards: at
// {-70, -70} with a size of 110 its edges sit 15 units inside the panel.
RectTransform& CloseButton(GameObject& panel, const char* name, Vector2 position) {
    RectTransform& close =
        UiBuilder::LabelledButton(panel, name, {1, 1}, position, {110, 110}, UiPalette::coral, "×", 80);
    // A close button sets both flags, while the other buttons built here keep the component's
    // defaults.
    SFXButton& sound = close.gameObject().AddComponent<SFXButton>();
    sound.isPositive = false;
    sound.isNegative = true;
    return close;
}

void BuildCollection(GameObject& canvas, Window* mainMenu) {
    GameObject& window = UiBuilder::WindowObject(canvas, "ClientCollection");
    UiBuilder::AddImage(UiBuilder::Stretch(window, "Dim"), dim);
    RectTransform& panelRect = UiBuilder::Element(window, "Panel", {0.5f, 0.5f}, {0, 20}, {980, 1560});
    UiBuilder::AddImage(panelRect, Color::white);
    GameObject& panel = panelRect.gameObject();
    RectTransform& header = UiBuilder::Element(panel, "Header", {0.5f, 1}, {0, -70}, {980, 140});
    UiBuilder::AddImage(header, UiPalette::mint, false);
    UiBuilder::AddText(UiBuilder::Stretch(header.gameObject(), "Title"), "客人图鉴", 72, Color::white);
    RectTransform& close = CloseButton(panel, "CloseCollectionButton", {-70, -70});

    // The bar of clients met: a groove as wide as the bar's most, filled from its left.
    RectTransform& groove = UiBuilder::Element(panel, "UnlockedGroove", {0.5f, 1}, {-90, -215}, {575, 44});
    UiBuilder::AddImage(groove, UiPalette::track, false).SetSprite(Named(ClientArt::pill));
    RectTransform& bar = UiBuilder::Element(groove.gameObject(), "UnlockedBar", {0, 0.5f}, {0, 0}, {50, 44});
    // With the pivot on the left edge, a change of width moves only the right end; with a centred
    // pivot the bar would also grow out of the groove's left side.
    bar.pivot = {0, 0.5f};
    UiBuilder::AddImage(bar, UiPalette::mint, false).SetSprite(Named(ClientArt::pill));
    // The groove ends 197.5 units right of the panel's centre (-90 + 575 / 2) and this label
    // starts at 210 (330 - 240 / 2), so widening either one makes them touch.
    RectTransform& amount = UiBuilder::Element(panel, "UnlockedAmount", {0.5f, 1}, {330, -215}, {240, 70});
    auto& progress = bar.gameObject().AddComponent<ClientsUnlockedAmountProgressBar>();
    progress.amountLabel = &UiBuilder::AddText(amount, "0 / 0", 50, UiPalette::ink);

    RectTransform& cards = UiBuilder::Element(panel, "Cards", {0.5f, 1}, {0, -290}, {900, 1240});
    // The pivot at the top makes -290 the upper edge of the cards, 40 units below the amount
    // label, and keeps that edge in place if the height changes.
    cards.pivot = {0.5f, 1};
    auto& grid = cards.gameObject().AddComponent<GridLayoutGroup>();
    // Five columns take 5 * 165 + 4 * 18 = 897 of the 900 units of width. Five rows take 1072 of
    // the 1240 units of height, while a sixth would need 1290, so more than 25 cards call for
    // smaller cells or a taller area.
    grid.cellSize = {165, 200};
    grid.spacing = {18, 18};
    grid.constraintCount = 5;
    cards.gameObject().AddComponent<ClientCollectionView>().clientWidgetTemplate =
        Resources::LoadRequired(CollectionWindowBuilder::cardTemplate);

    // The main menu window is only passed on, neither created nor owned here, and must stay alive
    // as long as this component uses it.
    auto& collection = window.AddComponent<ClientCollectionWindow>();
    collection.closeButton = close.GetComponent<Button>();
    collection.mainMenuWindow = mainMenu;
}

// A burst of golden sparks in front of the camera, as the finish window's confetti: interface objects place
// nothing by their transform, so the burst sits where its local position puts it in the world.
void AddBurst(GameObject& window) {
    GameObject& object = GameObject::Create("UnlockBurst", &window.transform());
    object.transform().SetLocalPosition({0, 0.26f, 0});
    auto& particles = object.AddComponent<ParticleSystem>();
    particles.main.duration = 0.5f;
    // Looping and playing on awake are both off, so the burst waits until it is told to play, and
    // nothing in this function does that.
    particles.main.loop = false;
    particles.main.startLifetime = 2.0f;
    particles.main.startSpeed = 0.4f;
    particles.main.startSize = 0.016f;
    particles.main.startColor = sun;
    particles.main.gravityModifier = 0.04f;
    // Equal to the burst's count below; raise the two together, or the cap cuts the burst short.
    particles.main.maxParticles = 60;
    particles.main.playOnAwake = false;
    particles.emission.rateOverTime = 0;
    // With a rate of zero this is the only emission: 60 sparks at time 0. They live 2 seconds,
    // well past the system's duration of 0.5, so the duration does not tell when the last spark is
    // gone.
    particles.emission.bursts = {{0.0f, 60}};
    particles.shape.shapeType = ParticleSystem::ShapeType::Sphere;
    particles.shape.radius = 0.05f;
    object.AddComponent<ClientUnlockedParticleSystemController>();
}

// Builds the panel from top to bottom and attaches the window component once its button exists.
// The client's name starts as an empty text, with the component that goes with it on the same
// object.
void BuildAnnouncement(GameObject& canvas, Window* mainMenu) {
    GameObject& window = UiBuilder::WindowObject(canvas, "ClientUnlocked");
    UiBuilder::AddImage(UiBuilder::Stretch(window, "Dim"), dim);
    RectTransform& panelRect = UiBuilder::Element(window, "Panel", {0.5f, 0.5f}, {0, 60}, {860, 820});
    UiBuilder::AddImage(panelRect, Color::white);
    GameObject& panel = panelRect.gameObject();
    RectTransform& title = UiBuilder::Element(panel, "Title", {0.5f, 1}, {0, -110}, {800, 110});
    UiBuilder::AddText(title, "新客人来啦！", 80, UiPalette::ink);
    RectTransform& party = UiBuilder::Element(panel, "Party", {0.5f, 0.5f}, {0, 60}, {260, 260});
    Image& emoji = UiBuilder::AddImage(party, Color::white, false);
    emoji.SetSprite(EmojiSprites::Get("🎉", 256));
    emoji.SetPreserveAspect(true);
    RectTransform& name = UiBuilder::Element(panel, "ClientName", {0.5f, 0}, {0, 250}, {800, 110});
    UiBuilder::AddText(name, "", 84, UiPalette::mint);
    name.gameObject().AddComponent<ClientUnlockedNameLabel>();
    RectTransform& ok = UiBuilder::LabelledButton(panel, "CloseClientUnlockedButton", {0.5f, 0}, {0, 110},
                                                  {460, 130}, UiPalette::mint, "太棒了", 64);
    // Relies on LabelledButton putting an Image on the very object it returns, as the pointer is
    // used without a check.
    ok.GetComponent<Image>()->SetSprite(Named(ClientArt::pill));
    ok.gameObject().AddComponent<SFXButton>();
    auto& announcement = window.AddComponent<ClientUnlockedWindow>();
    announcement.mainMenuWindow = mainMenu;
    announcement.closeButton = ok.GetComponent<Button>();
    // The burst hangs under the window rather than the panel, so moving the panel leaves it where
    // it is.
    AddBurst(window);
}

}  // namespace

// Anchored to the menu's lower right corner: a centre 150 units in and a width of 200 leave 50
// units to the screen's edge.
void CollectionWindowBuilder::BuildOpenButton(GameObject& menu) {
    RectTransform& rect = UiBuilder::Element(menu, "OpenCollectionButton", {1, 0}, {-150, 660}, {200, 200});
    UiBuilder::AddImage(rect, Color::white).SetSprite(Named(SkinArt::tile));
    rect.gameObject().AddComponent<Button>();
    RectTransform& icon = UiBuilder::Element(rect.gameObject(), "Icon", {0.5f, 0.5f}, {0, 16}, {120, 120});
    Image& book = UiBuilder::AddImage(icon, Color::white, false);
    book.SetSprite(EmojiSprites::Get("📖", 128));
    book.SetPreserveAspect(true);
    RectTransform& label = UiBuilder::Element(rect.gameObject(), "Label", {0.5f, 0}, {0, 34}, {200, 56});
    UiBuilder::AddText(label, "图鉴", 44, UiPalette::ink);
    // The component is given no window here, so it has to find the collection by itself.
    rect.gameObject().AddComponent<OpenCollectionButton>();
    rect.gameObject().AddComponent<SFXButton>();
}

void CollectionWindowBuilder::Build(GameObject& canvas, Window* mainMenu) {
    RegisterCardTemplate();
    BuildCollection(canvas, mainMenu);
    BuildAnnouncement(canvas, mainMenu);
}

void CollectionWindowBuilder::RegisterCardTemplate() {
    Resources::Register(cardTemplate, [](GameObject& root) {
        // The same size as the grid's cells in the collection window; change both together.
        root.AddComponent<RectTransform>().sizeDelta = {165, 200};
        auto& card = root.AddComponent<ClientWidget>();

        RectTransform& locked = UiBuilder::Stretch(root, "Locked");
        UiBuilder::AddImage(locked, lockedTile, false).SetSprite(Named(SkinArt::tile));
        UiBuilder::AddText(UiBuilder::Stretch(locked.gameObject(), "Mark"), "?", 110, Color::white);
        // Each state sits under its own CanvasGroup, so one alpha value shows or hides the whole
        // state with its children.
        card.lockedState = &locked.gameObject().AddComponent<CanvasGroup>();

        RectTransform& unlocked = UiBuilder::Stretch(root, "Unlocked");
        UiBuilder::AddImage(unlocked, Color::white, false).SetSprite(Named(SkinArt::tile));
        // The face covers 7 to 137 units below the card's top and the name 145 to 195 of its 200,
        // which leaves 8 units between them.
        RectTransform& face = UiBuilder::Element(unlocked.gameObject(), "Face", {0.5f, 1}, {0, -72}, {130, 130});
        Image& image = UiBuilder::AddImage(face, Color::white, false);
        image.SetPreserveAspect(true);
        card.clientImage = &image;
        RectTransform& name = UiBuilder::Element(unlocked.gameObject(), "Name", {0.5f, 0}, {0, 30}, {160, 50});
        card.clientName = &UiBuilder::AddText(name, "", 34, UiPalette::ink);
        card.unlockedState = &unlocked.gameObject().AddComponent<CanvasGroup>();
        // Both states fill the same rectangle, so a fresh card must hide one of them: it shows the
        // question mark until its state is set.
        card.unlockedState->alpha = 0;
    });
}
