/*
 * Builds the button that opens the skin shop, with its badge, and the shop window with a tab and a
 * page for each kind of skin. Build makes the panel, then walks the table of kinds: each entry
 * gives a tab button with an active and an inactive look, and a page from BuildPage. BuildPage
 * fills its page with tiles from BuildWidget, a roulette and an unlock button. The results are
 * stored in the ShopWindow component, and the tiles' highlights in the page's roulette. Sprites
 * are looked up by name, so they have to be registered beforehand.
 */
#include "content/ShopWindowBuilder.h"

#include <array>
#include <string>

#include "content/AdsBuilder.h"
#include "content/GoldViewsBuilder.h"
#include "content/SkinArt.h"
#include "content/UiBuilder.h"
#include "content/UiPalette.h"
#include "economy/OpenShopButton.h"
#include "economy/ShopWindow.h"
#include "economy/SkinCostLabel.h"
#include "economy/SkinReadyToUnlockNotification.h"
#include "economy/SkinType.h"
#include "economy/SkinWidget.h"
#include "economy/SkinsFakeRoulette.h"
#include "economy/UnlockSkinButton.h"
#include "flow/PhysicalButton.h"
#include "monetization/OriginAdsRect.h"
#include "flow/Window.h"
#include "platform/render/Sprite.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Resources.h"
#include "platform/text/EmojiSprites.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "settings/SFXButton.h"

