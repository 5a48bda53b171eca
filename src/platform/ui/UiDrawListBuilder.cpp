/*
 * Turns the visible graphics into draw-list triangles, in canvas draw order. Build computes one
 * tinted colour per graphic and passes it to the image or text path. Both paths describe their
 * result as a QuadMapper, a local rect paired with a UV rect, which produces the screen-space
 * vertices. Images trim or fan that quad to show their fill; text is first rasterized in screen
 * pixels, then placed as one quad for glyphs and another for emoji.
 */
#include "platform/ui/UiDrawListBuilder.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "platform/math/Mathf.h"
#include "platform/render/Sprite.h"
#include "platform/render/Texture2D.h"
#include "platform/scene/GameObject.h"
#include "platform/text/FontLibrary.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiDrawList.h"

namespace {

// Maps points of a rect in the graphic's local space, and the matching points of a UV rect, to vertices.
struct QuadMapper {
    Matrix4x4 toScreen;
    Rect rect;
    Rect uv;
    Color color;

    // (s, t) are fractions of the rect, 0..1 from its bottom left.
    UiVertex At(float s, float t) const {
        // Position and UV use the same fractions, so trimming rect and uv alike keeps the texture
        // in place.
        const Vector3 local(rect.x + rect.width * s, rect.y + rect.height * t, 0.0f);
        return {
            Vector2(toScreen.MultiplyPoint3x4(local)), {uv.x + uv.width * s, uv.y + uv.height * t}, color};
    }
    void Quad(UiDrawList& list, const Texture2D* texture) const {
        list.AddQuad(texture, At(0, 0), At(0, 1), At(1, 1), At(1, 0));
    }
};

// The point where a ray from the centre of the square [-1, 1]² at this angle leaves it.
Vector2 SquareEdge(float degrees) {
    const float radians = degrees * Mathf::Deg2Rad;
    const Vector2 d(std::cos(radians), std::sin(radians));
    // Dividing by the larger component pushes the unit direction out to the square: 45° gives
    // (0.707, 0.707) / 0.707 = (1, 1). Sine and cosine are never both zero, so the divisor isn't
    // either.
    return d / std::max(std::abs(d.x), std::abs(d.y));
}

// Radial fill works in the rect's fraction space, so a quarter fill is a quarter of any rect.
void RadialFan(UiDrawList& list, const Texture2D* texture, const QuadMapper& map, float amount, int origin,
               bool clockwise) {
    static constexpr float startAngles[] = {270.0f, 0.0f, 90.0f, 180.0f};  // Bottom, Right, Top, Left
    // An origin outside 0..3 is clamped, which keeps the table lookup in bounds.
    const float start = startAngles[std::clamp(origin, 0, 3)];
    // Angles grow counterclockwise, so a clockwise fill subtracts them.
    const float sign = clockwise ? -1.0f : 1.0f;
    const float sweep = amount * 360.0f;

    // Six is the most a sweep below 360° can need: the start, four corners and the end. The caller
    // draws full fills as a plain quad. An amount of 0.5 sweeps 180° and gives the start, the
    // corners at 45° and 135°, and the end, hence three triangles.
    std::array<Vector2, 6> points;
    size_t count = 0;
    points[count++] = SquareEdge(start);
    // Every origin is a side's midpoint, so the corners come 45° past it and then every 90°.
    for (float along = 45.0f; along < sweep; along += 90.0f)
        points[count++] = SquareEdge(start + sign * along);
    points[count++] = SquareEdge(start + sign * sweep);

    // Maps the square's -1..1 to the rect's 0..1 fractions, so the centre (0, 0) becomes (0.5,
    // 0.5).
    auto vertex = [&](Vector2 q) { return map.At((q.x + 1.0f) * 0.5f, (q.y + 1.0f) * 0.5f); };
    const UiVertex centre = vertex(Vector2::zero);
    for (size_t i = 0; i + 1 < count; ++i)
        list.AddTriangle(texture, centre, vertex(points[i]), vertex(points[i + 1]));
}

float HorizontalFactor(TextAnchor anchor) {
    switch (anchor) {
        case TextAnchor::UpperCenter:
        case TextAnchor::MiddleCenter:
        case TextAnchor::LowerCenter:
            return 0.5f;
        case TextAnchor::UpperRight:
        case TextAnchor::MiddleRight:
        case TextAnchor::LowerRight:
            return 1.0f;
        default:
            return 0.0f;
    }
}

// The share of the spare height that goes below the text; y grows upward, so the upper anchors
// give 1.
float VerticalFactor(TextAnchor anchor) {
    switch (anchor) {
        case TextAnchor::UpperLeft:
        case TextAnchor::UpperCenter:
        case TextAnchor::UpperRight:
            return 1.0f;
        case TextAnchor::MiddleLeft:
        case TextAnchor::MiddleCenter:
        case TextAnchor::MiddleRight:
            return 0.5f;
        default:
            return 0.0f;
    }
}

Color Tinted(const Graphic& graphic) {
    Color color = graphic.color();
    // Group alpha multiplies in first, and the Disabled look then fades the result: 0.5 becomes
    // 0.4.
    color.a *= CanvasGroup::EffectiveAlpha(graphic.gameObject());
    const Selectable* selectable = graphic.GetComponent<Selectable>();
    // A disabled Selectable leaves the colour alone instead of giving the Disabled look.
    if (selectable == nullptr || !selectable->enabled()) return color;
    switch (selectable->currentSelectionState()) {
        case Selectable::SelectionState::Pressed:
            return {color.r * 0.8f, color.g * 0.8f, color.b * 0.8f, color.a};
        case Selectable::SelectionState::Disabled:
            return {color.r * 0.6f, color.g * 0.6f, color.b * 0.6f, color.a * 0.8f};
        default:
            return color;
    }
}

}  // namespace

