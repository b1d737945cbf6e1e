#include "engine/render/Texture.h"

#include "engine/render/Renderer.h"

// Of ES 3.0, for its texture swizzle; nothing else of it is called.
#include <GLES3/gl3.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <new>
#include <utility>

namespace engine {
namespace {

/// How many rows of an ink texture go to GL at a time where it takes them as four channels.
constexpr int kInkRowsAtATime = 64;

GLuint createBoundTexture()
{
    GLuint name = 0;
    glGenTextures(1, &name);
    glBindTexture(GL_TEXTURE_2D, name);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    return name;
}

GLuint createBoundTexture(int width, int height, const void* pixels)
{
    const GLuint name = createBoundTexture();
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels);
    return name;
}

/// Whether the current context shows a texture of one byte a pixel as that byte in all four channels: from ES 3.0
/// on, a swizzle does.
bool showsOneByteAsFour()
{
    static int checked = 0;
    static bool swizzles = false;
    if (checked != Renderer::context()) {
        checked = Renderer::context();
        const auto* version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
        int major = 0;
        swizzles = version && std::sscanf(version, "OpenGL ES %d", &major) == 1 && major >= 3;
    }
    return swizzles;
}

/// What the driver holds for the textures of the context in which the last was sent: those of an earlier context went
/// with it.
struct InDriver {
    int context = 0;
    std::size_t bytes = 0;
};
InDriver inDriver;

} // namespace

Texture::Texture(Image image, std::string file)
    : m_image(std::move(image)), m_file(std::move(file)), m_width(m_image.width()), m_height(m_image.height())
{}

Texture::Texture(int width, int height) : m_width(width), m_height(height) {}

Ref<Texture> Texture::ink(int width, int height)
{
    auto texture = make<Texture>(width, height);
    texture->m_ink = true;
    return texture;
}

void Texture::FreeBytes::operator()(std::uint8_t* bytes) const
{
    std::free(bytes);
}

std::span<const std::uint8_t> Texture::coverage() const
{
    return {m_coverage.get(), m_coverage ? static_cast<std::size_t>(m_width) * m_height : 0};
}

std::uint8_t* Texture::coverageToWrite()
{
    if (!m_coverage) {
        // calloc rather than a value-initialised array, which would write every byte of it at once.
        auto* bytes = static_cast<std::uint8_t*>(std::calloc(static_cast<std::size_t>(m_width) * m_height, 1));
        if (!bytes)
            throw std::bad_alloc();
        m_coverage.reset(bytes);
    }
    return m_coverage.get();
}

std::span<std::uint8_t> Texture::coverageToChange()
{
    if (!m_ink)
        return {};
    return {coverageToWrite(), static_cast<std::size_t>(m_width) * m_height};
}

void Texture::coverageChanged(int top, int bottom, int left, int right)
{
    if (m_ink && markStale(top, bottom, left, right))
        ++m_edition;
}

bool Texture::markStale(int top, int bottom, int left, int right)
{
    top = std::clamp(top, 0, m_height);
    bottom = std::clamp(bottom, 0, m_height);
    left = std::clamp(left, 0, m_width);
    right = std::clamp(right, 0, m_width);
    if (top >= bottom || left >= right)
        return false;
    const bool stale = m_staleTop < m_staleBottom;
    m_staleTop = stale ? std::min(m_staleTop, top) : top;
    m_staleBottom = std::max(m_staleBottom, bottom);
    m_staleLeft = stale ? std::min(m_staleLeft, left) : left;
    m_staleRight = stale ? std::max(m_staleRight, right) : right;
    return true;
}

Image Texture::inkRows(int top, int rows) const
{
    Image image(m_width, rows);
    if (!m_coverage)
        return image;
    for (int y = 0; y < rows; ++y) {
        const std::uint8_t* row = &m_coverage[static_cast<std::size_t>(top + y) * m_width];
        for (int x = 0; x < m_width; ++x)
            image.at(x, y) = {row[x], row[x], row[x], row[x]};
    }
    return image;
}

