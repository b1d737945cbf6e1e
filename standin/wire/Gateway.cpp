/*
 * Plays the server end of the connection protocol, with one `GatewayPeer` for each link. Received
 * bytes are cut into frames, checked and decrypted, and the peer's stage then decides which
 * command has its turn. A SYN either resumes a known session or leads through authorisation to the
 * queue or to admission, after which payloads pass to the delegate. The peers share the gateway's
 * session table, queue position and list of peers. Nothing here locks, so calls must be serialised
 * from outside.
 */
#include "standin/wire/Gateway.h"

#include "net/base/Records.h"
#include "net/brimlo/auth.h"
#include "net/connection/KeyAgreement.h"
#include "net/zaph/auth.h"

#include <random>

using namespace pnx;

namespace standin {
namespace {

// The client is told these same values in the ACK and again in BINGO, so the two ends agree on
// them.
constexpr net::Compression kCompression{net::CompressMethod::Lz4, 1024};
// Bounds what one peer buffers. Bytes that do not fit beside an unfinished frame count as a
// violation in `receive`.
constexpr std::size_t kReceiveCapacity = std::size_t{4} * net::kGamePayloadSize;
constexpr std::uint32_t kTokenLifetime = 7200, kSecondsPerQueuePlace = 5;

/// The client broke the protocol.
struct Violation : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Only `receive` catches what this throws. Code that is also reached from elsewhere, such as
// `admitInTurn` through `setQueuePosition`, must therefore not use it.
void check(bool condition, const char* complaint)
{
    if (!condition)
        throw Violation(complaint);
}

// Draws once from the device for each byte and keeps the low eight bits.
net::Bytes randomBytes(std::size_t count)
{
    std::random_device device;
    net::Bytes bytes(count);
    std::ranges::generate(bytes, [&] { return static_cast<std::uint8_t>(device()); });
    return bytes;
}

// The token is the hex text of the random bytes, not the bytes themselves, so it is printable.
net::Bytes freshToken()
{
    const std::string text = net::toHex(randomBytes(16));
    return {text.begin(), text.end()};
}

// The format tells which member holds the id. Numbers become decimal text, so a 32-bit 42 and the
// text "42" name the same account. An unknown format gives an empty id, which `onSyn` refuses.
std::string openIdOf(const OMBRELAccount& account)
{
    switch (account.bFormat) {
    case ID_32_BIT: return std::to_string(account.stValue.dwUINT32);
    case ID_64_BIT: return std::to_string(account.stValue.ullUINT64);
    case ID_TEXT: return std::string(ombrel_kbr::textOf(account.stValue.szSTRING));
    default: return {};
    }
}

// The credential must fill the data exactly: bytes left over are as much a violation as too few.
template <class Credential>
Credential unpackCredential(const OMBRELAuthData& data)
{
    Credential credential;
    auto reader = net::readerOf({data.szAuthInfo, data.wAuthLen});
    check(credential.unpack(reader) == 0 && reader.remaining() == 0, "a malformed credential");
    return credential;
}

/// There is no platform to ask, so any token that is there will do.
bool carriesToken(const NOLVARAuthReqBody& request)
{
    const OMBRELAuthData& data = request.stAuthReqData;
    switch (request.wAuthType) {
    // The data is not looked at, and `authorise` then hands out no tokens.
    case AUTH_NONE: return true;
    case AUTH_JY_CODE: return unpackCredential<brimlo::OMBRELJyO2CodeAuth>(data).stCode.wSize > 0;
    case AUTH_JY_REFRESH_TOKEN: return unpackCredential<brimlo::OMBRELJyO2RTKAuth>(data).stRTK.wSize > 0;
    case AUTH_ZAPH_TOKEN: return unpackCredential<zaph::OMBRELZaphO2ATKAuth>(data).stATK.wSize > 0;
    // Any other type is read as the unified form. If it does not unpack, that is a violation,
    // which closes the link without the SSTOP that a merely empty token earns.
    default:
        const auto unified = unpackCredential<OMBRELO2UnifiedAuth>(data);
        return unified.bHasATK || unified.bHasRTK || unified.bHasCode;
    }
}

} // namespace

// The gateway holds plain pointers to its peers. It must therefore outlive them, and a peer has to
// take its own pointer out as it is destroyed.
class GatewayPeer : public Peer {
public:
    /// `TakenOver`: a later sign-in of the account took this session's place; what comes from it is dropped.
    enum class Stage { AwaitingSyn, AwaitingAuth, Queued, Admitted, TakenOver, Closed };

