/*
 * Keeps one entry per texture instance id and builds its GL objects when they are first asked for.
 * ImageFor serves samplers: it passes render textures on to TargetFor, uploads Texture2D pixels
 * through Upload, and answers with the white texture when it has nothing better. Both paths
 * compare the version stored in the entry with the texture's own to decide whether to rebuild,
 * then end in ApplySampling. Release empties an entry and must run before the entry is erased,
 * because an entry does not free its GL names by itself. The methods that touch GL need the
 * current context and leave GL_TEXTURE_2D bound to whatever they used last.
 */
#include "engine/render/gl/GlTextureCache.h"

#include <GLES3/gl3.h>

#include <cstdio>
#include <string>

#include "engine/core/Log.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Texture2D.h"

namespace engine {
namespace {

struct Format {
    GLint internalFormat;
    GLenum format;
    GLenum type;
};

// The three values have to form a combination that glTexImage2D accepts in ES 3.0, so change them
// together. ARGBHalf without half-float support gets the same 8-bit triple as the default.
Format ColorFormat(RenderTextureFormat f, bool halfFloat) {
    switch (f) {
    case RenderTextureFormat::ARGBHalf:
        if (halfFloat) return {GL_RGBA16F, GL_RGBA, GL_HALF_FLOAT};
        return {GL_RGBA8, GL_RGBA, GL_UNSIGNED_BYTE};
    case RenderTextureFormat::R8:
        return {GL_R8, GL_RED, GL_UNSIGNED_BYTE};
    case RenderTextureFormat::Depth:
        return {GL_DEPTH_COMPONENT24, GL_DEPTH_COMPONENT, GL_UNSIGNED_INT};
    case RenderTextureFormat::Default:
    case RenderTextureFormat::ARGB32:
        break;
    }
    return {GL_RGBA8, GL_RGBA, GL_UNSIGNED_BYTE};
}

// Pads to four digits, the usual width of GL enums: 36054 becomes "0x8CD6".
std::string Hex(unsigned value) {
    char text[16];
    std::snprintf(text, sizeof text, "0x%04X", value);
    return text;
}

// An unnamed texture is told apart by its instance id, so a log line still points at one object.
std::string NameOf(const Texture& t) {
    return t.name.empty() ? "texture #" + std::to_string(t.GetInstanceID()) : "'" + t.name + "'";
}

} // namespace

GlTextureCache::GlTextureCache() {
    const unsigned char white[4] = {255, 255, 255, 255};
    glGenTextures(1, &whiteTexture);
    glBindTexture(GL_TEXTURE_2D, whiteTexture);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, white);
    // The default minification filter expects mipmaps, and a texture without them would be
    // incomplete and not sample as white.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
}

// The white texture belongs to no entry, so Clear leaves it and it is deleted here.
GlTextureCache::~GlTextureCache() {
    Clear();
    if (whiteTexture) glDeleteTextures(1, &whiteTexture);
}

GlTextureCache::Image GlTextureCache::ImageFor(const Texture* texture, bool& uploaded) {
    uploaded = false;
    if (!texture) return {whiteTexture, 1, 1};
    if (auto* rt = dynamic_cast<const RenderTexture*>(texture)) {
        const Target* target = TargetFor(*rt);
        // A target that could not be completed samples as white, so the caller has a valid texture
        // to bind.
        if (!target) return {whiteTexture, 1, 1};
        return {target->texture, target->width, target->height};
    }
    // Also guards the static_cast in Upload, which does no check of its own.
    if (!dynamic_cast<const Texture2D*>(texture)) return {whiteTexture, 1, 1};
    Entry& e = entries[texture->GetInstanceID()];
    // A new entry holds version 0, so the first upload depends on the texture reporting another
    // number.
    if (e.version != texture->version()) {
        e.owner = const_cast<Texture*>(texture);
        Upload(*texture, e);
        uploaded = true;
    }
    // Runs on every request, since filter and wrap are compared separately from the version.
    ApplySampling(*texture, e);
    return e.image;
}

void GlTextureCache::Upload(const Texture& texture, Entry& e) {
    const auto& image = static_cast<const Texture2D&>(texture);
    if (!e.image.texture) glGenTextures(1, &e.image.texture);
    glBindTexture(GL_TEXTURE_2D, e.image.texture);
    // Unpack alignment is context state that other code may have changed, so it is set for tightly
    // packed rows before each upload.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    // Row 0 of a Texture2D is its bottom row, which is where GL starts too.
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, image.width(), image.height(), 0, GL_RGBA, GL_UNSIGNED_BYTE,
                 image.GetPixels32().data());
    e.image.width = image.width();
    e.image.height = image.height();
    e.version = texture.version();
    e.filter = -1; // mipmaps (if any) are made again from the new pixels
}

void GlTextureCache::ApplySampling(const Texture& texture, Entry& e) {
    int filter = static_cast<int>(texture.filterMode), wrap = static_cast<int>(texture.wrapMode);
    // Upload and Release put -1 into the stored filter to get past this test, so new GL objects
    // receive their parameters.
    if (filter == e.filter && wrap == e.wrap) return;
    e.filter = filter;
    e.wrap = wrap;
    glBindTexture(GL_TEXTURE_2D, e.isTarget ? e.target.texture : e.image.texture);
    // ES 3.0 does not filter plain depth textures linearly; one set to GL_LINEAR would be
    // incomplete.
    bool depth = e.isTarget && !e.target.hasColor;
    GLint mag = texture.filterMode == FilterMode::Point || depth ? GL_NEAREST : GL_LINEAR;
    GLint min = mag;
    // Trilinear on a render target stays plain linear: its pixels change with drawing, and mipmaps
    // made here would not follow. Magnification never reads mipmaps, so only `min` changes.
    if (texture.filterMode == FilterMode::Trilinear && !e.isTarget) {
        glGenerateMipmap(GL_TEXTURE_2D);
        min = GL_LINEAR_MIPMAP_LINEAR;
    }
    GLint repeat = texture.wrapMode == TextureWrapMode::Repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, min);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, mag);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, repeat);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, repeat);
}

