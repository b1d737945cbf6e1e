/*
 * Builds GL programs from fragment sources and sets their uniforms. The constructors make no GL
 * call: use() compiles and links when the context number differs from the one last built for, then
 * makes the program current. Uniforms::apply() writes to whatever program is current, so use() on
 * the same shader must come first. ShaderCache keeps one Shader to a key.
 */
#include "engine/render/Shader.h"

#include "engine/base/Log.h"
#include "engine/render/Renderer.h"
#include "engine/render/VertexAttributes.h"

#include <GLES2/gl2.h>

#include <array>

namespace engine {
namespace {

constexpr std::string_view kVertexSource = R"(
attribute vec2 a_position;
attribute float a_depth;
attribute vec4 a_color;
attribute vec2 a_texCoord;
uniform mat4 u_projection;
varying vec4 v_color;
varying vec2 v_texCoord;
void main()
{
    gl_Position = u_projection * vec4(a_position, a_depth, 1.0);
    v_color = a_color;
    v_texCoord = a_texCoord;
})";

// Medium precision cannot address every pixel of a large texture.
constexpr std::string_view kFragmentPrelude = R"(
#ifdef GL_FRAGMENT_PRECISION_HIGH
precision highp float;
#else
precision mediump float;
#endif
uniform sampler2D u_texture;
varying vec4 v_color;
varying vec2 v_texCoord;
)";

// Both factors are premultiplied, so the product is too: an opaque red texel (1, 0, 0, 1) under
// half-transparent white (0.5, 0.5, 0.5, 0.5) gives (0.5, 0, 0, 0.5).
constexpr std::string_view kStandardSource = R"(
void main()
{
    gl_FragColor = texture2D(u_texture, v_texCoord) * v_color;
})";

constexpr std::string_view kUntintedSource = R"(
void main()
{
    gl_FragColor = texture2D(u_texture, v_texCoord);
})";

// The weights add up to 1, so white stays white, while pure red becomes a grey of 0.299. The tint
// is applied afterwards and keeps its hue.
constexpr std::string_view kGreySource = R"(
void main()
{
    vec4 texel = texture2D(u_texture, v_texCoord);
    gl_FragColor = vec4(vec3(dot(texel.rgb, vec3(0.299, 0.587, 0.114))), texel.a) * v_color;
})";

using Message = std::array<char, 1024>;

bool attachStage(GLuint program, GLenum type, const std::string& source)
{
    const GLuint stage = glCreateShader(type);
    const char* const text = source.c_str();
    glShaderSource(stage, 1, &text, nullptr);
    glCompileShader(stage);
    GLint compiled = GL_FALSE;
    glGetShaderiv(stage, GL_COMPILE_STATUS, &compiled);
    if (compiled) {
        glAttachShader(program, stage);
    } else {
        Message message{};
        glGetShaderInfoLog(stage, message.size(), nullptr, message.data());
        logDefect("a shader does not compile: {}", message.data());
    }
    // An attached stage is only marked here and lives on until its program is deleted; one that
    // failed to compile goes at once.
    glDeleteShader(stage);
    return compiled;
}

bool link(GLuint program)
{
    const auto bind = [&](Attribute slot, const char* name) {
        glBindAttribLocation(program, static_cast<GLuint>(slot), name);
    };
    // Slots take effect only at linking, so they are bound before it. Fixed slots let one vertex
    // layout serve each program built here.
    bind(Attribute::Position, "a_position");
    bind(Attribute::Color, "a_color");
    bind(Attribute::TexCoord, "a_texCoord");
    bind(Attribute::Depth, "a_depth");
    glLinkProgram(program);
    GLint linked = GL_FALSE;
    glGetProgramiv(program, GL_LINK_STATUS, &linked);
    if (!linked) {
        Message message{};
        glGetProgramInfoLog(program, message.size(), nullptr, message.data());
        logDefect("a shader does not link: {}", message.data());
    }
    return linked;
}

/// 0 if it fails.
GLuint buildProgram(const std::string& fragmentSource)
{
    const GLuint program = glCreateProgram();
    if (attachStage(program, GL_VERTEX_SHADER, std::string(kVertexSource)) &&
        attachStage(program, GL_FRAGMENT_SHADER, std::string(kFragmentPrelude) + fragmentSource) && link(program))
        return program;
    glDeleteProgram(program);
    return 0;
}

} // namespace

Shader::Shader(std::string fragmentSource) : m_fragmentSource(std::move(fragmentSource)) {}

Shader::~Shader()
{
    // A name means something only in the context that made it; in a later one the same number may
    // belong to another program.
    if (m_name && m_context == Renderer::context())
        glDeleteProgram(m_name);
}

bool Shader::use()
{
    if (m_context != Renderer::context()) {
        // Noted before the build, so that a source that fails is logged once for each context
        // rather than at each use. The old name went with its context and is not deleted.
        m_context = Renderer::context();
        m_name = buildProgram(m_fragmentSource);
        // Locations hold only for the program they were asked of.
        m_locations.clear();
    }
    glUseProgram(m_name);
    return m_name != 0;
}

int Shader::location(std::string_view uniform)
{
    if (const auto known = m_locations.find(uniform); known != m_locations.end())
        return known->second;
    const std::string name(uniform);
    // A name that the program lacks is kept as -1, which glUniform calls ignore.
    return m_locations[name] = glGetUniformLocation(m_name, name.c_str());
}

void Uniforms::set(std::string_view name, std::variant<float, Ref<Texture>> value)
{
    m_values.insert_or_assign(std::string(name), std::move(value));
}

void Uniforms::apply(Shader& shader) const
{
    // Unit 0 is left to u_texture, whose sampler keeps its initial value of 0. The increment comes
    // first, so two textures here take units 1 and 2, and the last one stays active.
    GLint unit = 0;
    for (const auto& [name, value] : m_values) {
        if (const float* number = std::get_if<float>(&value)) {
            glUniform1f(shader.location(name), *number);
        } else {
            Texture* const texture = std::get<Ref<Texture>>(value);
            glActiveTexture(GL_TEXTURE0 + ++unit);
            glBindTexture(GL_TEXTURE_2D, texture ? texture->upload() : 0);
            glUniform1i(shader.location(name), unit);
        }
    }
}

ShaderCache::ShaderCache()
{
    findOrAdd(kStandard, kStandardSource);
    findOrAdd(kUntinted, kUntintedSource);
    findOrAdd(kGrey, kGreySource);
}

void ShaderCache::compileAll()
{
    // Programs already built in this context are merely bound again, and the last of the map is
    // left current.
    for (const auto& [key, shader] : m_shaders)
        shader->use();
}

Shader* ShaderCache::find(std::string_view key) const
{
    const auto found = m_shaders.find(key);
    return found == m_shaders.end() ? nullptr : found->second.get();
}

Shader* ShaderCache::findOrAdd(std::string_view key, std::string_view fragmentSource)
{
    // A known key wins: the source passed with it is then ignored.
    if (Shader* known = find(key))
        return known;
    return m_shaders[std::string(key)] = make<Shader>(std::string(fragmentSource));
}

} // namespace engine
