/*
 * Moves values between a struct and a JSON tree, in the direction that `m_loading` gives. Each
 * `Archive` stands for one node, and the templates of the header descend from it by member or
 * element until a `transfer` here reads or writes a leaf. Failures leave as exceptions.
 */
#include "standin/game/Archive.h"

#include "net/base/Records.h"

#include <json/value.h>

namespace standin {

bool keepUnlessChanged(Saved& kept, Saved fresh)
{
    // Compares contents, not addresses. A null on either side, or on both, counts as a change.
    if (kept && fresh && *kept == *fresh)
        return false;
    kept = std::move(fresh);
    return true;
}

Saved Archive::saveWith(const std::function<void(Archive&)>& write)
{
    auto root = std::make_shared<Json::Value>();
    Archive archive(*root, false);
    write(archive);
    return root;
}

void Archive::loadWith(const Saved& saved, const std::function<void(Archive&)>& read)
{
    if (!saved)
        return;
    // Loading only reads: a member is taken only where it exists, and an element only below the list's size. So the
    // saved form, which its copies share, is read where it lies rather than copied whole first.
    Archive archive(const_cast<Json::Value&>(*saved), true);
    read(archive);
}

Json::Value* Archive::memberNamed(const std::string& name)
{
    if (!m_loading)
        return &m_node[name];
    // Unlike `operator[]`, this adds nothing to the shared form, and its null lets the member keep
    // its default.
    return const_cast<Json::Value*>(m_node.find(name.data(), name.data() + name.size()));
}

std::vector<std::string> Archive::savedNames()
{
    // Makes an empty map save as an empty object, and gives no names, so that the caller adds no
    // keys.
    if (!m_loading)
        m_node = Json::objectValue;
    return m_node.getMemberNames();
}

std::size_t Archive::listSize(std::size_t present)
{
    // May differ from the struct's own size: for a fixed array of 5 and a saved list of 3, the
    // caller fills the first 3.
    if (m_loading)
        return m_node.size();
    m_node = Json::arrayValue;
    return present;
}

Archive Archive::element(std::size_t index)
{
    return {m_node[static_cast<Json::ArrayIndex>(index)], m_loading};
}

void Archive::transfer(std::int64_t& number)
{
    if (m_loading)
        number = m_node.asInt64();
    else
        m_node = Json::Int64{number};
}

void Archive::transfer(std::string& text)
{
    if (m_loading)
        text = m_node.asString();
    else
        m_node = text;
}

void Archive::transfer(Saved& saved)
{
    // A copy of its own, which does not depend on the tree being read.
    if (m_loading)
        saved = std::make_shared<Json::Value>(m_node);
    else if (saved)
        m_node = *saved;
}

// A record is saved as it travels, in hexadecimal.
void Archive::transferRecord(const ombrel_kbr::RecordInfo& info, std::span<std::byte> record)
{
    int error = 0;
    if (m_loading) {
        const net::Bytes packed = net::fromHex(m_node.asString()).value_or(net::Bytes());
        auto reader = net::readerOf(packed);
        info.construct(record.data());
        error = info.unpack(record.data(), reader, 0);
    } else {
        // A record of 100 bytes gets a buffer of 200, of which only the part written is saved.
        net::Bytes packed(2 * record.size());
        ombrel_kbr::KbrWriteBuf writer(packed.data(), packed.size());
        error = info.pack(record.data(), writer, 0);
        m_node = net::toHex(std::span(packed).first(writer.position()));
    }
    if (error != 0)
        throw std::runtime_error(std::string(info.name) + ": " + ombrel_kbr::KbrError::getErrorString(error));
}

} // namespace standin