// The pointer leads into the map's node: it survives the adding of other entries, but not Prune or
// Clear erasing this one, and a remake changes what it points to.
const GlTextureCache::Target* GlTextureCache::TargetFor(const RenderTexture& texture) {
    Entry& e = entries[texture.GetInstanceID()];
    if (!e.isTarget || e.version != texture.version()) {
        e.owner = const_cast<RenderTexture*>(&texture);
        MakeTarget(texture, e);
    }
    // MakeTarget records the version even when it fails, so a broken target is not retried until
    // the texture's version changes.
    if (e.failed) return nullptr;
    ApplySampling(texture, e);
    return &e.target;
}

void GlTextureCache::MakeTarget(const RenderTexture& texture, Entry& e) {
    // Deletes the GL objects of the earlier version before their names are overwritten, and resets
    // the failure flag and sampling state.
    Release(e);
    e.owner = const_cast<RenderTexture*>(&texture);
    e.isTarget = true;
    e.version = texture.version();
    const RenderTextureDescriptor& d = texture.descriptor();
    Target& t = e.target;
    t.width = d.width;
    t.height = d.height;
    t.hasColor = d.colorFormat != RenderTextureFormat::Depth;

    // A target can be requested while another is being drawn into, so the bound framebuffer is put
    // back at the end.
    GLint previous = 0;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &previous);
    glGenFramebuffers(1, &t.framebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, t.framebuffer);
    // Half-float support is read at this moment; targets already made keep their format if the
    // setting changes later.
    Format f = ColorFormat(d.colorFormat, halfFloat);
    glGenTextures(1, &t.texture);
    glBindTexture(GL_TEXTURE_2D, t.texture);
    // Null pixels only reserve storage: the contents are undefined until something clears or draws
    // the target.
    glTexImage2D(GL_TEXTURE_2D, 0, f.internalFormat, d.width, d.height, 0, f.format, f.type, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glFramebufferTexture2D(GL_FRAMEBUFFER, t.hasColor ? GL_COLOR_ATTACHMENT0 : GL_DEPTH_ATTACHMENT,
                           GL_TEXTURE_2D, t.texture, 0);
    // A depth-only target already has its texture as the depth attachment. For the others, 1 to 16
    // bits give a 16-bit buffer and anything above gives 24, so a request for 32 gets 24.
    if (t.hasColor && d.depthBufferBits > 0) {
        glGenRenderbuffers(1, &t.depthBuffer);
        glBindRenderbuffer(GL_RENDERBUFFER, t.depthBuffer);
        glRenderbufferStorage(GL_RENDERBUFFER,
                              d.depthBufferBits <= 16 ? GL_DEPTH_COMPONENT16 : GL_DEPTH_COMPONENT24, d.width,
                              d.height);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, t.depthBuffer);
    }
    // There is no colour to write or read. The setting belongs to the framebuffer object, so
    // making it once is enough.
    if (!t.hasColor) {
        const GLenum none = GL_NONE;
        glDrawBuffers(1, &none);
        glReadBuffer(GL_NONE);
    }
    // Has to be asked while the new framebuffer is still bound.
    GLenum status = glCheckFramebufferStatus(GL_FRAMEBUFFER);
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(previous));
    if (status != GL_FRAMEBUFFER_COMPLETE) {
        Log::Error("GlRenderBackend", "render texture " + NameOf(texture) + " (" + std::to_string(d.width) +
                                          "x" + std::to_string(d.height) +
                                          ") cannot be drawn into: framebuffer status " + Hex(status));
        e.failed = true;
    }
}

// The owner is left as it is: MakeTarget goes on using the entry, while Prune and Clear drop it.
void GlTextureCache::Release(Entry& e) {
    if (e.image.texture) glDeleteTextures(1, &e.image.texture);
    if (e.target.texture) glDeleteTextures(1, &e.target.texture);
    if (e.target.depthBuffer) glDeleteRenderbuffers(1, &e.target.depthBuffer);
    if (e.target.framebuffer) glDeleteFramebuffers(1, &e.target.framebuffer);
    e.image = Image{};
    e.target = Target{};
    e.isTarget = false;
    e.failed = false;
    e.filter = e.wrap = -1;
    e.version = 0;
}

// Passing null removes the registration instead of storing an empty one.
void GlTextureCache::SetNamed(int nameId, Texture* texture) {
    if (texture)
        named[nameId] = texture;
    else
        named.erase(nameId);
}

Texture* GlTextureCache::Named(int nameId) const {
    auto it = named.find(nameId);
    return it == named.end() ? nullptr : it->second.get();
}

void GlTextureCache::Prune() {
    for (auto it = entries.begin(); it != entries.end();)
        if (!it->second.owner) {
            // The GL names are lost once the entry is erased, so they are deleted first.
            Release(it->second);
            it = entries.erase(it);
        } else {
            ++it;
        }
}

// Named registrations and the white texture stay.
void GlTextureCache::Clear() {
    for (auto& [id, e] : entries)
        Release(e);
    entries.clear();
}

} // namespace engine
