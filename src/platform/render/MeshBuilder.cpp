/*
 * Makes meshes of simple shapes from code. Each shape checks its arguments, collects vertices in a
 * Geometry, joins them into triangles with AddGrid and has Build pass the arrays to a Mesh.
 * Spheres and capsules share RoundShape, and a cylinder is a capped tube with a path of two
 * points. Refused arguments are logged and give an empty mesh, so callers get a usable object
 * either way. The vertex order matters throughout: it decides which side of a triangle is the
 * front.
 */
#include "platform/render/MeshBuilder.h"

#include <fmt/format.h>

#include "platform/log/Log.h"

namespace {

// The three vertex arrays run in parallel, entry i of each describing vertex i. Adding through Add
// keeps their lengths equal, which the Mesh setters demand.
struct Geometry {
    std::vector<Vector3> vertices;
    std::vector<Vector3> normals;
    std::vector<Vector2> uv;
    std::vector<int> triangles;

    int Add(const Vector3& position, const Vector3& normal, const Vector2& texcoord) {
        vertices.push_back(position);
        normals.push_back(normal);
        uv.push_back(texcoord);
        return static_cast<int>(vertices.size()) - 1;
    }

    // A grid of rows × columns vertices from `first`, row by row. Seen from the front, columns run to the
    // right and rows downwards, which makes these triangles clockwise.
    void AddGrid(int first, int rows, int columns) {
        for (int i = 0; i + 1 < rows; ++i) {
            for (int j = 0; j + 1 < columns; ++j) {
                // With first 0 and 3 columns, the first cell has a = 0, b = 1, c = 3, d = 4 and
                // gives triangles 0 1 4 and 0 4 3.
                int a = first + i * columns + j, b = a + 1, c = a + columns, d = c + 1;
                triangles.insert(triangles.end(), {a, b, d, a, d, c});
            }
        }
    }

    Mesh Build(const char* name) {
        Mesh mesh(name);
        // Vertices go first because the mesh checks the other arrays against their count. The
        // arrays are moved out, so a Geometry is built once.
        mesh.SetVertices(std::move(vertices));
        mesh.SetNormals(std::move(normals));
        mesh.SetUVs(std::move(uv));
        mesh.SetTriangles(std::move(triangles));
        return mesh;
    }
};

// A unit vector, used both as the normal and, times the radius, as the position. Theta 0 gives the
// top (0, 1, 0); theta of half pi with phi 0 gives (1, 0, 0).
Vector3 OnSphere(float theta, float phi) {
    // Seen from outside, phi grows to the right and theta (from the top pole) downwards.
    return {Mathf::Sin(theta) * Mathf::Cos(phi), Mathf::Cos(theta), Mathf::Sin(theta) * Mathf::Sin(phi)};
}

// Rings of a lat/long sphere from the top; the upper half lifted by `lift`, the lower half lowered by it.
Mesh RoundShape(const char* name, float radius, float lift, int longitudeSegments, int latitudeSegments) {
    Geometry g;
    int rows = 0;
    auto addRing = [&](int latitude, float offset) {
        float theta = Mathf::PI * static_cast<float>(latitude) / static_cast<float>(latitudeSegments);
        // One vertex more than there are segments: the last lies where the first does but has u =
        // 1 instead of 0, so the texture does not run backwards across the seam.
        for (int j = 0; j <= longitudeSegments; ++j) {
            float phi = 2.0f * Mathf::PI * static_cast<float>(j) / static_cast<float>(longitudeSegments);
            Vector3 normal = OnSphere(theta, phi);
            float v = 1.0f - static_cast<float>(latitude) / static_cast<float>(latitudeSegments);
            g.Add(normal * radius + Vector3(0, offset, 0), normal,
                  {static_cast<float>(j) / static_cast<float>(longitudeSegments), v});
        }
        ++rows;
    };
    int half = latitudeSegments / 2;
    for (int i = 0; i <= half; ++i) addRing(i, lift);
    // A lifted shape gets its equator ring twice, at +lift and -lift, and the band between them is
    // the straight wall. With 4 latitude segments a capsule has rings 0 1 2 2 3 4, a sphere 0 1 2
    // 3 4; doubling the sphere's would only add triangles without area.
    for (int i = lift > 0 ? half : half + 1; i <= latitudeSegments; ++i) addRing(i, -lift);
    g.AddGrid(0, rows, longitudeSegments + 1);
    return g.Build(name);
}

bool CheckSegments(const char* shape, int around, int along, int minimumAlong) {
    // Fewer than 3 segments around enclose no volume.
    if (around >= 3 && along >= minimumAlong) return true;
    Log::Error(fmt::format("MeshBuilder cannot make a {} with {} x {} segments", shape, around, along));
    return false;
}

bool CheckPositive(const char* shape, const char* what, float value) {
    // NaN fails this comparison too and is refused.
    if (value > 0) return true;
    Log::Error(fmt::format("MeshBuilder cannot make a {} with {} {}", shape, what, value));
    return false;
}

}  // namespace

