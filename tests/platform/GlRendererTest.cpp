#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/gl/GlRenderTarget.h"
#include "platform/gl/GlShaderProgram.h"
#include "platform/gl/SceneRenderer.h"
#include "platform/gl/Screenshot.h"
#include "platform/gl/UiRenderer.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/Material.h"
#include "platform/render/MeshBuilder.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/RenderSettings.h"
#include "platform/render/Sprite.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/Texture2D.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/scene/Transform.h"
#include "platform/ui/UiDrawList.h"
#include "support/GameHarness.h"

namespace {

constexpr int size = 64;

struct Rgba {
    int r, g, b, a;
};

// A hidden SDL window with a GL 3.3 core context for the whole suite; null where there is no display.
struct GlWindow {
    SDL_Window* window = nullptr;
    SDL_GLContext context = nullptr;
    std::string failure;

    GlWindow() {
        const char* display = std::getenv("DISPLAY");
        if (display == nullptr || *display == '\0') {
            failure = "no DISPLAY: the GL renderer tests need an X display (run under Xvfb)";
            return;
        }
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
            failure = std::string("SDL video unavailable: ") + SDL_GetError();
            return;
        }
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
        window = SDL_CreateWindow("GlRendererTest", 0, 0, size, size, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
        if (window != nullptr) context = SDL_GL_CreateContext(window);
        if (context == nullptr) failure = std::string("no OpenGL 3.3 core context: ") + SDL_GetError();
    }

    ~GlWindow() {
        if (context != nullptr) SDL_GL_DeleteContext(context);
        if (window != nullptr) SDL_DestroyWindow(window);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }
};

GlWindow& SharedWindow() {
    static GlWindow window;
    return window;
}

std::shared_ptr<Mesh> Quad(float halfSize) {
    auto mesh = std::make_shared<Mesh>("Quad");
    // Facing -z, clockwise seen from a camera behind it looking along +z.
    mesh->SetVertices({{-halfSize, -halfSize, 0},
                       {-halfSize, halfSize, 0},
                       {halfSize, halfSize, 0},
                       {halfSize, -halfSize, 0}});
    mesh->SetTriangles({0, 1, 2, 0, 2, 3});
    mesh->RecalculateNormals();
    return mesh;
}

class GlRendererTest : public ::testing::Test {
protected:
    void SetUp() override {
        GlWindow& gl = SharedWindow();
        if (gl.context == nullptr) GTEST_SKIP() << gl.failure;
        SDL_GL_MakeCurrent(gl.window, gl.context);
        _target = std::make_unique<GlRenderTarget>(size, size);
        ASSERT_TRUE(_target->valid());
        _target->Bind();
        _scene = &_harness.EmptyScene();
        RenderSettings::ambientLight = Color::black;

        GameObject& cameraObject = _scene->CreateGameObject("Camera");
        cameraObject.transform().SetPosition({0, 0, -5});
        _camera = &cameraObject.AddComponent<Camera>();
        _camera->SetAspect(1.0f);
        _camera->backgroundColor = Color::blue;
    }

    void TearDown() override {
        RenderSettings::Reset();
        _target.reset();
        GlRenderTarget::Unbind();
    }

    GameObject& AddMesh(const char* name, std::shared_ptr<Mesh> mesh, Material& material,
                        const Vector3& position) {
        GameObject& object = _scene->CreateGameObject(name);
        object.transform().SetPosition(position);
        object.AddComponent<MeshFilter>(std::move(mesh));
        object.AddComponent<MeshRenderer>().SetSharedMaterial(&material);
        return object;
    }

    void Render(SceneRenderer& renderer) {
        renderer.Render(*_camera, _target->width(), _target->height());
        _pixels = Screenshot::ReadFramebuffer(_target->width(), _target->height());
    }

    // x, y from the top-left corner, as the screenshot rows run.
    Rgba At(int x, int y) const {
        const uint8_t* p = _pixels.data() + (static_cast<size_t>(y) * _target->width() + x) * 4;
        return {p[0], p[1], p[2], p[3]};
    }

