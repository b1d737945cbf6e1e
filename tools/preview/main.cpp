// Draws layouts of the sample package without their classes, for whoever writes them.
#include "engine/base/Log.h"
#include "engine/io/FileSystem.h"
#include "engine/io/PropertyList.h"
#include "engine/layout/LayoutReader.h"
#include "engine/render/Image.h"
#include "engine/scene/Director.h"
#include "engine/scene/Layer.h"
#include "engine/text/Label.h"
#include "support/OffscreenSurface.h"

namespace {

using namespace engine;

// The area that layouts are centred in, whichever frame is chosen.
constexpr Size kDesign{768, 1024};
constexpr Size kTallFrame{720, 1280};
constexpr Size kTallWorld{640, 1136};
// Steps run before the capture, to give animations started by the layout time to play.
constexpr int kFramesToSettle = 45;

void openPackage()
{
    // The content folder is found from the executable, two levels up, so the tool works from any
    // current directory. The /proc link exists only on Linux.
    const auto build = std::filesystem::read_symlink("/proc/self/exe").parent_path().parent_path();
    FileSystem::instance().setPackageDirectory((build / "content").string());
    FileSystem::instance().setSearchPaths({"ccb/768x1024/", "effects/"});
    const std::array dictionaries{Property::load("config/StringConfig.xml"),
                                  Property::load("preloadConf/PreloadConfig.xml")};
    // The closure outlives this function, so it holds its own copy of the dictionaries. The first
    // one with the text wins; if neither has it, the key itself is shown.
    LayoutReader::setTextSource([dictionaries](const std::string& key, const std::string& table) {
        for (const Property& dictionary : dictionaries)
            if (const Property& text = dictionary[table][key])
                return text.string();
        logMissing("text", table + '.' + key);
        return key;
    });
}

/// A label that waits for the game's text shows its name.
void reveal(Node& node, bool hiddenToo)
{
    if (auto* label = dynamic_cast<Label*>(&node); label && label->text().empty())
        label->setText(label->name());
    for (Node* child : node.children()) {
        // Unnamed children keep their visibility, but the walk still goes into them.
        if (hiddenToo && !child->name().empty())
            child->setVisible(true);
        reveal(*child, hiddenToo);
    }
}

Image pictureOf(const std::string& file, bool hiddenToo)
{
    const auto scene = make<Scene>();
    scene->addChild(make<ColorLayer>(Color::hex(0x15121f), kDesign));
    // A layout that yields no root leaves just the background in the picture.
    if (const Ref<Node> root = LayoutReader().withoutClasses().read(file)) {
        reveal(*root, hiddenToo);
        // Moves the middle of the bounding box to the middle of the design area: a box centred on
        // (100, 200) shifts by (284, 312) to reach (384, 512).
        root->setPosition(root->position() + kDesign.center() - root->boundingBox().center());
        scene->addChild(root);
    }
    Director& director = Director::instance();
    director.replaceScene(scene);
    // Each step advances by a fixed interval, not by elapsed time, so a slow machine does not
    // change how far the animation gets.
    for (int frame = 0; frame < kFramesToSettle; ++frame)
        director.step(float(director.animationInterval()));
    return director.capture();
}

} // namespace

int main(int argc, char** argv)
try {
    std::vector<std::string> files(argv + 1, argv + argc);
    // Options are removed wherever they stand, which leaves the output first and the layouts after
    // it.
    const bool tall = std::erase(files, "--tall") > 0;
    const bool hiddenToo = std::erase(files, "--all") > 0;
    if (files.size() < 2 || !files.front().ends_with(".png")) {
        fmt::print(stderr, "usage: quorvel-preview [--tall] [--all] OUT.png LAYOUT.ccbi...\n");
        return 2;
    }
    const Size frame = tall ? kTallFrame : kDesign;
    const Size world = tall ? kTallWorld : kDesign;
    const OffscreenSurface surface(frame);
    Director::instance().setDesignResolution(world);
    // Keeps the design area centred. For the tall world the offset is (320, 568) - (384, 512) =
    // (-64, 56): 64 units are cut off at each side and 56 are gained above and below.
    Director::instance().setSceneOffset(world.center() - kDesign.center());

    // Has to exist before the package is opened, so that defects logged while loading count too.
    const LogRecorder defects(LogLevel::Defect);
    openPackage();
    const int count = int(files.size()) - 1;
    // One frame per layout, side by side in argument order: three tall ones make a sheet of 2160
    // by 1280.
    Image sheet(int(frame.width) * count, int(frame.height));
    for (int index = 0; index < count; ++index)
        sheet.paste(pictureOf(files[index + 1], hiddenToo), int(frame.width) * index, 0);
    Director::instance().shutDown();
    // Saving comes first in the condition, so the sheet is written even when recorded defects make
    // the exit code 1.
    return sheet.save(files.front()) && defects.lines().empty() ? 0 : 1;
} catch (const std::exception& error) {
    std::fprintf(stderr, "quorvel-preview: %s\n", error.what());
    return 1;
}
