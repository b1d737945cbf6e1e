/*
 * Sets one field of a record from a text path and a text value, guided by the record's field
 * descriptions. RecordInfo::assign works on a copy, and assignIn takes one step off the path,
 * grows a counted array up to the index asked for and passes the rest on to the nested record or
 * union. Unions go through assignMember, which calls assignIn again, and store converts the value
 * at the last step. An empty Problem means success.
 */
#include "proto/kbr/RecordInfo.h"
#include "proto/kbr/Text.h"

#include <charconv>
#include <fmt/format.h>

namespace ombrel_kbr {
namespace {

using Problem = std::optional<std::string>;

/// Nothing unless all of `text` is one number that fits T.
template <class T, class... Base>
std::optional<T> parse(std::string_view text, Base... base)
{
    T value{};
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value, base...);
    // The end is compared too, since from_chars stops quietly at the first character it cannot
    // use: "12x" would otherwise pass as 12.
    return error == std::errc() && end == text.data() + text.size() ? std::optional(value) : std::nullopt;
}

/// The value of a decimal or "0x" integer, if the field can hold it.
std::optional<std::int64_t> parseInteger(const FieldInfo& field, std::string_view text)
{
    if (text.starts_with('-')) {
        const auto value = parse<std::int64_t>(text);
        // For a negative n, ~n is -n - 1, so the lower limit is tested like an upper one: -128
        // asks whether the field holds 127, -129 whether it holds 128. "-0" passes for unsigned
        // fields as well.
        return value && (*value == 0 || (field.isSigned() && field.holds(~*value))) ? value : std::nullopt;
    }
    const auto value = text.starts_with("0x") ? parse<std::uint64_t>(text.substr(2), 16) : parse<std::uint64_t>(text);
    return value && field.holds(*value) ? value : std::nullopt;
}

Problem store(const FieldInfo& field, void* owner, std::size_t index, std::string_view value)
{
    if (field.isInteger()) {
        const auto number = parseInteger(field, value);
        if (!number) {
            return fmt::format("\"{}\" is not {} {}-bit integer", value, field.isSigned() ? "a signed" : "an unsigned",
                               8 * field.elementSize);
        }
        field.setInteger(owner, *number, index);
    } else if (field.type == FieldType::F32) {
        const auto number = parse<float>(value);
        if (!number)
            return fmt::format("\"{}\" is not a number", value);
        // The float travels as its bit pattern, not rounded to an integer: "1" is stored as
        // 0x3F800000.
        field.setInteger(owner, std::bit_cast<std::uint32_t>(*number), index);
    } else {
        if (value.size() >= field.elementSize)
            return fmt::format("the text has {} bytes, and {} fit", value.size(), field.elementSize - 1);
        setText({field.element(owner, index), field.elementSize}, value);
    }
    return std::nullopt;
}

/// The first step of a path, and the steps behind it.
struct Step {
    std::string_view name;
    std::string_view subscript; ///< With its brackets.
    std::string_view rest;

    explicit Step(std::string_view path)
    {
        // "cards[2].level" splits into the name "cards", the subscript "[2]" and the rest "level".
        // The views point into `path`, which must outlive the Step.
        const auto first = path.substr(0, path.find('.'));
        name = first.substr(0, first.find('['));
        subscript = first.substr(name.size());
        // Without a dot, first.size() + 1 lies beyond the end and substr would throw, so the start
        // is clamped and the rest is empty.
        rest = path.substr(std::min(first.size() + 1, path.size()));
    }

    /// Nothing if the subscript does not suit the field.
    std::optional<std::size_t> indexInto(const FieldInfo& field) const
    {
        if (subscript.empty())
            return field.isArray() ? std::nullopt : std::optional<std::size_t>(0);
        if (!subscript.ends_with(']'))
            return std::nullopt;
        // The subscript starts with '[' and ends with ']' here, so it has two characters or more
        // and the subtraction cannot wrap. "[]" and "[-1]" fail in parse.
        const auto index = parse<std::size_t>(subscript.substr(1, subscript.size() - 2));
        return index && *index < field.bound ? index : std::nullopt;
    }
};

Problem assignIn(const TypeInfo& type, void* owner, std::string_view path, std::string_view value);

Problem assignMember(const FieldInfo& field, void* owner, std::string_view path, std::string_view value)
{
    const auto* member = field.choice->field(Step(path).name);
    const auto* picked = field.choice->member(field.selector->integer(owner));
    // Naming a member that is not the picked one switches the union to it before the value is
    // written. An unknown name leaves the selector alone, and assignIn reports it.
    if (member && (!picked || picked->name() != member->name())) {
        field.selector->setInteger(owner, member->selectedBy);
        field.reset(owner);
    }
    return assignIn(*field.choice, field.element(owner), path, value);
}

Problem assignIn(const TypeInfo& type, void* owner, std::string_view path, std::string_view value)
{
    const Step step(path);
    const auto* field = type.field(step.name);
    if (!field)
        return fmt::format("{} has no field \"{}\"", type.name, step.name);

    const auto index = step.indexInto(*field);
    if (!index && field->isArray())
        return fmt::format("{} needs an index from 0 to {}", step.name, field->bound - 1);
    if (!index)
        return fmt::format("{} is not an array", step.name);
    // Index 3 in an array with one used element appends three times. The loop ends only because
    // append either raises the used count or returns false.
    while (field->usedElements(owner) <= *index) {
        if (!field->append(owner))
            return fmt::format("{} cannot count {} elements", field->count->name(), *index + 1);
    }

    if (field->record)
        return assignIn(*field->record, field->element(owner, *index), step.rest, value);
    // The owner is passed instead of the element, since the selector is a field of the owner and
    // may have to change.
    if (field->choice)
        return assignMember(*field, owner, step.rest, value);
    if (!step.rest.empty())
        return fmt::format("{} has no field \"{}\"", step.name, step.rest);
    return store(*field, owner, *index, value);
}

} // namespace

std::optional<std::string> RecordInfo::assign(void* record, std::string_view path, std::string_view value) const
{
    // Arrays may have grown or a union may have switched before a later step fails; working on a
    // draft keeps the caller's record unchanged then. A record must therefore be a flat block that
    // can be copied bytewise.
    std::string draft(static_cast<const char*>(record), size);
    auto problem = assignIn(*this, draft.data(), path, value);
    if (!problem)
        std::memcpy(record, draft.data(), size);
    return problem;
}

} // namespace ombrel_kbr
