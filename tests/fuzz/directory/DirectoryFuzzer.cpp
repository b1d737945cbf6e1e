#include "fuzz/Fuzz.h"
#include "net/directory/HLOXProtoCodec.h"

/// Any reply is consumed whole, and every entry of its tree can be packed again.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static proto::HLOXProtoDecoder decoder;
    decoder.append({data, size});
    const auto tree = decoder.Parse();
    fuzz::require(decoder.stream().empty(), "nothing is left for the next reply");
    for (const hlox_cs::TreeNodeEntry& entry : tree.value_or(hlox_cs::DirTree())) {
        net::Bytes packed;
        fuzz::require(net::appendPacked(packed, entry) == 0, "a decoded entry is well-formed");
    }
    return 0;
}
