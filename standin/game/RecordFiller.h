/*
 * Overwrites records in place, guided by their type information. fill takes the fields in order
 * and hands arrays, texts, nested records and unions to fillElements, which comes back to fill for
 * each nested record. Single integers go through valueFor, which keeps array counts and union
 * selectors usable. All draws advance one generator, so the result depends on the seed and on
 * every earlier call.
 */
#pragma once

#include "proto/kbr/RecordInfo.h"
#include "proto/kbr/Text.h"

#include <array>
#include <limits>
#include <random>

namespace standin {

/// Gives records contents that are well-formed but make no sense: zeros, extremes, ids that exist and ids that do not.
class RecordFiller {
public:
    explicit RecordFiller(std::uint64_t seed = 1) : m_random(seed) {}

    /// Replaces that share of the values. Arrays change their length, but stay short unless they hold plain numbers.
    void fill(const ombrel_kbr::RecordInfo& info, void* record, unsigned percent = 100)
    {
        // Arrays and unions read their count or selector from the record as it stands at their
        // turn, so a new value shapes only the fields filled after it.
        for (const auto& field : info.fields) {
            if (!field.isInteger() || field.isArray())
                fillElements(field, record, percent);
            else if (below(100) < percent)
                field.setInteger(record, valueFor(field, info));
        }
    }

    // Gives 0 to limit - 1; the limit must not be 0.
    std::size_t below(std::size_t limit) { return m_random() % limit; }

private:
    using FieldInfo = ombrel_kbr::FieldInfo;

    static constexpr std::size_t kMostRecords = 3;

    // A selector gets the value of one of its union's members, a count gets a length that its
    // arrays can hold, and other integers get anything.
    std::int64_t valueFor(const FieldInfo& integer, const ombrel_kbr::RecordInfo& info)
    {
        std::optional<std::size_t> largestCount;
        for (const auto& user : info.fields) {
            if (user.selector == &integer)
                return user.choice->fields[below(user.choice->fields.size())].selectedBy;
            if (user.count != &integer)
                continue;
            // Integer arrays may fill up to their bound if the count field can hold that number;
            // others stop at 3.
            const std::size_t most = user.isInteger() && integer.holds(user.bound) ? user.bound : kMostRecords;
            // One count may serve several arrays, and the smallest limit wins: integers with bound
            // 50 beside records with bound 10 give 0 to 3.
            largestCount = std::min<std::size_t>({largestCount.value_or(most), most, user.bound});
        }
        return largestCount ? below(*largestCount + 1) : anyNumber(integer);
    }

    std::int64_t anyNumber(const FieldInfo& field)
    {
        constexpr std::array kSampleIds{101, 1001, 1014, 2017, 3342, 10101, 10102, 1010101};
        const std::uint64_t signBit = std::uint64_t{1} << (8 * field.elementSize - 1);
        switch (below(10)) {
        case 0: return 0;
        case 1: return -1;
        // Either side of the sign bit: 128 or 127 for a one-byte field.
        case 2: return static_cast<std::int64_t>(signBit - below(2));
        case 3: return static_cast<std::int64_t>(m_random());
        case 4: return kSampleIds[below(kSampleIds.size())];
        case 5: return static_cast<std::int64_t>(below(100));
        // Four draws in ten end here, with 1 to 7.
        default: return static_cast<std::int64_t>(1 + below(7));
        }
    }

    std::string anyText(std::size_t room)
    {
        constexpr std::array kAwkward{"", "%s%n%d", "名字\n[color=ff0000]{$0}", "../../escape", "\xE4\xB8"};
        return below(2) ? kAwkward[below(kAwkward.size())]
                        : std::string(below(room), static_cast<char>('a' + below(26)));
    }

    void fillElements(const FieldInfo& field, void* owner, unsigned percent)
    {
        for (std::size_t i = 0; i < field.usedElements(owner); ++i) {
            char* element = field.element(owner, i);
            if (field.record)
                fill(*field.record, element, percent);
            else if (field.choice)
                fillMember(field.choice->member(field.selector->integer(owner)), element);
            else if (below(100) >= percent)
                continue;
            else if (field.type == ombrel_kbr::FieldType::Text)
                ombrel_kbr::setText({element, field.elementSize}, anyText(field.elementSize));
            else
                field.setInteger(owner, anyNumber(field), i);
        }
    }

    /// Wholly, since the storage may have held another member.
    void fillMember(const FieldInfo* member, void* storage)
    {
        // A selector that matches no member leaves the storage alone. Otherwise the union's
        // storage serves as the member's owner.
        if (member)
            fillElements(*member, storage, 100);
    }

    std::mt19937_64 m_random;
};

} // namespace standin
