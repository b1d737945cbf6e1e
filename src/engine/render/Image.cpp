#include "engine/render/Image.h"

#include "engine/base/Log.h"
#include "engine/io/FileSystem.h"

#include <SDL_image.h>

#include <algorithm>
#include <cstring>
#include <memory>

namespace engine {
namespace {

constexpr int kJpegQuality = 90;

using Surface = std::unique_ptr<SDL_Surface, decltype([](SDL_Surface* surface) { SDL_FreeSurface(surface); })>;

/// The codecs would set themselves up on first use, which is not safe on two threads at once.
void prepareCodecs()
{
    [[maybe_unused]] static const int codecs = IMG_Init(IMG_INIT_PNG | IMG_INIT_JPG);
}

Color straightened(Color color)
{
    const auto channel = [&](int value) { return static_cast<std::uint8_t>(std::min(255, value * 255 / color.a)); };
    return color.a == 0 ? color : Color{channel(color.r), channel(color.g), channel(color.b), color.a};
}

} // namespace

Image::Image(int width, int height, Color fill)
    : m_width(std::max(width, 0)), m_height(std::max(height, 0)), m_pixels(index(0, m_height), fill)
{}

Image::Image(int width, int height, std::vector<Color> pixels)
    : m_width(std::max(width, 0)), m_height(std::max(height, 0)), m_pixels(std::move(pixels))
{
    m_pixels.resize(index(0, m_height));
}

std::optional<Image> Image::decode(std::string_view bytes)
{
    prepareCodecs();
    const Surface decoded(IMG_Load_RW(SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size())), SDL_TRUE));
    const Surface rgba(decoded ? SDL_ConvertSurfaceFormat(decoded.get(), SDL_PIXELFORMAT_RGBA32, 0) : nullptr);
    if (!rgba || rgba->w == 0 || rgba->h == 0)
        return std::nullopt;

    Image image(rgba->w, rgba->h);
    const auto* row = static_cast<const char*>(rgba->pixels);
    for (int y = 0; y < image.height(); ++y, row += rgba->pitch)
        std::memcpy(&image.at(0, y), row, sizeof(Color) * image.width());
    for (Color& pixel : image.pixels()) {
        if (pixel.a != 255)
            pixel = pixel.a == 0 ? colors::Clear : premultiplied(pixel);
    }
    return image;
}

std::optional<Image> Image::load(std::string_view file)
{
    const auto bytes = FileSystem::instance().read(file);
    if (!bytes) {
        logMissing("picture", file);
        return std::nullopt;
    }
    auto image = decode(*bytes);
    if (!image)
        logError("damaged picture: {}", file);
    return image;
}

bool Image::save(const std::string& path) const
{
    prepareCodecs();
    const bool jpeg = path.ends_with(".jpg");
    std::vector<Color> pixels = m_pixels;
    if (!jpeg) // A JPEG has no alpha, and premultiplied colours are the picture laid over black.
        std::ranges::transform(pixels, pixels.begin(), straightened);
    const Surface surface(SDL_CreateRGBSurfaceWithFormatFrom(pixels.data(), m_width, m_height, 32,
                                                             m_width * sizeof(Color), SDL_PIXELFORMAT_RGBA32));
    const bool saved = surface && (jpeg ? IMG_SaveJPG(surface.get(), path.c_str(), kJpegQuality)
                                        : IMG_SavePNG(surface.get(), path.c_str())) == 0;
    if (!saved)
        logError("cannot save picture {}: {}", path, SDL_GetError());
    return saved;
}

void Image::paste(const Image& patch, int x, int y)
{
    const int left = std::max(x, 0);
    const int columns = std::min(x + patch.width(), m_width) - left;
    for (int row = std::max(y, 0); columns > 0 && row < std::min(y + patch.height(), m_height); ++row)
        std::memcpy(&at(left, row), &patch.m_pixels[patch.index(left - x, row - y)], sizeof(Color) * columns);
}

void Image::flipVertically()
{
    const std::size_t rowBytes = sizeof(Color) * m_width;
    std::vector<Color> flipped(m_pixels);
    for (int y = 0; y < m_height && !empty(); ++y)
        std::memcpy(&flipped[index(0, y)], &at(0, m_height - 1 - y), rowBytes);
    m_pixels = std::move(flipped);
}

} // namespace engine
