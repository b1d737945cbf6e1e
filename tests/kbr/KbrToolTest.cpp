/*
 * Runs the kbr program as a separate process and checks what its user would see, the exit status
 * and the printed text. Each check goes through runKbr, which pipes hexadecimal text into the
 * program and collects all it prints until it ends. The program's path comes from the KBR_PROGRAM
 * macro.
 */
#include <cstdio>
#include <fmt/format.h>
#include <gmock/gmock.h>
#include <sys/wait.h>

namespace {

/// The exit status, and both output streams as one text.
std::pair<int, std::string> runKbr(std::string_view arguments, std::string_view input = "")
{
    // The shell gets the input and the program path in single quotes, so neither may hold one. A
    // pipeline's status is that of its last command, here the program and not echo.
    std::FILE* pipe = popen(fmt::format("echo '{}' | '{}' {} 2>&1", input, KBR_PROGRAM, arguments).c_str(), "r");
    std::string output;
    // An int keeps EOF distinct from every byte value.
    for (int c = std::fgetc(pipe); c != EOF; c = std::fgetc(pipe))
        output += static_cast<char>(c);
    const int status = pclose(pipe);
    return {WEXITSTATUS(status), output};
}

TEST(KbrTool, DumpsRepacksAndExplainsFailures)
{
    // In the row "repack qvpkg 0 11" the header's version 0x0011 becomes 0x000B, its body length
    // goes from 1 to 0 and the body byte is dropped. A text's length counts its closing zero: 4
    // covers Ada and one zero byte, while 00000002 4142 lacks the zero and gives -5. Bytes left
    // after a record are reported, yet the status stays 0.
    const struct {
        std::string_view arguments, input;
        int status;
        std::string output;
    } cases[] = {
        {"dump ChangeNameReq 17", "00000004 41646100", 0, "[new_name]: Ada\n"},
        {"dump CardLevel 0", "00000002 000000fF", 0, "[level]: 2\n[exp]: 255\n"},
        {"repack SkillResult 9 10", "01 02 0000000a 00000000", 0, "01020000000A000000000000\n"},
        {"repack qvpkg 0 11", "0011 0F 0001 00B1 0000000000000007 00", 0, "000B0F000000B10000000000000007\n"},
        {"repack DotEffect 1 1", "00000001 ffff", 0, "kbr: 2 bytes follow the record\n00000001\n"},
        {"dump qvpkg 0", "0011 0f 0000 0011 0000000000000000", 0,
         "[head]\n    [version]: 17\n    [head_length]: 0x0f\n    [body_length]: 0\n    [msg_id]: 17\n"
         "    [actor_id]: 0\n[body]\n"},
        {"dump qv_res::CardLevel 0", "00", 1, "kbr: -2 available data in buffer is not enough\n"},
        {"dump ChangeNameReq 0", "00000041 00", 1, "kbr: -2 available data in buffer is not enough\n"},
        {"dump ChangeNameReq 0", "00000000", 1, "kbr: -4 string length smaller than min string length\n"},
        {"dump ChangeNameReq 0", "00000002 4142", 1, "kbr: -5 string sizeinfo inconsistent with real length\n"},
        {"dump TeamFightGetFriendListAck 0", "ffffffff", 1, "kbr: -6 reffer value can not be minus\n"},
        {"dump GetInviteesInfoListAck 0", "00000000 15", 1, "kbr: -7 reffer value bigger than count or size\n"},
        {"repack GetAllEquipReq 0 3", "0001 0002", 1, "kbr: -9 cut-version is smaller than base-version\n"},
        {"dump qvpkg 0", "0012 0f 0000 0001 0000000000000000", 1,
         "kbr: -20 cutVer from net-msg not in [BASEVERSION, CURRVERSION]\n"},
        {"dump DotEffect 0", "000", 1, "kbr: -17 invalid hex-string length, must be an even number\n"},
        {"dump DotEffect new", "", 1, "kbr: \"new\" is not a version\n"},
        {"dump Nothing 0", "", 1, "kbr: there is no record Nothing; try kbr list\n"},
    };
    for (const auto& row : cases)
        EXPECT_EQ(runKbr(row.arguments, row.input), std::pair(row.status, row.output)) << row.arguments;
}

TEST(KbrTool, ListsProtocolAndTableRecords)
{
    using testing::HasSubstr;
    // The line breaks on both sides make each name and number fill a whole line.
    EXPECT_THAT(runKbr("list").second,
                AllOf(HasSubstr("\nEnterChatRoomAck 135421\n"), HasSubstr("\nqv_res::Card 732\n")));
}

} // namespace
