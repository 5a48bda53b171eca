/*
 * Builds the looks of the tooth, gem and chair skins and the shop's small icons, and files them in
 * Resources under fixed names. Register runs one pass for each group; the skin passes walk the
 * ids, and the tooth and gem passes read a table row for each. AddTexture, AddSprite and
 * AddMaterial leave a name alone if it is already there. Pictures are stored as painters that run
 * later, so a painter may capture only values or rows of the constant tables. The naming methods
 * at the end are the link between what is registered here and whoever looks it up.
 */
#include "content/SkinArt.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include "content/ArtCache.h"
#include "content/ClientArt.h"
#include "content/EngravingTemplate.h"
#include "content/SkinPainter.h"
#include "platform/math/Color.h"
#include "platform/math/Mathf.h"
#include "platform/math/Quaternion.h"
#include "platform/math/Vector3.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshBuilder.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Sprite.h"
#include "platform/render/Texture2D.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Resources.h"

// [SECTIONS] colour helpers · tooth skins · gem skins · chair skins · shop icons · registration

namespace {

constexpr float pi = 3.14159265f;

// --- colour helpers ---

Color Scale(const Color& c, float k) {
    // Clamped because callers pass factors above 1: a red of 1.0 at 1.3 stays 1.0. Alpha is not
    // scaled.
    return {std::clamp(c.r * k, 0.0f, 1.0f), std::clamp(c.g * k, 0.0f, 1.0f), std::clamp(c.b * k, 0.0f, 1.0f),
            c.a};
}

Color WithAlpha(Color c, float a) {
    c.a = a;
    return c;
}

// Hue 0..1 round the colour wheel at full saturation.
Color Hue(float h) {
    // Keeps only the fraction, so callers may run past either end: 1.15 becomes 0.15 and -0.4
    // becomes 0.6.
    h = h - std::floor(h);
    // Each channel is a clamped ramp: h = 0 gives red, 1/6 yellow (red and green both 1), 1/3
    // green and 2/3 blue.
    const float r = std::clamp(std::abs(h * 6 - 3) - 1, 0.0f, 1.0f);
    const float g = std::clamp(2 - std::abs(h * 6 - 2), 0.0f, 1.0f);
    const float b = std::clamp(2 - std::abs(h * 6 - 4), 0.0f, 1.0f);
    return {r, g, b, 1};
}

bool InEllipse(float x, float y, float cx, float cy, float rx, float ry) {
    // Dividing by the radii turns the ellipse into a unit circle, so neither radius may be zero.
    const float dx = (x - cx) / rx;
    const float dy = (y - cy) / ry;
    return dx * dx + dy * dy <= 1;
}

// Painted when first drawn or read, and kept on disk after that: most of these pictures are seen only in
// the shop, and painting them all would cost the start of every run.
Texture2D* AddTexture(const std::string& name, int size, Texture2D::Painter paint) {
    // A texture already there wins, and the painter passed in is dropped.
    if (Texture2D* found = Resources::Find<Texture2D>(name)) return found;
    auto texture = std::make_unique<Texture2D>(size, size, name);
    texture->SetPainter(ArtCache::Kept(name, size, size, std::move(paint)));
    // Resources takes ownership; sprites and materials are given the raw pointer.
    return &Resources::Add<Texture2D>(name, std::move(texture));
}

// The sprite and its texture share one name, which works because Resources is asked by type as
// well as by name.
void AddSprite(const std::string& name, int size, std::function<void(SkinPainter&)> paint) {
    if (Resources::Find<Sprite>(name) != nullptr) return;
    // The closure owns `paint`, since it runs after this call has returned. Each run starts from a
    // new, fully transparent painter.
    Texture2D* texture = AddTexture(name, size, [size, paint = std::move(paint)] {
        SkinPainter painter(size);
        paint(painter);
        return painter.Take();
    });
    const float side = static_cast<float>(size);
    Resources::Add<Sprite>(name, std::make_unique<Sprite>(name, texture, Rect(0, 0, side, side)));
}

void AddMaterial(const std::string& name, const Color& color, float gloss, const Color& emission,
                 Texture2D* texture = nullptr) {
    // An existing material keeps its colours, even if the values passed now differ.
    if (Resources::Find<Material>(name) != nullptr) return;
    auto material = std::make_unique<Material>(name);
    material->SetColor("_Color", color);
    material->SetColor("_EmissionColor", emission);
    material->SetFloat("_Glossiness", gloss);
    if (texture != nullptr) material->SetTexture("_MainTex", texture);
    Resources::Add<Material>(name, std::move(material));
}

// --- tooth skins ---

struct ToothSkin {
    // White in the two rows that wear a texture. The icon also takes its rim from this colour,
    // except for the rainbow.
    Color color;
    float gloss;
    Color emission;
    // The reflections of "bling_reflections": a harder shine and more glow.
    float blingGloss;
    Color blingEmission;
    // Chooses the texture before `pearly` does, while ToothShade lets `pearly` win; no row sets
    // both.
    bool rainbow = false;
    // Pastel bands over the colour, so that pearl does not pass for plain enamel.
    bool pearly = false;
};

// White, gold, silver, rose gold, pearl, diamond, emerald, onyx, and the video's rainbow crystal.
const ToothSkin toothSkins[SkinArt::skinCount] = {
    {{0.97f, 0.97f, 0.94f}, 0.85f, Color::black, 0.95f, {0.04f, 0.04f, 0.04f}},
    {{1.0f, 0.74f, 0.16f}, 0.95f, {0.16f, 0.1f, 0.0f}, 1.0f, {0.3f, 0.2f, 0.02f}},
    {{0.74f, 0.77f, 0.82f}, 0.98f, {0.06f, 0.06f, 0.08f}, 1.0f, {0.16f, 0.17f, 0.2f}},
    {{0.94f, 0.58f, 0.5f}, 0.93f, {0.1f, 0.04f, 0.03f}, 1.0f, {0.22f, 0.1f, 0.08f}},
    {{1, 1, 1}, 0.9f, {0.08f, 0.06f, 0.1f}, 1.0f, {0.18f, 0.14f, 0.2f}, false, true},
    {{0.68f, 0.9f, 1.0f}, 1.0f, {0.22f, 0.34f, 0.46f}, 1.0f, {0.38f, 0.52f, 0.66f}},
    {{0.16f, 0.78f, 0.46f}, 0.95f, {0.02f, 0.12f, 0.06f}, 1.0f, {0.06f, 0.24f, 0.12f}},
    {{0.1f, 0.1f, 0.13f}, 1.0f, {0.02f, 0.02f, 0.04f}, 1.0f, {0.08f, 0.06f, 0.14f}},
    {{1, 1, 1}, 1.0f, {0.2f, 0.12f, 0.26f}, 1.0f, {0.36f, 0.24f, 0.44f}, true},
};

// The hue makes one and a half turns across and half a turn up, leaning on Hue to wrap. In the
// middle it is 0.75 + 0.25 = 1, which is red, and the 18% of white softens it to (1, 0.18, 0.18).
std::vector<uint8_t> RainbowPixels(int size) {
    SkinPainter painter(size);
    painter.Fill([](float u, float v) { return Color::Lerp(Hue(u * 1.5f + v * 0.5f), Color::white, 0.18f); });
    return painter.Take();
}

// ToothShade repeats these numbers for the icon, so change both together or the shop picture will
// no longer match the material. The hue runs from 0.82 to 1.15, from magenta through red towards
// yellow, and is then pulled just over halfway to a pale pink.
std::vector<uint8_t> PearlPixels(int size) {
    SkinPainter painter(size);
    painter.Fill([](float u, float v) {
        return Color::Lerp(Hue(0.82f + v * 0.25f + u * 0.08f), {1.0f, 0.86f, 0.92f}, 0.55f);
    });
    return painter.Take();
}

Color ToothShade(const ToothSkin& skin, float x, float y) {
    Color base = skin.rainbow ? Hue(x * 1.2f + y * 0.4f) : skin.color;
    if (skin.pearly) base = Color::Lerp(Hue(0.82f + y * 0.25f + x * 0.08f), {1.0f, 0.86f, 0.92f}, 0.55f);
    // Lighter towards the top: the factor is about 0.81 at the root tips (y = 0.09) and 1.09 at
    // the top of the crown (y = 0.87).
    return Scale(base, 0.78f + 0.36f * y);
}

// One wide ellipse for the crown over two narrow ones for the roots.
bool InTooth(float x, float y, float grow) {
    // The point is shrunk towards the centre instead of the shape being enlarged, so grow 1.07
    // gives a tooth 7% larger. The point (0.85, 0.62) lies outside at grow 1, but maps to about
    // (0.83, 0.61) at 1.07 and is inside.
    const float gx = 0.5f + (x - 0.5f) / grow;
    const float gy = 0.5f + (y - 0.5f) / grow;
    return InEllipse(gx, gy, 0.5f, 0.62f, 0.34f, 0.25f) || InEllipse(gx, gy, 0.36f, 0.36f, 0.13f, 0.27f) ||
           InEllipse(gx, gy, 0.64f, 0.36f, 0.13f, 0.27f);
}

// Two thin diamonds crossed into a four-pointed star: each arm reaches r from the centre and is r
// / 6 wide to either side.
bool InSparkle(float x, float y, float cx, float cy, float r) {
    const float dx = std::abs(x - cx);
    const float dy = std::abs(y - cy);
    return (dx * 6 + dy < r) || (dy * 6 + dx < r);
}

// Layers go from back to front: rim, body, highlight, glints. `id` must be the row's own index,
// because the glints are chosen by number; reordering toothSkins means changing those tests too.
void PaintToothIcon(SkinPainter& p, const ToothSkin& skin, int id) {
    // The rainbow row's colour is white, which would give a grey rim, so it has a purple of its
    // own.
    const Color edge = skin.rainbow ? Color(0.4f, 0.2f, 0.55f) : Scale(skin.color, 0.55f);
    p.Paint([](float x, float y) { return InTooth(x, y, 1.07f); }, WithAlpha(edge, 1));
    // Covers all of the larger shape below except a thin ring, which is left as the rim.
    p.Paint([](float x, float y) { return InTooth(x, y, 1.0f); },
            [&skin](float x, float y) { return ToothShade(skin, x, y); });
    p.Paint([](float x, float y) { return InEllipse(x, y, 0.37f, 0.7f, 0.09f, 0.06f); },
            Color(1, 1, 1, 0.8f));
    // The diamond and the video skin sparkle, the metals catch a second glint.
    if (id == 5 || id == 8) {
        p.Paint([](float x, float y) { return InSparkle(x, y, 0.7f, 0.74f, 0.16f); }, Color::white);
        p.Paint([](float x, float y) { return InSparkle(x, y, 0.28f, 0.42f, 0.09f); }, Color::white);
    } else if (id >= 1 && id <= 3) {
        p.Paint([](float x, float y) { return InEllipse(x, y, 0.66f, 0.55f, 0.04f, 0.1f); },
                Color(1, 1, 1, 0.55f));
    }
}

void RegisterTeeth() {
    // Both textures come before the loop because the materials need their pointers.
    Texture2D* rainbow = AddTexture("Skin_ToothRainbow", 64, [] { return RainbowPixels(64); });
    Texture2D* pearl = AddTexture("Skin_ToothPearl", 64, [] { return PearlPixels(64); });
    for (int id = 0; id < SkinArt::skinCount; ++id) {
        const ToothSkin& skin = toothSkins[id];
        Texture2D* texture = skin.rainbow ? rainbow : skin.pearly ? pearl : nullptr;
        // Skin 0 is the enamel the teeth are built with ("Teeth_Enamel"); only its shinier twin is new.
        if (id > 0)
            AddMaterial(SkinArt::ToothMaterial(id, false), skin.color, skin.gloss, skin.emission, texture);
        AddMaterial(SkinArt::ToothMaterial(id, true), skin.color, skin.blingGloss, skin.blingEmission,
                    texture);
        // `skin` refers to a row of the constant table, so it is still valid when the picture is
        // painted; `id` is copied because the loop variable is not.
        AddSprite(SkinArt::ToothIcon(id), SkinArt::iconSize,
                  [&skin, id](SkinPainter& p) { PaintToothIcon(p, skin, id); });
    }
}

// --- gem skins ---

enum class Cut { Round, Heart, Princess, Emerald, Pear, Hexagon, Marquise, Trillion, Star };

// The cut picks the icon's outline in InCut, the mesh in GemMesh and its proportions in GemScale,
// so a new cut has to be considered in all three.
struct GemSkin {
    Cut cut;
    Color color;
    // Used by the material only; the icon is shaded from `color`, or from the hue wheel for the
    // star.
    Color emission;
};

// Crystal, ruby, sapphire, emerald, amethyst, topaz, pink diamond, aquamarine, and the video's rainbow star.
const GemSkin gemSkins[SkinArt::skinCount] = {
    {Cut::Round, {0.86f, 0.95f, 1.0f}, {0.25f, 0.3f, 0.35f}},
    {Cut::Heart, {0.9f, 0.08f, 0.2f}, {0.3f, 0.0f, 0.05f}},
    {Cut::Princess, {0.12f, 0.3f, 0.95f}, {0.02f, 0.06f, 0.3f}},
    {Cut::Emerald, {0.08f, 0.75f, 0.35f}, {0.0f, 0.2f, 0.08f}},
    {Cut::Pear, {0.62f, 0.25f, 0.9f}, {0.18f, 0.05f, 0.28f}},
    {Cut::Hexagon, {1.0f, 0.62f, 0.1f}, {0.3f, 0.16f, 0.0f}},
    {Cut::Marquise, {1.0f, 0.5f, 0.72f}, {0.3f, 0.1f, 0.2f}},
    {Cut::Trillion, {0.3f, 0.88f, 0.9f}, {0.06f, 0.25f, 0.26f}},
    {Cut::Star, {1.0f, 0.92f, 0.4f}, {0.55f, 0.4f, 0.6f}},
};

// The cut's outline over the unit square, its centre at (0.5, 0.5); grow > 1 widens it for the rim.
bool InCut(Cut cut, float x, float y, float grow) {
    // As in InTooth, dividing by `grow` enlarges the shape by shrinking the point's offset.
    const float dx = (x - 0.5f) / grow;
    const float dy = (y - 0.5f) / grow;
    const float r = std::hypot(dx, dy);
    const float a = std::atan2(dy, dx);
    // A regular polygon with one corner at angle `turn`; `apothem` is the distance from the centre
    // to the middle of a side.
    auto polygon = [&](int sides, float apothem, float turn) {
        const float sector = 2 * pi / static_cast<float>(sides);
        // Folds the angle into one sector, measured from the middle of its side. Adding 4 pi, a
        // whole number of sectors, keeps fmod's argument positive, since a negative one would give
        // a negative remainder.
        float t = std::fmod(a - turn + 4 * pi, sector) - sector / 2;
        return r * std::cos(t) <= apothem;
    };
    switch (cut) {
        case Cut::Round:
            return r <= 0.38f;
        case Cut::Heart: {
            // The well-known heart curve (x² + y² - 1)³ = x²y³, scaled to 0.36 and moved down by
            // 0.06. On the middle line it reaches from -0.42 to 0.30.
            const float hx = dx / 0.36f;
            const float hy = (dy + 0.06f) / 0.36f;
            const float q = hx * hx + hy * hy - 1;
            return q * q * q - hx * hx * hy * hy * hy <= 0;
        }
        case Cut::Princess:
            return std::abs(dx) <= 0.32f && std::abs(dy) <= 0.32f;
        case Cut::Emerald:
            // An oblong with clipped corners: a full corner would have the sum 0.26 + 0.38 = 0.64,
            // so the limit of 0.54 takes 0.10 off along each edge.
            return std::abs(dx) <= 0.26f && std::abs(dy) <= 0.38f && std::abs(dx) + std::abs(dy) <= 0.54f;
        case Cut::Pear:
            // A circle set low, and a taper from its widest line up to a point. The half-width
            // falls from 0.26 at dy = -0.12 through 0.13 at 0.14 to 0 at 0.4.
            return std::hypot(dx, dy + 0.12f) <= 0.26f ||
                   (dy >= -0.12f && dy <= 0.4f && std::abs(dx) <= 0.26f * (0.4f - dy) / 0.52f);
        case Cut::Hexagon:
            return polygon(6, 0.34f, 0);
        case Cut::Marquise:
            // The overlap of two circles of radius 0.5 whose centres are 0.6 apart: 0.2 to either
            // side and 0.4 up and down, with a point at each end.
            return std::hypot(dx - 0.3f, dy) <= 0.5f && std::hypot(dx + 0.3f, dy) <= 0.5f;
        case Cut::Trillion:
            // With this turn one corner points straight up and the lower side lies flat at dy =
            // -0.22.
            return polygon(3, 0.22f, -pi / 2 + pi / 3) && dy > -0.3f;
        case Cut::Star: {
            // Peaks five times a turn, first straight up. Squaring narrows the points, and the
            // radius swings between 0.2 and 0.42.
            const float spikes = 0.5f + 0.5f * std::cos(5 * (a - pi / 2));
            return r <= 0.2f + 0.22f * spikes * spikes;
        }
    }
    return false;
}

// Facets: brighter and darker wedges round the centre, and a bright table in the middle.
Color GemShade(const GemSkin& gem, float x, float y) {
    const float dx = x - 0.5f;
    const float dy = y - 0.5f;
    const float a = std::atan2(dy, dx);
    // Eight wedges of 45 degrees. An angle of exactly pi gives wedge 8, which is even like wedge
    // 0, so no odd sliver shows where atan2 jumps from pi to -pi.
    const int wedge = static_cast<int>(std::floor((a + pi) / (pi / 4)));
    // The star's hue makes exactly one turn round the centre, so its colours meet without a seam.
    const Color base = gem.cut == Cut::Star ? Hue(a / (2 * pi) + 0.1f) : gem.color;
    float light = wedge % 2 == 0 ? 0.8f : 1.08f;
    // The upper half is lit more, giving 0.95 and 1.23 in place of 0.8 and 1.08.
    if (dy > 0) light += 0.15f;
    // Comes last because it replaces the wedge light instead of adding to it.
    if (std::hypot(dx, dy) < 0.14f) light = 1.3f;
    return Scale(base, light);
}

void PaintGemIcon(SkinPainter& p, const GemSkin& gem) {
    const Color edge = gem.cut == Cut::Star ? Color(0.5f, 0.3f, 0.6f) : Scale(gem.color, 0.45f);
    // The rim is the same outline 10% larger, painted first so that the body leaves only its edge
    // showing.
    p.Paint([&gem](float x, float y) { return InCut(gem.cut, x, y, 1.1f); }, edge);
    p.Paint([&gem](float x, float y) { return InCut(gem.cut, x, y, 1.0f); },
            [&gem](float x, float y) { return GemShade(gem, x, y); });
    p.Paint([](float x, float y) { return InSparkle(x, y, 0.38f, 0.62f, 0.12f); }, Color(1, 1, 1, 0.9f));
}

// Shapes about one unit in size, which GemScale brings down to the size of a stone. Heart and star
// share the round cut's sphere, so their outlines differ only in the icon.
std::shared_ptr<Mesh> GemMesh(Cut cut) {
    switch (cut) {
        case Cut::Round:
        case Cut::Heart:
        case Cut::Star:
            return std::make_shared<Mesh>(MeshBuilder::Sphere(0.5f, 8, 4));
        case Cut::Princess:
        case Cut::Emerald:
            return std::make_shared<Mesh>(MeshBuilder::Box(Vector3::one));
        case Cut::Pear:
        case Cut::Marquise:
            return std::make_shared<Mesh>(MeshBuilder::Capsule(0.25f, 1.0f, 8, 4));
        case Cut::Hexagon:
            return std::make_shared<Mesh>(MeshBuilder::Cylinder(0.5f, 1.0f, 6));
        case Cut::Trillion:
            return std::make_shared<Mesh>(MeshBuilder::Cylinder(0.5f, 1.0f, 3));
    }
    return std::make_shared<Mesh>(MeshBuilder::Sphere(0.5f, 8, 4));
}

// About a tooth's engraving spot across, lying flat with its crown towards -z.
Vector3 GemScale(Cut cut) {
    constexpr float across = 0.012f;
    switch (cut) {
        case Cut::Emerald:
            // A unit box becomes 0.0084 by 0.012 by 0.0048.
            return {across * 0.7f, across, across * 0.4f};
        case Cut::Pear:
        case Cut::Marquise:
            return {across * 0.8f, across * 0.6f, across * 0.5f};
        case Cut::Hexagon:
        case Cut::Trillion:
            // These cuts are cylinders standing along y, so y is the thin side here. RegisterGems
            // tips them over only after scaling.
            return {across, across * 0.35f, across};
        default:
            return {across, across, across * 0.5f};
    }
}

void RegisterGems() {
    for (int id = 0; id < SkinArt::skinCount; ++id) {
        const GemSkin& gem = gemSkins[id];
        const std::string name = SkinArt::GemTemplate(id);
        // Material and template share this name; the template's builder finds the material by it.
        AddMaterial(name, gem.color, 1.0f, gem.emission);
        AddSprite(SkinArt::GemIcon(id), SkinArt::iconSize, [&gem](SkinPainter& p) { PaintGemIcon(p, gem); });
        // Only the template is left to make from here on, so a second call skips the mesh work.
        if (Resources::Load(name) != nullptr) continue;
        const bool upright = gem.cut == Cut::Hexagon || gem.cut == Cut::Trillion;
        // The cut's size and lie are in the mesh, so that the set gem's model can take a scale of its own.
        // A set gem looks out of the tooth along its +z, so the crown is turned that way.
        const Quaternion lie =
            Quaternion::Euler(0, 180, 0) * (upright ? Quaternion::Euler(90, 0, 0) : Quaternion::identity);
        // A copy, so that its vertices can be changed before it is shared.
        Mesh shaped = *GemMesh(gem.cut);
        std::vector<Vector3> vertices = shaped.vertices();
        // Scale first, then turn. The other way round, the thin factor of a cylinder cut would act
        // across its face and not along its axis.
        for (Vector3& v : vertices) v = lie * Vector3::Scale(v, GemScale(gem.cut));
        shaped.SetVertices(std::move(vertices));
        // Uneven scaling and turning leave the old normals and bounds wrong, so both are worked
        // out again from the new vertices.
        shaped.RecalculateNormals();
        shaped.RecalculateBounds();
        auto mesh = std::make_shared<Mesh>(std::move(shaped));
        // Captures by value because the builder outlives this pass of the loop. Each stone it
        // makes shares the one mesh.
        Resources::Register(name, [mesh, name, id](GameObject& root) {
            GameObject& stone = GameObject::Create("Stone", &root.transform());
            stone.AddComponent<MeshFilter>(mesh);
            stone.AddComponent<MeshRenderer>().SetSharedMaterial(Resources::Find<Material>(name));
            EngravingTemplate::DressGem(root, stone, id);
        });
    }
}

// --- chair skins ---

// The chair's own blue, as the template paints it, for skin 0.
const Color chairBlue{0.36f, 0.63f, 0.92f};

// The upholstery of chair skin `id` at (u, v) of its picture: the blue, cherry leather, mint stripes,
// bubblegum dots, a royal quilt, gold, checkers, tiger stripes, and the video's rainbow.
Color Upholstery(int id, float u, float v) {
    // Patterns repeat through fmod, so u and v may go past 1, as they do in the chair icon, but
    // must not be negative: fmod keeps the sign and the tests would then misjudge the cell.
    switch (id) {
        case 0:
            return chairBlue;
        case 1: {
            // Four seams up the picture, each taking 6% of its repeat.
            const bool stitch = std::fmod(v * 4, 1.0f) < 0.06f;
            return Scale({0.82f, 0.14f, 0.2f}, stitch ? 0.7f : 0.85f + 0.25f * v);
        }
        case 2:
            return std::fmod(u * 6, 1.0f) < 0.5f ? Color(0.36f, 0.84f, 0.68f) : Color(0.95f, 0.99f, 0.97f);
        case 3: {
            // Position inside one of five cells each way, measured from the cell's middle, so the
            // length below is the distance from a dot's centre.
            const float cu = std::fmod(u * 5, 1.0f) - 0.5f;
            const float cv = std::fmod(v * 5, 1.0f) - 0.5f;
            return std::hypot(cu, cv) < 0.22f ? Color::white : Color(0.98f, 0.5f, 0.7f);
        }
        case 4: {
            const float d1 = std::fmod((u + v) * 4, 1.0f);
            // The 2 keeps the value from going negative: u - v can fall to -2 in the chair icon,
            // where v reaches 2.
            const float d2 = std::fmod((u - v + 2) * 4, 1.0f);
            const bool seam = d1 < 0.08f || d2 < 0.08f;
            return seam ? Color(0.82f, 0.7f, 0.95f) : Color(0.45f, 0.24f, 0.7f);
        }
        case 5:
            // Light gold where u + v = 0, darkest at 1/3 and light again at 2/3, in diagonal
            // bands.
            return Color::Lerp({1.0f, 0.86f, 0.36f}, {0.78f, 0.5f, 0.08f},
                               std::abs(std::sin((u + v) * pi * 1.5f)));
        case 6:
            // The parity of column plus row picks the colour: (0.2, 0.4) is in column 1, row 2,
            // and the sum 3 is odd, so it is light.
            return (static_cast<int>(std::floor(u * 6)) + static_cast<int>(std::floor(v * 6))) % 2 == 0
                       ? Color(0.1f, 0.1f, 0.12f)
                       : Color(0.96f, 0.96f, 0.96f);
        case 7: {
            // Four waves up the picture, shifted by up to 2 radians across it so the stripes bend.
            // The threshold of 0.55 leaves a little under a third of each wave dark.
            const float wave = std::sin(v * pi * 8 + std::sin(u * pi * 3) * 2);
            return wave > 0.55f ? Color(0.12f, 0.08f, 0.06f) : Color(0.98f, 0.55f, 0.12f);
        }
        // Skin 8, and also what an id outside the table would get.
        default: {
            const float cu = std::fmod(u * 7, 1.0f) - 0.5f;
            const float cv = std::fmod(v * 7, 1.0f) - 0.5f;
            if (std::abs(cu) + std::abs(cv) < 0.12f) return Color::white;
            return Color::Lerp(Hue(u + v * 0.3f), Color::white, 0.1f);
        }
    }
}

bool InRect(float x, float y, float x0, float y0, float x1, float y1) {
    return x >= x0 && x <= x1 && y >= y0 && y <= y1;
}

// A band from a to b, `half` wide on each side.
bool InBand(float x, float y, float ax, float ay, float bx, float by, float half) {
    const float vx = bx - ax;
    const float vy = by - ay;
    // How far along the band the nearest point lies. Clamping it to the ends rounds them off, and
    // the two ends must differ or this divides by zero.
    const float t = std::clamp(((x - ax) * vx + (y - ay) * vy) / (vx * vx + vy * vy), 0.0f, 1.0f);
    return std::hypot(x - (ax + vx * t), y - (ay + vy * t)) <= half;
}

// One test for all the cushions, so the rim runs round their joint outline and not between parts
// that overlap.
bool InPadding(float x, float y) {
    return InBand(x, y, 0.28f, 0.42f, 0.68f, 0.42f, 0.07f) ||  // seat
           InBand(x, y, 0.66f, 0.46f, 0.8f, 0.8f, 0.075f) ||   // back
           InEllipse(x, y, 0.82f, 0.88f, 0.08f, 0.055f) ||     // headrest
           InBand(x, y, 0.25f, 0.4f, 0.12f, 0.22f, 0.055f) ||  // leg rest
           InBand(x, y, 0.42f, 0.56f, 0.62f, 0.56f, 0.03f);    // arm
}

// Foot, column and arm post go first, so the padding and its rim cover their upper ends.
void PaintChairIcon(SkinPainter& p, int id) {
    const Color metal{0.72f, 0.76f, 0.82f};
    p.Paint([](float x, float y) { return InEllipse(x, y, 0.48f, 0.1f, 0.24f, 0.045f); },
            Scale(metal, 0.85f));
    p.Paint([](float x, float y) { return InRect(x, y, 0.43f, 0.1f, 0.53f, 0.36f); }, metal);
    p.Paint([](float x, float y) { return InBand(x, y, 0.62f, 0.5f, 0.62f, 0.58f, 0.018f); }, metal);
    const Color edge = id == 0 ? Scale(chairBlue, 0.6f) : Color(0.2f, 0.2f, 0.26f);
    p.Paint(
        [](float x, float y) {
            // The rim is the padding shifted to four diagonal neighbours, about 1.5 pixels each
            // way at 128. Enlarging about the centre, as the teeth do, would give an uneven rim,
            // since these parts lie away from it.
            for (float ox : {-0.012f, 0.012f})
                for (float oy : {-0.012f, 0.012f})
                    if (InPadding(x + ox, y + oy)) return true;
            return false;
        },
        edge);
    // Doubling the coordinates fits two repeats of the 0..1 pattern across the icon, so it still
    // reads on the narrow cushions.
    p.Paint(InPadding,
            [id](float x, float y) { return Scale(Upholstery(id, x * 2, y * 2), 0.82f + 0.3f * y); });
}

void RegisterChairs() {
    for (int id = 0; id < SkinArt::skinCount; ++id) {
        // Fill covers the whole square, so this picture has no transparent edge, unlike the icon
        // below.
        AddSprite(SkinArt::ChairPicture(id), SkinArt::upholsterySize,
                  [id](SkinPainter& p) { p.Fill([id](float u, float v) { return Upholstery(id, u, v); }); });
        AddSprite(SkinArt::ChairIcon(id), SkinArt::iconSize, [id](SkinPainter& p) { PaintChairIcon(p, id); });
    }
}

// --- shop icons ---

void RegisterShopIcons() {
    const Color steel{0.42f, 0.46f, 0.54f};
    AddSprite(SkinArt::lockIcon, 64, [steel](SkinPainter& p) {
        p.Paint(
            [](float x, float y) {
                // The upper part of a ring: the shackle, 0.09 thick.
                const float r = std::hypot(x - 0.5f, y - 0.6f);
                return r <= 0.24f && r >= 0.15f && y >= 0.55f;
            },
            steel);
        p.Paint(
            [](float x, float y) {
                // Short legs that carry the shackle down into the body, which is painted next and
                // hides their lower ends.
                return InRect(x, y, 0.26f, 0.5f, 0.34f, 0.6f) || InRect(x, y, 0.66f, 0.5f, 0.74f, 0.6f);
            },
            steel);
        p.Paint([](float x, float y) { return InRect(x, y, 0.2f, 0.12f, 0.8f, 0.56f); },
                Color(1.0f, 0.78f, 0.25f));
        p.Paint(
            [](float x, float y) {
                return InEllipse(x, y, 0.5f, 0.38f, 0.07f, 0.07f) || InRect(x, y, 0.47f, 0.22f, 0.53f, 0.36f);
            },
            Color(0.45f, 0.3f, 0.05f));
    });
    AddSprite(SkinArt::videoIcon, 64, [](SkinPainter& p) {
        p.Paint([](float x, float y) { return InBand(x, y, 0.28f, 0.5f, 0.72f, 0.5f, 0.26f); },
                Color(0.98f, 0.45f, 0.42f));
        // A triangle pointing right: its half-height is 0.208 at x = 0.4 and shrinks to 0 at 0.66,
        // beyond which nothing passes the test.
        p.Paint([](float x, float y) { return x >= 0.4f && std::abs(y - 0.5f) <= (0.66f - x) * 0.8f; },
                Color::white);
    });
    AddSprite(SkinArt::checkIcon, 64, [](SkinPainter& p) {
        p.Paint([](float x, float y) { return InEllipse(x, y, 0.5f, 0.5f, 0.46f, 0.46f); },
                Color(0.3f, 0.8f, 0.5f));
        p.Paint(
            [](float x, float y) {
                // The short and long strokes share the point (0.43, 0.34), and their round ends
                // make the joint smooth.
                return InBand(x, y, 0.27f, 0.52f, 0.43f, 0.34f, 0.06f) ||
                       InBand(x, y, 0.43f, 0.34f, 0.74f, 0.68f, 0.06f);
            },
            Color::white);
    });
    // A rounded square and its rim, white for the interface to tint.
    auto rounded = [](float x, float y, float half, float corner) {
        // Distance past an inner square of half-width half - corner, zero inside it. Only near a
        // corner are both parts above zero, which is where the rounding shows.
        const float qx = std::max(std::abs(x - 0.5f) - (half - corner), 0.0f);
        const float qy = std::max(std::abs(y - 0.5f) - (half - corner), 0.0f);
        return std::hypot(qx, qy) <= corner;
    };
    AddSprite(SkinArt::tile, 128, [rounded](SkinPainter& p) {
        p.Paint([rounded](float x, float y) { return rounded(x, y, 0.5f, 0.12f); }, Color::white);
    });
    AddSprite(SkinArt::frame, 128, [rounded](SkinPainter& p) {
        // The outer square less a smaller one, leaving a rim 0.06 wide, nearly 8 pixels at 128.
        p.Paint([rounded](float x,
                          float y) { return rounded(x, y, 0.5f, 0.12f) && !rounded(x, y, 0.44f, 0.08f); },
                Color::white);
    });
}

}  // namespace

std::string SkinArt::ToothMaterial(int id, bool bling) {
    // The plain enamel is only named here; RegisterTeeth does not create it.
    if (id == 0 && !bling) return "Teeth_Enamel";
    return (bling ? "Skin_ToothBling_" : "Skin_Tooth_") + std::to_string(id);
}
std::string SkinArt::ToothIcon(int id) {
    return "Skin_ToothIcon_" + std::to_string(id);
}
// Names both the gem's material and its template.
std::string SkinArt::GemTemplate(int id) {
    return "Skin_Gem_" + std::to_string(id);
}
std::string SkinArt::GemIcon(int id) {
    return "Skin_GemIcon_" + std::to_string(id);
}
std::string SkinArt::ChairPicture(int id) {
    return "Skin_Chair_" + std::to_string(id);
}
std::string SkinArt::ChairIcon(int id) {
    return "Skin_ChairIcon_" + std::to_string(id);
}

// The four passes do not depend on one another, so their order is free.
void SkinArt::Register() {
    RegisterTeeth();
    RegisterGems();
    RegisterChairs();
    RegisterShopIcons();
}
