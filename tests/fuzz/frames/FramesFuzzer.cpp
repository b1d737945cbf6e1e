#include "fuzz/Fuzz.h"
#include "net/connection/Handle.h"

#include <sys/socket.h>

using namespace net;

namespace {

constexpr int kPayloadSize = 2048;

/// A client that has sent its SYN. The bits of `mode` pick its cipher, its credential, and whether it resumes.
ConnectionHandle waitingClient(std::uint8_t mode, Socket socket)
{
    static const KeyAgreement keyPair = [] {
        KeyAgreement pair;
        pair.generate("C863E355D7AAC7CC4B13B173880F3C5AB2D94B8719091366707B6AD3D3E19C9F"
                      "DE1B6566F9CA7093A06A1BFA7E16984710996B2C59D2DE44BBDF2D0E4D7D5ADB",
                      2);
        return pair;
    }();
    constexpr tagEncryptMethod kMethods[] = {tagEncryptMethod::None, tagEncryptMethod::MarkerPadded,
                                             tagEncryptMethod::RandomPrefix, tagEncryptMethod::None};
    ConnectionHandle client = nolvarapi_create();
    nolvarapi_init(*client, {.authType = tagAuthType{mode >> 2 & 3},
                             .encryptMethod = kMethods[mode & 3],
                             .keyMaking = tagKeyMaking::DiffieHellman,
                             .payloadSize = kPayloadSize});
    client->keyAgreement = keyPair;
    client->resuming = mode & 16;
    client->socket = std::move(socket);
    client->state = SessionState::KeySyning;
    return client;
}

} // namespace

/// Whatever a gateway sends before it hangs up, the session ends, and no payload is larger than it may be.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    int ends[2];
    if (size == 0 || socketpair(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK, 0, ends) != 0)
        return 0;
    const Socket gateway(ends[0]);
    const ConnectionHandle client = waitingClient(data[0], Socket(ends[1]));
    send(gateway.descriptor(), data + 1, size - 1, MSG_NOSIGNAL);
    shutdown(gateway.descriptor(), SHUT_WR);

    tagPnxEvent event;
    for (std::size_t steps = 0; nolvarapi_update(*client, event) == nolvar::Ok; ++steps) {
        fuzz::require(steps <= size, "every step consumes input");
        ByteView payload;
        if (event.has(tagPnxEvent::DataReady) && nolvarapi_peek(*client, payload, kNoWait) != nolvar::Ok)
            break;
        fuzz::require(payload.size() <= kPayloadSize + 64, "a payload is bounded");
    }
    return 0;
}
