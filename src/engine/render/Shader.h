#pragma once

#include "engine/base/Object.h"
#include "engine/base/Singleton.h"
#include "engine/render/Texture.h"

#include <map>
#include <string>
#include <string_view>
#include <variant>

namespace engine {

/// A GL program. It is compiled when first drawn with, unless ShaderCache::compileAll() came first, and again after
/// the GL context was lost. One that does not compile gives a log line and draws nothing.
///
/// The standard vertex stage hands on `v_color` and `v_texCoord`; the node's own texture is `u_texture`. A fragment
/// source must not declare these three, nor a default precision. Colours are premultiplied by alpha throughout.
class Shader : public Object {
public:
    explicit Shader(std::string fragmentSource);
    ~Shader() override;

    /// Makes this the current program, compiling it if that is due. False if it is broken. For the renderer.
    bool use();
    /// Where the uniform is in the current program, or -1. For the renderer.
    int location(std::string_view uniform);

private:
    std::string m_fragmentSource;
    std::map<std::string, int, std::less<>> m_locations;
    unsigned m_name = 0;
    int m_context = 0;
};

/// The values that one node gives to its program. Each sampler gets a texture unit of its own.
class Uniforms {
public:
    void set(std::string_view name, std::variant<float, Ref<Texture>> value);
    /// Hands the values to the current program. For the renderer.
    void apply(Shader& shader) const;

private:
    std::map<std::string, std::variant<float, Ref<Texture>>, std::less<>> m_values;
};

/// Programs shared by key. It starts with the built-in ones.
class ShaderCache : public Singleton<ShaderCache> {
public:
    /// Texture times vertex colour: what a node without a program of its own is drawn with.
    static constexpr std::string_view kStandard = "ShaderPositionTextureColor";
    /// The texture as it is.
    static constexpr std::string_view kUntinted = "ShaderPositionTexture";
    /// The texture's brightness times vertex colour, as for a disabled button.
    static constexpr std::string_view kGrey = "ShaderGrey";

    ShaderCache();

    /// Null for an unknown key.
    Shader* find(std::string_view key) const;
    /// The program under the key, made from the source if there is none yet.
    Shader* findOrAdd(std::string_view key, std::string_view fragmentSource);
    /// Compiles those that the current GL context lacks. A software driver takes milliseconds over each, which is
    /// better spent as GL starts than amid the first frame that draws with one.
    void compileAll();

private:
    std::map<std::string, Ref<Shader>, std::less<>> m_shaders;
};

} // namespace engine