UiDrawListBuilder::UiDrawListBuilder() : UiDrawListBuilder(FontLibrary::Shared()) {}

UiDrawListBuilder::UiDrawListBuilder(FontLibrary& fonts) : _text(fonts) {}

void UiDrawListBuilder::Build(UiDrawList& list) {
    list.Clear();
    _text.BeginFrame();
    for (const Graphic* graphic : Canvas::GraphicsInDrawOrder()) {
        if (!graphic->isActiveAndEnabled() || graphic->rectTransform() == nullptr) continue;
        const Color color = Tinted(*graphic);
        // Written as a negated comparison so that a NaN alpha is skipped too.
        if (!(color.a > 0.0f)) continue;
        if (const auto* image = dynamic_cast<const Image*>(graphic)) {
            AddImage(list, *image, color);
        } else if (const auto* text = dynamic_cast<const Text*>(graphic)) {
            AddText(list, *text, color);
        }
    }
}

void UiDrawListBuilder::AddImage(UiDrawList& list, const Image& image, const Color& color) {
    const RectTransform& rectTransform = *image.rectTransform();
    QuadMapper map{rectTransform.localToScreenMatrix(), rectTransform.rect(), {0, 0, 1, 1}, color};
    const Sprite* sprite = image.sprite();
    const Texture2D* texture = sprite != nullptr ? sprite->texture : nullptr;
    // An empty texture would make the UV division below divide by zero; the image is drawn as
    // plain colour instead.
    if (texture != nullptr && (texture->width() <= 0 || texture->height() <= 0)) texture = nullptr;
    if (texture != nullptr) {
        const float w = static_cast<float>(texture->width());
        const float h = static_cast<float>(texture->height());
        // From texture pixels to fractions: x 64 and width 32 in a texture 128 wide give u 0.5 and
        // width 0.25.
        map.uv = {sprite->rect.x / w, sprite->rect.y / h, sprite->rect.width / w, sprite->rect.height / h};
    }
    if (image.preserveAspect() && sprite != nullptr && sprite->rect.width > 0 && sprite->rect.height > 0 &&
        map.rect.width > 0 && map.rect.height > 0) {
        const float spriteAspect = sprite->rect.width / sprite->rect.height;
        const Vector2 pivot = rectTransform.pivot;
        // The rect is too wide for the sprite, so its width shrinks, otherwise its height. The
        // spare space is split by the pivot, which keeps the pivot point still: a square sprite in
        // a 200 by 100 rect with pivot 0.5 becomes 100 wide and moves right by 50.
        if (map.rect.width / map.rect.height > spriteAspect) {
            const float width = map.rect.height * spriteAspect;
            map.rect.x += (map.rect.width - width) * pivot.x;
            map.rect.width = width;
        } else {
            const float height = map.rect.width / spriteAspect;
            map.rect.y += (map.rect.height - height) * pivot.y;
            map.rect.height = height;
        }
    }

    // Comes before the fill is looked at, so a material quad covers the whole fitted rect.
    if (const Material* material = image.materialForRendering()) {
        const Canvas* canvas = image.canvas();
        // Without a canvas the shader's canvas coordinates are plain screen pixels.
        const Matrix4x4 screenToCanvas =
            canvas != nullptr ? canvas->localToScreenMatrix().inverse() : Matrix4x4::identity;
        list.AddMaterialQuad(material, screenToCanvas, texture, map.At(0, 0), map.At(0, 1), map.At(1, 1),
                             map.At(1, 0));
        return;
    }
    const float amount = image.fillAmount();
    // Full fills end here, which also keeps RadialFan's sweep below 360°.
    if (image.type() == Image::Type::Simple || amount >= 1.0f) {
        map.Quad(list, texture);
        return;
    }
    if (!(amount > 0.0f)) return;
    switch (image.fillMethod()) {
        case Image::FillMethod::Horizontal:
            if (image.fillOrigin() == static_cast<int>(Image::OriginHorizontal::Right)) {
                // The shift needs the full width, so it comes before the scaling below. At amount
                // 0.25 a rect 100 wide moves right by 75 and is then cut to 25, with the UVs
                // following.
                map.rect.x += map.rect.width * (1.0f - amount);
                map.uv.x += map.uv.width * (1.0f - amount);
            }
            map.rect.width *= amount;
            map.uv.width *= amount;
            map.Quad(list, texture);
            break;
        case Image::FillMethod::Vertical:
            if (image.fillOrigin() == static_cast<int>(Image::OriginVertical::Top)) {
                // As for Right: the origin moves up by the unfilled part before the height is cut.
                map.rect.y += map.rect.height * (1.0f - amount);
                map.uv.y += map.uv.height * (1.0f - amount);
            }
            map.rect.height *= amount;
            map.uv.height *= amount;
            map.Quad(list, texture);
            break;
        case Image::FillMethod::Radial360:
            RadialFan(list, texture, map, amount, image.fillOrigin(), image.fillClockwise());
            break;
    }
}

