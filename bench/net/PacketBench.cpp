/*
 * Sends one packet through the whole chain in memory: encoder, compression, cipher and frame, then
 * frame reader, cipher, expansion and decoder. The message is built once, and each round encodes a
 * fresh copy of it. Encoder, decoder, reader and buffers are made before the loop and serve all
 * rounds.
 */
#include "net/connection/Frame.h"
#include "net/service/KBRProtoCodec.h"
#include "proto/card.h"

#include <benchmark/benchmark.h>

using namespace net;

namespace {

/// A packet of 1,043 bytes: just above the size from which payloads are compressed.
proto::MessagePtr pageOfCards()
{
    auto message = std::make_unique<proto::Message>();
    auto& page = message->packet<qv_proto::qvpkg>().emplace<qv_proto::GetAllCardsAck>();
    // As 7 and 40 share no factor, n * 7 % 40 takes forty different values before it repeats, so
    // cards 40 to 59 have the ptt_id of cards 0 to 19: card 6 and card 46 both get 1002.
    for (std::uint16_t n = 0; n < 60; ++n) {
        *page.add_cards() = {.id = 1000u + n,
                             .ptt_id = std::uint16_t(1000 + n * 7 % 40),
                             .level = std::uint8_t(n % 30),
                             .level_max = 30,
                             .exp = n * 37};
    }
    return message;
}

/// Encode, compress, encrypt and frame, and the same way back; without the socket and the log's dump.
void packetThereAndBack(benchmark::State& state, tagEncryptMethod method)
{
    const proto::MessagePtr original = pageOfCards();
    const Compression compression{CompressMethod::Lz4, 1024};
    // One cipher serves both directions, so what it encrypts is decrypted with the same key.
    PacketCipher cipher(method, {});
    cipher.setKey(Bytes(16, 7));
    proto::KBRProtoEncoder encoder;
    proto::KBRProtoDecoder decoder;
    FrameReader incoming(2 * kGamePayloadSize);
    Bytes compressed, wire, plain, payload;
    std::vector<proto::MessagePtr> decoded;

    for (auto _ : state) {
        proto::MessagePtr encoded = encoder.encodedCopy(*original);
        // The result is checked at the end of the round, so that a packet that was not compressed
        // does not count as a measurement.
        const bool shrunk = compression.shrink(encoded->encoded(), compressed);
        auto head = pnx::NOLVARHead::make(pnx::DATA);
        // The frame is appended, so without this the wire would still hold those of earlier
        // rounds.
        wire.clear();
        appendFrame(wire, head, compressed, cipher);
        encoder.recycle(std::move(encoded));

        std::ranges::copy(wire, incoming.room().begin());
        incoming.received(wire.size());
        incoming.peek();
        cipher.decrypt(incoming.front().szBody, plain);
        // The decrypted bytes are in a buffer of their own by now, so the frame can go. Popping it
        // each round keeps frames from piling up in the reader.
        incoming.pop();
        compression.expand(plain, kGamePayloadSize, payload);
        decoder.append(payload);
        if (!shrunk || decoder.Parse(decoded) != proto::kCodecOk)
            return state.SkipWithError("the packet did not come back");
        decoder.recycle(std::move(decoded.front()));
    }
}

BENCHMARK_CAPTURE(packetThereAndBack, markerPadded, tagEncryptMethod::MarkerPadded);
BENCHMARK_CAPTURE(packetThereAndBack, randomPrefix, tagEncryptMethod::RandomPrefix);

} // namespace