Mesh MeshBuilder::Sphere(float radius, int longitudeSegments, int latitudeSegments) {
    if (!CheckPositive("sphere", "radius", radius) ||
        !CheckSegments("sphere", longitudeSegments, latitudeSegments, 2)) {
        return Mesh("Sphere");
    }
    return RoundShape("Sphere", radius, 0, longitudeSegments, latitudeSegments);
}

Mesh MeshBuilder::Capsule(float radius, float height, int longitudeSegments, int latitudeSegments) {
    if (!CheckPositive("capsule", "radius", radius) ||
        !CheckSegments("capsule", longitudeSegments, latitudeSegments, 2)) {
        return Mesh("Capsule");
    }
    // An odd count has no equator ring to split the halves at.
    if (latitudeSegments % 2 != 0) ++latitudeSegments;
    // The height includes both caps: height 2 with radius 0.5 gives lift 0.5, so the top is at 0.5
    // + 0.5 = 1. A height of twice the radius or less gives lift 0, a plain sphere.
    float lift = Mathf::Max(height * 0.5f - radius, 0.0f);
    return RoundShape("Capsule", radius, lift, longitudeSegments, latitudeSegments);
}

Mesh MeshBuilder::Box(const Vector3& size) {
    if (!CheckPositive("box", "width", size.x) || !CheckPositive("box", "height", size.y) ||
        !CheckPositive("box", "depth", size.z)) {
        return Mesh("Box");
    }
    Geometry g;
    const Vector3 half = size * 0.5f;
    const Vector3 faces[] = {Vector3::right, Vector3::left,    Vector3::up,
                             Vector3::down,  Vector3::forward, Vector3::back};
    // Each face has four vertices of its own, 24 in all, because a corner needs a different normal
    // for each of the three faces meeting there.
    for (const Vector3& n : faces) {
        // The top and bottom faces take their up from the z axis: the world's up is parallel to
        // their normal, and the cross product below would vanish.
        Vector3 up = Mathf::Abs(n.y) > 0.5f ? Vector3(0, 0, n.y) : Vector3::up;
        // Seen from outside: looking along -n with `up` above.
        Vector3 right = Vector3::Cross(up, -n);
        Vector3 down = -up;
        int first = static_cast<int>(g.vertices.size());
        for (int i = 0; i < 2; ++i) {
            for (int j = 0; j < 2; ++j) {
                // Turns i and j from 0 and 1 into -1 and +1, a corner of a cube 2 units wide; half
                // then scales it, so a width of 4 puts x at -2 and 2.
                Vector3 local =
                    n + right * static_cast<float>(j * 2 - 1) + down * static_cast<float>(i * 2 - 1);
                g.Add(Vector3::Scale(local, half), n, {static_cast<float>(j), static_cast<float>(1 - i)});
            }
        }
        g.AddGrid(first, 2, 2);
    }
    return g.Build("Box");
}

Mesh MeshBuilder::Cylinder(float radius, float height, int sides) {
    // Radius and sides are left to Tube, which logs them as a tube's; its empty mesh is renamed
    // below like a good one.
    if (!CheckPositive("cylinder", "height", height)) return Mesh("Cylinder");
    Mesh mesh = Tube({Vector3(0, -height * 0.5f, 0), Vector3(0, height * 0.5f, 0)}, radius, sides, true);
    mesh.name = "Cylinder";
    return mesh;
}