namespace {

const Color dim{0.08f, 0.12f, 0.2f, 0.55f};
const Color panelColor{0.97f, 0.98f, 1.0f, 1};
const Color tileColor{0.9f, 0.94f, 0.98f, 1};
const Color lockedShade{0.16f, 0.2f, 0.3f, 0.55f};
const Color videoShade{0.98f, 0.45f, 0.42f, 0.22f};
const Color highlight{1.0f, 0.84f, 0.2f, 1};
const Color gold{1.0f, 0.72f, 0.16f, 1};
const Color badgeColor{0.98f, 0.3f, 0.32f, 1};

constexpr float panelWidth = 1000;
constexpr float panelHeight = 1560;
// Three tabs of 300 take 900 of the panel's 1000, so a wider tab or a fourth one needs a wider
// panel.
constexpr float tabWidth = 300;
constexpr float tabHeight = 120;
constexpr float tabsY = -240;
constexpr float tileSize = 270;
// Measured from tile to tile, so tiles of 270 have 30 between them.
constexpr float tileStep = 300;
// BuildWidget centres the tiles by subtracting 1 from the column, which is right for three columns
// only; change both together.
constexpr int columns = 3;

// The name goes into object names such as "TeethSet" and "TeethTabButton", while the label is the
// text on the tab.
struct Kind {
    SkinType type;
    const char* name;
    const char* label;
};

// The order sets the tabs from left to right, and it must match the arrays of window slots in
// ShopWindowBuilder::Build, which are read with the same index.
const std::array<Kind, 3> kinds{{
    {SkinType::Tooth, "Teeth", "牙齿"},
    {SkinType::Gem, "Gems", "宝石"},
    {SkinType::Chair, "Chairs", "椅子"},
}};

// Gives null for a name that is not registered, unlike the FindRequired lookups used for the
// settings icons.
const Sprite* Find(const char* name) {
    return Resources::Find<Sprite>(name);
}

GameObject& Icon(GameObject& parent, const char* name, const char* sprite, Vector2 anchor, Vector2 position,
                 Vector2 size, const Color& color = Color::white) {
    RectTransform& rect = UiBuilder::Element(parent, name, anchor, position, size);
    Image& image = UiBuilder::AddImage(rect, color, false);
    image.SetSprite(Find(sprite));
    image.SetPreserveAspect(true);
    return rect.gameObject();
}

// One tile: the skin's picture over a light tile, the locked shades and icons, the selected rim, and the
// roulette's highlight.
SkinWidget& BuildWidget(GameObject& page, SkinType type, const char* kindName, int id,
                        Ref<Image>& highlightSlot) {
    // Ids fill the grid row by row. Id 5 gives row 1 and column 2, so x is (2 - 1) * 300 = 300 and
    // y is -470 - 300 = -770.
    const int row = id / columns;
    const int column = id % columns;
    const Vector2 position{(static_cast<float>(column) - 1) * tileStep,
                           -470 - static_cast<float>(row) * tileStep};
    RectTransform& rect = UiBuilder::Element(page, std::string("Skin") + kindName + std::to_string(id),
                                             {0.5f, 1}, position, {tileSize, tileSize});
    UiBuilder::AddImage(rect, tileColor).SetSprite(Find(SkinArt::tile));
    rect.gameObject().AddComponent<Button>();
    rect.gameObject().AddComponent<SFXButton>();
    GameObject& tile = rect.gameObject();

    // The layers are made from back to front: the unlocked tile, the skin's picture, the locked
    // shades and icons, the selected frame, and the highlight.
    GameObject& unlocked =
        Icon(tile, "UnlockedState", SkinArt::tile, {0.5f, 0.5f}, {0, 0}, {tileSize, tileSize});
    unlocked.GetComponent<Image>()->SetColor(Color::white);
    RectTransform& picture = UiBuilder::Element(tile, "SkinImage", {0.5f, 0.5f}, {0, 0}, {210, 210});
    Image& skinImage = UiBuilder::AddImage(picture, Color::white, false);
    skinImage.SetPreserveAspect(true);

    GameObject& locked =
        Icon(tile, "LockedState", SkinArt::tile, {0.5f, 0.5f}, {0, 0}, {tileSize, tileSize}, lockedShade);
    GameObject& lockedIcon = Icon(tile, "LockedIcon", SkinArt::lockIcon, {1, 0}, {-52, 52}, {84, 84});
    GameObject& video =
        Icon(tile, "LockedAdState", SkinArt::tile, {0.5f, 0.5f}, {0, 0}, {tileSize, tileSize}, videoShade);
    // The icon is a child of the tile and not of the shade, so it has to be switched on and off
    // separately. The label below belongs to the shade and goes with it.
    GameObject& videoIcon = Icon(tile, "LockedAdIcon", SkinArt::videoIcon, {0.5f, 0}, {0, 48}, {150, 96});
    RectTransform& videoLabel = UiBuilder::Element(video, "Label", {0.5f, 1}, {0, -34}, {tileSize, 50});
    UiBuilder::AddText(videoLabel, "看视频", 40, UiPalette::coral);

    // The check mark is a child of the frame, so one switch shows or hides both.
    GameObject& selected = Icon(tile, "SelectedState", SkinArt::frame, {0.5f, 0.5f}, {0, 0},
                                {tileSize, tileSize}, UiPalette::mint);
    Icon(selected, "Check", SkinArt::checkIcon, {1, 1}, {-40, -40}, {72, 72});

    // 24 larger than the tile, so the rim reaches 12 beyond it on each side, still within the 30
    // between tiles.
    GameObject& glow = Icon(tile, "Highlight", SkinArt::frame, {0.5f, 0.5f}, {0, 0},
                            {tileSize + 24, tileSize + 24}, highlight);
    // Writes into the roulette's own list through the reference, so the roulette can reach this
    // image without searching the tile.
    highlightSlot = glow.GetComponent<Image>();
    glow.SetActive(false);

    auto& widget = tile.AddComponent<SkinWidget>();
    // The id and type together tell which skin the tile stands for; the same ids are used again on
    // each page.
    widget.id = id;
    widget.type = type;
    widget.lockedState = &locked;
    widget.lockedAdState = &video;
    widget.unlockedState = &unlocked;
    widget.selectedState = &selected;
    widget.lockedIcon = &lockedIcon;
    widget.lockedAdIcon = &videoIcon;
    widget.skinImage = &skinImage;
    // Locked until the controller says otherwise at its start.
    unlocked.SetActive(false);
    // With these off, the locked shade and the lock icon are the state objects left showing.
    selected.SetActive(false);
    video.SetActive(false);
    videoIcon.SetActive(false);
    return widget;
}

// A tab page: a window of its own over the panel, with the nine tiles, the price and the unlock button.
Window& BuildPage(GameObject& panel, const Kind& kind) {
    GameObject& page = UiBuilder::WindowObject(panel, std::string(kind.name) + "Set");
    auto& roulette = page.AddComponent<SkinsFakeRoulette>();
    roulette.type = kind.type;
    // Sized before the loop, because BuildWidget is handed a reference to an existing entry. Entry
    // 4 then holds the highlight of tile 4.
    roulette.rouletteHighlights.resize(SkinArt::skinCount);
    for (int id = 0; id < SkinArt::skinCount; ++id) {
        BuildWidget(page, kind.type, kind.name, id, roulette.rouletteHighlights[static_cast<size_t>(id)]);
    }
    // Left of the middle: the native ad's square takes the right end of the row.
    RectTransform& button = UiBuilder::LabelledButton(page, std::string("Unlock") + kind.name + "Button",
                                                      {0.5f, 0}, {-95, 130}, {620, 170}, gold, "解锁", 58);
    // The text clear of the coin at the left end: the sold-out text is long.
    if (Transform* label = button.transform().Find("Label")) {
        if (auto* rect = label->gameObject().GetComponent<RectTransform>()) {
            // The label stretches with the button, so a sizeDelta of -100 narrows it from 620 to
            // 520. Moving its centre 50 to the right keeps the right edge where it was, and the
            // whole cut falls on the coin's side.
            rect->anchoredPosition = {50, 0};
            rect->sizeDelta = {-100, 0};
        }
    }
    // The unlock button and the cost label are told the page's type, so each page deals with its
    // own kind of skin.
    button.gameObject().AddComponent<UnlockSkinButton>().type = kind.type;
    SFXButton& purchase = button.gameObject().AddComponent<SFXButton>();
    // Marks the click as a purchase in place of the positive sound.
    purchase.isPositive = false;
    purchase.isPurchase = true;
    Icon(button.gameObject(), "Coin", GoldViewsBuilder::coinSprite, {0, 0.5f}, {80, 0}, {96, 96});
    button.gameObject().AddComponent<SkinCostLabel>().type = kind.type;
    // WindowObject put this component on the page; Build stores it as the page to open for the
    // tab.
    return *page.GetComponent<Window>();
}

}  // namespace

