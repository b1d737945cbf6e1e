// The connection library against a gateway played by hand, whose frames are written out byte by byte.

#include "net/connection/Auth.h"
#include "net/connection/Handle.h"
#include "net/connection/SocketLayer.h"
#include "support/Loopback.h"

#include <sys/ioctl.h>

using namespace net;
using namespace loopback;

namespace {

constexpr Milliseconds kNoWait(0);

/// A server's frame: head version 5, body version 8, not encrypted.
Bytes frame(std::uint16_t command, const std::string& extension, const std::string& body)
{
    return hex(fmt::format("3366 0005 0008 {:04x} 00 00000000 {:08x} {:08x} {} {}", command, 21 + hex(extension).size(),
                           hex(body).size(), extension, body));
}

Bytes data(std::string_view payload)
{
    return frame(0x4013, "00", toHex(asBytes(payload)));
}

Bytes operator+(Bytes left, const Bytes& right)
{
    append(left, right);
    return left;
}

const Bytes kAckWithoutKey = frame(0x1002, "00  00 00000400 00000000", "");
const Bytes kAuthResponse =
    frame(0x2002, "", "0001 01 00000009 0000000000000000  0000  0000 00000000  0000 00000000  0000 0000");
const Bytes kBingo = frame(0x6002, "", "0000002a 000102030405060708090a0b0c0d0e0f  00 00000400");

class Wire : public testing::Test {
protected:
    void open(tagAuthType authType = tagAuthType::Guest, tagEncryptMethod encryption = tagEncryptMethod::None,
              tagKeyMaking keyMaking = tagKeyMaking::None)
    {
        port.listen();
        ASSERT_EQ(nolvarapi_init(*client, {0x40001, tagPlatformID::Android, authType, encryption, keyMaking, 20480}),
                  0);
        nolvarapi_set_account(*client, {.uType = tagNOLVARAccount::Numeric, .id = 9, .uid = 5});
        ASSERT_EQ(nolvarapi_start(*client, url()), nolvar::Ok);
        gateway = port.accept();
    }

    std::string url() const { return "tcp://" + port.entry() + "?reuse=1"; }

    /// Updates the client until it has written something, and gives that frame.
    std::string nextFrame()
    {
        EXPECT_TRUE(eventually([&] {
            int waiting = 0;
            return nolvarapi_update(*client, event) != 0 ||
                   (ioctl(gateway.descriptor(), FIONREAD, &waiting), waiting > 0);
        }));
        const Bytes base = read(gateway, 21);
        const std::size_t size = readBigEndian<std::uint32_t>(std::span(base).subspan(13)) +
                                 readBigEndian<std::uint32_t>(std::span(base).subspan(17));
        return toHex(base + read(gateway, size - base.size()));
    }

    /// Updates until the flag shows, and gives the failure if one comes first.
    nolvar::Result updateUntil(unsigned flag)
    {
        nolvar::Result result = nolvar::Ok;
        EXPECT_TRUE(eventually([&] { return (result = nolvarapi_update(*client, event)) || (event.flags & flag); }));
        return result;
    }

    void establish()
    {
        open();
        nextFrame();
        write(gateway, kAckWithoutKey);
        nextFrame();
        write(gateway, kAuthResponse + kBingo);
        ASSERT_EQ(updateUntil(tagPnxEvent::Writable), nolvar::Ok);
    }

    std::string nextPayload()
    {
        ByteView payload;
        EXPECT_EQ(updateUntil(tagPnxEvent::DataReady), nolvar::Ok);
        EXPECT_EQ(nolvarapi_peek(*client, payload, kNoWait), nolvar::Ok);
        return std::string(asText(payload));
    }

    static std::string digits(const char* grouped) { return toHex(hex(grouped)); }

