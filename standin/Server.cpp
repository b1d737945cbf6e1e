/*
 * Runs the server by tying game, gateway, directory, file server and network together in one Parts
 * object, whose mutex guards all but the files. A client's packet goes from the gateway to
 * receive, which records it, takes an order for it, and lets the game answer or the order spoil
 * the answer. The public methods come from other threads: they lock the mutex, then queue orders,
 * move the clock or push packets. Delayed replies and cuts that orders ask for wait in Parts until
 * setTime carries them out.
 */
#include "standin/Server.h"

#include "net/connection/Frame.h"
#include "proto/common.h"
#include "proto/login.h"
#include "proto/player.h"
#include "standin/game/Account.h"
#include "standin/game/Game.h"
#include "standin/game/Messages.h"
#include "standin/game/Trouble.h"
#include "standin/wire/Directory.h"
#include "standin/wire/FileServer.h"
#include "standin/wire/Gateway.h"

#include <atomic>

namespace standin {
namespace {

/// The sample deployment, but for its ports. None of these values is a secret.
net::Settings sampleSettings(const std::string& web)
{
    // `web` must not end in a slash, as the paths bring their own. {version} stays in the text as
    // it is, since the strings are only joined. The directory's entries are left out because its
    // port is known only once it listens.
    return {
        .gatewayHost = "localhost",
        .directoryHost = "localhost",
        .prime = "C863E355D7AAC7CC4B13B173880F3C5AB2D94B8719091366707B6AD3D3E19C9F"
                 "DE1B6566F9CA7093A06A1BFA7E16984710996B2C59D2DE44BBDF2D0E4D7D5ADB",
        .generator = 2,
        .cipher = {.iv = {0x5a, 0x1e, 0xc3, 0x77, 0x08, 0x9d, 0x42, 0xb6, 0xe1, 0x2f, 0x6c, 0x90, 0x35, 0xd8, 0x4b,
                          0xa7},
                   .marker = {'q', 'v', 'p', 'a', 'd'}},
        .platform = {.zaphAppId = "100200300", .jyAppId = "jy-sample", .storeAppId = "20481"},
        .web = {.resourceBase = web + "/res/",
                .packageBase = web + "/packages/",
                .assetBase = web + "/assets/",
                .noticeBase = web + "/active/",
                .noticeIndex = "index.txt",
                .maintenanceNotice = web + "/maintenance.txt",
                .fullPackage = web + "/packages/quorvel_{version}.apk",
                .storePage = web + "/store.html",
                .appMarket = web + "/market.html",
                .forum = web + "/forum.html",
                .strategyGuide = web + "/strategy.html",
                .sharePage = web + "/share.html"},
    };
}

struct HeldReply {
    std::string openId;
    net::Bytes packet;
};

} // namespace

// The order of the members matters, as they are built from top to bottom: the settings need the
// origin of the files, and game and gateway are handed the journal.
struct Server::Parts {
    explicit Parts(const Options& options);

    // receive, takeOrder, pushWhatIsDue and cut expect the mutex to be held already. order and
    // push lock it themselves, so they must not be called from those four: a std::mutex can't be
    // locked twice by one thread.
    void receive(const std::string& openId, net::ByteView payload);
    Order takeOrder(std::uint16_t requestId);
    void order(std::string_view request, const Order& order);
    void push(const qv_proto::qvpkg& packet, const std::optional<std::string>& account);
    void pushWhatIsDue();
    void cut();

