/*
 * Draws a tinted overlay with one hole in it and lets touches through that hole. The public calls
 * end in SetMask, for a target in the interface, or SetMaskFromWorld, for a point in the scene;
 * both place a child rect as the hole and have RefreshMaskMatrix turn it into m_MaskAreaMatrix.
 * The shader and the touch test share that matrix, so what is seen and what can be touched agree.
 * Update renews it when the hole or a followed target moves, and ClearMask hides the overlay until
 * the next call.
 */
#include "tutorial/MaskImage.h"

#include <algorithm>

#include "platform/core/Screen.h"
#include "platform/render/Camera.h"
#include "platform/render/Sprite.h"
#include "platform/render/Texture2D.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiLayout.h"

namespace {

Matrix4x4 CanvasToScreen(const Graphic& graphic) {
    const Canvas* canvas = graphic.canvas();
    return canvas != nullptr ? canvas->localToScreenMatrix() : Matrix4x4::identity;
}

// Callers divide by the result, so a missing canvas or a scale that is not positive yields 1.
float CanvasScale(const Graphic& graphic) {
    const Canvas* canvas = graphic.canvas();
    const float scale = canvas != nullptr ? canvas->scaleFactor() : 1.0f;
    return scale > 0.0f ? scale : 1.0f;
}

}  // namespace

void MaskImage::OnEnable() {
    Image::OnEnable();
    SetType(Type::Simple);
    _material = std::make_unique<Material>("AreaMask", kAreaMaskShader);
    // A fresh material knows nothing yet: the next hole pushes its matrix again.
    m_OriginMaskAreaMatrix = Matrix4x4::zero;
}

void MaskImage::OnDestroy() {
    Image::OnDestroy();
    _material.reset();
    m_TargetRectTransform = nullptr;
    m_FollowRectTransform = nullptr;
}

void MaskImage::ShowMask(const Color& color, float atten, RectTransform* targetTransform) {
    SetMask(color, atten, MaskType::Rect, targetTransform, nullptr, false);
}

void MaskImage::ShowMask(const Color& color, float atten, Image* targetImage) {
    // Without an image the call changes nothing, and a mask already showing stays as it is.
    if (targetImage == nullptr) return;
    SetMask(color, atten, MaskType::Sprite, targetImage->rectTransform(), targetImage->sprite(), false);
}

void MaskImage::ShowMask(const Color& color, float atten, MaskType maskType, RectTransform* targetTransform,
                         const ::Sprite* sprite) {
    SetMask(color, atten, maskType, targetTransform, sprite, false);
}

void MaskImage::SetFollowMask(const Color& color, float atten, RectTransform* targetTransform) {
    SetMask(color, atten, MaskType::Rect, targetTransform, nullptr, true);
}

void MaskImage::SetFollowMask(const Color& color, float atten, Image* targetImage) {
    if (targetImage == nullptr) return;
    SetMask(color, atten, MaskType::Sprite, targetImage->rectTransform(), targetImage->sprite(), true);
}

void MaskImage::SetFollowMask(const Color& color, float atten, MaskType maskType,
                              RectTransform* targetTransform, const ::Sprite* sprite) {
    SetMask(color, atten, maskType, targetTransform, sprite, true);
}

void MaskImage::ShowMaskToWorldTarget(const Color& color, float atten, Transform* targetTransform, Vector2 size,
                                      float angle) {
    SetMaskFromWorld(color, atten, targetTransform, size, angle);
}

// Must come before other material settings: if enabling the overlay runs OnEnable, the material is
// replaced there and earlier settings would be lost.
void MaskImage::Begin(const Color& color) {
    // A cleared overlay stays out of sight and out of the way of touches; a hole brings it back.
    if (!enabled()) SetEnabled(true);
    if (!_material) _material = std::make_unique<Material>("AreaMask", kAreaMaskShader);
    raycastTarget = true;
    SetColor(color);
}

void MaskImage::SetMask(const Color& color, float atten, MaskType maskType, RectTransform* targetTransform,
                        const ::Sprite* sprite, bool follow) {
    Begin(color);
    const Texture2D* texture = sprite != nullptr ? sprite->texture : nullptr;
    // An empty texture is refused because its size is a divisor below. A 64 by 32 sprite at (32,
    // 0) in a 128 by 128 texture gives the offset (0.5, 0.25, 0.25, 0). In the other branch the
    // texture is removed, so an earlier sprite does not linger.
    if (maskType == MaskType::Sprite && texture != nullptr && texture->width() > 0 && texture->height() > 0) {
        const float w = static_cast<float>(texture->width());
        const float h = static_cast<float>(texture->height());
        _material->SetTexture("_MaskTex", sprite->texture);
        // Sprites here are never packed, so the texture rect is the sprite's rect with no offset.
        _material->SetVector("_Offset", Vector4(sprite->rect.width / w, sprite->rect.height / h,
                                                sprite->rect.x / w, sprite->rect.y / h));
    } else {
        _material->SetTexture("_MaskTex", nullptr);
    }
    RefreshMaskMatrix(targetTransform);
    if (targetTransform != nullptr) CopyPlacement(*targetTransform);
    m_FollowMask = follow;
    if (follow) m_FollowRectTransform = targetTransform;
    // SetAtten must run while m_IsClear still tells of an earlier clearing, so the flag is lowered
    // after it.
    SetAtten(atten);
    m_IsClear = false;
}

