#include "BotSight.h"

#include <algorithm>
#include <cmath>

#include "BotGrills.h"
#include "BotLookup.h"
#include "patient/Face.h"
#include "platform/core/Screen.h"
#include "platform/render/Camera.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/SkinnedMeshRenderer.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneManager.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiQuery.h"
#include "treatments/caries/Hole.h"
#include "treatments/caries/HoleFill.h"
#include "treatments/plaque/DecayFragment.h"
#include "treatments/water/WaterFragment.h"

namespace {

// A spot stands off the surface it sits on by about a chip's radius: what lies closer to it than this,
// along the line of sight, is the surface itself.
constexpr float standOff = 0.004f;

// Where along the segment from `from` (0) to `to` (1) it meets the triangle; -1 when it does not.
float SegmentTriangle(const Vector3& from, const Vector3& along, const Vector3& a, const Vector3& b,
                      const Vector3& c) {
    const Vector3 e1 = b - a;
    const Vector3 e2 = c - a;
    const Vector3 p = Vector3::Cross(along, e2);
    const float det = Vector3::Dot(e1, p);
    if (std::abs(det) < 1e-14f) return -1;
    const Vector3 s = from - a;
    const float u = Vector3::Dot(s, p) / det;
    if (u < 0 || u > 1) return -1;
    const Vector3 q = Vector3::Cross(s, e1);
    const float w = Vector3::Dot(along, q) / det;
    if (w < 0 || u + w > 1) return -1;
    return Vector3::Dot(e2, q) / det;
}

// Whether the segment can meet the box at all: most of the face's parts are nowhere near a line of sight.
bool SegmentMeetsBox(const Vector3& from, const Vector3& along, const Vector3& min, const Vector3& max) {
    float enter = 0;
    float leave = 1;
    const float o[3] = {from.x, from.y, from.z};
    const float d[3] = {along.x, along.y, along.z};
    const float lo[3] = {min.x, min.y, min.z};
    const float hi[3] = {max.x, max.y, max.z};
    for (int axis = 0; axis < 3; ++axis) {
        if (std::abs(d[axis]) < 1e-12f) {
            if (o[axis] < lo[axis] || o[axis] > hi[axis]) return false;
            continue;
        }
        float t0 = (lo[axis] - o[axis]) / d[axis];
        float t1 = (hi[axis] - o[axis]) / d[axis];
        if (t0 > t1) std::swap(t0, t1);
        enter = std::max(enter, t0);
        leave = std::min(leave, t1);
        if (enter > leave) return false;
    }
    return true;
}

// Whether the segment from the eye to `world`, stopping short by the stand-off, crosses the mesh. The
// segment is taken into the mesh's own space once, rather than every vertex into the world.
bool Crosses(const Mesh& mesh, const Transform& transform, const Vector3& eye, const Vector3& world) {
    const float distance = (world - eye).magnitude();
    if (distance <= standOff) return false;
    const Vector3 from = transform.InverseTransformPoint(eye);
    const Vector3 to = transform.InverseTransformPoint(eye + (world - eye) * (1 - standOff / distance));
    const Vector3 along = to - from;
    if (!SegmentMeetsBox(from, along, mesh.bounds().min(), mesh.bounds().max())) return false;
    const auto& v = mesh.vertices();
    const auto& t = mesh.triangles();
    for (size_t k = 0; k + 2 < t.size(); k += 3) {
        const float at = SegmentTriangle(from, along, v[static_cast<size_t>(t[k])], v[static_cast<size_t>(t[k + 1])],
                                         v[static_cast<size_t>(t[k + 2])]);
        if (at > 0 && at < 1) return true;
    }
    return false;
}

bool IsAChip(const GameObject& object) {
    return object.GetComponent<DecayFragment>() != nullptr || BotGrills::IsCoating(object);
}

// A caries cavity's pit and the filling growing in it are drawn over the spots the bot aims at: they are
// what a person looks at there, so they show the hole rather than hide it.
bool IsPartOfACavity(const GameObject& object) {
    const Transform* parent = object.transform().parent();
    if (parent == nullptr) return false;
    if (parent->gameObject().GetComponent<HoleFill>() != nullptr) return true;
    const Transform* view = parent->parent();
    return object.name == "Inside" && view != nullptr && view->gameObject().GetComponentInChildren<Hole>() != nullptr;
}

// Water is clear: what lies under a blob still shows through it.
bool IsWater(const GameObject& object) { return object.GetComponent<WaterFragment>() != nullptr; }

}  // namespace

Face* BotSight::CurrentFace() {
    Scene* scene = SceneManager::activeScene();
    if (scene == nullptr) return nullptr;
    if (_face == nullptr || !_face->gameObject().activeInHierarchy()) {
        _face = nullptr;
        for (GameObject* root : scene->rootObjects()) {
            if ((_face = root->GetComponentInChildren<Face>()) != nullptr) break;
        }
    }
    return _face;
}

template <class F>
void BotSight::ForEachInTheWay(const Vector3& world, F&& hit) {
    const Camera* camera = Camera::main();
    Face* face = CurrentFace();
    if (camera == nullptr || face == nullptr) return;
    const Vector3 eye = camera->transform().position();
    for (const MeshFilter* filter : face->gameObject().GetComponentsInChildren<MeshFilter>()) {
        const Mesh* mesh = filter->sharedMesh();
        const GameObject& part = filter->gameObject();
        if (mesh == nullptr || IsAChip(part) || IsWater(part) || IsPartOfACavity(part)) continue;
        if (Crosses(*mesh, filter->transform(), eye, world) && !hit(filter->gameObject().name)) return;
    }
    for (const SkinnedMeshRenderer* skin : face->gameObject().GetComponentsInChildren<SkinnedMeshRenderer>()) {
        const Mesh* mesh = skin->sharedMesh();
        if (mesh == nullptr) continue;
        if (Crosses(*mesh, skin->transform(), eye, world) && !hit(skin->gameObject().name)) return;
    }
}

std::vector<std::string> BotSight::InTheWay(const Vector3& world) {
    std::vector<std::string> parts;
    if (CurrentFace() == nullptr) return {"no face"};
    ForEachInTheWay(world, [&](const std::string& name) {
        parts.push_back(name);
        return true;
    });
    return parts;
}

bool BotSight::InSight(const Vector3& world) {
    if (CurrentFace() == nullptr) return false;
    bool clear = true;
    ForEachInTheWay(world, [&](const std::string&) { return clear = false; });
    return clear;
}

float BotSight::PlayAreaTop() {
    // Asked for every spot the bot considers.
    static BotLookup lookup;
    const RectTransform* row = lookup.FindActive("TaskRow");
    return row != nullptr ? row->screenRect().y : static_cast<float>(Screen::height());
}

float BotSight::InsidePlayArea(const Vector3& world) {
    const Camera* camera = Camera::main();
    if (camera == nullptr) return -1;
    const Vector3 s = camera->WorldToScreenPoint(world);
    if (s.z <= 0) return -1;
    return std::min({s.x, static_cast<float>(Screen::width()) - s.x, s.y, PlayAreaTop() - s.y});
}