    std::mutex mutex; ///< guards all but the file server
    Journal journal;
    FileServer files;
    net::Settings settings;
    Game game;
    Gateway gateway;
    net::Bytes treeFrame;
    // By request id alone, so an order meets the next such request from whichever client sends it.
    std::map<std::uint16_t, std::deque<Order>> orders;
    std::optional<Trouble> trouble;
    // Set by receive and carried out by the next setTime.
    bool isCutDue = false;
    // Sorted by the time at which they are due; replies due at the same time keep the order in
    // which they were added. Only setTime sends them.
    std::multimap<Game::Time, HeldReply> heldReplies;
    // Atomic because Server::ping counts before the mutex is taken.
    std::atomic<std::uint32_t> pings = 0;
    // Both ports are borrowed from the network and are null only until the constructor's body has
    // set them.
    Listener* gatewayPort = nullptr;
    Listener* directoryPort = nullptr;
    Network network{mutex}; ///< last, so that its thread and its peers end before the rest goes
};

// The game gets a callback into the gateway, which is built after it, so the game must not call it
// while it is being constructed itself.
Server::Parts::Parts(const Options& options)
    : journal(options.log),
      files(options.contentDirectory.empty() ? "" : options.contentDirectory / "web", options.ports.files),
      settings(sampleSettings(files.origin())),
      game(options, Feature::routesOfAll(), journal,
           [this](const std::string& openId) { return gateway.isConnected(openId); }),
      gateway(settings, journal,
              {std::bind_front(&Game::signIn, &game), std::bind_front(&Parts::receive, this), [] {
                   return encodePacket(*failedReply(qv_proto::DefaultErrorMsg::kMsgId, refusal::kSignedInElsewhere));
               }})
{
    // The network and its thread exist by now and share this mutex, so what they do under it waits
    // until the ports, the directory's reply and the settings are complete.
    const std::scoped_lock lock(mutex);
    gatewayPort = &network.listen(std::bind_front(&Gateway::accept, &gateway), options.ports.gateway);
    // The reply names the gateway's port, so the gateway has to listen first. The port is asked of
    // the listener, not taken from the options.
    treeFrame = treeReply(sampleServers(fmt::format("{}:{}", settings.gatewayHost, gatewayPort->port())));
    directoryPort =
        &network.listen([this](Link& link) { return std::make_unique<DirectoryPeer>(link, treeFrame, journal); },
                        options.ports.directory);
    settings.directoryEntries = {fmt::format("{}:{}", settings.directoryHost, directoryPort->port())};
    // Until a play sets the clock, the machine's runs the world. A play sets it before any client connects, so that a
    // day that begins for someone connected is never the machine's in a play.
    network.everySecond([this] {
        if (game.followsMachineClock() && !gateway.connectedOpenIds().empty())
            pushWhatIsDue();
    });
}

void Server::Parts::receive(const std::string& openId, net::ByteView payload)
{
    const PacketPtr request = decodePacket(payload);
    if (!request)
        return journal.fault(fmt::format("a payload of {} bytes is no request", payload.size()));
    const std::uint16_t id = request->head.msg_id;
    // Recorded before any order applies, so that a request that is dropped still shows among those
    // received.
    journal.received({std::string(messageName(id)), {payload.begin(), payload.end()}, openId});

    const Order order = takeOrder(id);
    isCutDue = isCutDue || order.cut; // Not here: the link is in the middle of reading.
    // The game does not see such a request, so it changes nothing in the account; this is a lost
    // request, not just a lost reply.
    if (order.drop || order.cut)
        return;
    // A failure takes the place of the game's answer, so the request is refused without being
    // handled. An answer may hold packets for other accounts too, and garbling, size and delay
    // then apply to all of them.
    for (auto& [recipient, packet] : order.failure ? std::vector{Outgoing{openId, game.refusalOf(id, *order.failure)}}
                                                   : game.answer(openId, *request)) {
        // The orders that Server's methods queue never ask for garbling. Such an order comes from
        // `trouble` itself, under the same lock, so there is a value to dereference.
        if (order.garble)
            packet = trouble->garbled(std::move(packet));
        if (order.oversize)
            packet.resize(2 * net::kGamePayloadSize);
        // Counted on the game's clock: a reply made at 12:00:00 with a delay of 1500 ms goes out
        // with the first setTime that reaches 12:00:01.5.
        if (order.delay.count() > 0)
            heldReplies.emplace(game.now() + order.delay, HeldReply{recipient, std::move(packet)});
        else
            gateway.send(recipient, packet);
    }
}

// Queued orders come before random trouble and are used up one per request; they are not merged.
// After fail and then drop for one request, the first is refused, the second is dropped, and the
// third gets trouble's order, or a plain one if there is no trouble.
Order Server::Parts::takeOrder(std::uint16_t requestId)
{
    std::deque<Order>& waiting = orders[requestId];
    if (waiting.empty())
        return trouble ? trouble->nextOrder() : Order();
    const Order order = waiting.front();
    waiting.pop_front();
    return order;
}

void Server::Parts::order(std::string_view request, const Order& order)
{
    const std::scoped_lock lock(mutex);
    orders[messageId(request)].push_back(order);
}

void Server::Parts::push(const qv_proto::qvpkg& packet, const std::optional<std::string>& account)
{
    const std::scoped_lock lock(mutex);
    // Without an account, the packet goes to the one that the gateway calls current. A client that
    // is not connected is an error, and nothing is kept for later.
    const auto openId = account ? account : gateway.currentOpenId();
    if (!openId || !gateway.isConnected(*openId))
        throw UsageError("no client is connected");
    gateway.send(*openId, encodePacket(packet));
}

void Server::Parts::pushWhatIsDue()
{
    // The day begins before anyone is woken, so that wake already finds the world in its new day.
    for (const auto& [recipient, packet] : game.beginDay())
        gateway.send(recipient, packet);
    for (const std::string& openId : gateway.connectedOpenIds()) {
        for (const auto& [recipient, packet] : game.wake(openId))
            gateway.send(recipient, packet);
    }
}

void Server::Parts::cut()
{
    gateway.cut();
    // Replies still held were meant for the connections that end here; left in place, they could
    // turn up in a later one.
    heldReplies.clear();
}

Server::Server(Options options) : m_parts(std::make_unique<Parts>(options)) {}

// Defined here because Parts must be a complete type where its owner destroys it.
Server::~Server() = default;

const net::Settings& Server::settings() const
{
    // Read without the lock: nothing here changes the settings once the constructor is done. The
    // reference lasts as long as the server.
    return m_parts->settings;
}

Ports Server::ports() const
{
    const std::scoped_lock lock(m_parts->mutex);
    return {.directory = m_parts->directoryPort->port(),
            .gateway = m_parts->gatewayPort->port(),
            .files = static_cast<std::uint16_t>(m_parts->files.port())};
}

bool Server::owesAnswer() const
{
    const std::scoped_lock lock(m_parts->mutex);
    // Asks the network alone, so replies held back by a delay do not count.
    return m_parts->network.hasInput();
}

void Server::setTime(std::chrono::system_clock::time_point now)
{
    const std::scoped_lock lock(m_parts->mutex);
    m_parts->game.setTime(now);
    // The clock is already set here. The cut comes before the held replies because it discards
    // them, and the exchange clears the flag so that one order cuts once.
    if (std::exchange(m_parts->isCutDue, false))
        m_parts->cut();
    // The first is the earliest, so the loop can stop at one that is not yet due. With replies due
    // at seconds 10 and 12, setting second 11 sends one and keeps the other; one due exactly now
    // is sent.
    for (auto& held = m_parts->heldReplies; !held.empty() && held.begin()->first <= now; held.erase(held.begin()))
        m_parts->gateway.send(held.begin()->second.openId, held.begin()->second.packet);
    m_parts->pushWhatIsDue();
}

void Server::fail(std::string_view request, int code)
{
    m_parts->order(request, {.failure = code});
}

void Server::delay(std::string_view request, std::chrono::milliseconds wait)
{
    m_parts->order(request, {.delay = wait});
}

void Server::drop(std::string_view request)
{
    m_parts->order(request, {.drop = true});
}

void Server::oversize(std::string_view request)
{
    m_parts->order(request, {.oversize = true});
}

void Server::beUnreliable(std::uint32_t seed, unsigned percent)
{
    const std::scoped_lock lock(m_parts->mutex);
    // Replaces any trouble already set, garbling included, so just one kind is at work at a time.
    m_parts->trouble.emplace(Trouble::Kind::Unreliable, seed, percent);
}

void Server::garble(std::uint32_t seed, unsigned percent)
{
    const std::scoped_lock lock(m_parts->mutex);
    m_parts->trouble.emplace(Trouble::Kind::Garbling, seed, percent);
}

void Server::calmDown()
{
    const std::scoped_lock lock(m_parts->mutex);
    // Orders already queued for single requests stay in force.
    m_parts->trouble.reset();
}

void Server::push(std::string_view message, const Fields& fields, const std::optional<std::string>& account)
{
    const PacketPtr packet = emptyMessage(messageId(message));
    const ombrel_kbr::RecordInfo& record = *qv_proto::qvpkg::messageInfo(packet->head.msg_id);
    for (const auto& [path, value] : fields) {
        // One bad field throws before anything is sent. No lock is needed yet, as only this call's
        // own packet is touched.
        if (const auto error = record.assign(packet->body.storage, path, value))
            throw UsageError(fmt::format("{}: {}", message, *error));
    }
    m_parts->push(*packet, account);
}

void Server::ping(const std::optional<std::string>& account)
{
    const PacketPtr packet = qv_proto::qvpkg::create();
    // One count for all accounts, starting at 1. A ping that then fails for want of a client has
    // still used its number.
    packet->emplace<qv_proto::ActorPingReq>().seq_id = ++m_parts->pings;
    m_parts->push(*packet, account);
}

void Server::cut()
{
    const std::scoped_lock lock(m_parts->mutex);
    m_parts->cut();
}

void Server::forgetSessions()
{
    const std::scoped_lock lock(m_parts->mutex);
    m_parts->gateway.forgetSessions();
}

void Server::stop(std::uint32_t reason, std::uint32_t extendedCode)
{
    const std::scoped_lock lock(m_parts->mutex);
    m_parts->gateway.stop(reason, extendedCode);
}

void Server::setGatewayOpen(bool open)
{
    const std::scoped_lock lock(m_parts->mutex);
    m_parts->gatewayPort->setOpen(open);
}

void Server::setDirectoryOpen(bool open)
{
    const std::scoped_lock lock(m_parts->mutex);
    m_parts->directoryPort->setOpen(open);
}

void Server::setQueuePosition(std::uint32_t position)
{
    const std::scoped_lock lock(m_parts->mutex);
    m_parts->gateway.setQueuePosition(position);
}

void Server::arrange(std::string_view arrangement, const std::optional<std::string>& account)
{
    const std::scoped_lock lock(m_parts->mutex);
    // With no account given and none current, this passes none on, just as arrangeForNextSignIn
    // does.
    m_parts->game.arrange(arrangement, account ? account : m_parts->gateway.currentOpenId());
}

void Server::serveFile(std::string path, std::string body)
{
    // Like the two methods below, takes no lock, since the mutex does not cover the file server.
    m_parts->files.serve(std::move(path), std::move(body));
}

void Server::withholdFile(std::string path)
{
    m_parts->files.withhold(std::move(path));
}

void Server::interruptFile(std::string path, const Interruption& interruption)
{
    m_parts->files.interrupt(std::move(path), interruption);
}

std::vector<ReceivedRequest> Server::takeRequests()
{
    const std::scoped_lock lock(m_parts->mutex);
    return m_parts->journal.takeRequests();
}

std::vector<std::string> Server::takeFaults()
{
    const std::scoped_lock lock(m_parts->mutex);
    return m_parts->journal.takeFaults();
}

void Server::arrangeForNextSignIn(std::string_view arrangement)
{
    const std::scoped_lock lock(m_parts->mutex);
    m_parts->game.arrange(arrangement, std::nullopt);
}

} // namespace standin
