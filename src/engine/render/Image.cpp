#include "engine/render/Image.h"

#include "engine/base/Log.h"
#include "engine/io/FileSystem.h"

#include <SDL_image.h>
#include <zlib.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstring>
#include <fstream>
#include <memory>

namespace engine {
namespace {

constexpr int kJpegQuality = 90;
/// Shots are written by the hundred in a run of the tests and looked at now and then: zlib's fastest level makes files
/// a little larger at a fraction of the time of its default.
constexpr int kPngLevel = Z_BEST_SPEED;

using Surface = std::unique_ptr<SDL_Surface, decltype([](SDL_Surface* surface) { SDL_FreeSurface(surface); })>;

/// The codecs would set themselves up on first use, which is not safe on two threads at once.
void prepareCodecs()
{
    [[maybe_unused]] static const int codecs = IMG_Init(IMG_INIT_PNG | IMG_INIT_JPG);
}

/// The decoded pixels in straight RGBA, converted straight into the image where the library can: a backdrop takes
/// megabytes, and the decoder's picture and this one are then all that is held at once. A palette or a colour key
/// has the library make a converted copy first.
std::optional<Image> asRgba(SDL_Surface& decoded)
{
    Surface converted;
    SDL_Surface* source = &decoded;
    if (SDL_ISPIXELFORMAT_INDEXED(decoded.format->format) || SDL_HasColorKey(&decoded)) {
        converted.reset(SDL_ConvertSurfaceFormat(&decoded, SDL_PIXELFORMAT_RGBA32, 0));
        source = converted.get();
    }
    if (!source || source->w <= 0 || source->h <= 0)
        return std::nullopt;
    Image image(source->w, source->h);
    if (SDL_ConvertPixels(source->w, source->h, source->format->format, source->pixels, source->pitch,
                          SDL_PIXELFORMAT_RGBA32, image.pixels().data(),
                          source->w * static_cast<int>(sizeof(Color))) != 0)
        return std::nullopt;
    return image;
}

Color straightened(Color color)
{
    const auto channel = [&](int value) { return static_cast<std::uint8_t>(std::min(255, value * 255 / color.a)); };
    return color.a == 0 ? color : Color{channel(color.r), channel(color.g), channel(color.b), color.a};
}

void appendBigEndian(std::string& bytes, std::uint32_t value)
{
    for (int shift = 24; shift >= 0; shift -= CHAR_BIT)
        bytes.push_back(static_cast<char>(value >> shift & 0xff));
}

/// A chunk: the length of its data, its type, the data, and a checksum of type and data.
void appendChunk(std::string& file, std::string_view type, std::string_view data)
{
    appendBigEndian(file, static_cast<std::uint32_t>(data.size()));
    const std::size_t start = file.size();
    file.append(type).append(data);
    const auto* checked = reinterpret_cast<const Bytef*>(file.data() + start);
    appendBigEndian(file, static_cast<std::uint32_t>(crc32(0, checked, static_cast<uInt>(file.size() - start))));
}

/// A PNG of 8-bit RGBA from premultiplied colours, which it writes straight, the top row first. Each row is filtered
/// by its left neighbours, which suits the flat panels and gradients of a screen. The rows are compressed one at a time
/// as they are filtered, so that a shot of the window holds no more than its pixels and what they compress to: the
/// filtered rows whole, and zlib's room for the worst case beside them, had each taken as much as the pixels. Nothing
/// if zlib fails.
std::optional<std::string> encodedPng(int width, int height, std::span<const Color> pixels)
{
    constexpr char kFilterByLeft = 1;
    constexpr std::size_t kOutputStep = 64 * 1024;
    const std::size_t rowBytes = sizeof(Color) * width;
    std::vector<Color> straight(width);
    std::vector<Bytef> row(rowBytes + 1);

    z_stream stream{};
    if (deflateInit(&stream, kPngLevel) != Z_OK)
        return std::nullopt;
    const std::unique_ptr<z_stream, int (*)(z_stream*)> ending(&stream, deflateEnd);
    std::string compressed;
    // Hands zlib the input and collects all that it gives back, finishing the stream with the last row.
    const auto deflateAll = [&](Bytef* input, std::size_t size, int flush) {
        stream.next_in = input;
        stream.avail_in = static_cast<uInt>(size);
        int result = Z_OK;
        do {
            const std::size_t written = compressed.size();
            compressed.resize(written + kOutputStep);
            stream.next_out = reinterpret_cast<Bytef*>(compressed.data() + written);
            stream.avail_out = static_cast<uInt>(kOutputStep);
            result = deflate(&stream, flush);
            compressed.resize(written + (kOutputStep - stream.avail_out));
            if (result == Z_STREAM_ERROR)
                return false;
        } while (stream.avail_out == 0 || (flush == Z_FINISH && result != Z_STREAM_END));
        return stream.avail_in == 0;
    };
    for (int y = 0; y < height; ++y) {
        std::ranges::transform(pixels.subspan(static_cast<std::size_t>(y) * width, width), straight.begin(),
                               straightened);
        const auto* source = reinterpret_cast<const std::uint8_t*>(straight.data());
        row[0] = kFilterByLeft;
        for (std::size_t i = 0; i < rowBytes; ++i)
            row[i + 1] = static_cast<Bytef>(source[i] - (i >= sizeof(Color) ? source[i - sizeof(Color)] : 0));
        if (!deflateAll(row.data(), row.size(), y + 1 == height ? Z_FINISH : Z_NO_FLUSH))
            return std::nullopt;
    }
    if (height == 0 && !deflateAll(nullptr, 0, Z_FINISH))
        return std::nullopt;

    constexpr char kDepth = 8;
    constexpr char kRgba = 6;
    std::string header;
    appendBigEndian(header, static_cast<std::uint32_t>(width));
    appendBigEndian(header, static_cast<std::uint32_t>(height));
    header += {kDepth, kRgba, 0, 0, 0}; // deflate, filtered by rows, not interlaced
    std::string file("\x89PNG\r\n\x1a\n");
    file.reserve(compressed.size() + 64);
    appendChunk(file, "IHDR", header);
    appendChunk(file, "IDAT", compressed);
    appendChunk(file, "IEND", {});
    return file;
}

bool write(const std::string& path, std::string_view bytes)
{
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    return file.write(bytes.data(), static_cast<std::streamsize>(bytes.size())) && file.flush();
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
    Surface decoded(IMG_Load_RW(SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size())), SDL_TRUE));
    std::optional<Image> image = decoded ? asRgba(*decoded) : std::nullopt;
    decoded.reset();
    if (!image)
        return std::nullopt;
    for (Color& pixel : image->pixels()) {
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
    if (path.ends_with(".jpg")) { // A JPEG has no alpha, and premultiplied colours are the picture laid over black.
        prepareCodecs();
        std::vector<Color> pixels = m_pixels;
        const Surface surface(SDL_CreateRGBSurfaceWithFormatFrom(pixels.data(), m_width, m_height, 32,
                                                                 m_width * sizeof(Color), SDL_PIXELFORMAT_RGBA32));
        const bool saved = surface && IMG_SaveJPG(surface.get(), path.c_str(), kJpegQuality) == 0;
        if (!saved)
            logError("cannot save picture {}: {}", path, SDL_GetError());
        return saved;
    }
    const auto png = empty() ? std::nullopt : encodedPng(m_width, m_height, m_pixels);
    if (!png) {
        logError("cannot save picture {}: {}", path, empty() ? "it has no pixels" : "compression failed");
        return false;
    }
    if (!write(path, *png)) {
        logError("cannot save picture {}: {}", path, std::strerror(errno));
        return false;
    }
    return true;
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
    for (int top = 0, bottom = m_height - 1; top < bottom && !empty(); ++top, --bottom)
        std::swap_ranges(&at(0, top), &at(0, top) + m_width, &at(0, bottom));
}

} // namespace engine