    static void ExpectNear(const Rgba& actual, const Rgba& expected, int tolerance = 12) {
        EXPECT_NEAR(actual.r, expected.r, tolerance);
        EXPECT_NEAR(actual.g, expected.g, tolerance);
        EXPECT_NEAR(actual.b, expected.b, tolerance);
    }

    GameHarness _harness;
    Scene* _scene = nullptr;
    Camera* _camera = nullptr;
    std::unique_ptr<GlRenderTarget> _target;
    std::vector<uint8_t> _pixels;
    Material _red{"Red"};
};

TEST_F(GlRendererTest, EmissiveCubeCoversTheCentreOverTheBackground) {
    _red.SetColor("_EmissionColor", Color::red);
    AddMesh("Cube", std::make_shared<Mesh>(MeshBuilder::Box({2, 2, 2})), _red, Vector3::zero);
    SceneRenderer renderer;
    ASSERT_TRUE(renderer.valid());
    Render(renderer);
    ExpectNear(At(size / 2, size / 2), {255, 0, 0, 255});
    ExpectNear(At(1, 1), {0, 0, 255, 255});
    ExpectNear(At(size - 2, size - 2), {0, 0, 255, 255});
}

TEST_F(GlRendererTest, TransparentQuadsBlendBackToFrontOverTheCube) {
    _red.SetColor("_EmissionColor", Color::red);
    Material nearGlass("Near");
    Material farGlass("Far");
    for (Material* glass : {&nearGlass, &farGlass}) {
        glass->SetTransparent(true);
        glass->SetColor("_Color", Color(0, 0, 0, 0.5f));
    }
    nearGlass.SetColor("_EmissionColor", Color::green);
    farGlass.SetColor("_EmissionColor", Color::blue);
    // Created nearest first, so that drawing in creation order or by depth ascending shows.
    AddMesh("Near", Quad(0.5f), nearGlass, {0, 0, -2});
    AddMesh("Far", Quad(0.5f), farGlass, {0, 0, -1.5f});
    AddMesh("Cube", std::make_shared<Mesh>(MeshBuilder::Box({2, 2, 2})), _red, Vector3::zero);
    SceneRenderer renderer;
    Render(renderer);
    // Red, then half blue, then half green.
    ExpectNear(At(size / 2, size / 2), {64, 128, 64, 255});
    ExpectNear(At(1, size / 2), {0, 0, 255, 255});
}

TEST_F(GlRendererTest, OverlayQueueDrawsOverWhatStandsInFrontButKeepsItsOwnDepth) {
    _red.SetColor("_EmissionColor", Color::red);
    Material nearTool("NearTool");
    Material farTool("FarTool");
    for (Material* tool : {&nearTool, &farTool}) tool->renderQueue = Material::overlayQueue;
    nearTool.SetColor("_EmissionColor", Color::green);
    farTool.SetColor("_EmissionColor", Color::white);
    AddMesh("Cube", std::make_shared<Mesh>(MeshBuilder::Box({2, 2, 2})), _red, Vector3::zero);
    // Both behind the cube; the far one created first, and wider, so that its edge shows beside the near.
    AddMesh("FarTool", std::make_shared<Mesh>(MeshBuilder::Box({2.4f, 0.6f, 0.2f})), farTool, {0, 0, 1.6f});
    AddMesh("NearTool", std::make_shared<Mesh>(MeshBuilder::Box({0.8f, 0.6f, 0.1f})), nearTool, {0, 0, 1.3f});
    SceneRenderer renderer;
    Render(renderer);
    ExpectNear(At(size / 2, size / 2), {0, 255, 0, 255});
    ExpectNear(At(size / 2 + size / 12, size / 2), {255, 255, 255, 255});
    ExpectNear(At(size / 2, size / 2 + size / 6), {255, 0, 0, 255});
}

// A masking surface (lips) hides the overlay (a tool) where it stands in front of it, and an overlay in front
// of the mask still shows; surfaces that do not mask (teeth) hide nothing.
TEST_F(GlRendererTest, OverlayGoesBehindMaskingSurfacesOnly) {
    _red.SetColor("_EmissionColor", Color::red);
    Material lip("Lip");
    lip.SetColor("_EmissionColor", Color::yellow);
    lip.masksOverlays = true;
    Material tool("Tool");
    tool.renderQueue = Material::overlayQueue;
    tool.SetColor("_EmissionColor", Color::green);
    AddMesh("Tooth", std::make_shared<Mesh>(MeshBuilder::Box({2, 2, 2})), _red, Vector3::zero);
    // Over the left third of the view, in front of the tooth.
    AddMesh("Lip", std::make_shared<Mesh>(MeshBuilder::Box({2, 4, 0.2f})), lip, {-2, 0, -1.2f});
    // A bar behind both across the middle, and a stub in front of the lip near the bottom.
    AddMesh("Shaft", std::make_shared<Mesh>(MeshBuilder::Box({6, 0.6f, 0.2f})), tool, {0, 0, 1.3f});
    AddMesh("Tip", std::make_shared<Mesh>(MeshBuilder::Box({0.6f, 0.6f, 0.2f})), tool, {-1.2f, -0.9f, -2});
    SceneRenderer renderer;
    Render(renderer);
    const Rgba yellow{255, 235, 4, 255}, green{0, 255, 0, 255};
    ExpectNear(At(size / 2, size / 2), green);
    ExpectNear(At(size / 2 + size / 4, size / 2), green);
    ExpectNear(At(size / 2 - size / 3, size / 2), yellow);
    // Nearer than the lip: 1.2 units left and 0.9 down at distance 3 fall 22 pixels left and 17 below.
    ExpectNear(At(size / 2 - 22, size / 2 + 17), green);
}

// A tool's working tip shows even behind the lips, yet the rest of the tool in front of it still covers it.
TEST_F(GlRendererTest, UnmaskedOverlayShowsBehindMasksButUnderNearerOverlays) {
    Material lip("Lip");
    lip.SetColor("_EmissionColor", Color::yellow);
    lip.masksOverlays = true;
    Material tip("Tip");
    tip.renderQueue = Material::unmaskedOverlayQueue;
    tip.SetColor("_EmissionColor", Color::white);
    Material shaft("Shaft");
    shaft.renderQueue = Material::overlayQueue;
    shaft.SetColor("_EmissionColor", Color::green);
    AddMesh("Lip", std::make_shared<Mesh>(MeshBuilder::Box({6, 6, 0.2f})), lip, {0, 0, -1});
    AddMesh("Tip", std::make_shared<Mesh>(MeshBuilder::Box({2, 2, 0.2f})), tip, Vector3::zero);
    // In front of the lip over the tip's right half.
    AddMesh("Shaft", std::make_shared<Mesh>(MeshBuilder::Box({1, 2, 0.2f})), shaft, {0.5f, 0, -2});
    SceneRenderer renderer;
    Render(renderer);
    ExpectNear(At(size / 2 - size / 8, size / 2), {255, 255, 255, 255});
    ExpectNear(At(size / 2 + size / 8, size / 2), {0, 255, 0, 255});
    ExpectNear(At(size / 2, size / 8), {255, 235, 4, 255});
}

// The masks' depth is laid again only where the masked overlays can land: wherever that is on screen, and
// with an overlay reaching back past the camera, the part behind the lip stays hidden.
TEST_F(GlRendererTest, AMaskedOverlayStaysBehindTheLipWhereverItLands) {
    Material lip("Lip");
    lip.SetColor("_EmissionColor", Color::yellow);
    lip.masksOverlays = true;
    Material tool("Tool");
    tool.renderQueue = Material::overlayQueue;
    tool.SetColor("_EmissionColor", Color::green);
    AddMesh("Lip", std::make_shared<Mesh>(MeshBuilder::Box({8, 8, 0.2f})), lip, {0, 0, -1});
    struct Case {
        const char* name;
        Vector3 size, at;
        // A point of the tool behind the lip, and one in front of it where there is one.
        Vector3 hidden;
        std::optional<Vector3> inFront;
    };
    const Case cases[] = {
        {"top left", {0.6f, 0.6f, 0.2f}, {-1.2f, 1.2f, 1}, {-1.2f, 1.2f, 1}, std::nullopt},
        {"bottom right", {0.6f, 0.6f, 0.2f}, {1.2f, -1.2f, 1}, {1.2f, -1.2f, 1}, std::nullopt},
        // Its corners behind the camera land on the wrong side of the screen, and its far corners nearer
        // the middle than the part seen behind the lip.
        {"from behind the camera", {0.3f, 0.3f, 26}, {0.6f, 0, 7}, {0.6f, 0, 2.5f}, Vector3(0.6f, 0, -2.5f)},
    };
    const Rgba yellow{255, 235, 4, 255}, green{0, 255, 0, 255};
    auto colourAt = [&](const Vector3& world) {
        const Vector3 seen = _camera->WorldToViewportPoint(world);
        return At(static_cast<int>(seen.x * size), static_cast<int>((1.0f - seen.y) * size));
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameObject& shaft = AddMesh("Shaft", std::make_shared<Mesh>(MeshBuilder::Box(c.size)), tool, c.at);
        SceneRenderer renderer;
        Render(renderer);
        ExpectNear(colourAt(c.hidden), yellow);
        if (c.inFront) ExpectNear(colourAt(*c.inFront), green);
        shaft.GetComponent<MeshRenderer>()->SetEnabled(false);
    }
}

// Two quads side by side in one mesh, one per submesh: the left in slot 0, the right in slot 1.
std::shared_ptr<Mesh> TwoSlotQuads() {
    auto mesh = std::make_shared<Mesh>("Halves");
    mesh->SetVertices({{-2, -1, 0},
                       {-2, 1, 0},
                       {-0.2f, 1, 0},
                       {-0.2f, -1, 0},
                       {0.2f, -1, 0},
                       {0.2f, 1, 0},
                       {2, 1, 0},
                       {2, -1, 0}});
    mesh->SetSubMeshCount(2);
    mesh->SetTriangles({4, 5, 6, 4, 6, 7}, 1);
    mesh->SetTriangles({0, 1, 2, 0, 2, 3}, 0);
    return mesh;
}

// Renderers of one mesh and textures share a draw, each still in its own place and its own material's
// colour; a mirrored one turns its faces round, so it needs a draw of its own (or it would be culled).
TEST_F(GlRendererTest, RenderersOfOneMeshShareADrawInTheirOwnPlacesAndColours) {
    std::shared_ptr<Mesh> quad = Quad(0.3f);
    Material red("Red"), green("Green"), white("White"), yellow("Yellow");
    red.SetColor("_EmissionColor", Color::red);
    green.SetColor("_EmissionColor", Color::green);
    white.SetColor("_EmissionColor", Color::white);
    yellow.SetColor("_EmissionColor", Color(1, 1, 0));
    AddMesh("Left", quad, red, {-1.2f, 0.8f, 0});
    AddMesh("Middle", quad, green, {0, 0.8f, 0});
    AddMesh("Right", quad, white, {1.2f, 0.8f, 0});
    AddMesh("Mirrored", quad, yellow, {0, -0.8f, 0}).transform().SetLocalScale({-1, 1, 1});
    SceneRenderer renderer;
    Render(renderer);
    EXPECT_EQ(renderer.lastDrawCalls(), 2);
    const int across = 15;
    const int top = size / 2 - 10;
    ExpectNear(At(size / 2 - across, top), {255, 0, 0, 255});
    ExpectNear(At(size / 2, top), {0, 255, 0, 255});
    ExpectNear(At(size / 2 + across, top), {255, 255, 255, 255});
    ExpectNear(At(size / 2, size / 2 + 10), {255, 255, 0, 255});
    // Between them, the background.
    ExpectNear(At(size / 2, size / 2), {0, 0, 255, 255});
}

TEST_F(GlRendererTest, EverySlotDrawsItsOwnSubmeshInItsOwnColour) {
    Material left("Left");
    left.SetColor("_EmissionColor", Color::red);
    Material right("Right");
    right.SetColor("_EmissionColor", Color::green);
    GameObject& object = AddMesh("Halves", TwoSlotQuads(), left, Vector3::zero);
    object.GetComponent<MeshRenderer>()->SetSharedMaterials({&left, &right});
    SceneRenderer renderer;
    Render(renderer);
    EXPECT_EQ(renderer.lastDrawCalls(), 2);
    ExpectNear(At(size / 2 - 12, size / 2), {255, 0, 0, 255});
    ExpectNear(At(size / 2 + 12, size / 2), {0, 255, 0, 255});
    // The gap between the quads belongs to neither.
    ExpectNear(At(size / 2, size / 2), {0, 0, 255, 255});
}

// Two trees of one mesh on either side of a wall: the far one must not be shaded before the wall covers
// it, so every pixel of the frame is shaded exactly once.
TEST_F(GlRendererTest, AFarTreeSharingANearTreesMeshIsNotShadedBeforeTheWallBetweenThem) {
    std::shared_ptr<Mesh> quad = Quad(0.05f);
    Material nearColour("Near"), wallColour("Wall"), farColour("Far");
    nearColour.SetColor("_EmissionColor", Color::red);
    wallColour.SetColor("_EmissionColor", Color::green);
    farColour.SetColor("_EmissionColor", Color::white);
    GameObject& nearTree = _scene->CreateGameObject("NearTree");
    GameObject& farTree = _scene->CreateGameObject("FarTree");
    for (int i = 0; i < 8; ++i) {
        AddMesh("Near", quad, nearColour, {-0.7f + 0.2f * i, 0.5f, -2}).transform().SetParent(&nearTree.transform());
        GameObject& far = AddMesh("Far", quad, farColour, {0, 0, 3.0f + 0.1f * i});
        far.transform().SetLocalScale({200, 200, 1});
        far.transform().SetParent(&farTree.transform());
    }
    AddMesh("Wall", Quad(20), wallColour, Vector3::zero);
    SceneRenderer renderer;
    GLuint query = 0;
    glGenQueries(1, &query);
    glBeginQuery(GL_SAMPLES_PASSED, query);
    Render(renderer);
    glEndQuery(GL_SAMPLES_PASSED);
    GLuint shaded = 0;
    glGetQueryObjectuiv(query, GL_QUERY_RESULT, &shaded);
    glDeleteQueries(1, &query);
    EXPECT_EQ(shaded, static_cast<GLuint>(size * size));
    ExpectNear(At(size / 2, size / 2), {0, 255, 0, 255});
    int nearPixels = 0;
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) nearPixels += At(x, y).r > 200 && At(x, y).g < 60 ? 1 : 0;
    }
    EXPECT_GT(nearPixels, 8);
}

