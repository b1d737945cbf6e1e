#include "engine/render/Image.h"
#include "support/TemporaryDirectory.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <fstream>
#include <sstream>

namespace engine {
namespace {

std::string contentsOf(const std::filesystem::path& file)
{
    std::ifstream in(file, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

void expectReadsBackPixelForPixel(const Image& image)
{
    const TemporaryDirectory folder;
    const auto file = folder.path() / "shot.png";

    ASSERT_TRUE(image.save(file.string()));
    const auto read = Image::decode(contentsOf(file));

    ASSERT_TRUE(read);
    ASSERT_EQ(read->width(), image.width());
    ASSERT_EQ(read->height(), image.height());
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            ASSERT_EQ(read->at(x, y), image.at(x, y)) << "at " << x << ", " << y;
}

// Rows filtered by their left neighbours wrap below zero wherever a channel falls from one pixel to the next; the
// picture is read back by the image library's own decoder.
TEST(Image, SavedAsPngReadsBackPixelForPixel)
{
    constexpr int kWidth = 37;
    constexpr int kHeight = 5;
    Image image(kWidth, kHeight);
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x)
            image.at(x, y) = {static_cast<std::uint8_t>(x * 53 + y), static_cast<std::uint8_t>(255 - x * 7),
                              static_cast<std::uint8_t>(y * 60), 255};
    image.at(3, 1) = colors::Clear;
    image.at(4, 1) = {100, 50, 0, 128}; // premultiplied; straight it is (199, 99, 0), which gives back the same
    expectReadsBackPixelForPixel(image);
}

// Rows are compressed as they are filtered: noise, which hardly compresses, makes the stream many times longer than
// what zlib is handed room for at a time, and its last row must still end it.
TEST(Image, SavedAsPngReadsBackWhenItCompressesToManyTimesTheRoomGivenAtATime)
{
    Image image(400, 300);
    std::uint32_t state = 12345;
    for (Color& pixel : image.pixels()) {
        state = state * 1664525 + 1013904223;
        pixel = {static_cast<std::uint8_t>(state >> 24), static_cast<std::uint8_t>(state >> 16),
                 static_cast<std::uint8_t>(state >> 8), 255};
    }
    expectReadsBackPixelForPixel(image);
}

std::string bigEndian(std::uint32_t value)
{
    return {static_cast<char>(value >> 24), static_cast<char>(value >> 16 & 0xff), static_cast<char>(value >> 8 & 0xff),
            static_cast<char>(value & 0xff)};
}

std::string chunk(std::string_view type, std::string_view data)
{
    std::string typed = std::string(type).append(data);
    const auto checksum = crc32(0, reinterpret_cast<const Bytef*>(typed.data()), static_cast<uInt>(typed.size()));
    return bigEndian(static_cast<std::uint32_t>(data.size())) + typed + bigEndian(static_cast<std::uint32_t>(checksum));
}

/// A PNG of one row of 8-bit samples, unfiltered, with the chunks that a palette or a transparent colour need.
std::string pngOf(int width, char colourType, std::string_view row, std::string_view extraChunks = {})
{
    const std::string unfiltered = std::string(1, '\0').append(row);
    uLongf size = compressBound(unfiltered.size());
    std::string deflated(size, '\0');
    compress(reinterpret_cast<Bytef*>(deflated.data()), &size, reinterpret_cast<const Bytef*>(unfiltered.data()),
             unfiltered.size());
    deflated.resize(size);
    const std::string header = bigEndian(width) + bigEndian(1) + std::string{8, colourType, 0, 0, 0};
    return std::string("\x89PNG\r\n\x1a\n") + chunk("IHDR", header) + std::string(extraChunks) +
           chunk("IDAT", deflated) + chunk("IEND", {});
}

// Each kind of PNG reaches the image as premultiplied RGBA, whether the library converts it straight into the image or
// through a copy of its own (a palette, a transparent colour).
TEST(Image, DecodesEveryKindOfPngAsPremultipliedRgba)
{
    using namespace std::string_literals;
    const struct {
        const char* kind;
        std::string png;
        Color first, second;
    } cases[] = {
        {"grey", pngOf(2, 0, "\x4d\xff"s), {77, 77, 77, 255}, {255, 255, 255, 255}},
        {"rgb", pngOf(2, 2, "\x0a\x14\x1e\xc8\x64\x32"s), {10, 20, 30, 255}, {200, 100, 50, 255}},
        {"grey and alpha", pngOf(2, 4, "\xc8\x80\x10\xff"s), {100, 100, 100, 128}, {16, 16, 16, 255}},
        {"rgba", pngOf(2, 6, "\xff\xff\xff\x33\x08\x10\x20\xff"s), {51, 51, 51, 51}, {8, 16, 32, 255}},
        {"palette",
         pngOf(2, 3, "\x00\x01"s, chunk("PLTE", "\xff\x00\x00\x00\x00\xff"s)),
         {255, 0, 0, 255},
         {0, 0, 255, 255}},
        {"palette with a clear entry",
         pngOf(2, 3, "\x00\x01"s, chunk("PLTE", "\xff\x00\x00\x00\x00\xff"s) + chunk("tRNS", "\xff\x00"s)),
         {255, 0, 0, 255},
         colors::Clear},
        {"rgb with a clear colour",
         pngOf(2, 2, "\x00\xff\x00\x01\x02\x03"s, chunk("tRNS", "\x00\x00\x00\xff\x00\x00"s)),
         colors::Clear,
         {1, 2, 3, 255}},
    };
    for (const auto& testCase : cases) {
        SCOPED_TRACE(testCase.kind);
        const auto image = Image::decode(testCase.png);
        ASSERT_TRUE(image);
        ASSERT_EQ(image->width(), 2);
        ASSERT_EQ(image->height(), 1);
        EXPECT_EQ(image->at(0, 0), testCase.first);
        EXPECT_EQ(image->at(1, 0), testCase.second);
    }
    EXPECT_FALSE(Image::decode("not a picture"));
}

TEST(Image, FlipsItsRowsInPlace)
{
    for (const int height : {0, 1, 2, 3, 4}) {
        SCOPED_TRACE(height);
        Image image(2, height);
        for (int y = 0; y < height; ++y)
            image.at(0, y) = image.at(1, y) = {static_cast<std::uint8_t>(y), 0, 0, 255};
        image.flipVertically();
        for (int y = 0; y < height; ++y) {
            const Color expected{static_cast<std::uint8_t>(height - 1 - y), 0, 0, 255};
            EXPECT_EQ(image.at(0, y), expected);
            EXPECT_EQ(image.at(1, y), expected);
        }
    }
}

} // namespace
} // namespace engine