void ShopWindowBuilder::BuildOpenButton(GameObject& menu) {
    RectTransform& rect = UiBuilder::Element(menu, "OpenShopButton", {0, 0}, {150, 660}, {200, 200});
    UiBuilder::AddImage(rect, Color::white).SetSprite(Find(SkinArt::tile));
    rect.gameObject().AddComponent<Button>();
    RectTransform& icon = UiBuilder::Element(rect.gameObject(), "Icon", {0.5f, 0.5f}, {0, 16}, {120, 120});
    Image& cart = UiBuilder::AddImage(icon, Color::white, false);
    cart.SetSprite(EmojiSprites::Get("🛒", 128));
    cart.SetPreserveAspect(true);
    RectTransform& label = UiBuilder::Element(rect.gameObject(), "Label", {0.5f, 0}, {0, 34}, {200, 56});
    UiBuilder::AddText(label, "皮肤", 44, UiPalette::ink);
    rect.gameObject().AddComponent<OpenShopButton>();
    rect.gameObject().AddComponent<SFXButton>();

    RectTransform& badge =
        UiBuilder::Element(rect.gameObject(), "SkinReadyBadge", {1, 1}, {-18, -18}, {64, 64});
    UiBuilder::AddImage(badge, badgeColor, false).SetSprite(Find("UI_Disc"));
    UiBuilder::AddText(UiBuilder::Stretch(badge.gameObject(), "Mark"), "!", 48, Color::white);
    auto& group = badge.gameObject().AddComponent<CanvasGroup>();
    // The badge starts hidden through its alpha, with its object still active. The group covers
    // the disc and the mark together, so one value fades both.
    group.alpha = 0;
    badge.gameObject().AddComponent<SkinReadyToUnlockNotification>();
}

