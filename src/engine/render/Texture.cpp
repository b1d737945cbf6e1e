#include "engine/render/Texture.h"

#include "engine/render/Renderer.h"

#include <GLES2/gl2.h>

#include <algorithm>

namespace engine {
namespace {

GLuint createBoundTexture(int width, int height, const void* pixels)
{
    GLuint name = 0;
    glGenTextures(1, &name);
    glBindTexture(GL_TEXTURE_2D, name);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels);
    return name;
}

} // namespace

Texture::Texture(Image image, std::string file)
    : m_image(std::move(image)), m_file(std::move(file)), m_width(m_image.width()), m_height(m_image.height())
{}

Texture::Texture(int width, int height) : m_width(width), m_height(height) {}

Texture::~Texture()
{
    if (m_name && m_context == Renderer::context())
        glDeleteTextures(1, &m_name);
}

Ref<Texture> Texture::create(std::string_view file)
{
    auto image = Image::load(file);
    return image ? make<Texture>(std::move(*image), std::string(file)) : nullptr;
}

void Texture::update(const Image& patch, int x, int y)
{
    m_image.paste(patch, x, y);
    const int top = std::clamp(y, 0, m_image.height());
    const int bottom = std::clamp(y + patch.height(), 0, m_image.height());
    m_staleTop = m_staleTop < m_staleBottom ? std::min(m_staleTop, top) : top;
    m_staleBottom = std::max(m_staleBottom, bottom);
}

void Texture::write(const Image& patch, int x, int y)
{
    if (!m_image.empty() || !m_file.empty() || !Renderer::context() || x < 0 || y < 0 || x + patch.width() > m_width ||
        y + patch.height() > m_height)
        return;
    glBindTexture(GL_TEXTURE_2D, upload());
    glTexSubImage2D(GL_TEXTURE_2D, 0, x, y, patch.width(), patch.height(), GL_RGBA, GL_UNSIGNED_BYTE,
                    patch.pixels().data());
    ++Renderer::instance().statistics().textureUploads;
}

void Texture::dropPixels()
{
    if (!m_file.empty())
        m_image = {};
}

unsigned Texture::upload()
{
    if (m_context != Renderer::context()) {
        m_context = Renderer::context();
        if (m_image.empty() && !m_file.empty())
            m_image = Image::load(m_file).value_or(Image(1, 1));
        m_name = m_image.empty() ? createBoundTexture(m_width, m_height, nullptr)
                                 : createBoundTexture(m_image.width(), m_image.height(), m_image.pixels().data());
        if (!m_file.empty())
            Renderer::instance().placeInAtlas(*this);
    } else if (m_staleTop < m_staleBottom) {
        glBindTexture(GL_TEXTURE_2D, m_name);
        glTexSubImage2D(GL_TEXTURE_2D, 0, 0, m_staleTop, m_width, m_staleBottom - m_staleTop, GL_RGBA, GL_UNSIGNED_BYTE,
                        &m_image.at(0, m_staleTop));
    } else {
        return m_name;
    }
    m_staleTop = m_staleBottom = 0;
    ++Renderer::instance().statistics().textureUploads;
    return m_name;
}

} // namespace engine
