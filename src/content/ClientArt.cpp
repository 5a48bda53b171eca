/*
 * Registers the named materials, client cards, emoji and rounded shapes in Resources, where other
 * code finds them by name. Each Add function first looks for its name and leaves an existing
 * object alone, so raw pointers held elsewhere stay valid when Register runs again. Cards and
 * rounded shapes get only a texture with a painter attached; the pixels are made or read back
 * through ArtCache when they are needed. Cards take their colours from the registered materials at
 * that moment, so the materials and the cards are tied together by name alone.
 */
#include "content/ClientArt.h"

#include <cmath>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "content/ArtCache.h"
#include "content/ClientCatalog.h"
#include "platform/log/Log.h"
#include "platform/render/Material.h"
#include "platform/render/Sprite.h"
#include "platform/render/Texture2D.h"
#include "platform/scene/Resources.h"
#include "platform/text/EmojiSprites.h"

namespace {

// One row of a material table. The name is the key in Resources, so a row that repeats an earlier
// name is ignored by AddMaterial. The card colours come from these rows too, and a card kept on
// disk does not notice a changed colour until ArtCache::version is raised.
struct NamedColor {
    const char* name;
    Color color;
};

// Opaque surfaces; each also gets a black "_EmissionColor" for the glow effects to start from.
const NamedColor opaqueMaterials[] = {
    {"Face_Base", {0.62f, 0.2f, 0.26f}},      {"Teeth_Enamel", {0.97f, 0.97f, 0.94f}},
    {"Mouth_Gums", {0.96f, 0.56f, 0.63f}},    {"Mouth_Tongue", {0.9f, 0.44f, 0.52f}},
    {"Mouth_Uvula", {0.88f, 0.42f, 0.5f}},    {"Mouth_Interior", {0.46f, 0.11f, 0.15f}},
    {"Skin_Porcelain", {0.98f, 0.87f, 0.8f}}, {"Skin_Light", {0.96f, 0.8f, 0.69f}},
    {"Skin_Warm", {0.91f, 0.72f, 0.57f}},     {"Skin_Tan", {0.82f, 0.62f, 0.45f}},
    {"Skin_Olive", {0.76f, 0.6f, 0.42f}},     {"Skin_Brown", {0.6f, 0.42f, 0.29f}},
    {"Skin_Deep", {0.42f, 0.28f, 0.19f}},     {"Lips_Rose", {0.86f, 0.47f, 0.52f}},
    {"Lips_Coral", {0.93f, 0.45f, 0.4f}},     {"Lips_Berry", {0.66f, 0.2f, 0.33f}},
    {"Lips_Nude", {0.8f, 0.55f, 0.5f}},       {"Lips_Red", {0.8f, 0.15f, 0.2f}},
    {"Lips_Plum", {0.5f, 0.22f, 0.3f}},       {"Lips_Brown", {0.52f, 0.3f, 0.26f}},
    {"Lips_AnimalPink", {0.9f, 0.55f, 0.6f}}, {"Lips_AnimalDark", {0.25f, 0.18f, 0.18f}},
    {"Fur_Ginger", {0.92f, 0.56f, 0.22f}},    {"Fur_Grey", {0.62f, 0.62f, 0.66f}},
    {"Fur_White", {0.95f, 0.95f, 0.93f}},     {"Fur_Brown", {0.55f, 0.36f, 0.22f}},
    {"Fur_Black", {0.15f, 0.14f, 0.15f}},     {"Fur_Golden", {0.88f, 0.7f, 0.38f}},
    {"Fur_Cream", {0.96f, 0.89f, 0.74f}},     {"Fur_Orange", {0.95f, 0.48f, 0.12f}},
    {"Fur_Monkey", {0.5f, 0.33f, 0.22f}},     {"Fur_Tiger", {0.96f, 0.6f, 0.15f}},
    {"Hair_Black", {0.1f, 0.08f, 0.08f}},     {"Hair_Brown", {0.36f, 0.22f, 0.12f}},
    {"Hair_Blonde", {0.93f, 0.8f, 0.45f}},    {"Hair_Red", {0.72f, 0.28f, 0.12f}},
    {"Hair_Grey", {0.7f, 0.7f, 0.72f}},       {"Cloth_Blue", {0.25f, 0.45f, 0.85f}},
    {"Cloth_Red", {0.85f, 0.25f, 0.25f}},     {"Cloth_Green", {0.3f, 0.7f, 0.4f}},
    {"Cloth_Yellow", {0.95f, 0.8f, 0.25f}},   {"Cloth_Purple", {0.55f, 0.35f, 0.8f}},
    {"Cloth_Teal", {0.2f, 0.65f, 0.65f}},     {"Cloth_Pink", {0.95f, 0.55f, 0.7f}},
    {"Cloth_White", {0.92f, 0.92f, 0.95f}},   {"Cloth_Denim", {0.33f, 0.42f, 0.62f}},
    {"Cloth_Shoe", {0.95f, 0.95f, 0.97f}},    {"Eye_White", {0.97f, 0.97f, 0.97f}},
    {"Eye_Black", {0.06f, 0.05f, 0.06f}},     {"Tooth_Plaque", {0.85f, 0.78f, 0.35f}},
    {"Tooth_Caries", {0.18f, 0.12f, 0.08f}},  {"Tooth_Decay", {0.45f, 0.38f, 0.3f}},
    {"Tooth_Gold", {1.0f, 0.78f, 0.2f}},      {"Tooth_Braces", {0.7f, 0.72f, 0.75f}},
    {"Tooth_Engraving", {0.6f, 0.85f, 1.0f}}, {"Tooth_Sharp", {0.93f, 0.92f, 0.86f}},
    {"Tooth_Broken", {0.75f, 0.72f, 0.65f}},
};

// The plaque crusts a stage picks from, and the inside of a cavity, tinted by the hole as it is cleaned.
const NamedColor treatmentMaterials[] = {
    {"Plaque_Yellow", {0.9f, 0.8f, 0.42f}},
    {"Plaque_Ochre", {0.8f, 0.64f, 0.32f}},
    {"Plaque_Greenish", {0.74f, 0.76f, 0.42f}},
    {"Tooth_Cavity", {0.23f, 0.16f, 0.11f}},
};

// Matched to a material by its exact name; a row whose name is in none of the colour tables has no
// effect.
struct NamedGloss {
    const char* name;
    float glossiness;
};

// Wet and glazed surfaces shine; skin and cloth stay soft. The rest keep the renderer's default.
const NamedGloss glossiness[] = {
    {"Teeth_Enamel", 0.85f}, {"Tooth_Sharp", 0.8f},  {"Tooth_Gold", 0.9f},     {"Tooth_Braces", 0.9f},
    {"Mouth_Gums", 0.55f},   {"Mouth_Tongue", 0.5f}, {"Mouth_Uvula", 0.5f},    {"Mouth_Interior", 0.15f},
    {"Eye_Black", 0.9f},     {"Eye_White", 0.7f},    {"Skin_Porcelain", 0.2f}, {"Skin_Light", 0.2f},
    {"Skin_Warm", 0.2f},     {"Skin_Tan", 0.2f},     {"Skin_Olive", 0.2f},     {"Skin_Brown", 0.2f},
    {"Skin_Deep", 0.2f},     {"Cloth_Denim", 0.1f},
    {"Tooth_Water", 0.95f},
};

// Several names may share one emoji, as Emoji_Tooth and Task_Decay do, since each name gets a
// sprite of its own.
struct NamedEmoji {
    const char* name;
    const char* emoji;
};

// The client's mood in the stress widget, the emoji bubbles, and the task row's icons and tick.
const NamedEmoji emojiSprites[] = {
    {"Emoji_Calm", "😊"},
    {"Emoji_Worried", "😟"},
    {"Emoji_Scared", "😱"},
    {"Emoji_Tooth", "🦷"},
    {"Emoji_Grin", "😁"},
    {"Emoji_HeartEyes", "😍"},
    {"Emoji_Party", "🥳"},
    {"Emoji_Fearful", "😨"},
    {"Emoji_Anxious", "😰"},
    {"Emoji_Grimace", "😬"},
    {"Emoji_Angry", "😠"},
    {"Emoji_Rage", "😡"},
    {"Emoji_Huff", "😤"},
    {"Emoji_StarStruck", "🤩"},
    {"Emoji_Confounded", "😖"},
    {"Emoji_Nauseated", "🤢"},
    {"Task_Plaque", "🪥"},
    {"Task_Caries", "🩹"},
    {"Task_Decay", "🦷"},
    {"Task_GoldenGrill", "👑"},
    {"Task_Braces", "🔗"},
    {"Task_Engravings", "💎"},
    {"Task_ShapeChange", "🪒"},
    {"Task_Destruction", "🔨"},
    {"Task_SuckWater", "💧"},
    {"Task_Done", "✅"},
};

// Registered with blending on, so the fourth component matters here: 0.5 lets half of what lies
// behind show through.
const NamedColor transparentMaterials[] = {
    {"Tooth_Water", {0.35f, 0.6f, 1.0f, 0.5f}},
};

// Sets up everything on the material before handing it to Resources. An existing material of that
// name is left untouched, including any colour changed since it was registered.
void AddMaterial(const NamedColor& entry, bool transparent) {
    if (Resources::Find<Material>(entry.name) != nullptr) return;
    auto material = std::make_unique<Material>(entry.name);
    material->SetColor("_Color", entry.color);
    material->SetColor("_EmissionColor", Color::black);
    material->SetTransparent(transparent);
    // The face round the mouth hides the part of a tool that has gone in past the lips.
    const std::string_view name = entry.name;
    // Decided by the name's prefix, so a new skin, lip or fur material is covered without further
    // work, while one named differently gets false.
    material->masksOverlays =
        name.starts_with("Skin_") || name.starts_with("Lips_") || name.starts_with("Fur_");
    // Without a matching row the property is not set at all, which is what leaves the default in
    // force. The comparison goes through string_view because comparing the two char pointers would
    // compare addresses, not text.
    for (const NamedGloss& gloss : glossiness) {
        if (std::string_view(gloss.name) == entry.name) material->SetFloat("_Glossiness", gloss.glossiness);
    }
    Resources::Add<Material>(entry.name, std::move(material));
}

// The quiet lookup for painting: an empty or unknown name gives the fallback and logs nothing,
// unlike FindMaterial. A misspelled material in a client's look therefore shows up only as a wrong
// colour on the card.
Color ColorOf(const std::string& material, const Color& fallback) {
    if (material.empty()) return fallback;
    const Material* found = Resources::Find<Material>(material);
    return found != nullptr ? found->color() : fallback;
}

// A small painter over RGBA rows from the bottom up.
class Canvas {
public:
    // Starts fully transparent, four bytes to a pixel.
    explicit Canvas(int size) : _size(size), _pixels(static_cast<size_t>(size * size * 4), 0) {}

