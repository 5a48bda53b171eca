/*
 * Uploads the draw list's vertices once per frame and draws them batch by batch, in list order,
 * through one vertex array. Batches normally use the plain program; one whose material names the
 * area mask shader switches to a second program and back again. Both programs share the vertex
 * shader and so the same attribute locations. The texture cache turns each batch's texture into a
 * GL name and is pruned at the end of every Render, drawn or not.
 */
#include "platform/gl/UiRenderer.h"

#include <algorithm>
#include <cstddef>

#include "platform/render/Material.h"
#include "platform/ui/UiDrawList.h"

namespace {

// Turns pixels into clip space, with y growing upwards: in a viewport 800 wide, x = 200 gives 200
// / 800 * 2 - 1 = -0.5. The attribute locations must match those set up in the UiRenderer
// constructor.
const char* const uiVertex = R"(
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform vec2 uViewportSize;
out vec2 vUv;
out vec4 vColor;
void main() {
    vUv = aUv;
    vColor = aColor;
    gl_Position = vec4(aPosition / uViewportSize * 2.0 - 1.0, 0.0, 1.0);
}
)";

const char* const uiFragment = R"(
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uTexture;
uniform int uTextured;
layout(location = 0) out vec4 fragColor;
// Plain panels sample nothing: on a software GL a texture read is most of a flat quad's cost.
void main() {
    fragColor = uTextured != 0 ? texture(uTexture, vUv) * vColor : vColor;
}
)";

// "UI/AreaMask": the image's colour everywhere but a hole. internalWorldToMaskMatrix maps the fragment's
// place in the canvas into the hole's unit square; inside it (and, with _MaskTex bound, where that sprite's
// alpha read through _Offset is high) the colour gives way, over a soft border of internalClipAtten.x on
// each side of the edge. internalClipAtten.y of 0 means no hole: the plain colour.
const char* const areaMaskFragment = R"(
in vec2 vUv;
in vec4 vColor;
uniform mat4 uScreenToCanvas;
uniform mat4 internalWorldToMaskMatrix;
uniform vec4 internalClipAtten;
uniform vec4 _Offset;
uniform sampler2D _MaskTex;
uniform float uHasMaskTex;
layout(location = 0) out vec4 fragColor;
void main() {
    vec4 canvasPoint = uScreenToCanvas * vec4(gl_FragCoord.xy, 0.0, 1.0);
    vec2 q = (internalWorldToMaskMatrix * vec4(canvasPoint.xyz, 1.0)).xy;
    float edge = min(min(q.x, 1.0 - q.x), min(q.y, 1.0 - q.y));
    float soft = internalClipAtten.x * 0.25;
    float hole = soft > 0.0 ? smoothstep(-soft, soft, edge) : step(0.0, edge);
    if (uHasMaskTex > 0.5) {
        vec2 uv = clamp(q, 0.0, 1.0) * _Offset.xy + _Offset.zw;
        hole *= texture(_MaskTex, uv).a;
    }
    hole *= step(0.5, internalClipAtten.y);
    fragColor = vec4(vColor.rgb, vColor.a * (1.0 - hole));
}
)";

// GL takes the matrix column by column, so the elements are reordered here and no transpose is
// asked for: m(0, 3), the x translation, lands at index 12.
void SetMatrix(GLint location, const Matrix4x4& m) {
    float columns[16];
    for (int column = 0; column < 4; ++column)
        for (int row = 0; row < 4; ++row) columns[column * 4 + row] = m(row, column);
    glUniformMatrix4fv(location, 1, GL_FALSE, columns);
}

void SetVector(GLint location, const Vector4& v) {
    glUniform4f(location, v.x, v.y, v.z, v.w);
}

// The vertices go to the GPU as they are stored.
static_assert(sizeof(UiVertex) == 8 * sizeof(float), "UiVertex must stay tightly packed floats");

}  // namespace