void MaskImage::SetMaskFromWorld(const Color& color, float atten, Transform* targetTransform, Vector2 size,
                                 float angle) {
    Begin(color);
    _material->SetTexture("_MaskTex", nullptr);
    RectTransform& hole = HoleRect();
    hole.pivot = hole.anchorMin = hole.anchorMax = Vector2(0.5f, 0.5f);
    hole.gameObject().transform().SetLocalRotation(Quaternion::Euler(0.0f, 0.0f, angle));
    hole.gameObject().transform().SetLocalScale(Vector3::one);
    // The canvas lays out in its own units: pixels are scaled into them so the hole covers the same screen
    // pixels at any window size.
    const float scale = CanvasScale(*this);
    // At a canvas scale of 1.5, a hole of 360 by 192 pixels becomes 240 by 128 canvas units.
    hole.sizeDelta = size / scale;
    const Camera* camera = Camera::main();
    // The target's position is read once, so the hole does not follow it afterwards. Without a
    // camera or target, the hole keeps the position it had.
    if (camera != nullptr && targetTransform != nullptr) {
        const Vector3 s = camera->WorldToScreenPoint(targetTransform->position());
        hole.anchoredPosition = Vector2(s.x - Screen::width() * 0.5f, s.y - Screen::height() * 0.5f) / scale;
    }
    RefreshMaskMatrix(&hole);
    // Remembering the matrix here spares the next Update from computing the same mask again.
    m_OriginTargetTransformMatrix = hole.localToScreenMatrix();
    m_FollowMask = false;
    SetAtten(atten);
    m_IsClear = false;
}

void MaskImage::SetAtten(float atten) {
    // Clamped and then halved: 1 becomes 0.5, 0.3 becomes 0.15, and 2 also ends at 0.5.
    const float a = std::clamp(atten, 0.0f, 1.0f) * 0.5f;
    // After a clearing the value is pushed even if it is unchanged, because ClearMask has set the
    // second component to 0 and it must return to 1.
    if (a != m_Atten || m_IsClear) {
        _material->SetVector("internalClipAtten", Vector4(a, 1.0f, 0.0f, 0.0f));
        m_Atten = a;
    }
}

// Builds the matrix that takes a point on the canvas into the hole's unit square, where 0 to 1 on
// both axes means inside.
void MaskImage::RefreshMaskMatrix(const RectTransform* rect) {
    if (rect == nullptr) return;
    const Rect local = rect->rect();
    // A rect without area cannot be mapped onto the unit square, so the previous matrix stays in
    // force.
    if (!(local.width != 0.0f) || !(local.height != 0.0f)) return;
    Matrix4x4 toUnit = Matrix4x4::zero;
    // For a rect with x = -180 and width 360, local -180 maps to 0, 0 to 0.5 and 180 to 1.
    toUnit(0, 0) = 1.0f / local.width;
    toUnit(0, 3) = -local.x / local.width;
    toUnit(1, 1) = 1.0f / local.height;
    toUnit(1, 3) = -local.y / local.height;
    toUnit(3, 3) = 1.0f;
    // The rect's planar frame in the screen. Its axes keep their length, so a scaled rect (or a canvas laid
    // out at another resolution) still maps its own rect onto the unit square.
    const Matrix4x4 world = rect->localToScreenMatrix();
    // Only the x and y parts of the axes and the position are taken over. The third axis stays
    // that of the identity.
    Matrix4x4 frame = Matrix4x4::identity;
    for (int row = 0; row < 2; ++row) {
        frame(row, 0) = world(row, 0);
        frame(row, 1) = world(row, 1);
        frame(row, 3) = world(row, 3);
    }
    frame(2, 3) = world(2, 3);
    // Read from right to left: canvas to screen, screen to the rect's own space, then to the unit
    // square.
    m_MaskAreaMatrix = toUnit * frame.inverse() * CanvasToScreen(*this);
    if (!(m_MaskAreaMatrix == m_OriginMaskAreaMatrix)) {
        _material->SetMatrix("internalWorldToMaskMatrix", m_MaskAreaMatrix);
        m_OriginMaskAreaMatrix = m_MaskAreaMatrix;
    }
}

