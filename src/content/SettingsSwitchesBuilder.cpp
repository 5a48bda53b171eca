/*
 * Paints the switch icons and the gear from small shape functions, and builds the switches that
 * show them. A shape function takes a point in a unit square and says whether it lies inside the
 * shape; SkinPainter fills those points with a colour, layer over layer. Register puts the
 * pictures into Resources under fixed names, and the builders look them up there, so Register has
 * to run first. Build makes a column of three switches and BuildRow a captioned row of four, both
 * through AddSwitch.
 */
#include "content/SettingsSwitchesBuilder.h"

#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <utility>

#include "content/ArtCache.h"
#include "content/SkinPainter.h"
#include "content/UiBuilder.h"
#include "content/UiPalette.h"
#include "platform/math/Color.h"
#include "platform/render/Rect.h"
#include "platform/render/Sprite.h"
#include "platform/render/Texture2D.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Resources.h"
#include "platform/scene/Transform.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "settings/MusicEnabledToggle.h"
#include "settings/NotificationsEnabledToggle.h"
#include "settings/SFXButton.h"
#include "settings/SFXEnabledToggle.h"
#include "settings/ToggleHapticsButton.h"

namespace {

constexpr int iconSize = 128;
using Inside = SkinPainter::Inside;

// Compares squared distances from the centre (0.5, 0.5), which saves a square root; the edge
// itself is outside.
bool Disc(float x, float y, float radius) {
    return (x - 0.5f) * (x - 0.5f) + (y - 0.5f) * (y - 0.5f) < radius * radius;
}

// A box, a cone and two sound waves. The cone's half height grows from 0.08 at x 0.4 to 0.245 at x
// 0.55, where the waves have their centre. They are ring pieces kept to 0.8 radians, about 46
// degrees, above and below the horizontal.
bool Speaker(float x, float y) {
    if (x >= 0.27f && x <= 0.4f && std::abs(y - 0.5f) < 0.08f) return true;
    if (x >= 0.4f && x <= 0.55f && std::abs(y - 0.5f) < 0.08f + (x - 0.4f) * 1.1f) return true;
    const float dx = x - 0.55f, dy = y - 0.5f;
    const float r = std::sqrt(dx * dx + dy * dy);
    const bool inArc = dx > 0 && std::abs(std::atan2(dy, dx)) < 0.8f;
    return inArc && ((r > 0.1f && r < 0.14f) || (r > 0.19f && r < 0.23f));
}

bool Notes(float x, float y) {
    auto head = [&](float cx, float cy) {
        const float dx = (x - cx) / 0.085f, dy = (y - cy) / 0.065f;
        return dx * dx + dy * dy < 1;
    };
    if (head(0.37f, 0.33f) || head(0.63f, 0.39f)) return true;
    if (x >= 0.42f && x <= 0.46f && y >= 0.33f && y <= 0.7f) return true;
    if (x >= 0.68f && x <= 0.72f && y >= 0.39f && y <= 0.76f) return true;
    // The beam slants with the stems: its lower edge climbs from 0.64 at x 0.42 to 0.70 at x 0.72.
    // The stem tops, 0.70 and 0.76, end inside it, so no gap shows.
    const float low = 0.64f + (x - 0.42f) * 0.2f;
    return x >= 0.42f && x <= 0.72f && y >= low && y <= low + 0.08f;
}

// The body with the screen cut out leaves a frame, and two pairs of bars beside it stand for
// shaking. The outer bars are shorter than the inner ones.
bool Phone(float x, float y) {
    const bool body = x >= 0.39f && x <= 0.61f && y >= 0.27f && y <= 0.73f;
    const bool screen = x >= 0.43f && x <= 0.57f && y >= 0.34f && y <= 0.66f;
    if (body && !screen) return true;
    const bool inner =
        std::abs(y - 0.5f) < 0.13f && ((x >= 0.28f && x <= 0.32f) || (x >= 0.68f && x <= 0.72f));
    const bool outer =
        std::abs(y - 0.5f) < 0.07f && ((x >= 0.19f && x <= 0.23f) || (x >= 0.77f && x <= 0.81f));
    return inner || outer;
}

bool Bell(float x, float y) {
    // A dome over a flared rim, and the clapper under it; drawn top down, the painter's y runs up.
    y = 1 - y;
    const float top = 0.28f, rim = 0.66f;
    if (y >= top && y <= rim) {
        // t runs from 0 at the top to 1 at the rim; the range check above keeps it from going
        // negative under the root. The root makes the dome round: a quarter of the way down the
        // half width is already 0.165, midway between 0.1 and 0.23.
        const float t = (y - top) / (rim - top);
        const float half = 0.1f + 0.13f * std::sqrt(t);
        if (std::abs(x - 0.5f) < half) return true;
    }
    if (y > rim && y < rim + 0.05f && std::abs(x - 0.5f) < 0.27f) return true;
    // The clapper's centre is at 0.75 and its radius is 0.055, so it starts at 0.695 and overlaps
    // the rim band, which ends at 0.71.
    const float dx = x - 0.5f, dy = y - (rim + 0.09f);
    return dx * dx + dy * dy < 0.055f * 0.055f;
}

bool GearShape(float x, float y) {
    const float dx = x - 0.5f, dy = y - 0.5f;
    const float r = std::sqrt(dx * dx + dy * dy);
    // The hole is tested before the ring, since its points would also pass the ring's test.
    if (r < 0.11f) return false;
    if (r < 0.25f) return true;
    // Eight teeth round the ring.
    const float angle = std::atan2(dy, dx);
    // The cosine peaks eight times in a full turn. Above 0.3 it stays within about 9 degrees of a
    // peak, so a tooth takes some 18 of its 45 degrees; a higher limit makes the teeth narrower.
    const float tooth = std::cos(angle * 8);
    return r < 0.33f && tooth > 0.3f;
}

// Dividing by the root of two turns the difference into the distance from the diagonal y = x, so
// the stroke is 0.07 thick. The disc cuts off its ends.
bool Slash(float x, float y) {
    return std::abs(x - y) / 1.41421356f < 0.035f && Disc(x, y, 0.34f);
}

// A texture and a sprite of the same name, for the switches to find. Painted when first drawn (most of
// them only show in the options window, or when a sound is switched off) and kept on disk after that.
void KeepAsSprite(const std::string& name, std::function<void(SkinPainter&)> paint) {
    auto texture = std::make_unique<Texture2D>(iconSize, iconSize, name);
    // The painting function is moved into the stored painter and runs after this call has
    // returned, so it must own what it uses and not refer to the caller's locals.
    texture->SetPainter(ArtCache::Kept(name, iconSize, iconSize, [paint = std::move(paint)] {
        SkinPainter painter(iconSize);
        paint(painter);
        return painter.Take();
    }));
    // The texture is registered first because the sprite points to it. The unique_ptr is empty
    // after the move, hence the returned reference.
    Texture2D& kept = Resources::Add<Texture2D>(name, std::move(texture));
    const float side = static_cast<float>(iconSize);
    Resources::Add<Sprite>(name, std::make_unique<Sprite>(name, &kept, Rect(0, 0, side, side)));
}

void AddIcon(const std::string& name, const Inside& icon, bool on) {
    // Looked up by name first, so a repeated Register adds no second texture or sprite.
    if (Resources::Find<Sprite>(name) != nullptr) return;
    // The icon function and the flag are captured by copy, because painting happens later than
    // this call.
    KeepAsSprite(name, [icon, on](SkinPainter& painter) {
        const Color face = on ? Color::white : Color(0.86f, 0.88f, 0.91f, 1);
        const Color drawn = on ? UiPalette::ink : Color(0.55f, 0.6f, 0.68f, 1);
        // Layers go from back to front: a disc of radius 0.48, then the face of radius 0.43 that
        // leaves a rim of 0.05, then the icon.
        painter.Paint([](float x, float y) { return Disc(x, y, 0.48f); },
                      on ? UiPalette::mint : UiPalette::track);
        painter.Paint([](float x, float y) { return Disc(x, y, 0.43f); }, face);
        painter.Paint(icon, drawn);
        if (!on) {
            // A gap round the stroke, so it reads over the icon.
            painter.Paint(
                [](float x, float y) { return std::abs(x - y) / 1.41421356f < 0.06f && Disc(x, y, 0.36f); },
                face);
            // Has to follow the gap, which would otherwise cover it. The gap is 0.12 wide and the
            // stroke 0.07, so 0.025 of face colour shows on either side.
            painter.Paint(Slash, UiPalette::coral);
        }
    });
}

// Toggle is the component for one setting; it gets the image and both sprites to swap between. The
// image starts with the on picture whatever the saved setting is.
template <class Toggle>
void AddSwitch(GameObject& panel, const char* name, float y, const char* onIcon, const char* offIcon) {
    RectTransform& rect = UiBuilder::Element(panel, name, {0.5f, 1}, {0, y}, {130, 130});
    Image& image = UiBuilder::AddImage(rect, Color::white);
    const Sprite* on = Resources::FindRequired<Sprite>(onIcon, "sprite");
    image.SetSprite(on);
    rect.gameObject().AddComponent<Button>();
    rect.gameObject().AddComponent<SFXButton>();
    Toggle& toggle = rect.gameObject().AddComponent<Toggle>();
    toggle.image = &image;
    toggle.activeSprite = on;
    toggle.inactiveSprite = Resources::FindRequired<Sprite>(offIcon, "sprite");
}

void AddGear(const std::string& name) {
    if (Resources::Find<Sprite>(name) != nullptr) return;
    KeepAsSprite(name, [](SkinPainter& painter) {
        painter.Paint([](float x, float y) { return Disc(x, y, 0.48f); }, UiPalette::ink);
        painter.Paint(GearShape, Color::white);
    });
}

template <class Toggle>
void AddRowSwitch(GameObject& panel, const char* name, float x, float y, const char* onIcon,
                  const char* offIcon, const char* caption) {
    AddSwitch<Toggle>(panel, name, y, onIcon, offIcon);
    // AddSwitch centres the switch and returns nothing, so the new object is found again by its
    // name and moved to x. Names must therefore be unique within the panel.
    if (Transform* made = panel.transform().Find(name)) {
        auto* rect = made->gameObject().GetComponent<RectTransform>();
        rect->anchoredPosition = {x, y};
        RectTransform& label =
            UiBuilder::Element(made->gameObject(), "Caption", {0.5f, 0}, {0, -40}, {200, 60});
        UiBuilder::AddText(label, caption, 40, UiPalette::ink);
    }
}

}  // namespace

