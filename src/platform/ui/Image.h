#pragma once

#include "platform/ui/Graphic.h"

class Sprite;

// A sprite drawn over its rect, whole or partly filled (a progress bar, a radial timer).
class Image : public Graphic {
public:
    enum class Type { Simple, Filled };
    enum class FillMethod { Horizontal, Vertical, Radial360 };
    // fillOrigin values for each method, as Unity's.
    enum class OriginHorizontal { Left, Right };
    enum class OriginVertical { Bottom, Top };
    enum class Origin360 { Bottom, Right, Top, Left };

    // Owned elsewhere (Resources); nullptr draws a plain rect of the colour.
    const Sprite* sprite() const { return _sprite; }
    void SetSprite(const Sprite* sprite);
    Type type() const { return _type; }
    void SetType(Type type);
    FillMethod fillMethod() const { return _fillMethod; }
    // Resets fillOrigin to the method's first origin when it has no such origin.
    void SetFillMethod(FillMethod method);
    float fillAmount() const { return _fillAmount; }
    // Clamped to 0..1.
    void SetFillAmount(float amount);
    int fillOrigin() const { return _fillOrigin; }
    // One of the current method's origin values.
    void SetFillOrigin(int origin);
    bool fillClockwise() const { return _fillClockwise; }
    void SetFillClockwise(bool clockwise);
    bool preserveAspect() const { return _preserveAspect; }
    void SetPreserveAspect(bool preserve);

private:
    const Sprite* _sprite = nullptr;
    Type _type = Type::Simple;
    FillMethod _fillMethod = FillMethod::Radial360;
    float _fillAmount = 1.0f;
    int _fillOrigin = 0;
    bool _fillClockwise = true;
    bool _preserveAspect = false;
};
