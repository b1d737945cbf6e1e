#pragma once

#include "net/base/Log.h"
#include "net/base/Message.h"
#include "net/base/Records.h"

#include <memory>

/// Between messages of a generated format and a stream of bytes. A codec is used by one thread at a time.
namespace proto {

using MessagePtr = std::unique_ptr<Message>;

enum CodecResult : int { kCodecOk = 0, kNothingParsed = 0x10010004, kEncodeFailed = 0x1001000C };

/// 40 upper-case hexadecimal digits that tell one queued request from another.
std::string makeTaskKey();

/// A stream of at most 128 KiB, and a pool of envelopes.
class IProtoBuffer {
public:
    static constexpr std::size_t kStreamCapacity = std::size_t{128} * 1024;

    IProtoBuffer();
    virtual ~IProtoBuffer() = default;

    net::ByteView stream() const { return {m_streamBuf.data(), m_streamLen}; }
    /// Appends as much as fits; false when that is not all.
    bool append(net::ByteView bytes);
    /// Drops bytes from the front of the stream; by default all.
    void ConsumeBuffer(std::size_t count = kStreamCapacity);

    /// A reset envelope. The pool grows when it is empty.
    MessagePtr getMessagePool();
    /// One that still holds its last message, for a caller who overwrites what it uses.
    MessagePtr takeUncleared();
    void recycle(MessagePtr message);

protected:
    ombrel_kbr::KbrWriteBuf room() { return {m_streamBuf.data() + m_streamLen, kStreamCapacity - m_streamLen}; }
    void extend(const ombrel_kbr::KbrWriteBuf& written) { m_streamLen += written.position(); }

private:
    std::vector<MessagePtr> m_msgPool;
    net::Bytes m_streamBuf;
    std::size_t m_streamLen = 0;
};

class IProtoEncoder : public IProtoBuffer {
public:
    /// Appends the envelope's message to the stream, which a failure leaves as it was.
    virtual CodecResult Encode(Message& message) = 0;

    /// Moves the whole stream into the envelope, in place of the message that it held.
    void moveStreamTo(Message& message);
};

class IProtoDecoder : public IProtoBuffer {
public:
    /// Replaces `out` by the messages of the stream, and consumes them. A frame that has only partly arrived counts
    /// as damage and is dropped with all behind it, so hand over whole frames. Give the envelopes back with `recycle`.
    virtual CodecResult Parse(std::vector<MessagePtr>& out) = 0;
};

template <class Msg>
class ProtoEncoder : public IProtoEncoder {
public:
    CodecResult Encode(Message& message) override
    {
        EncodeHead(message.packet<Msg>());
        auto buffer = room();
        if (message.packet<Msg>().pack(buffer) != 0)
            return kEncodeFailed;
        extend(buffer);
        return kCodecOk;
    }

private:
    /// Fills in what the protocol fixes.
    virtual void EncodeHead(Msg& message) = 0;
};

/// For frames that begin with a `Head`, which is as large in memory as on the wire.
template <class Msg, class Head>
class ProtoDecoder : public IProtoDecoder {
public:
    CodecResult Parse(std::vector<MessagePtr>& out) override
    {
        out.clear();
        while (stream().size() > sizeof(Head)) {
            Head head;
            const std::optional<std::size_t> length = readHead(head);
            if (length)
                decode(head, stream().first(*length), out);
            ConsumeBuffer(length.value_or(kStreamCapacity));
        }
        return out.empty() ? kNothingParsed : kCodecOk;
    }

private:
    virtual std::size_t getHeadLen(const Head& head) const = 0;
    virtual std::size_t getBodyLen(const Head& head) const = 0;
    /// Zeroes the body that the head announces, since unpacking leaves the unused parts of arrays alone.
    virtual void clearBody(const Head& head, Msg& message) const = 0;

    /// Gives the length of the frame at the front of the stream; nothing if that is no whole frame.
    std::optional<std::size_t> readHead(Head& head) const
    {
        if (auto buffer = net::readerOf(stream()); head.unpack(buffer) != 0) {
            net::log("Bad Found in Stream,All Data Behind Will be Erased");
            return std::nullopt;
        }
        const std::size_t length = getHeadLen(head) + getBodyLen(head);
        if (getHeadLen(head) == 0 || getBodyLen(head) == 0 || length > stream().size()) {
            net::log("Bad Data Found in Stream,All Data Behind Will be Erased");
            return std::nullopt;
        }
        return length;
    }

    void decode(const Head& head, net::ByteView frame, std::vector<MessagePtr>& out)
    {
        MessagePtr message = takeUncleared();
        clearBody(head, message->packet<Msg>());
        auto buffer = net::readerOf(frame);
        if (const int error = message->packet<Msg>().unpack(buffer)) {
            net::log("Decode Message Fail,Error Message {}", ombrel_kbr::KbrError::getErrorString(error));
            recycle(std::move(message));
        } else {
            out.push_back(std::move(message));
        }
    }
};

} // namespace proto