Mesh MeshBuilder::Tube(const std::vector<Vector3>& path, float radius, int sides, bool capped) {
    if (!CheckPositive("tube", "radius", radius) ||
        !CheckSegments("tube", sides, static_cast<int>(path.size()), 2)) {
        return Mesh("Tube");
    }
    const size_t count = path.size();
    std::vector<Vector3> tangents(count);
    for (size_t k = 0; k < count; ++k) {
        // An end point has a neighbour on one side only, so the other direction stays zero and
        // drops out of the sum. A corner gets the direction halfway: +x followed by +y gives about
        // (0.71, 0.71, 0).
        Vector3 in = k > 0 ? (path[k] - path[k - 1]).normalized() : Vector3::zero;
        Vector3 out = k + 1 < count ? (path[k + 1] - path[k]).normalized() : Vector3::zero;
        tangents[k] = (in + out).normalized();
        // Where the path doubles straight back, in and out cancel, and the outgoing direction is
        // taken instead.
        if (tangents[k] == Vector3::zero) tangents[k] = out == Vector3::zero ? in : out;
        // Still zero when neither side gives a direction. A point repeated once in the middle of a
        // path passes, as its other neighbour gives one; repeated at an end it is refused.
        if (tangents[k] == Vector3::zero) {
            Log::Error(
                fmt::format("MeshBuilder cannot make a tube: path point {} repeats its neighbours", k));
            return Mesh("Tube");
        }
    }
    Geometry g;
    // N × B = T with the component cross product, so columns run to the right seen from outside.
    Vector3 normal =
        Vector3::Cross(tangents[0], Mathf::Abs(tangents[0].y) < 0.9f ? Vector3::up : Vector3::right);
    // Each ring's axes are kept so that the caps put their rims exactly on the end rings.
    std::vector<Vector3> ringNormal(count), ringBinormal(count);
    float along = 0;
    for (size_t k = 0; k < count; ++k) {
        // The v coordinate is the distance along the path, not 0..1: a path 3 units long runs from
        // 0 to 3, so bends and uneven spacing do not stretch the texture.
        if (k > 0) along += Vector3::Distance(path[k], path[k - 1]);
        const Vector3& t = tangents[k];
        // Carries the last ring's normal over and flattens it against the new tangent. Choosing
        // axes afresh at each ring could turn one against the next and twist the wall between
        // them.
        Vector3 transported = Vector3::ProjectOnPlane(normal, t).normalized();
        // The projection vanishes when the carried normal lies along the new tangent, so another
        // is derived from the x axis.
        if (transported == Vector3::zero) transported = Vector3::Cross(t, Vector3::right).normalized();
        normal = transported;
        Vector3 binormal = Vector3::Cross(t, normal);
        ringNormal[k] = normal;
        ringBinormal[k] = binormal;
        for (int j = 0; j <= sides; ++j) {
            float phi = 2.0f * Mathf::PI * static_cast<float>(j) / static_cast<float>(sides);
            Vector3 out = normal * Mathf::Cos(phi) + binormal * Mathf::Sin(phi);
            g.Add(path[k] + out * radius, out, {static_cast<float>(j) / static_cast<float>(sides), along});
        }
    }
    g.AddGrid(0, static_cast<int>(count), sides + 1);
    if (capped) {
        // Caps get rim vertices of their own, because their normals point along the tube while the
        // wall's point away from it.
        for (size_t k : {size_t{0}, count - 1}) {
            Vector3 facing = k == 0 ? -tangents[k] : tangents[k];
            int center = g.Add(path[k], facing, {0.5f, 0.5f});
            int first = static_cast<int>(g.vertices.size());
            for (int j = 0; j <= sides; ++j) {
                float phi = 2.0f * Mathf::PI * static_cast<float>(j) / static_cast<float>(sides);
                Vector3 out = ringNormal[k] * Mathf::Cos(phi) + ringBinormal[k] * Mathf::Sin(phi);
                g.Add(path[k] + out * radius, facing, {0.5f + out.x * 0.5f, 0.5f + out.y * 0.5f});
            }
            for (int j = 0; j < sides; ++j) {
                // Both rims run the same way round, but the two caps are seen from opposite sides,
                // so the start cap swaps its last two indices to keep its front outwards.
                if (k == 0) {
                    g.triangles.insert(g.triangles.end(), {center, first + j + 1, first + j});
                } else {
                    g.triangles.insert(g.triangles.end(), {center, first + j, first + j + 1});
                }
            }
        }
    }
    return g.Build("Tube");
}
