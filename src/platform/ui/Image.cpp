/*
 * Holds the drawing settings of a sprite, whose setters drop a value equal to the stored one and
 * otherwise call SetDirty, so a renderer rebuilds only after a real change. An origin is checked
 * against the current fill method, so set the method before the origin.
 */
#include "platform/ui/Image.h"

#include <cmath>
#include <string>

#include "platform/log/Log.h"
#include "platform/math/Mathf.h"

namespace {

int OriginCount(Image::FillMethod method) {
    return method == Image::FillMethod::Radial360 ? 4 : 2;
}

}  // namespace

void Image::SetSprite(const Sprite* sprite) {
    if (sprite == _sprite) return;
    _sprite = sprite;
    SetDirty();
}

void Image::SetType(Type type) {
    if (type != Type::Simple && type != Type::Filled) {
        Log::Error("Image: unknown type " + std::to_string(static_cast<int>(type)));
        return;
    }
    if (type == _type) return;
    _type = type;
    SetDirty();
}

void Image::SetFillMethod(FillMethod method) {
    if (method < FillMethod::Horizontal || method > FillMethod::Radial360) {
        Log::Error("Image: unknown fill method " + std::to_string(static_cast<int>(method)));
        return;
    }
    if (method == _fillMethod) return;
    _fillMethod = method;
    // Origin 3 exists only for Radial360, so a switch to Horizontal turns it into 0; origin 1 is
    // kept and then means Right.
    if (_fillOrigin >= OriginCount(method)) _fillOrigin = 0;
    SetDirty();
}

void Image::SetFillAmount(float amount) {
    // NaN equals nothing, itself included, so a stored one would defeat the comparison below.
    if (std::isnan(amount)) {
        Log::Error("Image: fill amount is not a number");
        return;
    }
    // Clamping first means that 1.5 on a full image changes nothing and costs no redraw.
    amount = Mathf::Clamp01(amount);
    if (amount == _fillAmount) return;
    _fillAmount = amount;
    SetDirty();
}

void Image::SetFillOrigin(int origin) {
    if (origin < 0 || origin >= OriginCount(_fillMethod)) {
        Log::Error("Image: fill origin " + std::to_string(origin) + " does not exist for this fill method");
        return;
    }
    if (origin == _fillOrigin) return;
    _fillOrigin = origin;
    SetDirty();
}

void Image::SetFillClockwise(bool clockwise) {
    if (clockwise == _fillClockwise) return;
    _fillClockwise = clockwise;
    SetDirty();
}

void Image::SetPreserveAspect(bool preserve) {
    if (preserve == _preserveAspect) return;
    _preserveAspect = preserve;
    SetDirty();
}
