#include "proto/Catalog.h"
#include "proto/qvpkg.h"
#include "standin/game/RecordFiller.h"

#include <gmock/gmock.h>

using namespace ombrel_kbr;
using qv_proto::qvpkg;

namespace {

/// The wire format once more, from the descriptions alone, to hold the generated codecs against.
struct Reference {
    std::string wire;
    bool refused = false;

    void encode(const TypeInfo& type, std::span<const FieldInfo> fields, const void* owner, unsigned version)
    {
        version = std::min(version, type.version);
        refused = refused || version < type.baseVersion;
        for (const auto& field : fields) {
            for (std::size_t i = 0; field.since <= version && i < field.usedElements(owner); ++i)
                encodeElement(field, owner, i, version);
        }
    }

    void encodeElement(const FieldInfo& field, const void* owner, std::size_t i, unsigned version)
    {
        if (field.record) {
            encode(*field.record, field.record->fields, field.element(owner, i), version);
        } else if (field.choice) {
            const auto* member = field.choice->member(field.selector->integer(owner));
            encode(*field.choice, {member, 1}, field.element(owner), version);
        } else if (field.type == FieldType::Text) {
            encodeNumber(field.text(owner, i).size() + 1, 4);
            wire.append(field.text(owner, i)).push_back('\0');
        } else {
            encodeNumber(field.integer(owner, i), field.elementSize);
        }
    }

    void encodeNumber(std::uint64_t value, int size)
    {
        while (size-- > 0)
            wire += static_cast<char>(value >> 8 * size);
    }
};

/// What a reader of `version` is left with: the fields newer than that version empty, wherever they are nested.
void forgetNewerFields(const TypeInfo& type, std::span<const FieldInfo> fields, void* owner, unsigned version)
{
    version = std::min(version, type.version);
    for (const auto& field : fields) {
        if (field.since > version) {
            ASSERT_EQ(field.reset(owner), 0);
            continue;
        }
        for (std::size_t i = 0; i < field.usedElements(owner); ++i) {
            if (field.record) {
                forgetNewerFields(*field.record, field.record->fields, field.element(owner, i), version);
            } else if (const auto* member =
                           field.choice ? field.choice->member(field.selector->integer(owner)) : nullptr) {
                forgetNewerFields(*field.choice, {member, 1}, field.element(owner), version);
            }
        }
    }
}

class EveryRecord : public testing::Test {
protected:
    /// No larger than the record, so that the sanitizer sees a write beyond it.
    using Memory = std::vector<char>;

    Memory randomRecord(const RecordInfo& info)
    {
        Memory record(info.size);
        filler.fill(info, record.data());
        return record;
    }

    std::pair<int, std::string> pack(const RecordInfo& info, const void* record, unsigned version)
    {
        KbrWriteBuf buf(m_scratch.data(), m_scratch.size());
        const int result = info.pack(record, buf, version);
        return {result, {m_scratch.data(), buf.position()}};
    }

    static int unpack(const RecordInfo& info, void* record, std::string_view wire, unsigned version)
    {
        const Memory exact(wire.begin(), wire.end());
        KbrReadBuf buf(exact.data(), exact.size());
        return info.unpack(record, buf, version);
    }

    standin::RecordFiller filler;

private:
    Memory m_scratch = Memory(2 * sizeof(qvpkg));
};

TEST_F(EveryRecord, TravelsAsDescribedInEveryVersion)
{
    for (const auto* info : qv_proto::allRecords()) {
        for (unsigned version = 1; version <= qvpkg::CURRVERSION; ++version) {
            SCOPED_TRACE(fmt::format("{} in version {}", info->name, version));
            const auto original = randomRecord(*info);
            Reference expected;
            expected.encode(*info, info->fields, original.data(), version);
            const auto [result, wire] = pack(*info, original.data(), version);
            if (expected.refused) {
                ASSERT_LT(version, info->version) << "it cannot travel in its own version";
                ASSERT_EQ(result, KbrError::CutVersionTooSmall);
                continue;
            }
            ASSERT_EQ(std::pair(result, wire), std::pair(0, expected.wire));

            Memory copy(info->size, '\xAA');
            ASSERT_EQ(unpack(*info, copy.data(), wire, version), 0);
            ASSERT_EQ(pack(*info, copy.data(), version), std::pair(0, wire));
        }
    }
}

TEST_F(EveryRecord, AnOlderReaderFindsTheNewerFieldsEmptyAndTheRestAsSent)
{
    for (const auto* info : qv_proto::allRecords()) {
        for (unsigned version = info->baseVersion; version < info->version; ++version) {
            SCOPED_TRACE(fmt::format("{} in version {}", info->name, version));
            auto sent = randomRecord(*info);
            const auto [result, wire] = pack(*info, sent.data(), version);
            ASSERT_EQ(result, 0);
            forgetNewerFields(*info, info->fields, sent.data(), version);

            Memory received(info->size, '\xAA');
            ASSERT_EQ(unpack(*info, received.data(), wire, version), 0);
            ASSERT_EQ(pack(*info, received.data(), 0), pack(*info, sent.data(), 0));
        }
    }
}

TEST_F(EveryRecord, NoticesCutInputAndSurvivesMutatedInput)
{
    constexpr int kRounds = 12;
    for (const auto* info : qv_proto::allRecords()) {
        SCOPED_TRACE(info->name);
        Memory copy(info->size);
        for (int round = 0; round < kRounds; ++round) {
            auto wire = pack(*info, randomRecord(*info).data(), 0).second;
            ASSERT_EQ(unpack(*info, copy.data(), wire.substr(0, filler.below(wire.size())), 0), KbrError::ShortData);

            wire[filler.below(wire.size())] = static_cast<char>(filler.below(256));
            const int result = unpack(*info, copy.data(), wire, 0);
            ASSERT_THAT(result, testing::AnyOf(0, -2, -3, -4, -5, -6, -7));
            if (result == 0) {
                ASSERT_THAT(wire, testing::StartsWith(pack(*info, copy.data(), 0).second));
            }
        }
    }
}

TEST_F(EveryRecord, WithAnIdTravelsInAPacketFromItsGateOn)
{
    const auto sent = qvpkg::create();
    const auto received = qvpkg::create();
    ASSERT_EQ(qv_proto::qvpkg_body::kInfo.fields.size(), 579u);
    for (const auto& message : qv_proto::qvpkg_body::kInfo.fields) {
        const auto& info = *message.record;
        sent->head.msg_id = message.selectedBy;
        filler.fill(info, sent->body.storage);
        for (unsigned version = 1; version <= qvpkg::CURRVERSION; ++version) {
            SCOPED_TRACE(fmt::format("{} in version {}", info.name, version));
            const auto body = version < message.since ? std::pair(0, std::string()) : pack(info, &sent->body, version);
            const auto [result, wire] = pack(qvpkg::kInfo, sent.get(), version);
            ASSERT_EQ(std::pair(result, wire.substr(sizeof sent->head)), body);
            ASSERT_EQ(unpack(qvpkg::kInfo, received.get(), wire, 0) == 0, result == 0);
        }
        EXPECT_EQ(info.dump(&received->body), info.dump(&sent->body));
    }
}

} // namespace
