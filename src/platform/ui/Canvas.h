#pragma once

#include <vector>

#include "platform/math/Matrix4x4.h"
#include "platform/math/Vector2.h"
#include "platform/render/Rect.h"
#include "platform/scene/Component.h"

class Graphic;

// A screen-space interface surface: its children's RectTransforms are laid out in canvas units, scaled to
// the screen from a reference resolution as Unity's CanvasScaler does with "match width or height".
// Its own rect is the whole screen, centred on its local origin; it needs no RectTransform of its own.
// A Canvas under another Canvas is ignored: that object is laid out like any other.
class Canvas : public Component {
public:
    ~Canvas() override;

    bool shapesInterface() const override { return true; }

    // Among root canvases, a higher order draws and takes the pointer above a lower one.
    int sortingOrder = 0;

    Vector2 referenceResolution() const { return _referenceResolution; }
    // Both sides must be positive.
    void SetReferenceResolution(Vector2 resolution);
    // 0 matches the width, 1 the height, between them a blend in log space.
    float matchWidthOrHeight() const { return _matchWidthOrHeight; }
    void SetMatchWidthOrHeight(float match);

    float scaleFactor() const;
    // The screen in canvas units.
    Vector2 size() const;
    // Local rect, centred on the origin as with Unity's canvas pivot of (0.5, 0.5).
    Rect rect() const;
    // Canvas units counted from the canvas's bottom left, to and from screen pixels.
    Vector2 ScreenToCanvasPoint(Vector2 screenPoint) const { return screenPoint / scaleFactor(); }
    Vector2 CanvasToScreenPoint(Vector2 canvasPoint) const { return canvasPoint * scaleFactor(); }
    // From the canvas's local space (origin at the screen centre) to screen pixels.
    Matrix4x4 localToScreenMatrix() const;

    // Not nested in another Canvas.
    bool isRootCanvas() const;
    // The root canvas that lays out this object, or nullptr when it is not under one.
    static Canvas* RootCanvasOf(const GameObject& object);

    // Enabled root canvases on active objects, in drawing order: by sortingOrder, then by when they were
    // enabled.
    static std::vector<Canvas*> RootCanvasesInDrawOrder();
    // Active, enabled Graphics of those canvases in drawing order (first drawn first): a depth-first walk of
    // each canvas in which later siblings draw above earlier ones. An object without a RectTransform hides
    // its subtree from the interface.
    static std::vector<Graphic*> GraphicsInDrawOrder();

    void OnEnable() override;
    void OnDisable() override;

private:
    Vector2 _referenceResolution{1080.0f, 1920.0f};
    float _matchWidthOrHeight = 0.5f;
};
