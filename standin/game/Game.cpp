/*
 * Handles requests, timed steps, sign-ins and the start of a day, each as one or more Calls. A
 * Call works on copies: begin makes it from a saved account, handlers or steps change it, and
 * commit encodes its messages and then stores its states and accounts. An exception before commit
 * therefore leaves the stores untouched; it is journalled, and a request still gets a failed
 * reply. The account must already be saved when begin is called, which is why signIn and populate
 * commit a blank one first.
 */
#include "standin/game/Game.h"

#include "standin/game/Population.h"

#include <rapidxml/rapidxml.hpp>
#include <rapidxml/rapidxml_utils.hpp>

using qv_proto::qvpkg;

namespace standin {
namespace {

// The parser works inside the text's own buffer and its nodes point into it, so the text must
// outlive the document; the templates copy what they keep. Of two cards with one id, or two fields
// with one name, the first wins.
std::map<int, CardTemplate> readCardTemplates(const std::filesystem::path& file)
{
    rapidxml::file<> text(file.c_str());
    rapidxml::xml_document<> document;
    document.parse<rapidxml::parse_default>(text.data());

    std::map<int, CardTemplate> templates;
    const auto* root = document.first_node();
    for (const auto* node = root ? root->first_node() : nullptr; node; node = node->next_sibling()) {
        CardTemplate card;
        for (const auto* field = node->first_node(); field; field = field->next_sibling())
            card.values.emplace(field->name(), field->value());
        templates.emplace(card.number("id"), card);
    }
    return templates;
}

/// The last day whose start the world has seen to.
struct BegunDay {
    static constexpr auto kName = "begunDay";
    std::int64_t day = 0; ///< in days since 1970