    void Fill(const Color& color) {
        for (int y = 0; y < _size; ++y)
            for (int x = 0; x < _size; ++x) Put(x, y, color);
    }
    // Filled ellipse; pixel centres inside it take the colour.
    void Ellipse(float cx, float cy, float rx, float ry, const Color& color) {
        // Tests the whole canvas, so a shape may hang over the edge and is simply cut off. Both
        // radii must be above zero, as they are divided by. For the nose at 64 pixels (centre 32,
        // 27, radii 3 and 2), row 27 takes x from 29 to 34: at 29 the sum is 0.69 + 0.06, while at
        // 28 the first term alone is 1.36.
        for (int y = 0; y < _size; ++y) {
            for (int x = 0; x < _size; ++x) {
                const float dx = (static_cast<float>(x) + 0.5f - cx) / rx;
                const float dy = (static_cast<float>(y) + 0.5f - cy) / ry;
                if (dx * dx + dy * dy <= 1.0f) Put(x, y, color);
            }
        }
    }
    // The part of an ellipse above a height, as hair over the top of a head.
    void EllipseAbove(float cx, float cy, float rx, float ry, float fromY, const Color& color) {
        // The cut is made on the row number, rounded up, so a height of 41 starts at row 41. Rows
        // below zero are skipped by the test further down.
        for (int y = static_cast<int>(std::ceil(fromY)); y < _size; ++y) {
            for (int x = 0; x < _size; ++x) {
                const float dx = (static_cast<float>(x) + 0.5f - cx) / rx;
                const float dy = (static_cast<float>(y) + 0.5f - cy) / ry;
                if (y >= 0 && dx * dx + dy * dy <= 1.0f) Put(x, y, color);
            }
        }
    }
    // Moves the buffer out rather than copying it, so this has to be the last call: the canvas has
    // no pixels to draw on afterwards.
    std::vector<uint8_t> Take() { return std::move(_pixels); }

private:
    // Overwrites the pixel, alpha included, with no blending, so whatever is drawn later covers
    // what came before. It checks no bounds; the loops above keep x and y within the canvas.
    void Put(int x, int y, const Color& color) {
        const size_t at = static_cast<size_t>((y * _size + x) * 4);
        // Clamps before scaling, as a value above 1 would not fit the byte; 0.5 becomes 128.
        auto byte = [](float v) {
            return static_cast<uint8_t>(std::lround(std::fmin(std::fmax(v, 0.0f), 1.0f) * 255));
        };
        _pixels[at] = byte(color.r);
        _pixels[at + 1] = byte(color.g);
        _pixels[at + 2] = byte(color.b);
        _pixels[at + 3] = byte(color.a);
    }