// A surface found behind a wall is left out of the frames after, and shows in the very frame the wall
// leaves, or that the camera moves round the wall's edge.
TEST_F(GlRendererTest, ASurfaceHiddenBehindAWallIsLeftOutUntilTheFrameItShowsAgain) {
    Material farColour("Far"), wallColour("Wall");
    farColour.SetColor("_EmissionColor", Color::red);
    wallColour.SetColor("_EmissionColor", Color::green);
    Material backdropColour("Backdrop");
    backdropColour.SetColor("_EmissionColor", Color::white);
    AddMesh("Far", std::make_shared<Mesh>(MeshBuilder::Box({1, 1, 1})), farColour, {0, 0, 4});
    GameObject& wall = AddMesh("Wall", Quad(4), wallColour, Vector3::zero);
    // Only where a case stands the box against it: just behind the box's back, nearer than the back of
    // the slightly larger test box, and showing round a smaller wall, so that it is drawn.
    GameObject& backdrop = AddMesh("Backdrop", Quad(5), backdropColour, {0, 0, 4.505f});
    struct Case {
        const char* name;
        Vector3 wallAt, cameraAt;
        bool backdrop;
    };
    const Case cases[] = {
        {"the wall leaves", {0, 20, 0}, {0, 0, -5}, false},
        {"the camera moves round the wall's edge", Vector3::zero, {12, 0, -5}, false},
        {"the wall leaves the box against a backdrop", {0, 20, 0}, {0, 0, -5}, true},
    };
    const Vector3 box(0, 0, 4);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        wall.transform().SetPosition(Vector3::zero);
        wall.transform().SetLocalScale(c.backdrop ? Vector3(0.35f, 0.35f, 1) : Vector3::one);
        backdrop.GetComponent<MeshRenderer>()->SetEnabled(c.backdrop);
        _camera->transform().SetPosition({0, 0, -5});
        _camera->transform().SetRotation(Quaternion::identity);
        SceneRenderer renderer;
        // One frame to find it hidden, the next leaves it out.
        Render(renderer);
        Render(renderer);
        ASSERT_EQ(renderer.lastHiddenBatches(), 1);
        ExpectNear(At(size / 2, size / 2), {0, 255, 0, 255});
        wall.transform().SetPosition(c.wallAt);
        _camera->transform().SetPosition(c.cameraAt);
        _camera->transform().SetRotation(Quaternion::LookRotation((box - c.cameraAt).normalized()));
        // Where the box's centre lands on screen, with its own colour there.
        const Vector3 seen = _camera->WorldToViewportPoint(box);
        Render(renderer);
        EXPECT_EQ(renderer.lastHiddenBatches(), 0);
        const int x = static_cast<int>(seen.x * size), y = static_cast<int>((1.0f - seen.y) * size);
        ExpectNear(At(x, y), {255, 0, 0, 255});
    }
}