void MaskImage::CopyPlacement(const RectTransform& from) {
    RectTransform& hole = HoleRect();
    // The hole is centred on the overlay and moved to where the target's pivot is on screen: the same
    // placement as the target's own, whatever its parent is.
    hole.anchorMin = hole.anchorMax = Vector2(0.5f, 0.5f);
    hole.pivot = from.pivot;
    const Rect size = from.rect();
    hole.sizeDelta = Vector2(size.width, size.height);
    hole.gameObject().transform().SetLocalRotation(from.gameObject().transform().rotation());
    hole.gameObject().transform().SetLocalScale(from.gameObject().transform().localScale());
    const RectTransform* own = rectTransform();
    // A rect's local origin is its pivot, so transforming zero gives the pivot's place on screen.
    const Vector3 pivotOnScreen = from.localToScreenMatrix().MultiplyPoint3x4(Vector3::zero);
    const Vector3 local = own != nullptr ? own->localToScreenMatrix().inverse().MultiplyPoint3x4(pivotOnScreen)
                                         : pivotOnScreen;
    const Rect ownRect = own != nullptr ? own->rect() : Rect{};
    // The hole is anchored at the overlay's centre, while local is measured from the overlay's
    // pivot, so the centre is subtracted. With the pivot in the lower left corner of a 1080 by
    // 1920 overlay, (810, 960) becomes (270, 0).
    hole.anchoredPosition = Vector2(local.x, local.y) - Vector2(ownRect.center().x, ownRect.center().y);
}

RectTransform& MaskImage::HoleRect() {
    // The hole is created on first use and reused by later masks; after RemoveHole the next call
    // creates a new one.
    if (RectTransform* hole = m_TargetRectTransform.get()) return *hole;
    RectTransform& hole = UiLayout::Element(gameObject(), holeName, {0.5f, 0.5f}, {0, 0}, {0, 0});
    m_TargetRectTransform = &hole;
    return hole;
}

void MaskImage::Update() {
    // Following comes first, so a target's movement reaches the hole and then the mask matrix
    // within the same frame.
    if (m_FollowMask) {
        if (RectTransform* follow = m_FollowRectTransform.get()) {
            const Matrix4x4 now = follow->localToScreenMatrix();
            if (!(now == m_OriginFollowTransformMatrix)) {
                m_OriginFollowTransformMatrix = now;
                CopyPlacement(*follow);
            }
        }
    }
    if (RectTransform* hole = m_TargetRectTransform.get()) {
        const Matrix4x4 now = hole->localToScreenMatrix();
        if (!(now == m_OriginTargetTransformMatrix)) {
            m_OriginTargetTransformMatrix = now;
            RefreshMaskMatrix(hole);
        }
    }
}

// True means the overlay takes the touch, false lets it pass through the hole. The test uses the
// hole's rectangle with its edges included, even when a sprite shapes the visible hole: (0.5, 0.5)
// in the unit square passes, (1.2, 0.5) is held back.
bool MaskImage::IsRaycastLocationValid(Vector2 screenPoint, const Camera* eventCamera) const {
    if (!useRaycastMask || m_IsClear) return true;
    // The screen-space canvas's world is the screen itself.
    const Vector3 world(screenPoint.x, screenPoint.y, 0.0f);
    // m_MaskAreaMatrix expects canvas coordinates, so the screen point is first taken back into
    // them.
    const Vector3 canvasPoint = CanvasToScreen(*this).inverse().MultiplyPoint3x4(world);
    const Vector3 q = m_MaskAreaMatrix.MultiplyPoint3x4(canvasPoint);
    const bool inside = q.x >= 0.0f && q.x <= 1.0f && q.y >= 0.0f && q.y <= 1.0f;
    return !inside;
}

void MaskImage::RemoveHole() {
    RectTransform* hole = m_TargetRectTransform.get();
    // The reference is emptied before the object is destroyed, so Update and HoleRect no longer
    // find the old hole.
    m_TargetRectTransform = nullptr;
    if (hole != nullptr) Destroy(hole->gameObject());
}

void MaskImage::ClearMask() {
    // Clearing twice is harmless: the second call finds the flag set and leaves the material
    // alone.
    if (!m_IsClear) {
        _material->SetVector("internalClipAtten", Vector4(m_Atten, 0.0f, 0.0f, 0.0f));
        // Out of sight and letting every touch through, so the game stays playable under it.
        raycastTarget = false;
        SetEnabled(false);
    }
    m_IsClear = true;
}
