#pragma once

#include <memory>

#include "platform/math/Color.h"
#include "platform/math/Matrix4x4.h"
#include "platform/render/Material.h"
#include "platform/scene/Ref.h"
#include "platform/ui/Image.h"

class RectTransform;
class Sprite;
class Transform;

// The tutorial's full-screen darkening with a hole over what the player should touch: a rectangle, maybe
// rotated, maybe cut to a sprite's alpha, over an interface element or over a 3D object seen by the main
// camera. Touches inside the hole reach what lies below; the overlay takes the rest.
class MaskImage : public Image {
public:
    enum class MaskType { Rect = 0, Sprite = 1 };

    static constexpr const char* kAreaMaskShader = "UI/AreaMask";
    // The hole rectangle, a child made on first use.
    static constexpr const char* holeName = "[Mask]";

    bool useRaycastMask = true;

    void ShowMask(const Color& color, float atten, RectTransform* targetTransform);
    void ShowMask(const Color& color, float atten, Image* targetImage);
    void ShowMask(const Color& color, float atten, MaskType maskType, RectTransform* targetTransform,
                  const ::Sprite* sprite);
    void SetFollowMask(const Color& color, float atten, RectTransform* targetTransform);
    void SetFollowMask(const Color& color, float atten, Image* targetImage);
    void SetFollowMask(const Color& color, float atten, MaskType maskType, RectTransform* targetTransform,
                       const ::Sprite* sprite);
    // size in screen pixels, angle in degrees about the screen normal.
    void ShowMaskToWorldTarget(const Color& color, float atten, Transform* targetTransform, Vector2 size,
                               float angle = 0.0f);
    void ClearMask();
    // Takes the hole away at once, so that a hole asked for later in the same frame is a new one and
    // outlives the old one's removal at the end of the frame.
    void RemoveHole();

    bool IsRaycastLocationValid(Vector2 screenPoint, const Camera* eventCamera) const override;
    const Material* materialForRendering() const override { return _material.get(); }

    void OnEnable() override;
    void OnDestroy() override;
    void Update() override;

    bool isClear() const { return m_IsClear; }
    const Matrix4x4& maskAreaMatrix() const { return m_MaskAreaMatrix; }
    RectTransform* holeRect() const { return m_TargetRectTransform.get(); }
    Material* material() const { return _material.get(); }

private:
    void SetMask(const Color& color, float atten, MaskType maskType, RectTransform* targetTransform,
                 const ::Sprite* sprite, bool follow);
    void SetMaskFromWorld(const Color& color, float atten, Transform* targetTransform, Vector2 size,
                          float angle);
    void SetAtten(float atten);
    void RefreshMaskMatrix(const RectTransform* rect);
    void CopyPlacement(const RectTransform& from);
    RectTransform& HoleRect();
    void Begin(const Color& color);

    float m_Atten = 0.0f;
    Matrix4x4 m_MaskAreaMatrix = Matrix4x4::identity;
    Matrix4x4 m_OriginMaskAreaMatrix = Matrix4x4::zero;
    bool m_IsClear = true;
    Ref<RectTransform> m_TargetRectTransform;
    Ref<RectTransform> m_FollowRectTransform;
    bool m_FollowMask = false;
    Matrix4x4 m_OriginTargetTransformMatrix = Matrix4x4::zero;
    Matrix4x4 m_OriginFollowTransformMatrix = Matrix4x4::zero;
    std::unique_ptr<Material> _material;
};
