// The records of the connection and the directory, each in the layouts of its versions, as the peers expect them.

#include "net/base/Records.h"
#include "net/brimlo/auth.h"
#include "net/connection/Frame.h"
#include "net/directory/CldMsg.h"
#include "net/hlox_cs/tree.h"
#include "net/zaph/auth.h"
#include "proto/kbr/KbrError.h"
#include "support/Loopback.h"

#include <functional>
#include <gtest/gtest.h>
#include <memory>

using namespace ombrel_kbr;
using loopback::hex;

namespace {

struct Packed {
    int result;
    std::string bytes; ///< as hex digits
    bool operator==(const Packed&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Packed& packed)
{
    return out << packed.result << " " << packed.bytes;
}

Packed packed(const std::function<int(KbrWriteBuf&)>& pack)
{
    net::Bytes out(1 << 20);
    KbrWriteBuf buffer(out.data(), out.size());
    const int result = pack(buffer);
    return {result, result == 0 ? net::toHex(net::ByteView(out).first(buffer.position())) : ""};
}

/// The same bytes, however the digits are grouped.
std::string digits(const std::string& grouped)
{
    return net::toHex(hex(grouped));
}

std::string repeated(std::string_view digits, int times)
{
    std::string all;
    while (times-- > 0)
        all += digits;
    return all;
}

/// A record as unpacking finds it: full of leftovers from something else.
template <class Record>
std::unique_ptr<Record> dirty()
{
    auto record = std::make_unique<Record>();
    std::memset(static_cast<void*>(record.get()), 0x5a, sizeof(Record));
    return record;
}

struct Unpacked {
    int result;
    std::size_t used;
};

Unpacked unpacked(const std::string& grouped, const std::function<int(KbrReadBuf&)>& unpack)
{
    const net::Bytes bytes = hex(grouped);
    KbrReadBuf buffer(bytes.data(), bytes.size());
    const int result = unpack(buffer);
    return {result, buffer.position()};
}

template <class Record>
std::function<int(KbrReadBuf&)> into(unsigned cutVer = 0)
{
    return [cutVer](KbrReadBuf& buffer) { return dirty<Record>()->unpack(buffer, cutVer); };
}

pnx::OMBRELAccount numericAccount()
{
    auto account = net::constructed<pnx::OMBRELAccount>();
    account.wType = 1;
    account.bFormat = pnx::ID_32_BIT;
    account.stValue.dwUINT32 = 9;
    account.ullUid = 5;
    return account;
}

template <class Record>
Record withBytes(std::uint16_t size)
{
    auto record = net::constructed<Record>();
    record.wSize = size;
    return record;
}

TEST(ConnectionRecords, PackInTheLayoutOfTheirVersion)
{
    const auto account = numericAccount();
    auto dh = net::constructed<pnx::OMBRELRawDHReq>();
    dh.wA_size = 1;
    dh.szDH_A[0] = 7;
    auto response = std::make_unique<pnx::NOLVARAuthRspBody>();
    response->construct();
    response->wAtkLen = 1025;
    auto zaph = net::constructed<zaph::OMBRELZaphO2ATKAuth>();
    zaph.stATK.wSize = static_cast<std::uint16_t>(net::storeBytes(zaph.stATK.szATK, net::asBytes("0123456789")));
    zaph.dwExpire = 7200;
    auto openId = withBytes<brimlo::OMBRELJyO2OpenID>(256);
    std::ranges::fill(openId.szOpenID, 'a');

    const std::tuple<const char*, Packed, Packed> cases[] = {
        {"an account",
         packed([&](auto& b) { return account.pack(b, 4); }),
         {0, digits("0001 01 00000009 00000000 00000005")}},
        {"an account before the user id",
         packed([&](auto& b) { return account.pack(b, 3); }),
         {0, digits("0001 01 00000009")}},
        {"the modulus is written in full",
         packed([&](auto& b) { return dh.pack(b); }),
         {0, "000107" + repeated("00", 64)}},
        {"a key method without a member", packed([](auto& b) { return pnx::NOLVARKeyReq{}.pack(1, b); }), {0, ""}},
        {"a command without an extension",
         packed([](auto& b) { return pnx::NOLVARHead::make(pnx::AUTH_REQ).pack(b); }),
         {0, digits("3366 0005 0008 2001 00 00000000 00000015 00000000")}},
        {"a SYN's extension follows its head",
         packed([](auto& b) { return pnx::NOLVARHead::make(pnx::SYN).pack(b, 4); }),
         {0, digits("3366 0004 0008 1001 00 00000000 0000002c 00000000"
                    "00 00 00000000 00000000  0000 00 0000000000000000  00 00")}},
        {"a token too long for the response",
         packed([&](auto& b) { return response->pack(b); }),
         {KbrError::CountTooLarge, ""}},
        {"a token before its first version",
         packed([](auto& b) { return net::constructed<pnx::OMBRELO2Token>().pack(b, 4); }),
         {KbrError::CutVersionTooSmall, ""}},
        {"a Zaph access token and its lifetime",
         packed([&](auto& b) { return zaph.pack(b); }),
         {0, digits("000a 30313233343536373839 00001c20")}},
        {"a Jy code too long",
         packed([](auto& b) { return withBytes<brimlo::OMBRELJyO2Code>(1025).pack(b); }),
         {KbrError::CountTooLarge, ""}},
        {"an open id at its bound", packed([&](auto& b) { return openId.pack(b); }), {0, "0100" + repeated("61", 256)}},
        {"an open id beyond it",
         packed([](auto& b) { return withBytes<brimlo::OMBRELJyO2OpenID>(257).pack(b); }),
         {KbrError::CountTooLarge, ""}},
    };
    for (const auto& [name, actual, expected] : cases)
        EXPECT_EQ(actual, expected) << name;
}

TEST(ConnectionRecords, RefuseWhatBreaksTheirBoundsOrVersions)
{
    const auto head = [](KbrReadBuf& buffer) { return pnx::NOLVARHead{}.unpack(buffer); };
    const std::tuple<const char*, std::string, std::function<int(KbrReadBuf&)>, int> cases[] = {
        {"head version 0", "3366 0000 0008 2001 00 00000000 00000015 00000000", head, KbrError::BadPacketVersion},
        {"head version 6", "3366 0006 0008 2001 00 00000000 00000015 00000000", head, KbrError::BadPacketVersion},
        {"a head longer than the data", "3366 0005 0008 2001 00 00000000 00000016 00000000", head, KbrError::ShortData},
        {"a text id longer than its field", "0001 03 00000101" + repeated("61", 256) + "00", into<pnx::OMBRELAccount>(),
         KbrError::TextTooLong},
        {"an empty text id", "0001 03 00000000", into<pnx::OMBRELAccount>(), KbrError::TextTooShort},
        {"a text id without its NUL", "0001 03 00000002 6161 0000000000000000", into<pnx::OMBRELAccount>(),
         KbrError::TextLengthMismatch},
        {"a Jy code too long", "0401" + repeated("61", 1025), into<brimlo::OMBRELJyO2Code>(), KbrError::CountTooLarge},
        {"an open id beyond its bound", "0101" + repeated("61", 257), into<zaph::OMBRELZaphO2OpenID>(),
         KbrError::CountTooLarge},
    };
    for (const auto& [name, bytes, unpack, expected] : cases)
        EXPECT_EQ(unpacked(bytes, unpack).result, expected) << name;
}

TEST(ConnectionRecords, FieldsOfLaterVersionsReadTheirDefaults)
{
    pnx::NOLVARHead ack;
    ASSERT_EQ(unpacked("3366 0004 0008 1002 00 00000000 00000016 00000000 00",
                       [&](auto& buffer) { return ack.unpack(buffer); })
                  .result,
              0);
    EXPECT_EQ(ack.stExtend.stAck.bCompressMethod, 0);
    EXPECT_EQ(+ack.stExtend.stAck.dwCompressLimit, 1024u);

    auto account = dirty<pnx::OMBRELAccount>();
    EXPECT_EQ(unpacked("0001 01 00000009", [&](auto& buffer) { return account->unpack(buffer, 3); }).result, 0);
    EXPECT_EQ(+account->stValue.dwUINT32, 9u);
    EXPECT_EQ(+account->ullUid, 0u);
}

TEST(ConnectionRecords, DumpEachByteOfAnArray)
{
    auto code = net::constructed<brimlo::OMBRELJyO2CodeAuth>();
    code.stCode.wSize = net::storeBytes(code.stCode.szCode, net::asBytes("ab"));
    EXPECT_EQ(net::dumpOf(code, 200), "[stCode]\n    [wSize]: 2\n    [szCode][0 : 1]: 0x61 0x62\n");
}

TEST(ConnectionRecords, ADumpIsCutBeforeThePieceThatDoesNotFitBelowItsLimit)
{
    auto code = net::constructed<brimlo::OMBRELJyO2CodeAuth>();
    code.stCode.wSize = net::storeBytes(code.stCode.szCode, net::asBytes("ab"));
    // The heading takes 9 bytes and the indent 4; the last byte of a full room holds the end of the text.
    const std::pair<std::size_t, std::string_view> cuts[] = {
        {0, ""},
        {9, ""},
        {10, "[stCode]\n"},
        {13, "[stCode]\n   "},
        {23, "[stCode]\n    [wSize]: "},
        {24, "[stCode]\n    [wSize]: 2"},
        {55, "[stCode]\n    [wSize]: 2\n    [szCode][0 : 1]: 0x61 0x62"},
        {56, "[stCode]\n    [wSize]: 2\n    [szCode][0 : 1]: 0x61 0x62\n"},
    };
    for (const auto& [limit, text] : cuts)
        EXPECT_EQ(net::dumpOf(code, limit), text) << "within " << limit;
}

TEST(FrameRecords, AWholeFrameSaysHowLongItsBodyIs)
{
    const net::Bytes body = hex("6869");
    pnx::NOLVARFrame frame{pnx::NOLVARHead::make(pnx::DATA), body};
    frame.stHead.stBase.dwBodyLen = 99;
    const std::string data = "3366 0005 0008 4013 00 00000000 00000016 00000002 00 6869";
    EXPECT_EQ(packed([&](auto& b) { return frame.pack(b); }), (Packed{0, digits(data)}));
    EXPECT_EQ(packed([&](auto& b) { return frame.pack(b, 2); }),
              (Packed{0, digits("3366 0002 0008 4013 00 00000000 00000016 00000002 00 6869")}));
    EXPECT_EQ(packed([&](auto& b) { return frame.pack(b, 1); }).result, KbrError::CutVersionTooSmall);

    const net::Bytes bytes = hex(data + " ff");
    pnx::NOLVARFrame read{};
    KbrReadBuf buffer(bytes.data(), bytes.size());
    ASSERT_EQ(read.unpack(buffer), 0);
    EXPECT_EQ(read.command(), pnx::DATA);
    EXPECT_EQ(net::toHex(read.szBody), "6869");
    EXPECT_EQ(buffer.remaining(), 1u);
    EXPECT_TRUE(net::dumpOf(read, 1000).ends_with("\n[szBody][0 : 1]: 0x68 0x69\n")) << net::dumpOf(read, 1000);

    const auto frameOf = [](KbrReadBuf& buffer) { return pnx::NOLVARFrame{}.unpack(buffer); };
    EXPECT_EQ(unpacked("3366 0005 0008 4013 00 00000000 00000016 00000003 00 6869", frameOf).result,
              KbrError::ShortData);
    EXPECT_EQ(unpacked("3366 0001 0008 4013 00 00000000 00000016 00000000 00", frameOf).result,
              KbrError::CutVersionTooSmall);
}

TEST(FrameRecords, AControlFrameCarriesItsBodyInTheVersionItsHeadNames)
{
    pnx::NOLVARInFrame stop{pnx::NOLVARHead::make(pnx::SSTOP), {}};
    stop.stBody.construct(pnx::SSTOP);
    stop.stBody.stSStop.dwCode = pnx::STOP_SERVER_FULL;
    stop.stBody.stSStop.dwExErrCode = 3;
    const std::string newest = "3366 0005 0008 5002 00 00000000 00000015 00000008 00002711 00000003";
    const std::string first = "3366 0001 0001 5002 00 00000000 00000015 00000004 00002711";
    EXPECT_EQ(packed([&](auto& b) { return stop.pack(b); }), (Packed{0, digits(newest)}));
    EXPECT_EQ(packed([&](auto& b) { return stop.pack(b, 1); }), (Packed{0, digits(first)}));

    for (const std::string& bytes : {newest, first}) {
        auto read = dirty<pnx::NOLVARInFrame>();
        const Unpacked result = unpacked(bytes + " ff", [&](auto& buffer) { return read->unpack(buffer); });
        EXPECT_EQ(result.result, 0);
        EXPECT_EQ(result.used, hex(bytes).size());
        EXPECT_EQ(+read->stBody.stSStop.dwCode, 10001u);
        EXPECT_EQ(+read->stBody.stSStop.dwExErrCode, bytes == newest ? 3u : 0u);
    }
    const std::string dump = net::dumpOf(stop, 1000);
    EXPECT_NE(dump.find("\n[stBody]\n    [stSStop]\n        [dwCode]: 10001\n"), std::string::npos) << dump;

    // A body may not read beyond the length that the head gives it.
    EXPECT_EQ(unpacked("3366 0005 0008 5002 00 00000000 00000015 00000004 00002711 00000003",
                       [](auto& buffer) { return dirty<pnx::NOLVARInFrame>()->unpack(buffer); })
                  .result,
              KbrError::ShortData);
}

TEST(DirectoryRecords, PackInTheLayoutOfTheirVersion)
{
    auto reply = std::make_unique<hlox_cs::GetDirTreeRsp>();
    reply->construct();
    const auto withData = [&](std::uint16_t length) {
        reply->dataLen = length;
        return packed([&](auto& b) { return reply->pack(b); }).result;
    };
    const std::tuple<const char*, Packed, Packed> cases[] = {
        {"a tree", packed([&](auto& b) { return reply->pack(b); }), {0, digits("0000 00000000 00 0000 0000 00000000")}},
        {"a tree of version 5", packed([&](auto& b) { return reply->pack(b, 5); }), {0, digits("0000 00 0000 0000")}},
        {"a tree of version 2", packed([&](auto& b) { return reply->pack(b, 2); }), {KbrError::CutVersionTooSmall, ""}},
        {"a full tree", {withData(64000), ""}, {0, ""}},
        {"a tree beyond its bound", {withData(64001), ""}, {KbrError::CountTooLarge, ""}},
    };
    for (const auto& [name, actual, expected] : cases)
        EXPECT_EQ(actual, expected) << name;
}

TEST(DirectoryRecords, RefuseWhatBreaksTheirBoundsOrVersions)
{
    const auto message = [](KbrReadBuf& buffer) { return std::make_unique<hlox_cs::CldMsg>()->unpack(buffer); };
    const std::tuple<const char*, std::string, std::function<int(KbrReadBuf&)>, int, std::size_t> cases[] = {
        {"version 0", "0a 00 64 1a 00000000 244cc21e 00001771 00000001 00000000 00 00", message,
         KbrError::BadPacketVersion, 0},
        {"version 8", "0a 08 64 1a 00000000 244cc21e 00001771 00000001 00000000 00 00", message,
         KbrError::BadPacketVersion, 0},
        {"an empty text", "00000000", into<hlox_cs::AppStaticAttr>(), KbrError::TextTooShort, 0},
        {"a text beyond its field", "00000041" + repeated("61", 64) + "00", into<hlox_cs::CategoryStaticInfo>(),
         KbrError::TextTooLong, 0},
        {"a text longer than the data", "00000041 6100", into<hlox_cs::CategoryStaticInfo>(), KbrError::ShortData, 0},
        {"an unknown node", "0005 ffff", into<hlox_cs::TreeNodeEntry>(), 0, 2},
        {"a reserved node before version 7", "ff",
         [](KbrReadBuf& buffer) {
             auto node = dirty<hlox_cs::TreeNodeData>();
             const int result = node->unpack(2, buffer, 6);
             return result != 0 ? result : node->reserved; // which must have been reset
         },
         0, 0},
    };
    for (const auto& [name, bytes, unpack, result, used] : cases) {
        const Unpacked actual = unpacked(bytes, unpack);
        EXPECT_EQ(actual.result, result) << name;
        if (result == 0) {
            EXPECT_EQ(actual.used, used) << name;
        }
    }
}

TEST(DirectoryRecords, ALeafOfAnOlderVersionReadsTheDefaults)
{
    auto leaf = std::make_unique<hlox_cs::LeafEntry>();
    leaf->construct();
    setText(leaf->staticInfo.virConnUrl, "v");
    leaf->staticInfo.windowAttr = 9;
    leaf->staticInfo.appID = 9;
    leaf->staticInfo.cltFlag = 9;
    setText(leaf->dynamicInfo.pingUrl, "p");
    setText(leaf->dynamicInfo.connectUrl, "h:1");

    for (const unsigned version : {6u, 3u}) {
        net::Bytes bytes(2 * sizeof *leaf);
        KbrWriteBuf writer(bytes.data(), bytes.size());
        ASSERT_EQ(leaf->pack(writer, version), 0);

        auto read = dirty<hlox_cs::LeafEntry>();
        KbrReadBuf reader(bytes.data(), writer.position());
        ASSERT_EQ(read->unpack(reader, version), 0);
        EXPECT_EQ(reader.remaining(), 0u);
        EXPECT_EQ(textOf(read->dynamicInfo.connectUrl), "h:1");
        EXPECT_EQ(textOf(read->dynamicInfo.pingUrl), "");
        EXPECT_EQ(read->staticInfo.windowAttr, 1);
        EXPECT_EQ(read->staticInfo.appID, 1);
        EXPECT_EQ(+read->staticInfo.cltFlag, 0u);
        EXPECT_EQ(textOf(read->staticInfo.virConnUrl), version >= 4 ? "v" : "");
    }
}

} // namespace