Texture::~Texture()
{
    if (m_name && m_context == Renderer::context())
        glDeleteTextures(1, &m_name);
    if (m_name && m_context == inDriver.context)
        inDriver.bytes -= m_bytesInDriver;
}

Ref<Texture> Texture::create(std::string_view file)
{
    auto image = Image::load(file);
    return image ? make<Texture>(std::move(*image), std::string(file)) : nullptr;
}

void Texture::update(const Image& patch, int x, int y)
{
    if (m_ink) {
        std::uint8_t* const coverage = coverageToWrite();
        const int left = std::max(x, 0);
        const int right = std::min(x + patch.width(), m_width);
        for (int row = std::max(y, 0); row < std::min(y + patch.height(), m_height); ++row) {
            for (int column = left; column < right; ++column)
                coverage[static_cast<std::size_t>(row) * m_width + column] = patch.at(column - x, row - y).a;
        }
    } else {
        m_image.paste(patch, x, y);
    }
    markStale(y, y + patch.height(), x, x + patch.width());
    ++m_edition;
}

void Texture::write(const Image& patch, int x, int y)
{
    write({{patch, x, y}});
}

void Texture::write(std::initializer_list<Patch> patches)
{
    if (m_ink || !m_image.empty() || !m_file.empty() || !Renderer::context())
        return;
    const auto fits = [&](const Patch& patch) {
        return patch.x >= 0 && patch.y >= 0 && patch.x + patch.pixels.width() <= m_width &&
               patch.y + patch.pixels.height() <= m_height;
    };
    if (std::ranges::none_of(patches, fits))
        return;
    glBindTexture(GL_TEXTURE_2D, upload());
    for (const Patch& patch : patches) {
        if (fits(patch) && !patch.pixels.empty())
            glTexSubImage2D(GL_TEXTURE_2D, 0, patch.x, patch.y, patch.pixels.width(), patch.pixels.height(), GL_RGBA,
                            GL_UNSIGNED_BYTE, patch.pixels.pixels().data());
    }
    ++m_edition;
    ++Renderer::instance().statistics().textureUploads;
}

void Texture::dropPixels()
{
    if (!m_file.empty())
        m_image = {};
}

void Texture::letGoOfInkInDriver()
{
    if (!m_ink || !m_name || m_context != Renderer::context())
        return;
    glDeleteTextures(1, &m_name);
    if (m_context == inDriver.context)
        inDriver.bytes -= m_bytesInDriver;
    m_name = 0;
    m_context = 0;
    m_bytesInDriver = 0;
}

std::size_t Texture::bytesHere() const
{
    return m_image.pixels().size_bytes() + coverage().size();
}

std::size_t Texture::bytesInDriver() const
{
    return m_name && m_context == Renderer::context() ? m_bytesInDriver : 0;
}

std::size_t Texture::bytesInDriverOfAll()
{
    return inDriver.context == Renderer::context() ? inDriver.bytes : 0;
}

void Texture::noteMadeInDriver()
{
    const std::size_t pixels = static_cast<std::size_t>(m_width) * m_height;
    m_bytesInDriver = m_ink && showsOneByteAsFour() ? pixels : pixels * sizeof(Color);
    if (inDriver.context != m_context)
        inDriver = {m_context, 0};
    inDriver.bytes += m_bytesInDriver;
}

