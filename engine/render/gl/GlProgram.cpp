/*
 * Compiles a vertex and a fragment source with extra defines, links them and builds the table of
 * uniforms that draws walk later. Link reads the active uniforms, gives each a role by its name,
 * assigns texture units to samplers and stores the locations of engine uniforms by role. A failed
 * compile or link returns null with the stage and GL's log in the error text, and deletes the GL
 * objects made so far.
 */
#include "engine/render/gl/GlProgram.h"

#include <GLES3/gl3.h>

#include "engine/render/Shader.h"

namespace engine {
namespace {

constexpr std::string_view VersionLine = "#version 300 es";

// Puts the defines after the #version line, which must stay first.
std::string WithDefines(std::string_view source, std::string_view defines) {
    // Blank space before #version is skipped in the test, so a source that opens with an empty
    // line is still recognised as having one.
    std::size_t start = source.find_first_not_of(" \t\r\n");
    std::string out;
    if (start != std::string_view::npos && source.substr(start, VersionLine.size()) == VersionLine) {
        std::size_t lineEnd = source.find('\n', start);
        if (lineEnd == std::string_view::npos) lineEnd = source.size();
        out.append(source.substr(0, lineEnd)).append("\n").append(defines);
        // The newline after the version line was already written before the defines, so the rest
        // starts one character later.
        if (lineEnd < source.size()) out.append(source.substr(lineEnd + 1));
    } else {
        // Without a version line the source is taken as GLSL ES 3.00 and gets the line in front.
        out.append(VersionLine).append("\n").append(defines).append(source);
    }
    return out;
}

std::string InfoLog(GLuint object, bool isProgram) {
    GLint length = 0;
    isProgram ? glGetProgramiv(object, GL_INFO_LOG_LENGTH, &length)
              : glGetShaderiv(object, GL_INFO_LOG_LENGTH, &length);
    // The length GL reports includes the terminating zero, so 1 means an empty log.
    if (length <= 1) return "no log";
    std::string log(static_cast<std::size_t>(length), '\0');
    isProgram ? glGetProgramInfoLog(object, length, nullptr, log.data())
              : glGetShaderInfoLog(object, length, nullptr, log.data());
    while (!log.empty() && (log.back() == '\0' || log.back() == '\n'))
        log.pop_back();
    return log;
}

GLuint Compile(GLenum stage, const std::string& source, std::string& error) {
    GLuint shader = glCreateShader(stage);
    const char* text = source.c_str();
    // A null length array tells GL to read the text up to its terminating zero.
    glShaderSource(shader, 1, &text, nullptr);
    glCompileShader(shader);
    GLint ok = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        error = std::string(stage == GL_VERTEX_SHADER ? "vertex" : "fragment") +
                " stage: " + InfoLog(shader, false);
        glDeleteShader(shader);
        return 0;
    }
    return shader;
}

// Link gives a texture unit to the types listed here; a uniform of another type keeps unit -1 and
// is set as a plain value.
bool IsSamplerType(GLenum type) {
    switch (type) {
    case GL_SAMPLER_2D:
    case GL_SAMPLER_2D_SHADOW:
    case GL_SAMPLER_3D:
    case GL_SAMPLER_CUBE:
    case GL_SAMPLER_2D_ARRAY:
    case GL_INT_SAMPLER_2D:
    case GL_UNSIGNED_INT_SAMPLER_2D:
        return true;
    default:
        return false;
    }
}

// Engine names are matched whole first, then the suffix: "_MainTex_TexelSize" becomes TexelSize,
// while a bare "_TexelSize" has no texture name in front and counts as a property.
GlUniformRole RoleOf(std::string_view name) {
    struct Named {
        std::string_view name;
        GlUniformRole role;
    };
    static constexpr Named Engine[] = {
        {"u_ViewProj", GlUniformRole::ViewProj},         {"u_LightDir", GlUniformRole::LightDir},
        {"u_LightColor", GlUniformRole::LightColor},     {"u_Ambient", GlUniformRole::Ambient},
        {"u_ShadowMatrix", GlUniformRole::ShadowMatrix}, {"u_ShadowMap", GlUniformRole::ShadowMap},
        {"u_ShadowParams", GlUniformRole::ShadowParams}, {"u_ScreenParams", GlUniformRole::ScreenParams},
        {"u_AlphaOnly", GlUniformRole::AlphaOnly},       {"u_CameraDepth", GlUniformRole::CameraDepth},
    };
    for (const Named& n : Engine)
        if (n.name == name) return n.role;
    constexpr std::string_view TexelSuffix = "_TexelSize";
    if (name.size() > TexelSuffix.size() && name.substr(name.size() - TexelSuffix.size()) == TexelSuffix)
        return GlUniformRole::TexelSize;
    return GlUniformRole::Property;
}

} // namespace