void SettingsSwitchesBuilder::Register() {
    AddIcon(notificationsOn, Bell, true);
    AddIcon(notificationsOff, Bell, false);
    AddGear(gear);
    AddIcon(soundOn, Speaker, true);
    AddIcon(soundOff, Speaker, false);
    AddIcon(musicOn, Notes, true);
    AddIcon(musicOff, Notes, false);
    AddIcon(vibrationOn, Phone, true);
    AddIcon(vibrationOff, Phone, false);
}

void SettingsSwitchesBuilder::Build(GameObject& menu) {
    RectTransform& panel = UiBuilder::Element(menu, "SettingsSwitches", {1, 1}, {-110, -380}, {150, 470});
    // The switches are 160 apart and 130 tall, leaving 30 between them. This column has no
    // notification switch.
    AddSwitch<SFXEnabledToggle>(panel.gameObject(), "SFXEnabledToggle", -75, soundOn, soundOff);
    AddSwitch<MusicEnabledToggle>(panel.gameObject(), "MusicEnabledToggle", -235, musicOn, musicOff);
    AddSwitch<ToggleHapticsButton>(panel.gameObject(), "ToggleHapticsButton", -395, vibrationOn,
                                   vibrationOff);
}

void SettingsSwitchesBuilder::BuildRow(GameObject& panel, float y) {
    RectTransform& row = UiBuilder::Element(panel, "SettingsSwitches", {0.5f, 1}, {0, y}, {800, 200});
    GameObject& r = row.gameObject();
    // Offsets run from -300 to 300 in steps of 200, which centres four switches of 130 in the row.
    // A fifth would need new offsets.
    AddRowSwitch<SFXEnabledToggle>(r, "SFXEnabledToggle", -300, -75, soundOn, soundOff, "音效");
    AddRowSwitch<MusicEnabledToggle>(r, "MusicEnabledToggle", -100, -75, musicOn, musicOff, "音乐");
    AddRowSwitch<ToggleHapticsButton>(r, "ToggleHapticsButton", 100, -75, vibrationOn, vibrationOff, "震动");
    AddRowSwitch<NotificationsEnabledToggle>(r, "NotificationsEnabledToggle", 300, -75, notificationsOn,
                                             notificationsOff, "通知");
}
