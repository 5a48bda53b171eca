/*
 * Keeps a list of enabled canvases and works out from it which graphics are drawn, in what order,
 * and how canvas units map to screen pixels. OnEnable and OnDisable maintain the list; its root
 * canvases are sorted and their object trees walked to collect the graphics. Sizes and matrices
 * are computed from the current screen on each call, through scaleFactor, so nothing is stored
 * that a screen change would make stale.
 */
#include "platform/ui/Canvas.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Screen.h"
#include "platform/log/Log.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"

namespace {

// Never freed: objects destroyed at exit still unregister from it.
std::vector<Canvas*>& Enabled() {
    static auto* canvases = new std::vector<Canvas*>();
    return *canvases;
}

// A parent goes in before its children, so they draw above it. Only children are tested for a
// RectTransform, which lets a canvas object do without one.
void CollectGraphics(GameObject& object, std::vector<Graphic*>& out) {
    if (!object.activeInHierarchy() || object.destroyRequested()) return;
    for (Graphic* graphic : object.GetComponents<Graphic>()) {
        if (graphic->enabled()) out.push_back(graphic);
    }
    for (Transform* child : object.transform().children()) {
        if (child->gameObject().GetComponent<RectTransform>() == nullptr) continue;
        CollectGraphics(child->gameObject(), out);
    }
}

}  // namespace

Canvas::~Canvas() {
    std::erase(Enabled(), this);
    EventSystem::Forget(&gameObject());
}

void Canvas::SetReferenceResolution(Vector2 resolution) {
    // Written as negations so that NaN is refused too; a zero side would be a division by zero in
    // scaleFactor.
    if (!(resolution.x > 0) || !(resolution.y > 0)) {
        Log::Error("Canvas: reference resolution must be positive, got " + resolution.ToString());
        return;
    }
    _referenceResolution = resolution;
}

void Canvas::SetMatchWidthOrHeight(float match) {
    if (std::isnan(match)) {
        Log::Error("Canvas: matchWidthOrHeight is not a number");
        return;
    }
    _matchWidthOrHeight = Mathf::Clamp01(match);
}

// Blending the logarithms gives a weighted geometric mean of the two ratios. With reference
// 1080x1920, screen 2160x1920 and match 0.5, the logs are 1 and 0, the blend 0.5 and the scale
// about 1.41.
float Canvas::scaleFactor() const {
    const float logWidth = std::log2(static_cast<float>(Screen::width()) / _referenceResolution.x);
    const float logHeight = std::log2(static_cast<float>(Screen::height()) / _referenceResolution.y);
    return std::exp2(logWidth + (logHeight - logWidth) * _matchWidthOrHeight);
}

Vector2 Canvas::size() const {
    return Vector2(static_cast<float>(Screen::width()), static_cast<float>(Screen::height())) / scaleFactor();
}

Rect Canvas::rect() const {
    const Vector2 extent = size();
    return {extent.x * -0.5f, extent.y * -0.5f, extent.x, extent.y};
}

// Local (0, 0) lands mid-screen, and the lower corner of rect(), at minus half the size, on pixel
// (0, 0).
Matrix4x4 Canvas::localToScreenMatrix() const {
    const float scale = scaleFactor();
    const Vector3 centre(Screen::width() * 0.5f, Screen::height() * 0.5f, 0.0f);
    return Matrix4x4::TRS(centre, Quaternion::identity, Vector3(scale, scale, scale));
}

bool Canvas::isRootCanvas() const {
    const Transform* parent = gameObject().transform().parent();
    return parent == nullptr || parent->gameObject().GetComponentInParent<Canvas>() == nullptr;
}

Canvas* Canvas::RootCanvasOf(const GameObject& object) {
    Canvas* root = nullptr;
    for (const Transform* t = &object.transform(); t != nullptr; t = t->parent()) {
        // Overwritten on the way up, so the outermost canvas wins.
        if (Canvas* canvas = t->gameObject().GetComponent<Canvas>()) root = canvas;
    }
    return root;
}

std::vector<Canvas*> Canvas::RootCanvasesInDrawOrder() {
    std::vector<Canvas*> roots;
    for (Canvas* canvas : Enabled()) {
        if (canvas->isActiveAndEnabled() && canvas->isRootCanvas()) roots.push_back(canvas);
    }
    std::stable_sort(roots.begin(), roots.end(),
                     [](const Canvas* a, const Canvas* b) { return a->sortingOrder < b->sortingOrder; });
    return roots;
}

std::vector<Graphic*> Canvas::GraphicsInDrawOrder() {
    std::vector<Graphic*> graphics;
    for (Canvas* canvas : RootCanvasesInDrawOrder()) CollectGraphics(canvas->gameObject(), graphics);
    return graphics;
}

void Canvas::OnEnable() {
    if (std::find(Enabled().begin(), Enabled().end(), this) == Enabled().end()) Enabled().push_back(this);
}

// Enabling again appends at the end, so the canvas then draws above others of equal sortingOrder.
void Canvas::OnDisable() {
    std::erase(Enabled(), this);
}