    // Appending keeps the list oldest first, on which the searches from the back rely.
    GatewayPeer(Gateway& gateway, Link& link) : m_gateway(gateway), m_link(link) { gateway.m_peers.push_back(this); }
    ~GatewayPeer() override { std::erase(m_gateway.m_peers, this); }

    Stage stage() const { return m_stage; }
    const std::string& openId() const { return m_session.openId; }
    std::uint32_t sessionNumber() const { return m_sessionNumber; }
    /// Gives way to a newer connection of the same account.
    void yield(std::uint32_t newSession);

    void receive(net::ByteView bytes) override;
    void sendPayload(net::ByteView payload);
    /// Admits an authorised client, or tells it its place in the queue.
    void admitInTurn();
    void stop(std::uint32_t reason, std::uint32_t extendedCode);
    void close();

private:
    void handle(const NOLVARFrame& frame);
    void onSyn(const NOLVARSynHead& syn);
    bool resume(const NOLVARRelay& relay);
    void agreeOnKey(const NOLVARSynHead& syn);
    void authorise(const NOLVARAuthReqBody& request);
    void onData(const NOLVARHead& head, net::ByteView plain);
    void refreshToken();
    void admit();
    void endSession();

    void send(NOLVARHead head, net::ByteView plain);
    void sendControl(Command command, const auto& body);

