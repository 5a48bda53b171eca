#pragma once

#include <vector>

#include "platform/math/Vector3.h"
#include "platform/render/Mesh.h"

// Simple shapes built by code, centred on the origin, with normals, uvs and clockwise front faces. Sizes
// or segment counts that cannot make the shape are logged and give an empty mesh.
class MeshBuilder {
public:
    // longitudeSegments around the y axis, latitudeSegments from pole to pole.
    static Mesh Sphere(float radius, int longitudeSegments = 24, int latitudeSegments = 16);
    // Along y; height counts the two half-spheres, as Unity's capsule, and is at least 2 × radius.
    static Mesh Capsule(float radius, float height, int longitudeSegments = 24, int latitudeSegments = 16);
    static Mesh Box(const Vector3& size);
    // Along y, closed at both ends.
    static Mesh Cylinder(float radius, float height, int sides = 24);
    // A round tube through the points of a path, such as a cable; the ends are open unless capped. The
    // rings turn as little as possible along the path, so the tube does not twist.
    static Mesh Tube(const std::vector<Vector3>& path, float radius, int sides = 12, bool capped = false);
};
