/*
 * Builds two emoji bubbles on the heads-up display, mirrored about its vertical middle, each
 * holding an EmojiUIWidget wired to its own image and told which side it is on.
 */
#include "content/EmojiBubblesBuilder.h"

#include <string>

#include "content/ClientArt.h"
#include "content/UiBuilder.h"
#include "patient/EmojiUIWidget.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Resources.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

namespace {

// A white disc with a soft shadow, the emoji on it; it grows out of its own middle.
void BuildBubble(GameObject& hud, const std::string& name, float x, bool isLeft) {
    const Sprite* disc = Resources::FindRequired<Sprite>(ClientArt::disc, "sprite");
    RectTransform& bubble = UiBuilder::Element(hud, name, {0.5f, 1}, {x, -640}, {190, 190});
    // The shadow is 196 wide against the disc's 190 and sits 8 lower, so it shows 11 units below
    // the disc (98 + 8 - 95) and stays hidden above it.
    RectTransform& shadow = UiBuilder::Element(bubble.gameObject(), "Shadow", {0.5f, 0.5f}, {0, -8}, {196, 196});
    UiBuilder::AddImage(shadow, Color(0, 0, 0, 0.18f), false).SetSprite(disc);
    UiBuilder::AddImage(UiBuilder::Stretch(bubble.gameObject(), "Disc"), Color::white, false).SetSprite(disc);
    RectTransform& face = UiBuilder::Element(bubble.gameObject(), "Emoji", {0.5f, 0.5f}, {0, 0}, {140, 140});
    Image& image = UiBuilder::AddImage(face, Color::white, false);
    image.SetPreserveAspect(true);
    auto& widget = bubble.gameObject().AddComponent<EmojiUIWidget>();
    // The widget gets its image here, so the face must exist before this line.
    widget.emojiImage = &image;
    widget.isLeft = isLeft;
}

}  // namespace

void EmojiBubblesBuilder::Build(GameObject& hud) {
    BuildBubble(hud, "EmojiLeft", -330, true);
    BuildBubble(hud, "EmojiRight", 330, false);
}