    Gateway& m_gateway;
    Link& m_link;
    Stage m_stage = Stage::AwaitingSyn;
    net::FrameReader m_incoming{kReceiveCapacity};
    net::PacketCipher m_cipher;
    OMBRELAccount m_account{};
    Gateway::Session m_session;
    // Stays 0 until admission. Sessions are numbered from 1, so erasing session 0 from the table
    // does nothing.
    std::uint32_t m_sessionNumber = 0;
    // Empty before the first frame, whose number may be anything.
    std::optional<std::uint32_t> m_lastSequence;
    std::uint32_t m_sequence = 0;
    // Whether `m_cipher` has its key. Until then `send` goes through a cipher without one.
    bool m_keyed = false;
};

// The bytes may hold part of a frame or several, so they are gathered in `m_incoming` and whole
// frames are handled until it reports an incomplete one.
void GatewayPeer::receive(net::ByteView bytes)
{
    try {
        const auto room = m_incoming.room();
        check(bytes.size() <= room.size(), "a frame that is too long");
        std::ranges::copy(bytes, room.begin());
        m_incoming.received(bytes.size());
        // The stage is looked at again for each frame, since handling one may close the link, and
        // the frames behind it are then not to be answered.
        while (m_stage != Stage::Closed && m_incoming.peek() != net::nolvar::Incomplete) {
            check(m_incoming.peek() == net::nolvar::Ok, "a malformed frame");
            handle(m_incoming.front());
            // Popped only after `handle`, which still reads the frame. This also runs after a
            // close, which works because the link destroys its peer later and not within `close`.
            m_incoming.pop();
        }
    } catch (const Violation& violation) {
        m_gateway.m_journal.fault(fmt::format("the gateway got {}", violation.what()));
        close();
    }
}

// Sequence, decryption and unpacking are checked before the stage, so a client that was taken over
// must still send well-formed frames.
void GatewayPeer::handle(const NOLVARFrame& frame)
{
    const std::uint32_t sequence = frame.stHead.stBase.dwSequence;
    // After frame 7 only 8 will do. The sum is unsigned, so 0 follows the highest number.
    check(!m_lastSequence || sequence == *m_lastSequence + 1, "a frame out of sequence");
    m_lastSequence = sequence;

    // The client's bodies are encrypted although its heads do not say so.
    net::Bytes plain;
    check(frame.szBody.empty() || m_cipher.decrypt(frame.szBody, plain) == net::nolvar::Ok, "a body it cannot decrypt");
    NOLVARBody body;
    auto reader = net::readerOf(plain);
    check(body.unpack(frame.command(), reader, frame.stHead.stBase.wBodyVersion) == 0, "a malformed body");

    // `close` is enough here, as `yield` has already erased the session.
    if (m_stage == Stage::TakenOver)
        return frame.command() == CSTOP ? close() : void();
    // A command has its turn in a single stage, so a second SYN, or DATA before admission, falls
    // through to the throw. While queued no command has a turn.
    const auto arrived = [&](Command command, Stage stage) { return frame.command() == command && m_stage == stage; };
    if (arrived(SYN, Stage::AwaitingSyn))
        onSyn(frame.stHead.stExtend.stSyn);
    else if (arrived(AUTH_REQ, Stage::AwaitingAuth))
        authorise(body.stAuthReq);
    else if (arrived(DATA, Stage::Admitted))
        onData(frame.stHead, plain);
    else if (arrived(AUTH_REFRESH_REQ, Stage::Admitted))
        refreshToken();
    else if (arrived(CSTOP, Stage::Admitted))
        endSession();
    else
        throw Violation(fmt::format("command {:#x} out of turn", +frame.command()));
}

// The account must be known before `resume`, which compares it. The cipher gets its method here,
// and its key in `resume` or `agreeOnKey`. Authorisation that comes within the SYN skips the
// agreement, so `m_keyed` stays false.
void GatewayPeer::onSyn(const NOLVARSynHead& syn)
{
    m_account = syn.stAccount;
    m_session.openId = openIdOf(m_account);
    check(!openId().empty(), "a SYN without an account");
    m_cipher = net::PacketCipher(net::tagEncryptMethod{syn.bEncMethod}, m_gateway.m_settings.cipher);

    // A resume that fails is not refused: the client goes on as in an ordinary sign-in.
    if (syn.bHasRelayInfo && resume(syn.stRelayReqInfo[0].stRelayInfo))
        return;
    if (syn.bHasAuthInfo)
        return authorise(syn.stAuthReqInfo[0]);
    agreeOnKey(syn);
    m_stage = Stage::AwaitingAuth;
}

// The position finds the session, but the account and the identity must match too. On a match the
// session goes on under its old number and key, without authorisation or queue; otherwise nothing
// of this peer has changed.
bool GatewayPeer::resume(const NOLVARRelay& relay)
{
    const auto known = m_gateway.m_sessions.find(relay.dwPosition);
    if (known == m_gateway.m_sessions.end() || known->second.openId != openId() ||
        !std::ranges::equal(known->second.identity, relay.szIdentity))
        return false;
    m_sessionNumber = known->first;
    m_session = known->second;
    m_keyed = m_cipher.setKey(m_session.key) == net::nolvar::Ok;
    // Comes last: `admit` sends the number and identity back under the restored key, and `yield`
    // recognises a resume by the number.
    admit();
    return true;
}

void GatewayPeer::agreeOnKey(const NOLVARSynHead& syn)
{
    auto head = NOLVARHead::make(ACK);
    NOLVARAckHead& ack = head.stExtend.stAck;
    ack.bCompressMethod = fmt::underlying(kCompression.method);
    ack.dwCompressLimit = kCompression.limit;
    if (syn.bKeyMethod == KEY_RAW_DH) {
        net::KeyAgreement ours;
        ours.generate(m_gateway.m_settings.prime, m_gateway.m_settings.generator);
        const OMBRELRawDHReq& theirs = syn.stKeyInfo.stReqByRawDH;
        // A public value that yields no key leaves the key empty, as an unknown method does.
        // `setKey` then decides whether that will do for the cipher.
        m_session.key = ours.sessionKey({theirs.szDH_A, theirs.wA_size}).value_or(net::Bytes());
        ack.bKeyMethod = KEY_RAW_DH;
        ack.stKeyInfo.stRspByRawDH.wB_size = net::storeBytes(ack.stKeyInfo.stRspByRawDH.szDH_B, ours.publicValue());
    } else if (syn.bKeyMethod == KEY_FROM_SERVER) {
        m_session.key = randomBytes(net::AesSchedules::kBlockSize);
        ack.bKeyMethod = KEY_FROM_SERVER;
        ack.stKeyInfo.stKey.bLength = net::storeBytes<std::uint8_t>(ack.stKeyInfo.stKey.szValue, m_session.key);
    }
    m_keyed = m_cipher.setKey(m_session.key) == net::nolvar::Ok;
    check(m_keyed, "a SYN that leads to no key for its cipher");
    // The key is already set, but the ACK has no body, so its encrypted flag stays off and the
    // client can read the server's half from the head.
    send(head, {});
}

void GatewayPeer::authorise(const NOLVARAuthReqBody& request)
{
    if (!carriesToken(request))
        return stop(STOP_AUTH_FAILED, 0);
    // Kept in the session because `refreshToken` names it, also after a resume.
    m_session.authType = request.wAuthType;

    auto response = net::constructed<NOLVARAuthRspBody>();
    response.stAccount = m_account;
    response.wAuthType = request.wAuthType;
    if (request.wAuthType != AUTH_NONE) {
        response.wAtkLen = net::storeBytes(response.szAtk, freshToken());
        response.wRtkLen = net::storeBytes(response.szRtk, freshToken());
        response.dwAtkExpireIn = response.dwRtkExpireIn = kTokenLifetime;
    }
    // The answer goes out before the WAIT or BINGO that `admitInTurn` sends.
    sendControl(AUTH_RSP, response);
    admitInTurn();
}

// Runs at sign-in, and again for a waiting client when the queue position changes. Position 0
// means that there is no queue.
void GatewayPeer::admitInTurn()
{
    if (const std::uint32_t position = m_gateway.m_queuePosition) {
        m_stage = Stage::Queued;
        // At place 3 the client is told 3 * 5 = 15 for the wait.
        return sendControl(WAIT, NOLVARWaitBody{{}, position, position, position * kSecondsPerQueuePlace});
    }
    m_session.identity = randomBytes(sizeof NOLVARRelay::szIdentity);
    m_sessionNumber = ++m_gateway.m_lastSession;
    // Stored only now, when account, type, key and identity are complete, so a client still in the
    // queue has no session to resume.
    m_gateway.m_sessions[m_sessionNumber] = m_session;
    admit();
}

// Older connections give way first, then the stage changes, and only then does the delegate hear
// of it, so `send` and `isConnected` already find this peer when the delegate calls them. Whatever
// it sends from `signedIn` goes out ahead of BINGO.
void GatewayPeer::admit()
{
    m_gateway.takeOverFrom(*this);
    m_stage = Stage::Admitted;
    m_gateway.m_delegate.signedIn(openId());
    auto bingo = net::constructed<NOLVARBingoBody>();
    bingo.stRelayInfo.dwPosition = m_sessionNumber;
    net::storeBytes(bingo.stRelayInfo.szIdentity, m_session.identity);
    bingo.bCompressMethod = fmt::underlying(kCompression.method);
    bingo.dwCompressLimit = kCompression.limit;
    sendControl(BINGO, bingo);
}

// The body repeats the head's sequence number in big-endian order: frame 5 begins with the bytes
// 0, 0, 0, 5. At least one byte of payload must follow.
void GatewayPeer::onData(const NOLVARHead& head, net::ByteView plain)
{
    const std::uint32_t sequence = head.stBase.dwSequence;
    check(plain.size() > sizeof sequence && net::readBigEndian<std::uint32_t>(plain) == sequence,
          "a payload without its sequence number");
    net::ByteView payload = plain.subspan(sizeof sequence);
    // Declared outside the branch because `payload` may go on to view it.
    net::Bytes expanded;
    if (head.stExtend.stData.bCompressFlag) {
        check(kCompression.expand(payload, net::kGamePayloadSize, expanded) == net::nolvar::Ok,
              "a payload that does not decompress");
        payload = expanded;
    }
    m_gateway.m_delegate.received(openId(), payload);
}

void GatewayPeer::refreshToken()
{
    auto notice = net::constructed<NOLVARAuthRefreshNotifyBody>();
    notice.wAuthType = m_session.authType;
    notice.wAtkLen = net::storeBytes(notice.szAtk, freshToken());
    notice.dwAtkExpireIn = kTokenLifetime;
    sendControl(AUTH_REFRESH_NOTIFY, notice);
}

void GatewayPeer::sendPayload(net::ByteView payload)
{
    net::Bytes compressed;
    auto head = NOLVARHead::make(DATA);
    // `shrink` tells whether to use its result; otherwise the payload goes out as it is, with the
    // flag off.
    head.stExtend.stData.bCompressFlag = kCompression.shrink(payload, compressed);
    send(head, head.stExtend.stData.bCompressFlag ? compressed : payload);
}

// Erases the session as well, so the client cannot resume it, unlike after `close` alone.
void GatewayPeer::stop(std::uint32_t reason, std::uint32_t extendedCode)
{
    sendControl(SSTOP, NOLVARSStopBody{{}, reason, extendedCode});
    endSession();
}

void GatewayPeer::yield(std::uint32_t newSession)
{
    // A resume of this very session on a new link leaves the old link behind, dead or not.
    if (newSession == m_sessionNumber)
        return close();
    m_gateway.m_journal.log(
        fmt::format("another sign-in of {} takes the place of session {}", openId(), m_sessionNumber));
    // Sent while this peer still counts as admitted, before its session goes.
    if (m_gateway.m_delegate.takenOver)
        sendPayload(m_gateway.m_delegate.takenOver());
    // Without this the older client could resume and in turn push out the newcomer.
    m_gateway.m_sessions.erase(m_sessionNumber);
    m_stage = Stage::TakenOver;
}

void GatewayPeer::endSession()
{
    m_gateway.m_sessions.erase(m_sessionNumber);
    close();
}

void GatewayPeer::close()
{
    m_stage = Stage::Closed;
    m_link.close();
}

// Numbers the frames of this side, starting from 1 and independently of the client's count. The
// flag is set only for a body that a cipher really encrypts.
void GatewayPeer::send(NOLVARHead head, net::ByteView plain)
{
    net::PacketCipher clear;
    net::PacketCipher& cipher = m_keyed ? m_cipher : clear;
    head.stBase.bEncrypted = !plain.empty() && cipher.method() != net::tagEncryptMethod::None;
    head.stBase.dwSequence = ++m_sequence;
    if (net::Bytes frame; net::appendFrame(frame, head, plain, cipher) == net::nolvar::Ok)
        m_link.send(frame);
}

void GatewayPeer::sendControl(Command command, const auto& body)
{
    net::Bytes plain;
    net::appendPacked(plain, body);
    send(NOLVARHead::make(command), plain);
}

std::unique_ptr<Peer> Gateway::accept(Link& link)
{
    return std::make_unique<GatewayPeer>(*this, link);
}

std::optional<std::string> Gateway::currentOpenId() const
{
    for (const GatewayPeer* peer : m_peers | std::views::reverse) {
        if (peer->stage() == GatewayPeer::Stage::Admitted)
            return peer->openId();
    }
    return std::nullopt;
}

void Gateway::send(const std::string& openId, net::ByteView payload)
{
    for (GatewayPeer* peer : m_peers | std::views::reverse) {
        if (peer->stage() == GatewayPeer::Stage::Admitted && peer->openId() == openId)
            return peer->sendPayload(payload);
    }
}

// The sessions stay in the table, so clients can resume them. The list does not change during the
// loop, as peers are destroyed only later.
void Gateway::cut()
{
    for (GatewayPeer* peer : m_peers)
        peer->close();
}

void Gateway::stop(std::uint32_t reason, std::uint32_t extendedCode)
{
    for (GatewayPeer* peer : m_peers)
        peer->stop(reason, extendedCode);
}

// Only admitted connections yield. One of the same account that still waits in the queue keeps its
// place, and takes over when it is admitted itself.
void Gateway::takeOverFrom(const GatewayPeer& newcomer)
{
    for (GatewayPeer* peer : m_peers)
        if (peer != &newcomer && peer->stage() == GatewayPeer::Stage::Admitted && peer->openId() == newcomer.openId())
            peer->yield(newcomer.sessionNumber());
}

// Above 0, each waiting client is told the same new place; 0 admits them all, oldest first.
void Gateway::setQueuePosition(std::uint32_t position)
{
    m_queuePosition = position;
    for (GatewayPeer* peer : m_peers) {
        if (peer->stage() == GatewayPeer::Stage::Queued)
            peer->admitInTurn();
    }
}

std::vector<std::string> Gateway::connectedOpenIds() const
{
    std::vector<std::string> openIds;
    for (const GatewayPeer* peer : m_peers) {
        if (peer->stage() == GatewayPeer::Stage::Admitted && std::ranges::count(openIds, peer->openId()) == 0)
            openIds.push_back(peer->openId());
    }
    return openIds;
}

bool Gateway::isConnected(const std::string& openId) const
{
    return std::ranges::any_of(m_peers, [&](const GatewayPeer* peer) {
        return peer->stage() == GatewayPeer::Stage::Admitted && peer->openId() == openId;
    });
}

} // namespace standin