// The vertex array remembers the layout and the buffer each attribute reads, so the buffer has to
// be bound before the glVertexAttribPointer calls. Render then only needs to bind the array and
// refill the buffer.
UiRenderer::UiRenderer() {
    _program = std::make_unique<GlShaderProgram>("Ui", uiVertex, uiFragment);
    _areaMask = std::make_unique<GlShaderProgram>(areaMaskShader, uiVertex, areaMaskFragment);
    glGenVertexArrays(1, &_vertexArray);
    glGenBuffers(1, &_vertexBuffer);
    glBindVertexArray(_vertexArray);
    glBindBuffer(GL_ARRAY_BUFFER, _vertexBuffer);
    const GLsizei stride = sizeof(UiVertex);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<void*>(offsetof(UiVertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(UiVertex, uv)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<void*>(offsetof(UiVertex, color)));
    glBindVertexArray(0);
}

void UiRenderer::BuildAllPrograms() const {
    _program->Build();
    _areaMask->Build();
}

// Deleting the buffer and the vertex array calls GL, so the context must still be current here.
UiRenderer::~UiRenderer() {
    glDeleteBuffers(1, &_vertexBuffer);
    glDeleteVertexArrays(1, &_vertexArray);
}

// Sets the blend and depth state the interface needs, uploads the vertices, then issues one draw
// call per usable batch. With an empty list or an invalid main program it leaves the GL state
// alone apart from pruning textures, and reports zero draw calls.
void UiRenderer::Render(const UiDrawList& list, int viewportWidth, int viewportHeight) {
    _drawCalls = 0;
    if (list.empty() || !valid()) {
        _textures.Prune();
        return;
    }
    // At least one pixel each way, because the vertex shader divides by the viewport size.
    int width = std::max(viewportWidth, 1);
    int height = std::max(viewportHeight, 1);
    glViewport(0, 0, width, height);
    glDisable(GL_DEPTH_TEST);
    glDepthMask(GL_FALSE);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    // Alpha has its own factors so that the framebuffer's coverage adds up: half-transparent over
    // opaque gives 0.5 + 1 * 0.5 = 1, where GL_SRC_ALPHA for the source would give 0.75.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);

    _program->Use();
    glUniform2f(_program->UniformLocation("uViewportSize"), static_cast<float>(width),
                static_cast<float>(height));
    glUniform1i(_program->UniformLocation("uTexture"), 0);
    const GLint textured = _program->UniformLocation("uTextured");
    glActiveTexture(GL_TEXTURE0);
    glBindVertexArray(_vertexArray);
    glBindBuffer(GL_ARRAY_BUFFER, _vertexBuffer);
    const auto& vertices = list.vertices();
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(UiVertex)),
                 vertices.data(), GL_STREAM_DRAW);
    for (const UiDrawBatch& batch : list.batches()) {
        // A batch that is empty or reaches past the uploaded vertices is skipped and not counted.
        if (batch.vertexCount == 0 || batch.firstVertex + batch.vertexCount > vertices.size()) continue;
        // The mask program is asked last, so only a batch that wants it can cause it to be built.
        // If it is not valid, the batch is drawn by the plain program instead.
        const bool masked = batch.material != nullptr && batch.material->shader == areaMaskShader &&
                            _areaMask->valid();
        // Comes before the batch's own texture is bound: it binds the mask on unit 1 and leaves
        // unit 0 active for the bind below.
        if (masked) UseAreaMask(*batch.material, batch.screenToCanvas, width, height);
        const GLuint texture = _textures.Get(batch.texture);
        glBindTexture(GL_TEXTURE_2D, texture);
        // This location belongs to the plain program, so it may be set only while that program is
        // in use. The cache's white texture marks a batch that needs no sampling.
        if (!masked) glUniform1i(textured, texture != _textures.white() ? 1 : 0);
        glDrawArrays(GL_TRIANGLES, static_cast<GLint>(batch.firstVertex),
                     static_cast<GLsizei>(batch.vertexCount));
        ++_drawCalls;
        // The next batch expects the plain program to be current. Its viewport size and sampler
        // need no second upload, since uniform values stay with their program.
        if (masked) {
            _program->Use();
            glActiveTexture(GL_TEXTURE0);
        }
    }

    // Blending is switched off and depth writes come back on, but depth testing and culling stay
    // disabled: later drawing that needs them must enable them itself.
    glBindVertexArray(0);
    glUseProgram(0);
    glDisable(GL_BLEND);
    glDepthMask(GL_TRUE);
    _textures.Prune();
}

// Makes the mask program current and fills its uniforms from the material. These are set again for
// each masked batch, as the hole and the canvas mapping can differ between batches.
void UiRenderer::UseAreaMask(const Material& material, const Matrix4x4& screenToCanvas, int width, int height) {
    _areaMask->Use();
    glUniform2f(_areaMask->UniformLocation("uViewportSize"), static_cast<float>(width),
                static_cast<float>(height));
    glUniform1i(_areaMask->UniformLocation("uTexture"), 0);
    SetMatrix(_areaMask->UniformLocation("uScreenToCanvas"), screenToCanvas);
    SetMatrix(_areaMask->UniformLocation("internalWorldToMaskMatrix"),
              material.GetMatrix("internalWorldToMaskMatrix"));
    SetVector(_areaMask->UniformLocation("internalClipAtten"), material.GetVector("internalClipAtten"));
    SetVector(_areaMask->UniformLocation("_Offset"), material.GetVector("_Offset"));
    // The mask sprite is optional: without one uHasMaskTex is 0, and the shader's hole is the
    // plain rectangle.
    Texture2D* mask = material.GetTexture("_MaskTex");
    glUniform1f(_areaMask->UniformLocation("uHasMaskTex"), mask != nullptr ? 1.0f : 0.0f);
    glUniform1i(_areaMask->UniformLocation("_MaskTex"), 1);
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, _textures.Get(mask));
    glActiveTexture(GL_TEXTURE0);
}
