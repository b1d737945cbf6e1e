/*
 * Sorts the files of all feature folders by place and extension, turns each kind into package
 * files, and writes the package at the end. The styles come first, since layouts and recipes are
 * made with the theme built from them. Tables are compiled before the recipes are read, because
 * the recipe reader can ask for their rows. Each layout and recipe runs in an `attempt` of its
 * own, along with the sources it came from.
 */
#include "ContentBuild.h"

#include "kinds/Kinds.h"
#include "tables/TableCompiler.h"

#include <fmt/format.h>

#include <algorithm>

namespace content {
namespace {

namespace fs = std::filesystem;

// A recipe with an empty kind is a picture. A new kind needs an entry here, or `addRecipe` refuses
// it.
const std::map<std::string, void (*)(Package&, const Theme&, const Recipe&)> kRecipeKinds{
    {"", addPicture},        {"sequence", addSequence}, {"sheet", addSheet},         {"animation", addAnimation},
    {"font", addBitmapFont}, {"typeface", addTypeface}, {"particles", addParticles}, {"tone", addTone}};

struct Sources {
    std::vector<fs::path> styles;
    std::vector<fs::path> recipes;
    std::vector<fs::path> texts;
    std::vector<fs::path> layouts;
};

std::vector<fs::path> filesBelow(const fs::path& folder)
{
    std::vector<fs::path> files;
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(folder))
        if (entry.is_regular_file() && !entry.path().filename().string().starts_with('.'))
            files.push_back(entry.path());
    // Directory iteration has no fixed order; sorting makes every build see the files in the same
    // one.
    std::ranges::sort(files);
    return files;
}

/// Sorts the files of all features by kind. Plain files go straight into the package.
Sources findSources(Package& package, const fs::path& root)
{
    Sources sources;
    for (const fs::path& file : filesBelow(root)) {
        // For root/Shop/files/a/b.png the feature is root/Shop, the part is "files" and the path
        // in the package is a/b.png.
        const fs::path feature = root / *file.lexically_relative(root).begin();
        const fs::path part = *file.lexically_relative(feature).begin();
        // Files directly in the root belong to no feature, and `tables::compileAll` reads the
        // tables from the source folder itself.
        if (file == feature || part == "tables")
            continue;
        // This test comes first, so that even a .recipes or .texts file below files/ is copied as
        // it is.
        if (part == "files")
            package.addFile({file}, file.lexically_relative(feature / part).string(), readFile(file));
        else if (part == "layouts" && file.extension() == ".xml")
            sources.layouts.push_back(file);
        else if (part == "styles.xml")
            sources.styles.push_back(file);
        else if (file.extension() == ".recipes")
            sources.recipes.push_back(file);
        else if (file.extension() == ".texts")
            sources.texts.push_back(file);
        else
            package.warn({file}, "this is no kind of source; to copy it into the package, put it below files/");
    }
    return sources;
}

void addTables(Package& package, const tables::Compiled& compiled)
{
    for (const std::string& error : compiled.errors)
        package.fail(error);
    for (const auto& [path, bytes] : compiled.files)
        package.addFile({path}, path, bytes);
}

// Gives the rows as text from the CSV sources, not from the compiled files, joined over all files
// of the table. Each row has the columns of its own file only. An unknown table gives no rows
// rather than an error.
std::vector<Row> rowsOf(const tables::Compiled& compiled, const std::string& table)
{
    std::vector<Row> rows;
    if (!compiled.sources.contains(table))
        return rows;
    for (const tables::Csv& csv : compiled.sources.at(table)) {
        for (const tables::Csv::Row& cells : csv.rows) {
            Row& row = rows.emplace_back();
            for (const std::string& column : csv.columns)
                row[column] = csv.cell(cells, column);
        }
    }
    return rows;
}

void addRecipe(Package& package, const Theme& theme, const Recipe& recipe)
{
    const auto kind = kRecipeKinds.find(recipe.kind);
    if (kind == kRecipeKinds.end())
        throw std::runtime_error(fmt::format("'{}' is neither a path nor a kind of recipe", recipe.kind));
    kind->second(package, theme, recipe);
}

} // namespace

BuildReport buildContent(const fs::path& sourceFolder, const fs::path& folder, const std::string& toolVersion)
{
    Package package;
    const Sources sources = findSources(package, sourceFolder);
    const Theme theme(addStyles(package, sources.styles), toolVersion);

    const tables::Compiled compiled = tables::compileAll(sourceFolder);
    addTables(package, compiled);
    addTexts(package, sources.texts);
    for (const fs::path& file : sources.layouts)
        package.attempt({file}, [&] { addLayout(package, theme, file); });
    // The lambda refers to `compiled`, which must therefore outlive the reader.
    RecipeReader reader(package, [&](const std::string& table) { return rowsOf(compiled, table); });
    for (const Recipe& recipe : reader.read(sources.recipes))
        package.attempt(recipe.origin, [&] { addRecipe(package, theme, recipe); });
    return package.write(folder);
}

} // namespace content
