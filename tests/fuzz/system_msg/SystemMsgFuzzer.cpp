// The input is a lamp record as the server sends it, and the same bytes are also read as a text for the system
// channel.
#include "Chat/Model/LampProxy.h"
#include "Chat/Model/SystemMsgParser.h"
#include "Cinematic/Model/CinematicProxy.h"
#include "Main/Game.h"
#include "Main/Model/CardInbornProxy.h"
#include "Main/Model/ConfigProxy.h"
#include "Main/ModuleNames.h"
#include "engine/io/FileSystem.h"
#include "fuzz/Fuzz.h"
#include "proto/chat.h"

#include <filesystem>
#include <regex>

namespace {

/// The sample package's tables, cards and wordings, which the announcements are made of; loaded once.
void loadWordings()
{
    static const bool loaded = [] {
        const auto writable = std::filesystem::temp_directory_path() / "quorvel-fuzz-system-msg";
        std::filesystem::create_directories(writable);
        engine::FileSystem::instance().setPackageDirectory(PACKAGE_DIRECTORY);
        engine::FileSystem::instance().setWritableDirectory(writable.string());
        mvc::core().addProxy<ConfigProxy>();
        mvc::core().addProxy<CardInbornProxy>();
        mvc::facade(ModuleNames::CHAT).addProxy<LampProxy>();
        mvc::facade(ModuleNames::CINEMATIC).addProxy<CinematicProxy>();
        proxy<ConfigProxy>().initConfig();
        fuzz::require(!tr("sysChannelTitle", "chat").empty(), "the sample texts are loaded");
        return true;
    }();
    (void)loaded;
}

void announce(const std::uint8_t* data, std::size_t size)
{
    qv_proto::RevolvingLampMessage lamp;
    lamp.construct();
    if (lamp.unpack(reinterpret_cast<const char*>(data), size, nullptr) != 0)
        return;
    fuzz::require(lamp.param_count >= 0 && lamp.param_count <= 10, "a read record holds its count");
    if (const auto announcement = SystemMsgParser::parserMsg(lamp)) {
        fuzz::require(!announcement->text.empty(), "an announcement has words");
        // The wording is filled into a text of 512 bytes where the announcements are queued.
        fuzz::require(announcement->text.size() < 512, "an announcement fits its queue");
    }
}

void showInSystemChannel(const std::uint8_t* data, std::size_t size)
{
    static const std::regex emptyColor(R"(\[color=[0-9a-f]+\]\[/color\])");
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const auto shown = SystemMsgParser::replaceSysMsgToChannelShow(text);
    fuzz::require(shown.has_value(), "the sample texts have the channel's title");
    fuzz::require(shown->starts_with(tr("sysChannelTitle", "chat")), "the channel's title comes first");
    fuzz::require(!std::regex_search(*shown, emptyColor), "no empty colour is left");
    fuzz::require(shown->size() <= tr("sysChannelTitle", "chat").size() + size, "nothing is added but the title");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    loadWordings();
    announce(data, size);
    showInSystemChannel(data, size);
    return 0;
}
