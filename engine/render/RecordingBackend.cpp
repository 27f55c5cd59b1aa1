/*
 * Turns each backend call into a record at the end of one list, which tests then search by type
 * and position; nothing is drawn. The current camera, the name of its own target and the name of
 * the target bound now carry over between calls: BeginCamera sets them, SetRenderTarget and Blit
 * move the bound target, and EndCamera resets them. Colour clears also keep one colour per target
 * name, which ReadPixels hands back as the pixels.
 */
#include "engine/render/RecordingBackend.h"

#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Shader.h"
#include "engine/render/Texture2D.h"

namespace engine {

std::string RecordingBackend::TargetName(const Texture* texture) {
    if (!texture) return "camera";
    // The temporary check comes before the name, so a temporary is recorded under the property it
    // was acquired for, whatever its own name says.
    if (auto* rt = dynamic_cast<const RenderTexture*>(texture); rt && rt->temporaryNameId() != 0)
        return "temp:" + Shader::PropertyName(rt->temporaryNameId());
    if (!texture->name.empty()) return texture->name;
    // The instance id keeps two unnamed textures apart in the record, for example "texture#42".
    return "texture#" + std::to_string(texture->GetInstanceID());
}

RecordedCall& RecordingBackend::Add(RenderCall type) {
    // The reference points into the vector, and the next Add may move its elements, so a caller
    // must finish filling the record before it records anything else.
    RecordedCall& call = recorded.emplace_back();
    call.type = type;
    call.camera = currentCamera;
    return call;
}

void RecordingBackend::BeginFrame(int w, int h) {
    Add(RenderCall::BeginFrame).vector = Vector4{static_cast<float>(w), static_cast<float>(h), 0, 0};
}

void RecordingBackend::EndFrame() {
    Add(RenderCall::EndFrame);
}

void RecordingBackend::BeginCamera(const CameraState& camera) {
    // Set before Add, which stamps the record with currentCamera.
    currentCamera = camera.camera;
    cameraTarget = TargetName(camera.target);
    currentTarget = cameraTarget;
    RecordedCall& call = Add(RenderCall::BeginCamera);
    call.destination = cameraTarget;
    call.color = camera.backgroundColor;
    call.matrices.push_back(camera.view);
    call.cameraState = camera;
    // The clear that belongs to BeginCamera becomes a record of its own. It has to come last,
    // since adding it may invalidate `call`. With other clear flags, a colour stored earlier for
    // this target stays.
    if (camera.clearFlags == CameraClearFlags::Skybox || camera.clearFlags == CameraClearFlags::SolidColor)
        ClearRenderTarget(true, true, camera.backgroundColor);
}

void RecordingBackend::EndCamera() {
    // Recorded before the camera is dropped, so the record still names the camera that ends.
    Add(RenderCall::EndCamera);
    currentCamera = nullptr;
    cameraTarget = currentTarget = "camera";
}

void RecordingBackend::SetRenderTarget(const RenderTexture* target) {
    // For a camera that draws into a texture, null resolves to that texture's name, not to
    // "camera".
    currentTarget = target ? TargetName(target) : cameraTarget;
    Add(RenderCall::SetRenderTarget).destination = currentTarget;
}

void RecordingBackend::ClearRenderTarget(bool clearDepth, bool clearColor, const Color& background) {
    RecordedCall& call = Add(RenderCall::ClearRenderTarget);
    call.destination = currentTarget;
    call.flag = clearColor;
    call.color = background;
    // A depth-only clear is recorded but leaves the stored colour alone.
    if (!clearColor) return;
    for (Cleared& c : clearColors)
        if (c.target == currentTarget) {
            // One entry per target name: clearing "camera" to red and then to blue leaves a single
            // blue entry.
            c.color = background;
            return;
        }
    clearColors.push_back({currentTarget, background});
}

void RecordingBackend::DrawMesh(const Mesh& mesh, const Material& material, int pass,
                                std::span<const Matrix4x4> matrices, std::span<const Color> instanceColors) {
    RecordedCall& call = Add(RenderCall::DrawMesh);
    call.meshId = mesh.id();
    call.materialId = material.id();
    call.materialName = material.name;
    call.pass = pass;
    call.instances = static_cast<int>(matrices.size());
    // Copied, because the span belongs to the caller, which may reuse its storage after the call,
    // as RenderPipeline does with its batch.
    call.matrices.assign(matrices.begin(), matrices.end());
    call.destination = currentTarget;
    if (!instanceColors.empty()) call.color = instanceColors[0];
}

int RecordingBackend::DrawText(const TextDraw& text) {
    RecordedCall& call = Add(RenderCall::DrawText);
    call.text = std::string(text.text);
    call.color = text.color;
    call.matrices.push_back(text.matrix);
    call.value = text.lineHeight;
    call.destination = currentTarget;
    // Each label counts as a draw call of its own, as no batch is held open here.
    return 1;
}

void RecordingBackend::Blit(const Texture* source, const RenderTexture* destination, const Material* material,
                            int pass) {
    RecordedCall& call = Add(RenderCall::Blit);
    call.source = source ? TargetName(source) : cameraTarget;
    call.destination = destination ? TargetName(destination) : cameraTarget;
    if (material) {
        call.materialId = material->id();
        call.materialName = material->name;
    }
    call.pass = pass;
    // Later draws without a SetRenderTarget are recorded into the blit's destination. CopyTexture
    // leaves the bound target as it was.
    currentTarget = call.destination;
}

void RecordingBackend::CopyTexture(const Texture* source, const RenderTexture* destination) {
    RecordedCall& call = Add(RenderCall::CopyTexture);
    call.source = source ? TargetName(source) : cameraTarget;
    call.destination = destination ? TargetName(destination) : cameraTarget;
}

void RecordingBackend::SetGlobalFloat(int id, float value) {
    RecordedCall& call = Add(RenderCall::SetGlobalFloat);
    call.propertyId = id;
    call.value = value;
}

void RecordingBackend::SetGlobalVector(int id, const Vector4& value) {
    RecordedCall& call = Add(RenderCall::SetGlobalVector);
    call.propertyId = id;
    call.vector = value;
}

void RecordingBackend::SetGlobalTexture(int id, const Texture* texture) {
    RecordedCall& call = Add(RenderCall::SetGlobalTexture);
    call.propertyId = id;
    call.source = texture ? TargetName(texture) : "";
}

void RecordingBackend::SetGlobalKeyword(int id, bool enabled) {
    RecordedCall& call = Add(RenderCall::SetGlobalKeyword);
    call.propertyId = id;
    call.flag = enabled;
}

void RecordingBackend::BeginUi(int w, int h) {
    Add(RenderCall::BeginUi).vector = Vector4{static_cast<float>(w), static_cast<float>(h), 0, 0};
}

int RecordingBackend::DrawUiQuad(const UiQuad& quad) {
    RecordedCall& call = Add(RenderCall::DrawUiQuad);
    call.color = quad.color;
    // Two opposite corners, bottom-left and top-right, share one vector: a quad from (10, 20) to
    // (110, 70) gives (10, 20, 110, 70).
    call.vector = Vector4{quad.corners[0].x, quad.corners[0].y, quad.corners[2].x, quad.corners[2].y};
    call.flag = quad.clipped;
    return 1;
}

int RecordingBackend::DrawUiText(const UiText& text) {
    RecordedCall& call = Add(RenderCall::DrawUiText);
    call.text = std::string(text.text);
    call.color = text.color;
    call.value = text.fontSize;
    return 1;
}

void RecordingBackend::EndUi() {
    Add(RenderCall::EndUi);
}

bool RecordingBackend::ReadPixels(const RenderTexture* source, const Rect& area, std::span<Color32> out) {
    std::string target = TargetName(source);
    Add(RenderCall::ReadPixels).source = target;
    Color32 fill{};
    // A target with no stored clear colour keeps the value-initialised fill.
    for (const Cleared& c : clearColors)
        if (c.target == target) fill = Color32::From(c.color);
    for (Color32& p : out)
        p = fill;
    return true;
}

int RecordingBackend::Count(RenderCall type) const {
    int n = 0;
    for (const RecordedCall& c : recorded)
        n += c.type == type;
    return n;
}

std::vector<const RecordedCall*> RecordingBackend::Of(RenderCall type) const {
    std::vector<const RecordedCall*> out;
    // The pointers go into the recorded list, so they hold only until the next call is recorded or
    // Clear runs.
    for (const RecordedCall& c : recorded)
        if (c.type == type) out.push_back(&c);
    return out;
}

int RecordingBackend::IndexOf(RenderCall type, int from) const {
    // A negative `from` starts at 0 and one past the end finds nothing. Passing the last result
    // plus 1 steps through the calls of a type.
    for (int i = from < 0 ? 0 : from; i < static_cast<int>(recorded.size()); ++i)
        if (recorded[static_cast<std::size_t>(i)].type == type) return i;
    return -1;
}

int RecordingBackend::LastIndexOf(RenderCall type) const {
    // The signed index lets an empty list start at -1 and skip the loop.
    for (int i = static_cast<int>(recorded.size()) - 1; i >= 0; --i)
        if (recorded[static_cast<std::size_t>(i)].type == type) return i;
    return -1;
}

} // namespace engine
