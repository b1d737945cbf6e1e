/*
 * Gathers screenshots into sheets of two rows of four, each shot scaled to half its size, and
 * prints which shots every saved sheet holds. The list is cut into pages, each page is composed
 * into one image in memory, and SDL does the scaling straight between the images' own pixels.
 */
#include "shell/play/ContactSheet.h"

#include "engine/render/Image.h"

#include <SDL.h>

namespace play {
namespace {

using engine::Image;

constexpr int kColumns = 4;
constexpr int kShotsOnASheet = 2 * kColumns;
constexpr int kGap = 6;

auto surfaceOver(Image& image)
{
    constexpr int kPixelBytes = sizeof(engine::Color);
    // The surface borrows the image's pixels and does not copy them, so it must not outlive the
    // image.
    return std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)>(
        SDL_CreateRGBSurfaceWithFormatFrom(image.pixels().data(), image.width(), image.height(), kPixelBytes * CHAR_BIT,
                                           image.width() * kPixelBytes, SDL_PIXELFORMAT_RGBA32),
        SDL_FreeSurface);
}

Image compose(std::span<const std::filesystem::path> files)
{
    const int count = static_cast<int>(files.size());
    Image sheet;
    for (int index = 0; index < count; ++index) {
        auto shot = Image::load(std::filesystem::absolute(files[index]).string());
        // A shot that cannot be loaded leaves its cell blank, and the others keep their places.
        if (!shot)
            continue;
        const int pitchX = shot->width() / 2 + kGap;
        const int pitchY = shot->height() / 2 + kGap;
        if (sheet.empty()) {
            const int rows = (count + kColumns - 1) / kColumns;
            // The first shot that loads sets the sheet's size, so the grid relies on shots of one
            // size. Five of 640 by 360 give a pitch of 326 by 186 and a sheet of 1298 by 366, with
            // the fifth at (0, 186).
            sheet = Image(std::min(count, kColumns) * pitchX - kGap, rows * pitchY - kGap, engine::colors::White);
        }
        const SDL_Rect cell{index % kColumns * pitchX, index / kColumns * pitchY, pitchX - kGap, pitchY - kGap};
        SDL_SoftStretchLinear(surfaceOver(*shot).get(), nullptr, surfaceOver(sheet).get(), &cell);
    }
    return sheet;
}

} // namespace

void writeContactSheets(const std::vector<std::filesystem::path>& shots, const std::filesystem::path& folder)
{
    int number = 0;
    for (std::span rest(shots); !rest.empty();) {
        const auto page = rest.first(std::min<std::size_t>(rest.size(), kShotsOnASheet));
        rest = rest.subspan(page.size());
        // The number advances even if the save then fails, so a sheet's number always tells its
        // place in the list.
        const auto file = folder / fmt::format("sheet{}.png", ++number);
        if (!compose(page).save(file))
            continue;
        fmt::print("# {}:", file.string());
        for (const auto& shot : page)
            fmt::print(" {}", shot.filename().string());
        fmt::print("\n");
    }
}

} // namespace play
