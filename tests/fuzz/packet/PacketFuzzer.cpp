/*
 * Unpacks the input as a packet, dumps it as text, packs it again and compares the two bodies. The
 * packet and the scratch buffer are kept from one input to the next, and the dump and the packed
 * bytes share that buffer, so each is checked before the next overwrites it.
 */
#include "fuzz/Fuzz.h"
#include "proto/qvpkg.h"

#include <array>

using namespace ombrel_kbr;
using qv_proto::qvpkg;

/// Whatever unpacks can be dumped, and packs back to the body it came from.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    constexpr std::size_t kHead = sizeof(qv_proto::qvpkg_head);
    static const auto packet = qvpkg::create();
    static std::array<char, 1 << 17> scratch;

    KbrReadBuf in(data, size);
    if (packet->unpack(in) != 0)
        return 0;
    fuzz::require(in.position() <= kHead + packet->head.body_length, "the body is read within its length");

    const int dumped = packet->visualize(scratch.data(), scratch.size(), nullptr);
    // A dump may outgrow the 131072 bytes of scratch, so running out of room is accepted here but
    // not when packing.
    fuzz::require(dumped == 0 || dumped == KbrError::NoRoom, "an unpacked packet can be dumped");

    KbrWriteBuf out(scratch.data(), scratch.size());
    fuzz::require(packet->pack(out, packet->head.version) == 0, "an unpacked packet can be packed");
    fuzz::require(out.position() == in.position() &&
                      std::memcmp(data + kHead, scratch.data() + kHead, out.position() - kHead) == 0,
                  "packing gives the body that was read");
    return 0;
}
