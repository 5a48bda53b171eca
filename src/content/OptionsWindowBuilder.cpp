/*
 * Builds the gear buttons that open the options window, and the window itself: a dimming layer, a
 * panel with a header and close button, the switch row, three policy links, two contact lines and
 * a native ad slot. BuildOpenButton runs first, once for each screen that needs a gear, and the
 * buttons it returns are passed to Build. Build makes the visible parts first, then adds the
 * OptionsWindow component and hands it the ad, the close button and the open buttons. The gear and
 * switch pictures are looked up by name, so SettingsSwitchesBuilder::Register has to run before
 * either method.
 */
#include "content/OptionsWindowBuilder.h"

#include "content/AdsBuilder.h"
#include "content/SettingsSwitchesBuilder.h"
#include "content/UiBuilder.h"
#include "content/UiPalette.h"
#include "flow/PhysicalButton.h"
#include "monetization/OppoChannelSetting.h"
#include "monetization/OriginAdsRect.h"
#include "monetization/PrivacyPolicyButton.h"
#include "monetization/TermsOfServiceButton.h"
#include "monetization/UserButton.h"
#include "monetization/VivoEmailAddressText.h"
#include "platform/render/Sprite.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Resources.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "settings/OptionsWindow.h"
#include "settings/SFXButton.h"

namespace {

constexpr float panelWidth = 880;
constexpr float panelHeight = 1240;
const Color dim{0.08f, 0.12f, 0.2f, 0.55f};
const Color panelColor{0.97f, 0.98f, 1.0f, 1};
const Color linkColor{0.36f, 0.52f, 0.86f, 1};

// Link is the component that gives the button its action; the size, colour and click sound are
// shared. Callers step y by 140 and a button is 110 tall, which leaves 30 between neighbours.
template <class Link>
void AddLink(GameObject& panel, const char* name, float y, const char* label) {
    RectTransform& rect =
        UiBuilder::LabelledButton(panel, name, {0.5f, 1}, {0, y}, {600, 110}, linkColor, label, 52);
    rect.gameObject().AddComponent<Link>();
    rect.gameObject().AddComponent<SFXButton>();
}

// Line is the component that owns the wording. It is given a pointer to the Text on the same
// object, so the Text has to be added before it. The two lines in Build are 70 apart and 64 tall.
template <class Line>
void AddContactLine(GameObject& panel, const char* name, float y) {
    RectTransform& rect = UiBuilder::Element(panel, name, {0.5f, 1}, {0, y}, {800, 64});
    Text& text = UiBuilder::AddText(rect, "", 40, UiPalette::ink);
    rect.gameObject().AddComponent<Line>().text = &text;
}

}  // namespace

Button& OptionsWindowBuilder::BuildOpenButton(GameObject& screen, const char* name, Vector2 anchor,
                                              Vector2 position) {
    RectTransform& rect = UiBuilder::Element(screen, name, anchor, position, {130, 130});
    UiBuilder::AddImage(rect, Color::white)
        .SetSprite(Resources::FindRequired<Sprite>(SettingsSwitchesBuilder::gear, "sprite"));
    Button& button = rect.gameObject().AddComponent<Button>();
    rect.gameObject().AddComponent<SFXButton>();
    return button;
}

OptionsWindow& OptionsWindowBuilder::Build(GameObject& canvas, const std::vector<Button*>& openButtons) {
    GameObject& window = UiBuilder::WindowObject(canvas, windowName);
    UiBuilder::AddImage(UiBuilder::Stretch(window, "Dim"), dim);
    RectTransform& panelRect =
        UiBuilder::Element(window, "Panel", {0.5f, 0.5f}, {0, 0}, {panelWidth, panelHeight});
    UiBuilder::AddImage(panelRect, panelColor);
    GameObject& panel = panelRect.gameObject();
    RectTransform& header = UiBuilder::Element(panel, "Header", {0.5f, 1}, {0, -70}, {panelWidth, 140});
    UiBuilder::AddImage(header, UiPalette::mint, false);
    UiBuilder::AddText(UiBuilder::Stretch(header.gameObject(), "Title"), "设置", 72, Color::white);
    RectTransform& close = UiBuilder::LabelledButton(panel, closeButtonName, {1, 1}, {-70, -70}, {110, 110},
                                                     UiPalette::coral, "×", 80);
    close.gameObject().AddComponent<PhysicalButton>();
    SFXButton& closing = close.gameObject().AddComponent<SFXButton>();
    // Marks the close button's sound as negative instead of positive; the links and gears keep the
    // component's own defaults.
    closing.isPositive = false;
    closing.isNegative = true;

    SettingsSwitchesBuilder::BuildRow(panel, -290);
    AddLink<PrivacyPolicyButton>(panel, "PrivacyPolicyButton", -520, "隐私政策");
    AddLink<UserButton>(panel, "UserButton", -660, "用户协议");
    AddLink<TermsOfServiceButton>(panel, "TermsOfServiceButton", -800, "服务条款");
    AddContactLine<VivoEmailAddressText>(panel, "VivoEmailAddressText", -910);
    AddContactLine<OppoChannelSetting>(panel, "OppoChannelSetting", -980);
    RectTransform& adSlot = UiBuilder::Element(panel, "OptionsNativeAd", {0.5f, 0}, {0, 120}, {170, 170});

    auto& options = window.AddComponent<OptionsWindow>();
    options.nativeAd = &AdsBuilder::AddNativeAdSlot(adSlot.gameObject());
    // LabelledButton returns only the RectTransform, so the Button is fetched back from the
    // object.
    options.closeButton = close.gameObject().GetComponent<Button>();
    // The window keeps references to these buttons and not to their screens, so the gears must
    // exist before Build is called.
    for (Button* open : openButtons) options.openButtons.push_back(open);
    return options;
}