    Port port;
    Socket gateway;
    ConnectionHandle client = nolvarapi_create();
    tagPnxEvent event;
};

TEST_F(Wire, TheClientsFramesHaveTheFixedLayout)
{
    open(tagAuthType::ZaphToken);
    nolvarapi_set_appid(*client, "app");
    nolvarapi_set_token(*client, "tok");
    EXPECT_EQ(nextFrame(), digits("3366 0005 0008 1001 00 00000001 00000035 00000000"
                                  "00 00 00040001 00000065  0001 01 00000009 0000000000000005  00 00 01 00000000"));
    write(gateway, kAckWithoutKey);
    EXPECT_EQ(nextFrame(), digits("3366 0005 0008 2001 00 00000002 00000015 00000012"
                                  "1003  0003 617070  0009 0003 746f6b 0fffffff"));
    write(gateway, kAuthResponse + kBingo);
    ASSERT_EQ(updateUntil(tagPnxEvent::Writable), nolvar::Ok);

    EXPECT_EQ(nolvarapi_send(*client, asBytes("hi"), kNoWait), nolvar::Ok);
    EXPECT_EQ(nextFrame(), digits("3366 0005 0008 4013 00 00000003 00000016 00000006  00  00000003 6869"));

    ASSERT_EQ(nolvarapi_resume(*client, url()), nolvar::Ok);
    gateway = port.accept();
    EXPECT_EQ(nextFrame(), digits("3366 0005 0008 1001 00 00000004 0000004d 00000000"
                                  "00 00 00040001 00000065  0001 01 00000009 0000000000000000"
                                  "01 00000002 0000002a 000102030405060708090a0b0c0d0e0f  00 01 00000000"));
    write(gateway, kBingo);
    ASSERT_EQ(updateUntil(tagPnxEvent::Writable), nolvar::Ok);
    EXPECT_EQ(nolvarapi_stop(*client), nolvar::Ok);
    EXPECT_EQ(toHex(read(gateway, 99)), digits("3366 0005 0008 5001 00 00000005 00000015 00000004 00000000"));
    EXPECT_EQ(nolvarapi_stop(*client), nolvar::Ok);
    EXPECT_EQ(nolvarapi_flush(*client), nolvar::HandshakeUnfinished);
}

TEST_F(Wire, EncryptsItsBodiesThoughItsHeadsDoNotSaySo)
{
    Settings deployment;
    deployment.cipher = {{16, 17, 18, 19, 20, 21, 22, 23, 24, 25, 26, 27, 28, 29, 30, 31}, {'M', 'A', 'R', 'K', '!'}};
    installSettings(deployment);
    open(tagAuthType::Guest, tagEncryptMethod::MarkerPadded, tagKeyMaking::FromServer);
    nextFrame();
    write(gateway, frame(0x1002, "02 10 000102030405060708090a0b0c0d0e0f  00 00000400 00000000", ""));
    nextFrame();
    write(gateway, kAuthResponse + kBingo);
    ASSERT_EQ(updateUntil(tagPnxEvent::Writable), nolvar::Ok);

    // With this sequence number the body is the "ten bytes!" of the cipher's vector.
    nolvarapi_set_seq(*client, readBigEndian<std::uint32_t>(asBytes("ten ")));
    nolvarapi_send(*client, asBytes("bytes!"), kNoWait);
    EXPECT_EQ(nextFrame(),
              digits("3366 0005 0008 4013 00 74656e20 00000016 00000010 00 f3de43fd82713febe21bc6d2bca80a4d"));

    write(gateway, hex("3366 0005 0008 4013 01 00000000 00000016 00000010 00 f3de43fd82713febe21bc6d2bca80a4d"));
    EXPECT_EQ(nextPayload(), "ten bytes!");

    // A body that does not decrypt breaks the link, so that it gets repaired.
    write(gateway, hex("3366 0005 0008 4013 01 00000000 00000016 00000010 00 3f59cef8eab26b39f3c650924299cf67"));
    ByteView payload;
    ASSERT_EQ(updateUntil(tagPnxEvent::DataReady), nolvar::Ok);
    EXPECT_EQ(nolvarapi_peek(*client, payload, kNoWait), nolvar::DecryptFailed);
    EXPECT_EQ(nolvarapi_update(*client, event), nolvar::DecryptFailed);
}

TEST_F(Wire, DeliversFramesSplitAtEveryByteOrRunTogether)
{
    establish();
    nolvarapi_net_set_nodelay(gateway);
    const Bytes first = data("first"), both = first + data("second");
    for (std::size_t split = 1; split < both.size(); ++split) {
        write(gateway, std::span(both).first(split));
        awaitInput(*nolvarapi_get_socket(*client));
        ASSERT_EQ(nolvarapi_update(*client, event), nolvar::Ok);
        ASSERT_EQ(event.has(tagPnxEvent::DataReady), split >= first.size()) << split;
        write(gateway, std::span(both).subspan(split));
        EXPECT_EQ(nextPayload(), "first");
        EXPECT_EQ(nextPayload(), "second");
    }
}

TEST_F(Wire, DeliversWhatCameBeforeAHangUp)
{
    establish();
    write(gateway, data("last words") + frame(0x5002, "", "00000008 10000002"));
    gateway = {};
    EXPECT_EQ(nextPayload(), "last words");
    EXPECT_EQ(updateUntil(tagPnxEvent::Stopped), nolvar::Ok);
    EXPECT_EQ(nolvarapi_query_stopped(*client), 8u);
    EXPECT_FALSE(nolvarapi_need_user_reauth(*client)); // the gateway's own trouble
    EXPECT_EQ(updateUntil(0), nolvar::ClosedByPeer);
    EXPECT_EQ(nolvarapi_send(*client, asBytes("x"), kNoWait), nolvar::ClosedByPeer);
}

TEST_F(Wire, SaysWhatIsWrongWithAFrame)
{
    const std::pair<const char*, nolvar::Result> cases[] = {
        {"3367 0005 0008 4013 00 00000000 00000016 00000001 00 ff", nolvar::BadMagic},
        {"3366 0006 0008 4013 00 00000000 00000016 00000001 00 ff", nolvar::UnpackFailed},
        {"3366 0005 0008 4013 00 00000000 00000015 00000001 00 ff", nolvar::Unexpected}, // no room for the extension
        {"3366 0005 0008 4013 00 00000000 00000017 00000000 00 ff", nolvar::Unexpected},
        {"3366 0005 0008 4013 00 00000000 00000016 ffffffff 00 ff", nolvar::IllegalFrame},
        {"3366 0005 0008 5002 00 00000000 00000015 00000002 00 ff", nolvar::UnpackFailed},
    };
    for (const auto& [bytes, expected] : cases) {
        client = nolvarapi_create();
        establish();
        write(gateway, hex(bytes));
        EXPECT_EQ(updateUntil(tagPnxEvent::DataReady), expected) << bytes;
    }
}

TEST_F(Wire, ReportsAFullGatewayAndARefusedCredential)
{
    open();
    nextFrame();
    write(gateway, frame(0x5002, "", "00002711 00000000"));
    EXPECT_EQ(updateUntil(tagPnxEvent::Stopped), nolvar::Ok);
    EXPECT_EQ(event.flags, 0x21u);

    nolvarapi_resume(*client, url());
    gateway = port.accept();
    nextFrame();
    gateway = {};
    EXPECT_EQ(updateUntil(0), nolvar::AuthFailed);
}

TEST_F(Wire, AResumeKeepsACodeThatWasNeverTradedIn)
{
    open(tagAuthType::JyCode);
    nolvarapi_set_token(*client, "c");
    const auto authRequestOfResume = [&] {
        nolvarapi_resume(*client, url());
        gateway = port.accept();
        nextFrame();
        write(gateway, kAckWithoutKey);
        return nextFrame().substr(2 * 21);
    };
    EXPECT_EQ(authRequestOfResume(), digits("1001 0000 0003 0001 63"));

    write(gateway,
          frame(0x2002, "", "0001 01 00000009 0000000000000000 1001 0001 61 00000000 0001 72 00000000 0000 0000") +
              kBingo);
    ASSERT_EQ(updateUntil(tagPnxEvent::Writable), nolvar::Ok);
    EXPECT_EQ(authRequestOfResume(), digits("1002 0000 0003 0001 72"));
}

TEST_F(Wire, ABlockedSendIsQueuedExactlyWhenTheSequenceAdvances)
{
    establish();
    nolvarapi_net_set_sendbuff(Socket(dup(*nolvarapi_get_socket(*client))), 4096);
    const Bytes payload(20480, 7);
    EXPECT_EQ(nolvarapi_send(*client, Bytes(20481), kNoWait), nolvar::PayloadTooLong);

    const std::uint32_t first = nolvarapi_get_seq(*client);
    std::uint32_t next = 0;
    do {
        next = nolvarapi_get_seq(*client);
        nolvarapi_send(*client, payload, kNoWait);
    } while (nolvarapi_get_seq(*client) != next);

    // All that was queued arrives, once and in order, and nothing else does.
    std::jthread reader([&] {
        for (std::uint32_t sequence = first; sequence < next; ++sequence)
            EXPECT_EQ(
                readBigEndian<std::uint32_t>(std::span<const std::uint8_t>(read(gateway, 22 + 4 + 20480)).subspan(9)),
                sequence);
        EXPECT_EQ(read(gateway, 1), Bytes());
    });
    EXPECT_TRUE(eventually([&] { return nolvarapi_flush(*client) == nolvar::Ok; }));
    client.reset();
}

TEST(SocketLayer, ReadsAddressesAndNoticesARefusal)
{
    const auto address = nolvarapi_net_str2inet("10.0.0.1:8000?reuse=1");
    ASSERT_TRUE(address);
    EXPECT_EQ(formatIP(address->sin_addr.s_addr), "10.0.0.1");
    EXPECT_EQ(ntohs(address->sin_port), 8000);
    EXPECT_FALSE(nolvarapi_net_str2inet("10.0.0.300:1"));
    EXPECT_FALSE(nolvarapi_net_str2inet(std::string(128, 'a')));
    EXPECT_FALSE(nolvarapi_net_open("udp://10.0.0.1:8000"));

    const Port refusing;
    const Socket socket = nolvarapi_net_connect_nonblock(refusing.entry());
    EXPECT_EQ(nolvarapi_check_connect(socket, kPatience), Connect::Failed);
    EXPECT_EQ(nolvarapi_check_connect(socket, kPatience), Connect::Failed);
}

TEST(Handle, RefusesOptionsAndCredentialsThatDoNotFit)
{
    const auto init = [](SessionOptions options) { return nolvarapi_init(*nolvarapi_create(), options); };
    EXPECT_EQ(init({}), nolvar::InvalidArgument);
    EXPECT_EQ(init({.authType = tagAuthType::Unified, .payloadSize = 1}), nolvar::InvalidArgument);
    EXPECT_EQ(init({.authType = tagAuthType::InSyn, .payloadSize = 1}), nolvar::KeyMustBeInAuth);
    EXPECT_EQ(init({.encryptMethod = tagEncryptMethod{2}, .payloadSize = 1}), nolvar::UnsupportedEncryption);
    EXPECT_EQ(init({.keyMaking = tagKeyMaking{4}, .payloadSize = 1}), nolvar::UnsupportedKeyMaking);

    ConnectionHandle jy = nolvarapi_create(), store;
    tagPnxEvent event;
    EXPECT_EQ(nolvarapi_update(*jy, event), nolvar::NotInitialised);
    nolvarapi_init(*jy, {.authType = tagAuthType::JyCode, .payloadSize = 1});
    EXPECT_EQ(nolvarapi_update(*jy, event), nolvar::NotConnected);
    EXPECT_EQ(nolvarapi_set_appid(*jy, std::string(33, 'a')), nolvar::TextTooLong);
    EXPECT_EQ(nolvarapi_set_auth_code(*jy, "code"), nolvar::WrongMode);

    tagNOLVARAccount account{.uType = tagNOLVARAccount::JyOpenId, .text = std::string(255, 'x')};
    EXPECT_EQ(nolvarapi_set_account(*jy, account), nolvar::Ok);
    account.text += 'y';
    EXPECT_EQ(nolvarapi_set_account(*jy, account), nolvar::BufferTooSmall);
    EXPECT_EQ(nolvarapi_get_account(*jy, account), nolvar::Ok);
    EXPECT_EQ(account.text, std::string(255, 'x'));

    EXPECT_EQ(nolvarapi_create_and_init(store, 1, std::string(33, 'a'), 1, account, "session"), nolvar::Ok);
    EXPECT_EQ(nolvarapi_set_token(*store, "token"), nolvar::WrongMode);
    EXPECT_EQ(nolvarapi_set_refresh_token(*store, std::string(257, 't'), 1), nolvar::InvalidHandle);
    std::string token;
    EXPECT_EQ(nolvarapi_get_refreshtoken(*store, token), nolvar::NoToken);
}

TEST(Handle, CarriesOnlyACredentialThatFitsTheAuthRequest)
{
    // The request holds 1024 bytes: the token's length, the token and, for a Zaph token, its lifetime.
    const std::tuple<tagAuthType, std::size_t, nolvar::Result> cases[] = {
        {tagAuthType::JyCode, 1022, nolvar::Ok},
        {tagAuthType::JyCode, 1023, nolvar::PackFailed},
        {tagAuthType::ZaphToken, 1018, nolvar::Ok},
        {tagAuthType::ZaphToken, 1019, nolvar::PackFailed},
    };
    for (const auto& [type, length, expected] : cases) {
        ConnectionHandle handle = nolvarapi_create();
        nolvarapi_init(*handle, {.authType = type, .payloadSize = 1});
        ASSERT_EQ(nolvarapi_set_token(*handle, std::string(length, 't')), nolvar::Ok);
        auto request = std::make_unique<pnx::NOLVARAuthReqBody>();
        EXPECT_EQ(nolvarapi_buildup_auth_msg(*handle, *request), expected) << length;
        if (expected == nolvar::Ok) {
            EXPECT_EQ(request->stAuthReqData.wAuthLen, 1024);
        }
    }
}

} // namespace
