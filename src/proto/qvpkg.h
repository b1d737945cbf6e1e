#pragma once

#include "proto/messages.h"
#include "proto/packet_head.h"

#include <memory>
#include <new>

namespace qv_proto {

/// A record that has a message id, `T::kMsgId`.
template <class T>
concept Message = requires
{
    T::kMsgId;
};

/// One message between client and game server: the head, and the record that the head's `msg_id` names.
/// It takes 135 KB, so keep it off the stack: `qvpkg::create()`.
///
/// `pack` writes the version it was asked for and the true lengths, and fails with NoRoom for a body of more than
/// 65,535 bytes. `unpack` takes the version from the data, not from its argument, and reads no further than
/// `body_length`. A body may be longer than its record, so a stream advances by the head's two lengths.
struct __attribute__((packed)) qvpkg : ombrel_kbr::Record<qvpkg> {
    static constexpr unsigned BASEVERSION = qvpkg_body::BASEVERSION, CURRVERSION = qvpkg_body::CURRVERSION;
    static const ombrel_kbr::RecordInfo kInfo;

    qvpkg_head head;
    qvpkg_body body;

    /// A constructed packet without a message.
    static std::unique_ptr<qvpkg> create();

    /// The record of message `msgId`, or null if there is no such message.
    static const ombrel_kbr::RecordInfo* messageInfo(std::uint16_t msgId);

    /// Makes this a packet of message T, and returns the constructed record to be filled in.
    template <Message T>
    T& emplace()
    {
        head.msg_id = T::kMsgId;
        T* message = new (body.storage) T;
        message->construct();
        return *message;
    }

    /// The message, or null if the packet carries another one.
    template <Message T>
    const T* as() const
    {
        return head.msg_id == T::kMsgId ? std::launder(reinterpret_cast<const T*>(body.storage)) : nullptr;
    }
    template <Message T>
    T* as()
    {
        return head.msg_id == T::kMsgId ? std::launder(reinterpret_cast<T*>(body.storage)) : nullptr;
    }
};

} // namespace qv_proto