    int _size;
    std::vector<uint8_t> _pixels;
};

// Scales the colour channels and keeps alpha, so an opaque colour stays opaque. With 0.75, a red
// of 0.96 becomes 0.72.
Color Darker(const Color& c, float by) {
    return {c.r * by, c.g * by, c.b * by, c.a};
}

// Draws the portrait from back to front: background, ears, head, hair, snout, eyes, nose, mouth.
// The order is the only thing that layers the parts, so moving a call changes what hides what.
std::vector<uint8_t> PaintCard(const ClientLook& look, int size) {
    // Positions are written for a 64 by 64 card and scaled by this, which is 1 at the present
    // cardSize. Because rows run upwards, a larger y is higher on the face: ears near 50, mouth at
    // 18.
    const float s = static_cast<float>(size) / 64.0f;
    const Color skin = ColorOf(look.skin, {0.9f, 0.75f, 0.6f});
    const Color lips = ColorOf(look.lips, {0.8f, 0.4f, 0.45f});
    const Color ink = ColorOf("Eye_Black", Color::black);
    const Color white = ColorOf("Eye_White", Color::white);
    Canvas canvas(size);
    canvas.Fill(look.cardBackground);

    // Ears without a material of their own take the skin's colour. They are drawn before the head,
    // which then covers their inner ends.
    const Color ear = ColorOf(look.earMaterial, skin);
    switch (look.ears) {
        case EarShape::Pointed:
            canvas.Ellipse(16 * s, 50 * s, 7 * s, 11 * s, ear);
            canvas.Ellipse(48 * s, 50 * s, 7 * s, 11 * s, ear);
            break;
        case EarShape::Round:
            canvas.Ellipse(13 * s, 47 * s, 8 * s, 8 * s, ear);
            canvas.Ellipse(51 * s, 47 * s, 8 * s, 8 * s, ear);
            break;
        case EarShape::Long:
            canvas.Ellipse(22 * s, 52 * s, 5 * s, 12 * s, ear);
            canvas.Ellipse(42 * s, 52 * s, 5 * s, 12 * s, ear);
            break;
        case EarShape::Floppy:
            canvas.Ellipse(10 * s, 34 * s, 6 * s, 12 * s, ear);
            canvas.Ellipse(54 * s, 34 * s, 6 * s, 12 * s, ear);
            break;
        case EarShape::None:
            break;
    }
    // The darker disc is one unit larger than the skin drawn over it, which leaves a thin rim as
    // an outline.
    canvas.Ellipse(32 * s, 30 * s, 23 * s, 23 * s, Darker(skin, 0.75f));
    canvas.Ellipse(32 * s, 30 * s, 22 * s, 22 * s, skin);
    // The hair's ellipse reaches up to 54, past the rim's top at 53, so no skin shows above it.
    // Cutting it at 41 keeps it clear of the eyes, which end at 37.5.
    if (!look.hair.empty())
        canvas.EllipseAbove(32 * s, 31 * s, 23 * s, 23 * s, 41 * s, ColorOf(look.hair, ink));
    if (look.snout) canvas.Ellipse(32 * s, 21 * s, 12 * s, 9 * s, ColorOf("Fur_Cream", white));

    // The eyes sit 8 units either side of the middle at 32. Both highlights are shifted the same
    // way, up and to the right, rather than mirrored.
    for (float x : {24.0f, 40.0f}) {
        canvas.Ellipse(x * s, 34 * s, 3.5f * s, 3.5f * s, ink);
        canvas.Ellipse((x + 1) * s, 35 * s, 1.2f * s, 1.2f * s, white);
    }
    // The nose has to follow the snout, which spans heights 12 to 30 and would otherwise paint
    // over it.
    if (look.animal) canvas.Ellipse(32 * s, 27 * s, 3 * s, 2 * s, ink);
    // Three nested ellipses: the lips show as a ring around the dark interior, and the teeth lie
    // at its top. Both the teeth (20 + 1.5) and the interior (18 + 3.5) end at 21.5, so the teeth
    // do not spill onto the lips.
    canvas.Ellipse(32 * s, 18 * s, 9 * s, 5 * s, lips);
    canvas.Ellipse(32 * s, 18 * s, 7 * s, 3.5f * s, ColorOf("Mouth_Interior", ink));
    canvas.Ellipse(32 * s, 20 * s, 5.5f * s, 1.5f * s, ColorOf("Teeth_Enamel", white));
    return canvas.Take();
}

// The sprite and its texture share one name, such as "Card_Lily", and are looked up separately by
// type. The name comes from the client's id, so two looks with the same id would end up with the
// first one's card.
void AddCard(const ClientLook& look) {
    const std::string name = "Card_" + look.id;
    if (Resources::Find<Sprite>(name) != nullptr) return;
    // A texture already registered without its sprite is reused as it is, keeping its own painter.
    Texture2D* texture = Resources::Find<Texture2D>(name);
    if (texture == nullptr) {
        auto created = std::make_unique<Texture2D>(ClientArt::cardSize, ClientArt::cardSize, name);
        // Painted when the card is first shown (most runs meet few of the clients), kept on disk after.
        created->SetPainter(ArtCache::Kept(name, ClientArt::cardSize, ClientArt::cardSize,
                                           [look] { return PaintCard(look, ClientArt::cardSize); }));
        // Resources must own the texture before the sprite is made, since the sprite is given only
        // a plain pointer to it.
        texture = &Resources::Add<Texture2D>(name, std::move(created));
    }
    // The sprite covers the whole texture, measured in pixels.
    const float size = static_cast<float>(ClientArt::cardSize);
    Resources::Add<Sprite>(name, std::make_unique<Sprite>(name, texture, Rect(0, 0, size, size)));
}

void AddEmoji(const NamedEmoji& entry) {
    if (Resources::Find<Sprite>(entry.name) != nullptr) return;
    // A copy under our name; the texture stays with EmojiSprites, which keeps it for the process.
    auto sprite = std::make_unique<Sprite>(*EmojiSprites::Get(entry.emoji, ClientArt::emojiSize));
    // Renaming the copy leaves the sprite held by EmojiSprites under its own name.
    sprite->name = entry.name;
    Resources::Add<Sprite>(entry.name, std::move(sprite));
}

// A white rounded rectangle with soft edges, for the interface to tint: its corners are half its height,
// so a wide one is a pill and a square one a disc.
std::vector<uint8_t> PaintRounded(int width, int height) {
    // Every byte starts at 255 and only alpha is rewritten, so the faded edge pixels stay white
    // and pick up no dark fringe when filtered or tinted. The width must be at least the height,
    // or the limits used for cx below would cross.
    std::vector<uint8_t> pixels(static_cast<size_t>(width * height * 4), 255);
    const float radius = static_cast<float>(height) * 0.5f;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const float px = static_cast<float>(x) + 0.5f;
            const float py = static_cast<float>(y) + 0.5f;
            // The nearest point on the shape's middle line. In the 512 by 64 pill it runs from 32
            // to 480, so pixels between those are measured straight up or down and those beyond
            // them from the centre of a round end. In the 128 by 128 disc it is always 64.
            const float cx = std::fmin(std::fmax(px, radius), static_cast<float>(width) - radius);
            const float distance = std::hypot(px - cx, py - radius);
            // Fades over one pixel around the edge. With a radius of 32, a distance of 31.5 gives
            // full cover, 32 gives half (alpha 128) and 32.5 gives none.
            const float coverage = std::fmin(std::fmax(radius - distance + 0.5f, 0.0f), 1.0f);
            pixels[static_cast<size_t>((y * width + x) * 4 + 3)] =
                static_cast<uint8_t>(std::lround(coverage * 255));
        }
    }
    return pixels;
}