unsigned Texture::upload()
{
    if (m_beforeUpload)
        std::exchange(m_beforeUpload, {})();
    if (m_ink && (m_context != Renderer::context() || m_staleTop < m_staleBottom)) {
        const bool fresh = m_context != Renderer::context();
        m_context = Renderer::context();
        if (fresh) {
            m_name = createBoundTexture();
            noteMadeInDriver();
        } else
            glBindTexture(GL_TEXTURE_2D, m_name);
        uploadInk(fresh ? -1 : m_staleTop, m_staleBottom, m_staleLeft, m_staleRight);
    } else if (m_context != Renderer::context()) {
        m_context = Renderer::context();
        m_isPartlySent = false;
        if (m_image.empty() && !m_file.empty())
            m_image = Image::load(m_file).value_or(Image(1, 1));
        m_name = m_image.empty() ? createBoundTexture(m_width, m_height, nullptr)
                                 : createBoundTexture(m_image.width(), m_image.height(), m_image.pixels().data());
        noteMadeInDriver();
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
    ++m_edition;
    ++Renderer::instance().statistics().textureUploads;
    if (m_isPartlySent)
        finishSendingRows();
    return m_name;
}

bool Texture::uploadRows(int rows)
{
    if (!Renderer::context() || m_ink)
        return true;
    if (m_context != Renderer::context()) {
        if (m_image.empty()) {
            upload();
            return true;
        }
        // Made empty, its rows stale, so that a draw before the last of them sends the rest as any change is sent. The
        // driver takes fresh memory for it, which costs it as much as the rows themselves: that is a band of its own.
        m_context = Renderer::context();
        m_name = createBoundTexture(m_width, m_height, nullptr);
        noteMadeInDriver();
        m_staleTop = 0;
        m_staleBottom = m_height;
        m_isPartlySent = true;
        ++m_edition;
        ++Renderer::instance().statistics().textureUploads;
        return false;
    }
    if (!m_isPartlySent) {
        return true;
    }
    const int bottom = std::min(m_staleTop + std::max(rows, 1), m_staleBottom);
    glBindTexture(GL_TEXTURE_2D, m_name);
    glTexSubImage2D(GL_TEXTURE_2D, 0, 0, m_staleTop, m_width, bottom - m_staleTop, GL_RGBA, GL_UNSIGNED_BYTE,
                    &m_image.at(0, m_staleTop));
    ++m_edition;
    ++Renderer::instance().statistics().textureUploads;
    m_staleTop = bottom;
    if (m_staleTop < m_staleBottom)
        return false;
    finishSendingRows();
    return true;
}

void Texture::finishSendingRows()
{
    m_isPartlySent = false;
    m_staleTop = m_staleBottom = 0;
    // As a picture sent whole is: the atlas may now copy it, and its pixels go.
    if (!m_file.empty())
        Renderer::instance().placeInAtlas(*this);
}

// The bound texture takes the pixels from (left, top) to (right, bottom), or with a top of -1 is made anew with all of
// them. Only those are read: a redraw of the war's fog changes some thousand pixels of 840,000, in rows across most of
// the picture but in columns across half of it, and they come fresh from the caches of the threads that painted them.
void Texture::uploadInk(int top, int bottom, int left, int right)
{
    const bool whole = top < 0;
    if (whole) {
        top = 0;
        bottom = m_height;
    }
    if (showsOneByteAsFour()) {
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        if (whole) {
            glTexImage2D(GL_TEXTURE_2D, 0, GL_ALPHA, m_width, m_height, 0, GL_ALPHA, GL_UNSIGNED_BYTE,
                         coverageToWrite());
            for (const GLenum channel :
                 {GL_TEXTURE_SWIZZLE_R, GL_TEXTURE_SWIZZLE_G, GL_TEXTURE_SWIZZLE_B, GL_TEXTURE_SWIZZLE_A})
                glTexParameteri(GL_TEXTURE_2D, channel, GL_ALPHA);
        } else {
            // The rows of the box lie a whole row of the coverage apart.
            glPixelStorei(GL_UNPACK_ROW_LENGTH, m_width);
            glTexSubImage2D(GL_TEXTURE_2D, 0, left, top, right - left, bottom - top, GL_ALPHA, GL_UNSIGNED_BYTE,
                            coverageToWrite() + static_cast<std::size_t>(top) * m_width + left);
            glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
        }
        glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
        return;
    }
    // Four bytes a pixel in GL, sent a few rows at a time so that memory holds only those rows so.
    if (whole)
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, m_width, m_height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    for (int first = top; first < bottom; first += kInkRowsAtATime) {
        const Image rows = inkRows(first, std::min(kInkRowsAtATime, bottom - first));
        glTexSubImage2D(GL_TEXTURE_2D, 0, 0, first, m_width, rows.height(), GL_RGBA, GL_UNSIGNED_BYTE,
                        rows.pixels().data());
    }
}

} // namespace engine