void UiDrawListBuilder::AddText(UiDrawList& list, const Text& text, const Color& color) {
    if (text.text().empty()) return;
    const RectTransform& rectTransform = *text.rectTransform();
    const Rect rect = rectTransform.rect();
    const Canvas* canvas = text.canvas();
    const float scale = canvas != nullptr ? canvas->scaleFactor() : 1.0f;
    // The scale is a divisor further down, so zero, negative and NaN values stop here.
    if (!(scale > 0.0f)) return;

    // Text is laid out in screen pixels at the canvas scale; the object's own scale then stretches it.
    const int wrapWidth = std::max(1, Mathf::RoundToInt(rect.width * scale));
    const int height = std::max(1, Mathf::RoundToInt(rect.height * scale));
    // Sizes are chosen in screen pixels: font size 14 at canvas scale 2 is rasterized at 28.
    const int pixelSize =
        text.bestFit() ? _text.FitPixelSize(
                             text.text(), text.font(), Mathf::RoundToInt(text.resizeTextMinSize() * scale),
                             Mathf::RoundToInt(text.resizeTextMaxSize() * scale), wrapWidth, height)
                       : std::max(1, Mathf::RoundToInt(text.fontSize() * scale));
    const float horizontal = HorizontalFactor(text.alignment());
    // Exact float comparison works because the factor is one of the literals 0, 0.5 and 1.
    const auto align = horizontal == 0.0f   ? TextRasterizer::LineAlign::Left
                       : horizontal == 0.5f ? TextRasterizer::LineAlign::Center
                                            : TextRasterizer::LineAlign::Right;
    // The draw list stores pointers to this result's textures, so they must outlive the call and
    // last as long as the list is in use.
    const TextRasterizer::RenderedText& image =
        _text.Render(text.text(), text.font(), pixelSize, wrapWidth, align);
    if (image.empty()) return;

    // Back from pixels to local units: 56 pixels at scale 2 are 28 units.
    const float width = image.width / scale;
    const float textHeight = image.height / scale;
    // The alignment factors share out the spare space. Text taller than the rect makes the spare
    // height negative, so with an upper anchor its top stays at the rect's top and it overflows
    // downward.
    QuadMapper map{
        rectTransform.localToScreenMatrix(),
        {rect.x + (rect.width - width) * horizontal,
         rect.y + (rect.height - textHeight) * VerticalFactor(text.alignment()), width, textHeight},
        {0, 0, 1, 1},
        color};
    // Whole-pixel placement keeps the glyphs sharp.
    const Vector2 corner = map.At(0, 0).position;
    const Vector2 snap(std::round(corner.x) - corner.x, std::round(corner.y) - corner.y);
    // Multiplied on the left, so the shift applies in screen pixels after rotation and scale. A
    // corner at x 10.3 moves by -0.3.
    map.toScreen = Matrix4x4::Translate(Vector3(snap.x, snap.y, 0.0f)) * map.toScreen;
    if (image.glyphs.width() > 0) map.Quad(list, &image.glyphs);
    if (image.emoji.width() > 0) {
        // Emoji keep their own colours, so the tint is dropped and just the alpha carries over.
        // They share the glyphs' quad and are drawn on top.
        map.color = Color(1.0f, 1.0f, 1.0f, color.a);
        map.Quad(list, &image.emoji);
    }
}