    void fields(Archive& archive) { archive("day", day); }
};

std::filesystem::path inData(const std::filesystem::path& dataDirectory, const char* name)
{
    // An empty directory stays empty; joining it with the name would give a relative path instead.
    return dataDirectory.empty() ? dataDirectory : dataDirectory / name;
}

} // namespace

Game::Game(const Options& options, Routes routes, Journal& journal, Presence isConnected)
    : m_journal(journal),
      m_routes(std::move(routes)),
      m_isConnected(std::move(isConnected)),
      m_tables(TableHost::ofDirectory(options.contentDirectory, [&journal](auto line) { journal.log(line); })),
      m_accounts(inData(options.dataDirectory, "accounts"), journal),
      m_shared(inData(options.dataDirectory, "world.json"), journal),
      m_random(options.seed)
{
    // Without content there are no tables or cards, and no seeded accounts either.
    if (options.contentDirectory.empty())
        return;
    m_tables.loadAll();
    try {
        m_cardTemplates = readCardTemplates(options.contentDirectory / "config/Card.xml");
    } catch (const std::exception& error) {
        // The game goes on without card templates, and populate then does nothing.
        m_journal.log(fmt::format("config/Card.xml cannot be read: {}", error.what()));
    }
    populate(options.seed);
}

// A seeded account's draws are its own, so that the game's draws stay the same whether the world is new or saved.
void Game::populate(std::uint32_t seed)
{
    if (m_cardTemplates.empty())
        return;
    for (int index = 0; index < kSeededAccounts; ++index) {
        const std::string openId = seededOpenId(index);
        // An account that was saved earlier is left alone, so a restart does not set it up a
        // second time.
        if (m_accounts.find(openId))
            continue;
        m_accounts.commit(m_accounts.blank(openId, kFirstActorId + index));
        // The order counts: the steps of any new account come first, then the profile, then the
        // steps for seeded accounts, which can build on both.
        std::vector<Routes::Step> steps = m_routes.m_newAccount;
        steps.emplace_back([index](Call& call) { seedProfile(call, index); });
        std::ranges::copy(m_routes.m_seededAccount, std::back_inserter(steps));
        Random draws(seedOfSeeded(seed, index));
        apply(openId, steps, draws);
    }
}

void Game::signIn(const std::string& openId)
{
    if (!m_accounts.find(openId)) {
        m_accounts.commit(m_accounts.blank(openId));
        apply(openId, m_routes.m_newAccount, m_random);
    }
    std::vector<Routes::Step> due;
    std::erase_if(m_waitingArrangements, [&](WaitingArrangement& waiting) {
        // An arrangement without an open id goes to whoever signs in next. Its steps are moved out
        // as it is dropped from the list, so it is applied once.
        if (waiting.openId && waiting.openId != openId)
            return false;
        std::ranges::move(waiting.steps, std::back_inserter(due));
        return true;
    });
    apply(openId, due, m_random);
}

void Game::arrange(std::string_view name, const std::optional<std::string>& openId)
{
    const auto steps = m_routes.m_arrangements.find(name);
    if (steps == m_routes.m_arrangements.end()) {
        throw UsageError(fmt::format("there is no arrangement {}; there are: {}", name,
                                     fmt::join(std::views::keys(m_routes.m_arrangements), ", ")));
    }
    // An account that does not exist yet cannot be changed, so the steps wait for signIn.
    if (openId && m_accounts.find(*openId))
        apply(*openId, steps->second, m_random);
    else
        m_waitingArrangements.push_back({openId, steps->second});
}

std::vector<Outgoing> Game::answer(const std::string& openId, const qvpkg& request)
{
    const std::uint16_t id = request.head.msg_id;
    const auto route = m_routes.m_routes.find(id);
    if (route == m_routes.m_routes.end()) {
        m_journal.log(fmt::format("{} has no handler", messageName(id)));
        // A request nobody handles still gets an empty reply if a namesake exists, and otherwise
        // no message at all.
        if (const std::uint16_t reply = namesakeReply(id))
            return {{openId, encodePacket(*emptyMessage(reply))}};
        return {};
    }
    // The day begins before the request is handled; what it pushes follows the reply.
    std::vector<Outgoing> day = beginDay();
    std::vector<Outgoing> messages;
    try {
        messages = run(route->second, openId, request);
    } catch (const Refusal& refusal) {
        m_journal.log(fmt::format("{} is refused with {}", messageName(id), refusal.code));
        messages = {{openId, refusalOf(id, refusal.code)}};
    } catch (const std::exception& error) {
        // A refusal is an ordinary answer and is only logged, while any other exception counts as
        // a fault. The day's messages are sent in both cases.
        m_journal.fault(fmt::format("the handler of {} failed: {}", messageName(id), error.what()));
        messages = {{openId, refusalOf(id, refusal::kInvalid)}};
    }
    std::ranges::move(day, std::back_inserter(messages));
    return messages;
}

std::vector<Outgoing> Game::wake(const std::string& openId)
{
    Alarms& alarms = m_alarms[openId];
    // Alarms are ordered by time, so looking at the first is enough. One call runs one step at
    // most, even if several are due.
    if (alarms.empty() || alarms.begin()->first > std::chrono::system_clock::to_time_t(now()))
        return {};
    try {
        Call call = begin(openId, m_random);
        // The step is taken out before it runs, so one that fails is not repeated.
        alarms.extract(alarms.begin()).mapped()(call);
        return commit(call);
    } catch (const Refusal& refusal) {
        m_journal.fault(fmt::format("a timed step is refused with {}", refusal.code));
    } catch (const std::exception& error) {
        m_journal.fault(fmt::format("a timed step failed: {}", error.what()));
    }
    return {};
}

// The day that has begun is saved first, so that a step that fails is not tried again all day.
std::vector<Outgoing> Game::beginDay()
{
    const std::int64_t today = std::chrono::floor<std::chrono::days>(now()).time_since_epoch().count();
    // The member spares a look at the shared state on later requests; the saved BegunDay does the
    // same work after a restart.
    if (m_dayBegun == today)
        return {};
    m_dayBegun = today;
    World everyone = world(m_random);
    // Day 2, for example, gives 2 * 86400 = 172800, whatever the hour of the first request.
    everyone.now = today * std::chrono::seconds(std::chrono::days(1)).count(); // begun late, as of its first second
    {
        Call call(everyone, Account());
        // Stores today and compares the day that was there before. If they are equal, the call is
        // dropped without a commit.
        if (std::exchange(call.shared<BegunDay>().day, today) == today)
            return {};
        commit(call);
    }
    std::vector<Outgoing> messages;
    for (const Routes::Step& step : m_routes.m_dayStart) {
        try {
            // Each step has a call of its own, so a failure loses that step's changes and not
            // those of the others. The blank account has no open id, by which commit knows not to
            // save it.
            Call call(everyone, Account());
            step(call);
            std::ranges::move(commit(call), std::back_inserter(messages));
        } catch (const Refusal& refusal) {
            m_journal.fault(fmt::format("a step of the day's start is refused with {}", refusal.code));
        } catch (const std::exception& error) {
            m_journal.fault(fmt::format("a step of the day's start failed: {}", error.what()));
        }
    }
    return messages;
}

net::Bytes Game::refusalOf(std::uint16_t requestId, int code) const
{
    const auto route = m_routes.m_routes.find(requestId);
    const std::uint16_t replyId = route != m_routes.m_routes.end() ? route->second.replyId : namesakeReply(requestId);
    return encodePacket(*failedReply(replyId, code));
}

std::vector<Outgoing> Game::run(const Routes::Route& route, const std::string& openId, const qvpkg& request)
{
    Call call = begin(openId, m_random);
    call.account.actor.lastSeen = call.now;
    PacketPtr reply = emptyMessage(route.replyId);
    route.handler(call, request, *reply);
    // Fillers run after the handler, so they see the account as the handler leaves it, and before
    // commit, so their own changes are saved too.
    if (const auto fillers = m_routes.m_fillers.find(route.replyId); fillers != m_routes.m_fillers.end()) {
        for (const auto& fill : fillers->second)
            fill(call, *reply);
    }
    // The reply goes in front of whatever the handler pushed. A replyId of 0 means that none is
    // sent.
    if (route.replyId != 0)
        call.m_pushes.insert(call.m_pushes.begin(), {openId, std::move(reply)});
    return commit(call);
}

void Game::apply(const std::string& openId, const std::vector<Routes::Step>& steps, Random& random)
{
    if (steps.empty())
        return;
    try {
        // All steps share one call, so they are saved together or, if one throws, not at all.
        Call call = begin(openId, random);
        for (const Routes::Step& step : steps)
            step(call);
        commit(call);
    } catch (const Refusal& refusal) {
        m_journal.fault(fmt::format("setting an account up is refused with {}", refusal.code));
    } catch (const std::exception& error) {
        m_journal.fault(fmt::format("setting an account up failed: {}", error.what()));
    }
}

World Game::world(Random& random)
{
    return {m_tables,     m_cardTemplates, m_accounts, m_shared, random, std::chrono::system_clock::to_time_t(now()),
            m_isConnected};
}

Call Game::begin(const std::string& openId, Random& random)
{
    Call call(world(random), *m_accounts.find(openId));
    // Points that fell due since the last call are added first, so that a handler sees the current
    // amounts.
    call.recoverPoints();
    return call;
}

// The sender's own messages go first, and all are encoded before anything is saved, so that a message that does not
// pack saves nothing.
std::vector<Outgoing> Game::commit(Call& call)
{
    std::vector<Outgoing> messages;
    for (const Call::Push& push : call.m_pushes) {
        // An account held by the call comes before the saved one. If neither exists, the actor id
        // is 0.
        const Account* recipient = call.inCall(push.openId);
        if (!recipient)
            recipient = m_accounts.find(push.openId);
        push.packet->head.actor_id = recipient ? recipient->actor.id : 0;
        messages.push_back({push.openId, encodePacket(*push.packet)});
    }
    // Stable, so that messages keep their order within both groups.
    std::ranges::stable_partition(messages,
                                  [&](const Outgoing& message) { return message.openId == call.account.openId; });
    const bool isSomeones = !call.account.openId.empty(); // not that of a step of the day's start
    if (isSomeones) {
        // The handler may have spent points since begin; this starts the wait for them before the
        // account is saved.
        call.recoverPoints();
        m_alarms[call.account.openId].merge(call.m_alarms);
    }
    // States are written back into their accounts before those are moved into the store. inCall
    // finds the caller by the account's open id, so the account must still be whole here.
    for (auto& [key, state] : call.m_states)
        keepUnlessChanged(call.inCall(key.first)->states[key.second], state.save(state.value));
    std::map<std::string, Saved> shared;
    for (auto& [name, state] : call.m_shared)
        shared[name] = state.save(state.value);
    m_shared.commit(shared);
    for (auto& [_, other] : call.m_others)
        m_accounts.commit(std::move(other));
    // Moved from last; the call must not be used after this.
    if (isSomeones)
        m_accounts.commit(std::move(call.account));
    return messages;
}

} // namespace standin