// Registers in the same two steps as AddCard. The size is part of what ArtCache checks, so a
// changed width or height is painted anew without raising the version.
void AddRounded(const char* name, int width, int height) {
    if (Resources::Find<Sprite>(name) != nullptr) return;
    Texture2D* texture = Resources::Find<Texture2D>(name);
    if (texture == nullptr) {
        auto created = std::make_unique<Texture2D>(width, height, name);
        created->SetPainter(
            ArtCache::Kept(name, width, height, [width, height] { return PaintRounded(width, height); }));
        texture = &Resources::Add<Texture2D>(name, std::move(created));
    }
    Resources::Add<Sprite>(
        name, std::make_unique<Sprite>(name, texture,
                                       Rect(0, 0, static_cast<float>(width), static_cast<float>(height))));
}

}  // namespace

// Materials come first so that they are in place whenever a card's painter asks for colours. The
// same order holds for any new table a card depends on.
void ClientArt::Register() {
    for (const NamedColor& entry : opaqueMaterials) AddMaterial(entry, false);
    for (const NamedColor& entry : treatmentMaterials) AddMaterial(entry, false);
    for (const NamedColor& entry : transparentMaterials) AddMaterial(entry, true);
    for (const ClientLook& look : ClientCatalog::All()) AddCard(look);
    for (const NamedEmoji& entry : emojiSprites) AddEmoji(entry);
    AddRounded(pill, 512, 64);
    AddRounded(disc, 128, 128);
}

// A miss is logged as an error but still returns null, so the caller has to check.
Material* ClientArt::FindMaterial(std::string_view name) {
    Material* found = Resources::Find<Material>(name);
    if (found == nullptr) Log::Error("ClientArt: no material named \"" + std::string(name) + "\"");
    return found;
}
