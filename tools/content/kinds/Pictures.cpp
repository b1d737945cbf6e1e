// Every picture is a PNG, whatever its name ends in: the client decodes by content.
#include "kinds/Kinds.h"

#include "package/Packing.h"

#include "engine/base/Utf8.h"

#include <fmt/format.h>
#include <fmt/printf.h>
#include <fontconfig/fontconfig.h>

#include <algorithm>
#include <cmath>

namespace content {
namespace {

using Files = std::vector<std::string>;

std::string withExtension(const std::string& path, const char* extension)
{
    return std::filesystem::path(path).replace_extension(extension).string();
}

// A font description names its page without a folder, which works because addWithPicture puts both
// files in the same one.
std::string nameOf(const std::string& path)
{
    return std::filesystem::path(path).filename().string();
}

// Still pictures pass .5 as the time. Sequences pass times from 0 up to, but not including, 1.
std::string paintedPng(const Theme& theme, const Recipe& recipe, double time)
{
    Canvas canvas(recipe.width, recipe.height);
    theme.paint(canvas, recipe, time);
    return canvas.png();
}

/// The step that has an option which concerns the whole recipe, else an empty one.
Step stepWith(const Recipe& recipe, const std::string& option)
{
    // The first step with the option wins if several have it.
    const auto step =
        std::ranges::find_if(recipe.steps, [&](const Step& each) { return each.options.contains(option); });
    return step == recipe.steps.end() ? Step{} : *step;
}

/// From `frames=8`, which counts from 0, or `frames=1..8`.
std::vector<int> frameNumbers(const Recipe& recipe)
{
    constexpr int kUsualCount = 8;
    const Step step = stepWith(recipe, "frames");
    auto numbers = rangeOf(step.option("frames"));
    // What rangeOf does not take as a range is read as a count: 8 becomes "0..7". Without the
    // option the count is kUsualCount.
    if (!numbers)
        numbers = rangeOf(fmt::format("0..{}", int(step.number("frames", kUsualCount)) - 1));
    // A count of 0 would ask for "0..-1". Callers can rely on at least one number.
    if (!numbers || numbers->empty())
        throw std::runtime_error("at least one frame is needed");
    return *numbers;
}

/// One picture that holds others, laid out tightly and each kept clear of the rest.
class Atlas {
public:
    // The corner is filled in by the constructor of Atlas and already includes the gap at the rim.
    // A cell made from a recipe alone is painted at the same moment as a still picture.
    struct Cell {
        Recipe recipe;
        double time = .5;
        int x = 0;
        int y = 0;
    };

    // Keeps the cells in the order given, so a caller can match them by index with lists of its
    // own, as fontFiles does with its letters.
    explicit Atlas(std::vector<Cell> cells) : m_cells(std::move(cells))
    {
        std::vector<Size> sizes;
        for (const Cell& cell : m_cells)
            sizes.push_back({cell.recipe.width, cell.recipe.height});
        const Layout layout = packTightly(sizes, kGap);
        for (size_t index = 0; index < m_cells.size(); ++index) {
            // Shifts the layout inwards by the rim: a corner at 0 comes to lie at 2, and a layout
            // 60 wide needs a sheet 64 wide.
            m_cells[index].x = kGap + layout.corners[index].x;
            m_cells[index].y = kGap + layout.corners[index].y;
        }
        m_width = layout.width + 2 * kGap;
        m_height = layout.height + 2 * kGap;
    }

    const std::vector<Cell>& cells() const { return m_cells; }

    // Each cell is painted on a canvas of its own size and then pasted, so no frame can paint over
    // its neighbours or into the gap.
    std::string png(const Theme& theme) const
    {
        Canvas sheet(m_width, m_height);
        for (const Cell& cell : m_cells) {
            Canvas part(cell.recipe.width, cell.recipe.height);
            theme.paint(part, cell.recipe, cell.time);
            sheet.paste(part, {double(cell.x), double(cell.y)});
        }
        return sheet.png();
    }

private:
    /// Wide enough that a sample filtered at a frame's edge, even at a scale that does not match its pixels, reads
    /// nothing of the next frame. The sheet's own rim is as wide, since a sample beyond the texture's edge repeats its
    /// last pixels: a frame that lay on the rim would be drawn with a harder edge than one within.
    static constexpr int kGap = 2;

