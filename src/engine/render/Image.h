#pragma once

#include "engine/base/Geometry.h"

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

/// Pixels in memory: the top row first, each colour premultiplied by its alpha. Safe to make on any thread.
class Image {
public:
    Image() = default;
    Image(int width, int height, Color fill = colors::Clear);
    /// Takes the pixels row by row, the top row first; as many as are missing are clear, and any beyond are dropped.
    Image(int width, int height, std::vector<Color> pixels);

    /// Recognises PNG, JPEG and the like by their content. Nothing if the bytes are not a picture.
    static std::optional<Image> decode(std::string_view bytes);
    /// Reads a file through the search paths. A missing or damaged one gives a log line and nothing.
    static std::optional<Image> load(std::string_view file);
    /// Writes a JPEG if the path ends in ".jpg", else a PNG. A failure gives a log line and false.
    bool save(const std::string& path) const;

    int width() const { return m_width; }
    int height() const { return m_height; }
    bool empty() const { return m_pixels.empty(); }

    /// y counts from the top.
    Color& at(int x, int y) { return m_pixels[index(x, y)]; }
    Color at(int x, int y) const { return m_pixels[index(x, y)]; }
    std::span<Color> pixels() { return m_pixels; }
    std::span<const Color> pixels() const { return m_pixels; }

    /// Copies `patch` so that its top left corner lies at (x, y). What falls outside is dropped.
    void paste(const Image& patch, int x, int y);
    void flipVertically();

private:
    std::size_t index(int x, int y) const { return static_cast<std::size_t>(y) * m_width + x; }

    int m_width = 0;
    int m_height = 0;
    std::vector<Color> m_pixels;
};

/// The product of two colours, channel by channel.
constexpr Color modulated(Color color, Color tint)
{
    const auto product = [](int first, int second) { return static_cast<std::uint8_t>((first * second + 127) / 255); };
    return {product(color.r, tint.r), product(color.g, tint.g), product(color.b, tint.b), product(color.a, tint.a)};
}

/// The colour with red, green and blue scaled by its alpha.
constexpr Color premultiplied(Color color)
{
    return modulated(color, {color.a, color.a, color.a, 255});
}

} // namespace engine
