/*
 * Finds records by message id or name and moves packets to and from bytes, using the type
 * information that qvpkg gives for an id. Names are resolved through an index built from the ids,
 * and a request's reply through its name. decodePacket rejects ids without type information, so
 * code that holds its result can use messageInfo unchecked. Fields are reached by name at run
 * time, with the packet's body storage as the record's memory.
 */
#include "standin/game/Messages.h"

#include "net/base/Records.h"
#include "net/connection/Frame.h"
#include "proto/login.h"
#include "standin/Server.h"

#include <charconv>
#include <fmt/format.h>

using namespace ombrel_kbr;
using qv_proto::qvpkg;

namespace standin {
namespace {

// The search stops below this id, so it must stay above the largest message id that is to be found
// by name.
constexpr std::uint16_t kIdsSearched = 2000;

/// One step of a path such as "cards[2].level".
struct PathStep {
    std::string_view name;
    std::size_t index = 0;
};

// Cuts the first step and its dot off the path: "cards[2].level" gives the name cards with index 2
// and leaves "level".
PathStep takeStep(std::string_view& path)
{
    const std::string_view step = path.substr(0, path.find('.'));
    // The last step has no dot after it; the min keeps the cut within the path.
    path.remove_prefix(std::min(step.size() + 1, path.size()));
    PathStep parsed{step.substr(0, step.find('['))};
    // Parsing starts after the opening bracket and stops at the closing one. Without digits the
    // index stays 0.
    if (parsed.name.size() < step.size())
        std::from_chars(step.data() + parsed.name.size() + 1, step.data() + step.size(), parsed.index);
    return parsed;
}

// Follows the path through nested records and unions, one step a call; owner is the storage that
// type describes.
std::optional<std::string> valueAt(const TypeInfo& type, const char* owner, std::string_view path)
{
    const PathStep step = takeStep(path);
    const FieldInfo* field = type.field(step.name);
    if (!field || step.index >= field->usedElements(owner))
        return std::nullopt;
    if (field->record)
        return valueAt(*field->record, field->element(owner, step.index), path);
    if (field->choice)
        return valueAt(*field->choice, field->element(owner, step.index), path);
    if (!path.empty())
        return std::nullopt;
    if (field->isInteger())
        return std::to_string(field->integer(owner, step.index));
    return field->type == FieldType::Text ? std::string(field->text(owner, step.index))
                                          : fmt::to_string(field->real(owner, step.index));
}

} // namespace

std::string ReceivedRequest::field(std::string_view path) const
{
    if (const PacketPtr request = decodePacket(packet)) {
        const auto* record = reinterpret_cast<const char*>(request->body.storage);
        if (auto value = valueAt(*qvpkg::messageInfo(request->head.msg_id), record, path))
            return *value;
    }
    throw UsageError(fmt::format("{} has no field {}", name, path));
}

std::string_view messageName(std::uint16_t id)
{
    const RecordInfo* info = qvpkg::messageInfo(id);
    return info ? info->name : "";
}

std::optional<std::uint16_t> findMessage(std::string_view name)
{
    // Built once, at the first call. The keys are views of the record names, not copies, and
    // emplace keeps the lowest id if two messages share a name.
    static const auto kIds = [] {
        std::map<std::string_view, std::uint16_t> ids;
        for (std::uint16_t id = 1; id < kIdsSearched; ++id) {
            if (!messageName(id).empty())
                ids.emplace(messageName(id), id);
        }
        return ids;
    }();
    const auto found = kIds.find(name);
    return found == kIds.end() ? std::nullopt : std::optional(found->second);
}

std::uint16_t messageId(std::string_view name)
{
    if (const auto id = findMessage(name))
        return *id;
    throw UsageError(fmt::format("there is no message {}", name));
}

// Swaps the ending: GetBathHouseInfoReq is looked up as GetBathHouseInfoAck. A name without Req
// just gains Ack.
std::uint16_t namesakeReply(std::uint16_t requestId)
{
    const std::string_view name = messageName(requestId);
    const std::uint16_t reply = findMessage(fmt::format("{}Ack", name.substr(0, name.rfind("Req")))).value_or(0);
    return reply == requestId ? 0 : reply;
}

PacketPtr emptyMessage(std::uint16_t id)
{
    PacketPtr packet = qvpkg::create();
    packet->head.msg_id = id;
    if (const RecordInfo* info = qvpkg::messageInfo(id))
        info->construct(packet->body.storage);
    return packet;
}

const FieldInfo* resultField(const RecordInfo& reply)
{
    const FieldInfo* result = reply.field("result");
    return result ? result : reply.field("ret");
}

PacketPtr failedReply(std::uint16_t replyId, int code)
{
    const RecordInfo* info = qvpkg::messageInfo(replyId);
    const FieldInfo* result = info ? resultField(*info) : nullptr;
    // The general message must itself have a result or ret field, or this recursion would not end.
    if (!result)
        return failedReply(qv_proto::DefaultErrorMsg::kMsgId, code);
    PacketPtr packet = emptyMessage(replyId);
    result->setInteger(packet->body.storage, code);
    return packet;
}

PacketPtr decodePacket(net::ByteView bytes)
{
    PacketPtr packet = qvpkg::create();
    auto reader = net::readerOf(bytes);
    // unpack comes first because it fills the head that the other checks read. The two lengths
    // must add up to the whole input: 20 and 5 accept 25 bytes, not 26.
    const bool good = packet->unpack(reader) == 0 && qvpkg::messageInfo(packet->head.msg_id) &&
                      bytes.size() == std::size_t{packet->head.head_length} + packet->head.body_length;
    return good ? std::move(packet) : nullptr;
}

net::Bytes encodePacket(const qvpkg& packet)
{
    net::Bytes bytes;
    if (const int error = net::appendPacked(bytes, packet, net::kGamePayloadSize)) {
        throw std::runtime_error(fmt::format("{} does not pack into {} bytes: {}", messageName(packet.head.msg_id),
                                             net::kGamePayloadSize, KbrError::getErrorString(error)));
    }
    return bytes;
}

} // namespace standin
