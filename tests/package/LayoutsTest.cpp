/*
 * Reads every layout in the sample package's folder and passes if each text key is found in the
 * main or the preload strings and nothing was logged as an error on the way.
 */
#include "engine/base/Log.h"
#include "engine/io/FileSystem.h"
#include "engine/io/PropertyList.h"
#include "engine/layout/LayoutReader.h"

#include <gmock/gmock.h>

namespace {

using namespace engine;

TEST(SamplePackage, HoldsEveryPictureTextAndIncludeThatItsLayoutsName)
{
    const LogRecorder errors(LogLevel::Error);
    FileSystem::instance().setPackageDirectory(PACKAGE_DIRECTORY);
    FileSystem::instance().setSearchPaths({"ccb/768x1024/", "effects/"});
    const Property main = Property::load("config/StringConfig.xml");
    const Property preload = Property::load("preloadConf/PreloadConfig.xml");
    LayoutReader::setTextSource([&](const std::string& key, const std::string& table) {
        EXPECT_TRUE(main[table][key] || preload[table][key]) << table << '.' << key;
        // The key stands in for the text, so reading goes on and one run names all missing texts.
        return key;
    });

    for (const auto& file : std::filesystem::directory_iterator(PACKAGE_DIRECTORY "/ccb/768x1024"))
        EXPECT_TRUE(LayoutReader().withoutClasses().read(file.path().string())) << file;
    EXPECT_THAT(errors.lines(), testing::IsEmpty());
}

} // namespace