    std::vector<Cell> m_cells;
    int m_width = 1;
    int m_height = 1;
};

// Gives the property list first and the picture second, the order in which addWithPicture lists
// the paths.
Files sheetFiles(const Theme& theme, const Recipe& recipe)
{
    std::vector<Atlas::Cell> cells;
    for (const Recipe& frame : recipe.frames)
        cells.push_back({frame});
    const Atlas atlas(std::move(cells));
    std::string frames;
    // Doubled braces print as single ones: a frame of 10 by 20 at 2,2 is written as
    // {{2,2},{10,20}}.
    for (const auto& [frame, time, x, y] : atlas.cells())
        frames += fmt::format("<key>{}</key><dict><key>frame</key><string>{{{{{},{}}},{{{},{}}}}}</string></dict>\n",
                              escapeXml(frame.path), x, y, frame.width, frame.height);
    return {propertyList("<key>frames</key><dict>\n" + frames + "</dict>\n"), atlas.png(theme)};
}

// Each value must fit into 16 signed bits, since the cast drops what lies above them.
void appendShorts(std::string& bytes, std::initializer_list<int> values)
{
    for (const int value : values)
        appendLittleEndian(bytes, int16_t(value));
}

/// Each frame of the effect is one module, one frame that places it about the pivot, and one entry of the animation.
Files animationFiles(const Theme& theme, const Recipe& recipe)
{
    // The ids of modules and frames start 4096 apart, so they stay distinct for up to 4096 frames.
    constexpr int32_t kFirstModuleId = 0x1000;
    constexpr int32_t kFirstFrameId = 0x2000;
    constexpr int32_t kAnimationId = 0x3000;
    // Only the number of frames matters here, so frames=8 and frames=1..8 give the same animation.
    const int count = int(frameNumbers(recipe).size());
    // In percent of the frame's width and height; the middle unless the recipe says otherwise.
    const std::vector<double> pivot = stepWith(recipe, "pivot").numbers("pivot", {50, 50});

    std::vector<Atlas::Cell> cells;
    for (int index = 0; index < count; ++index)
        cells.push_back({recipe, double(index) / count});
    const Atlas atlas(std::move(cells));
    std::string modules;
    std::string frames;
    std::string animations;
    // Each of the three tables opens with its number of entries. The last one holds a single
    // animation, whose id and number of frames come before its entries.
    appendShorts(modules, {count});
    appendShorts(frames, {count});
    appendShorts(animations, {1});
    appendLittleEndian(animations, kAnimationId);
    appendShorts(animations, {count});
    for (int32_t index = 0; index < count; ++index) {
        const Atlas::Cell& cell = atlas.cells()[size_t(index)];
        // The tables are tied together by id: the animation's entry names a frame, and that frame
        // names its module. All three must use the same index.
        appendLittleEndian(modules, kFirstModuleId + index);
        appendShorts(modules, {cell.x, cell.y, recipe.width, recipe.height});
        appendLittleEndian(frames, kFirstFrameId + index);
        appendShorts(frames, {1});
        appendLittleEndian(frames, kFirstModuleId + index);
        // The offset from the pivot to the frame's top left corner. A width of 64 with the pivot
        // at 50 gives -32; fractions are cut towards zero, so 25 gives -12.
        appendShorts(frames, {int(-recipe.width * pivot[0] / 100), int(-recipe.height * pivot[1] / 100)});
        appendLittleEndian(animations, kFirstFrameId + index);
        appendShorts(animations, {0, 0, 0});
    }
    // The tables follow one another with nothing between them, so their order is part of the
    // format.
    return {modules + frames + animations, atlas.png(theme)};
}

Files fontFiles(const Theme& theme, const Recipe& recipe)
{
    // Room on either side of a letter. It widens the cell but not the advance, and the negative
    // xoffset takes it back when the letter is placed.
    constexpr int kOutline = 4;
    if (recipe.steps.empty() || recipe.steps.front().words.empty())
        throw std::runtime_error("expected a height, a style and the characters in quotes");
    const std::u32string letters = engine::utf8::decode(recipe.steps.front().subject());
    std::vector<Atlas::Cell> cells;
    std::vector<int> advances;
    for (const char32_t letter : letters) {
        Recipe glyph = recipe;
        // Just the words of the first step change, so the letter keeps the style and all further
        // steps of the recipe.
        glyph.steps.front().words = {engine::utf8::encode(letter)};
        // Rounded up to whole pixels: an aspect of .55 at height 30 is 16.5, which gives an
        // advance of 17 and a cell 25 wide.
        advances.push_back(int(std::ceil(Canvas::aspectOf(glyph.steps.front().subject()) * recipe.height)));
        glyph.width = advances.back() + 2 * kOutline;
        cells.push_back({std::move(glyph)});
    }
    const Atlas atlas(std::move(cells));
    std::string glyphs;
    for (size_t index = 0; index < atlas.cells().size(); ++index) {
        const auto& [glyph, time, x, y] = atlas.cells()[index];
        glyphs += fmt::format("char id={} x={} y={} width={} height={} xoffset={} yoffset=0 xadvance={} page=0\n",
                              uint32_t(letters[index]), x, y, glyph.width, glyph.height, -kOutline, advances[index]);
    }
    // The recipe's height serves as the size, the line height and the base alike.
    const std::string head =
        fmt::format("info size={0}\ncommon lineHeight={0} base={0} pages=1\npage id=0 file=\"{1}\"\nchars count={2}\n",
                    recipe.height, nameOf(withExtension(recipe.path, ".png")), atlas.cells().size());
    return {head + glyphs, atlas.png(theme)};
}

// Fontconfig looks for the closest match, not an exact one, so an unknown name usually yields some
// other font instead of the error below.
std::string installedFont(const std::string& name)
{
    using Pattern = std::unique_ptr<FcPattern, decltype(&FcPatternDestroy)>;
    const Pattern wanted(FcNameParse(reinterpret_cast<const FcChar8*>(name.c_str())), FcPatternDestroy);
    if (wanted) {
        // FcFontMatch expects a pattern that has been through both substitutions.
        FcConfigSubstitute(nullptr, wanted.get(), FcMatchPattern);
        FcDefaultSubstitute(wanted.get());
        FcResult result = FcResultNoMatch;
        const Pattern match(FcFontMatch(nullptr, wanted.get(), &result), FcPatternDestroy);
        // The string belongs to the matched pattern, so the font is read while that still lives.
        FcChar8* file = nullptr;
        if (match && FcPatternGetString(match.get(), FC_FILE, 0, &file) == FcResultMatch)
            return readFile(reinterpret_cast<const char*>(file));
    }
    throw std::runtime_error(fmt::format("no font like '{}' is installed", name));
}

// The function must return the description and then the picture, since Package::write pairs files
// with paths by index. It is called later and on a worker thread, which is why the recipe is
// copied into the closure.
void addWithPicture(Package& package, const Theme& theme, const Recipe& recipe, const char* extension,
                    Files (*make)(const Theme&, const Recipe&))
{
    package.add({recipe.origin,
                 {withExtension(recipe.path, extension), withExtension(recipe.path, ".png")},
                 theme.ingredientsOf(recipe),
                 [&theme, recipe, make] { return make(theme, recipe); }});
}

} // namespace

void addPicture(Package& package, const Theme& theme, const Recipe& recipe)
{
    package.add({recipe.origin, {recipe.path}, theme.ingredientsOf(recipe), [&theme, recipe] {
                     return Files{paintedPng(theme, recipe, .5)};
                 }});
}

void addSequence(Package& package, const Theme& theme, const Recipe& recipe)
{
    // Without a placeholder all frames would get the same path.
    if (recipe.path.find('%') == std::string::npos)
        throw std::runtime_error("the path of a sequence needs a %d");
    Files paths;
    // The numbers go into the names alone, while the time follows the position: with frames=1..8
    // the file numbered 1 is painted at time 0.
    for (const int number : frameNumbers(recipe))
        paths.push_back(fmt::sprintf(recipe.path, number));
    package.add({recipe.origin, paths, theme.ingredientsOf(recipe), [&theme, recipe, count = paths.size()] {
                     Files frames;
                     for (size_t frame = 0; frame < count; ++frame)
                         frames.push_back(paintedPng(theme, recipe, double(frame) / double(count)));
                     return frames;
                 }});
}

void addSheet(Package& package, const Theme& theme, const Recipe& recipe)
{
    addWithPicture(package, theme, recipe, ".plist", sheetFiles);
}

void addAnimation(Package& package, const Theme& theme, const Recipe& recipe)
{
    addWithPicture(package, theme, recipe, ".bin", animationFiles);
}

void addBitmapFont(Package& package, const Theme& theme, const Recipe& recipe)
{
    addWithPicture(package, theme, recipe, ".fnt", fontFiles);
}

// The font is looked up when the file is made, not here. A machine without the font can therefore
// still build a package in which this file is current.
void addTypeface(Package& package, const Theme& theme, const Recipe& recipe)
{
    if (recipe.steps.empty())
        throw std::runtime_error("the name of a font is needed here");
    package.add({recipe.origin, {recipe.path}, theme.ingredientsOf(recipe), [name = recipe.steps.front().style] {
                     return Files{installedFont(name)};
                 }});
}

} // namespace content