// Slots past the last submesh draw it again only as a transparent pass over it; a single slot draws the
// first submesh alone.
TEST_F(GlRendererTest, SlotsPastTheSubmeshesPassOverTheLastOneOnlyWhenTransparent) {
    struct Case {
        const char* name;
        int slots;
        bool thirdTransparent;
        Rgba left, right;
    };
    const Case cases[] = {
        {"one slot", 1, false, {255, 0, 0, 255}, {0, 0, 255, 255}},
        {"opaque third", 3, false, {255, 0, 0, 255}, {0, 255, 0, 255}},
        {"transparent third", 3, true, {255, 0, 0, 255}, {128, 128, 0, 255}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Material left("Left");
        left.SetColor("_EmissionColor", Color::red);
        Material right("Right");
        right.SetColor("_EmissionColor", Color::green);
        Material third("Third");
        third.SetColor("_Color", Color(0, 0, 0, 0.5f));
        third.SetColor("_EmissionColor", Color::red);
        third.SetTransparent(c.thirdTransparent);
        GameObject& object = AddMesh("Halves", TwoSlotQuads(), left, Vector3::zero);
        std::vector<Material*> slots = {&left, &right, &third};
        slots.resize(static_cast<size_t>(c.slots));
        object.GetComponent<MeshRenderer>()->SetSharedMaterials(slots);
        SceneRenderer renderer;
        Render(renderer);
        ExpectNear(At(size / 2 - 12, size / 2), c.left, 16);
        ExpectNear(At(size / 2 + 12, size / 2), c.right, 16);
        object.GetComponent<MeshRenderer>()->SetEnabled(false);
    }
}

TEST_F(GlRendererTest, SpriteDrawsItsTextureRectTinted) {
    Texture2D texture(2, 1, "Halves");
    texture.SetPixel(0, 0, Color::green);
    texture.SetPixel(1, 0, Color::white);
    texture.Apply();
    // The right texel only, 100 pixels per unit: a 0.01-unit sprite scaled up to 2 units.
    Sprite sprite("White half", &texture, Rect(1, 0, 1, 1));
    GameObject& object = _scene->CreateGameObject("Sprite");
    object.transform().SetLocalScale({200, 200, 1});
    auto& spriteRenderer = object.AddComponent<SpriteRenderer>();
    spriteRenderer.sprite = &sprite;
    spriteRenderer.color = Color(1, 1, 0, 1);
    SceneRenderer renderer;
    Render(renderer);
    ExpectNear(At(size / 2, size / 2), {255, 255, 0, 255});
    ExpectNear(At(1, 1), {0, 0, 255, 255});
}

TEST_F(GlRendererTest, ParticlesAreSoftDiscsPlacedFromTheSystemsSpace) {
    GameObject& object = _scene->CreateGameObject("Sparks");
    object.transform().SetPosition({1.5f, 0, 0});
    auto& system = object.AddComponent<ParticleSystem>();
    system.shape.enabled = false;
    system.main.startColor = Color::yellow;
    system.main.startSize = 2.0f;
    system.Emit(1);
    SceneRenderer renderer;
    Render(renderer);
    // 1.5 units right of the centre is 17 pixels at this distance; the disc fades out towards its rim.
    ExpectNear(At(size / 2 + 17, size / 2), {255, 235, 4, 255}, 20);
    Rgba between = At(size / 2 + 17 + 6, size / 2);
    EXPECT_GT(between.r, 40);
    EXPECT_LT(between.r, 215);
    EXPECT_GT(between.b, 40);
    ExpectNear(At(size / 2 - 8, size / 2), {0, 0, 255, 255});
}

TEST_F(GlRendererTest, MeshChangeIsUploadedAgain) {
    _red.SetColor("_EmissionColor", Color::red);
    auto mesh = Quad(1.0f);
    AddMesh("Quad", mesh, _red, Vector3::zero);
    SceneRenderer renderer;
    Render(renderer);
    ExpectNear(At(size / 2, size / 2), {255, 0, 0, 255});

    // One triangle left, in the bottom-left corner of the view.
    mesh->SetVertices({{-2.5f, -2.5f, 0}, {-2.5f, -1.5f, 0}, {-1.5f, -2.5f, 0}});
    mesh->SetTriangles({0, 1, 2});
    Render(renderer);
    EXPECT_EQ(renderer.meshCache().UploadCount(*mesh), 2u);
    ExpectNear(At(size / 2, size / 2), {0, 0, 255, 255});
    ExpectNear(At(size / 8, size - size / 8), {255, 0, 0, 255});

    Render(renderer);
    EXPECT_EQ(renderer.meshCache().UploadCount(*mesh), 2u);
}

TEST_F(GlRendererTest, UiDrawListBlendsOverTheSceneInPixelsFromTheBottomLeft) {
    SceneRenderer scene;
    UiRenderer ui;
    ASSERT_TRUE(ui.valid());
    Texture2D texture(1, 1, "White");
    texture.SetPixel(0, 0, Color::white);
    texture.Apply();
    UiDrawList list;
    auto vertex = [](float x, float y, const Color& c) { return UiVertex{{x, y}, {0.5f, 0.5f}, c}; };
    // A half-transparent red square over the bottom-left quarter, then an untextured green one over the
    // top-right quarter.
    Color red(1, 0, 0, 0.5f);
    list.AddQuad(&texture, vertex(0, 0, red), vertex(0, 32, red), vertex(32, 32, red), vertex(32, 0, red));
    list.AddQuad(nullptr, vertex(32, 32, Color::green), vertex(32, 64, Color::green),
                 vertex(64, 64, Color::green), vertex(64, 32, Color::green));
    scene.Render(*_camera, size, size);
    ui.Render(list, size, size);
    _pixels = Screenshot::ReadFramebuffer(size, size);
    EXPECT_EQ(ui.lastDrawCalls(), 2);
    ExpectNear(At(8, size - 8), {128, 0, 128, 255});
    ExpectNear(At(size - 8, 8), {0, 255, 0, 255});
    ExpectNear(At(size - 8, size - 8), {0, 0, 255, 255});
}

// The window's first frames draw little; a program is compiled only for the frame that first draws with it.
TEST_F(GlRendererTest, AFrameBuildsOnlyTheProgramsItDrawsWithAndTheRestDrawTheSame) {
    _red.SetColor("_EmissionColor", Color::red);
    AddMesh("Cube", std::make_shared<Mesh>(MeshBuilder::Box({2, 2, 2})), _red, Vector3::zero);
    SceneRenderer renderer;
    EXPECT_EQ(renderer.builtPrograms(), 0);
    Render(renderer);
    EXPECT_EQ(renderer.builtPrograms(), 1);
    const std::vector<uint8_t> before = _pixels;
    renderer.BuildAllPrograms();
    EXPECT_EQ(renderer.builtPrograms(), 6);
    Render(renderer);
    EXPECT_EQ(_pixels, before);
    ExpectNear(At(size / 2, size / 2), {255, 0, 0, 255});
}

TEST_F(GlRendererTest, BrokenShaderLogsTheCompilerMessageWhenFirstUsed) {
    LogCapture capture;
    GlShaderProgram program("Broken", "void main() { gl_Position = vec4(0.0); }",
                            "void main() { nonsense; }");
    EXPECT_TRUE(capture.texts().empty());
    EXPECT_FALSE(program.built());
    EXPECT_FALSE(program.valid());
    EXPECT_TRUE(program.built());
    bool logged = false;
    for (const std::string& line : capture.texts()) {
        logged =
            logged || line.find("Shader 'Broken' fragment stage failed to compile: ") != std::string::npos;
    }
    EXPECT_TRUE(logged);
}

// The enamel look: a white sphere lit from the upper left. Set MOLAR_GL_PREVIEW_DIR to keep a PNG of it.
TEST_F(GlRendererTest, LitSphereShadesSoftlyWithAHighlight) {
    constexpr int preview = 256;
    _target = std::make_unique<GlRenderTarget>(preview, preview);
    _target->Bind();
    RenderSettings::ambientLight = Color(0.25f, 0.27f, 0.32f);
    _camera->backgroundColor = Color(0.55f, 0.8f, 0.85f);
    GameObject& lightObject = _scene->CreateGameObject("Sun");
    lightObject.transform().SetRotation(Quaternion::LookRotation(Vector3(1, -1, 1.2f).normalized()));
    lightObject.AddComponent<Light>().color = Color(1.0f, 0.96f, 0.9f);
    Material enamel("Enamel");
    enamel.SetColor("_Color", Color(0.95f, 0.93f, 0.88f));
    enamel.SetFloat("_Glossiness", 0.7f);
    AddMesh("Tooth", std::make_shared<Mesh>(MeshBuilder::Sphere(1.6f, 48, 32)), enamel, Vector3::zero);
    SceneRenderer renderer;
    Render(renderer);

    const char* previewDir = std::getenv("MOLAR_GL_PREVIEW_DIR");
    if (previewDir != nullptr) {
        std::string path = (std::filesystem::path(previewDir) / "lit_sphere.png").string();
        EXPECT_TRUE(Screenshot::SavePng(path, _pixels, preview, preview));
    }
    auto brightness = [](const Rgba& p) { return p.r + p.g + p.b; };
    Rgba lit = At(preview / 2 - 30, preview / 2 - 30);
    Rgba centre = At(preview / 2, preview / 2);
    Rgba shadow = At(preview / 2 + 45, preview / 2 + 45);
    EXPECT_GT(brightness(lit), brightness(centre));
    EXPECT_GT(brightness(centre), brightness(shadow));
    // Half-Lambert keeps the far side lit above the ambient alone.
    EXPECT_GT(shadow.r, static_cast<int>(0.95f * 0.25f * 255) + 10);
}

TEST(ScreenshotTest, SavePngRejectsPixelsOfTheWrongSize) {
    LogCapture capture;
    std::vector<uint8_t> pixels(4 * 4 * 4 - 1);
    EXPECT_FALSE(Screenshot::SavePng("/tmp/never.png", pixels, 4, 4));
    EXPECT_TRUE(capture.Contains("Screenshot '/tmp/never.png': 63 bytes do not make a 4x4 RGBA picture"));
}

}  // namespace
