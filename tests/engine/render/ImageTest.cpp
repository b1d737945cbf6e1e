#include "engine/render/Image.h"
#include "support/TemporaryDirectory.h"

#include <gtest/gtest.h>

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
    const TemporaryDirectory folder;
    const auto file = folder.path() / "shot.png";

    ASSERT_TRUE(image.save(file.string()));
    const auto read = Image::decode(contentsOf(file));

    ASSERT_TRUE(read);
    ASSERT_EQ(read->width(), kWidth);
    ASSERT_EQ(read->height(), kHeight);
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x)
            EXPECT_EQ(read->at(x, y), image.at(x, y)) << "at " << x << ", " << y;
}

} // namespace
} // namespace engine