GameObject& ShopWindowBuilder::Build(GameObject& canvas) {
    GameObject& shop = UiBuilder::WindowObject(canvas, "ShopWindow");
    UiBuilder::AddImage(UiBuilder::Stretch(shop, "Dim"), dim);
    RectTransform& panelRect =
        UiBuilder::Element(shop, "Panel", {0.5f, 0.5f}, {0, 10}, {panelWidth, panelHeight});
    UiBuilder::AddImage(panelRect, panelColor);
    GameObject& panel = panelRect.gameObject();
    RectTransform& header = UiBuilder::Element(panel, "Header", {0.5f, 1}, {0, -70}, {panelWidth, 140});
    UiBuilder::AddImage(header, UiPalette::mint, false);
    UiBuilder::AddText(UiBuilder::Stretch(header.gameObject(), "Title"), "皮肤商店", 72, Color::white);
    RectTransform& close = UiBuilder::LabelledButton(panel, "CloseShopButton", {1, 1}, {-70, -70}, {110, 110},
                                                     UiPalette::coral, "×", 80);

    auto& window = shop.AddComponent<ShopWindow>();
    // Shares the bottom row with the pages' unlock button. That one is 620 wide around x -95 and
    // ends at 215; this square is 170 wide around 320 and starts at 235, which leaves 20 between
    // them.
    RectTransform& adSlot = UiBuilder::Element(panel, "ShopNativeAd", {0.5f, 0}, {320, 130}, {170, 170});
    window.nativeAd = &AdsBuilder::AddNativeAdSlot(adSlot.gameObject());
    window.closeButton = close.gameObject().GetComponent<Button>();
    close.gameObject().AddComponent<PhysicalButton>();
    SFXButton& closing = close.gameObject().AddComponent<SFXButton>();
    closing.isPositive = false;
    closing.isNegative = true;
    // Pointers to the window's named slots, so that the loop can fill them by index. In each array
    // entry 0 is for teeth, 1 for gems and 2 for chairs, as in the table of kinds; a new kind
    // needs an entry in all of them.
    Ref<Button>* buttons[] = {&window._teethButton, &window._gemsButton, &window._chairsButton};
    Ref<GameObject>* actives[] = {&window._teethActiveState, &window._gemsActiveState,
                                  &window._chairsActiveState};
    Ref<GameObject>* inactives[] = {&window._teethInactiveState, &window._gemsInactiveState,
                                    &window._chairsInactiveState};
    Ref<Window>* pages[] = {&window._teethSetWindow, &window._gemsSetWindow, &window._chairsSetWindow};
    for (size_t k = 0; k < kinds.size(); ++k) {
        const Kind& kind = kinds[k];
        // Centres the tabs: k of 0, 1 and 2 gives -300, 0 and 300.
        const float x = (static_cast<float>(k) - 1) * tabWidth;
        RectTransform& tab = UiBuilder::Element(panel, std::string(kind.name) + "TabButton", {0.5f, 1},
                                                {x, tabsY}, {tabWidth, tabHeight});
        // Fully transparent: the look comes from the two state objects below, while this image
        // gives the tab's own object a graphic.
        UiBuilder::AddImage(tab, Color(1, 1, 1, 0));
        *buttons[k] = &tab.gameObject().AddComponent<Button>();
        tab.gameObject().AddComponent<SFXButton>();
        // Both looks are made active and fill the whole tab; the window gets a reference to each
        // so that it can show one at a time.
        RectTransform& active = UiBuilder::Stretch(tab.gameObject(), "ActiveState");
        UiBuilder::AddImage(active, UiPalette::mint, false);
        UiBuilder::AddText(UiBuilder::Stretch(active.gameObject(), "Label"), kind.label, 54, Color::white);
        RectTransform& inactive = UiBuilder::Stretch(tab.gameObject(), "InactiveState");
        UiBuilder::AddImage(inactive, UiPalette::track, false);
        UiBuilder::AddText(UiBuilder::Stretch(inactive.gameObject(), "Label"), kind.label, 54,
                           UiPalette::ink);
        *actives[k] = &active.gameObject();
        *inactives[k] = &inactive.gameObject();
        *pages[k] = &BuildPage(panel, kind);
    }
    // Between the teeth and gems tabs, and between the gems and chairs tabs.
    for (int side : {-1, 1}) {
        // Half a tab width puts the lines at -150 and 150, the borders between tabs centred on
        // -300, 0 and 300. The window gets a reference to each line.
        RectTransform& line =
            UiBuilder::Element(panel, side < 0 ? "SeparatorLeft" : "SeparatorRight", {0.5f, 1},
                               {static_cast<float>(side) * tabWidth * 0.5f, tabsY}, {6, 80});
        UiBuilder::AddImage(line, UiPalette::ink, false);
        (side < 0 ? window.separatorLeft : window.separatorRight) = &line.gameObject();
    }
    // Returns the window's object; a caller that needs the ShopWindow or Window component takes it
    // from there.
    return shop;
}
