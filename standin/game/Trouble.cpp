/*
 * Draws mishaps for requests and scrambles the values of replies. Both use the same generator, so
 * the outcome depends on the seed and on the order of calls.
 */
#include "standin/game/Trouble.h"

#include "standin/game/Messages.h"

namespace standin {
namespace {

/// Rows of the error table of every kind, and one that it lacks.
constexpr std::array kRefusals{1, 1, 1, 3, 4, 10, 20, 32, 49, 60, 118, 148, 31000};
/// Well past a request's time-out.
constexpr std::size_t kLongestDelayMs = 20'000;
constexpr std::array kGarbledPercents{5u, 20u, 100u};

} // namespace

Order Trouble::nextOrder()
{
    // A percentage of 100 always causes a mishap, 0 never.
    if (m_chance.below(100) >= m_percent)
        return {};
    if (m_kind == Kind::Garbling)
        return {.garble = true};
    // Of seven equal chances, one cuts, two drop, two refuse and two delay.
    switch (m_chance.below(7)) {
    case 0: return {.cut = true};
    case 1:
    case 2: return {.drop = true};
    case 3:
    case 4: return {.failure = kRefusals[m_chance.below(kRefusals.size())]};
    default: return {.delay = std::chrono::milliseconds(m_chance.below(kLongestDelayMs))};
    }
}

net::Bytes Trouble::garbled(net::Bytes packet)
{
    const PacketPtr message = decodePacket(packet);
    const ombrel_kbr::RecordInfo& info = *qv_proto::qvpkg::messageInfo(message->head.msg_id);
    const ombrel_kbr::FieldInfo* result = resultField(info);
    // Kept aside because fill may overwrite it; restoring it leaves a success or a refusal what it
    // was.
    const std::int64_t code = result && result->isInteger() ? result->integer(message->body.storage) : 0;
    m_chance.fill(info, message->body.storage, kGarbledPercents[m_chance.below(kGarbledPercents.size())]);
    if (result && result->isInteger())
        result->setInteger(message->body.storage, code);
    try {
        return encodePacket(*message);
    } catch (const std::runtime_error&) {
        // Only the decoded copy was changed, so the original bytes are still intact.
        return packet;
    }
}

} // namespace standin