std::unique_ptr<GlProgram> GlProgram::Link(std::string_view vertex, std::string_view fragment,
                                           std::string_view defines, std::string& error) {
    GLuint vs = Compile(GL_VERTEX_SHADER, WithDefines(vertex, defines), error);
    if (!vs) return nullptr;
    GLuint fs = Compile(GL_FRAGMENT_SHADER, WithDefines(fragment, defines), error);
    if (!fs) {
        glDeleteShader(vs);
        return nullptr;
    }
    GLuint id = glCreateProgram();
    glAttachShader(id, vs);
    glAttachShader(id, fs);
    glLinkProgram(id);
    // An attached shader is only marked here and goes away with the program, so neither needs
    // deleting again on the failure path below.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = GL_FALSE;
    glGetProgramiv(id, GL_LINK_STATUS, &ok);
    if (!ok) {
        error = "link: " + InfoLog(id, true);
        glDeleteProgram(id);
        return nullptr;
    }

    auto result = std::unique_ptr<GlProgram>(new GlProgram());
    result->program = id;
    // The array has no initialiser, and Location must answer -1 for roles the program does not
    // use.
    for (int& location : result->roleLocations)
        location = -1;
    // glUniform1i writes to the program in use, so this one is made current for the loop and the
    // earlier one put back. The renderer tracks the current program itself and would otherwise
    // skip a glUseProgram it needs.
    GLint previous = 0;
    glGetIntegerv(GL_CURRENT_PROGRAM, &previous);
    glUseProgram(id);
    GLint count = 0, longest = 0;
    glGetProgramiv(id, GL_ACTIVE_UNIFORMS, &count);
    glGetProgramiv(id, GL_ACTIVE_UNIFORM_MAX_LENGTH, &longest);
    std::string name(static_cast<std::size_t>(longest > 0 ? longest : 1), '\0');
    for (GLint i = 0; i < count; ++i) {
        GLsizei length = 0;
        GLint size = 0;
        GLenum type = 0;
        glGetActiveUniform(id, static_cast<GLuint>(i), longest, &length, &size, &type, name.data());
        std::string_view view(name.data(), static_cast<std::size_t>(length));
        // Uniform blocks' members have no location; arrays report "name[0]".
        GLint location = glGetUniformLocation(id, std::string(view).c_str());
        if (location < 0) continue;
        // The location was looked up with the full name; the role and property use the bare one,
        // so "_Weights[0]" is stored as "_Weights".
        if (auto bracket = view.find('['); bracket != std::string_view::npos) view = view.substr(0, bracket);
        GlUniform u;
        u.location = location;
        u.type = type;
        u.role = RoleOf(view);
        if (u.role == GlUniformRole::Property) u.propertyId = Shader::PropertyToID(view);
        // The id is that of the texture itself: "_MainTex_TexelSize" carries the id of "_MainTex",
        // so the size comes from whatever image is bound for it.
        if (u.role == GlUniformRole::TexelSize)
            u.propertyId =
                Shader::PropertyToID(view.substr(0, view.size() - std::string_view("_TexelSize").size()));
        if (IsSamplerType(type)) {
            // Units are handed out in the order of the active uniforms, 0 for the first sampler
            // and 1 for the second. The value stays with the program, so draws only have to bind
            // textures to those units.
            u.unit = result->units++;
            glUniform1i(location, u.unit);
        }
        if (u.role != GlUniformRole::Property && u.role != GlUniformRole::TexelSize)
            result->roleLocations[static_cast<int>(u.role)] = location;
        result->list.push_back(u);
    }
    glUseProgram(static_cast<GLuint>(previous));
    return result;
}

GlProgram::~GlProgram() {
    if (program) glDeleteProgram(program);
}

} // namespace engine
