#include "standin/game/Game.h"

#include <rapidxml/rapidxml.hpp>
#include <rapidxml/rapidxml_utils.hpp>

using qv_proto::qvpkg;

namespace standin {
namespace {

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

std::filesystem::path accountsIn(const std::filesystem::path& dataDirectory)
{
    return dataDirectory.empty() ? dataDirectory : dataDirectory / "accounts";
}

} // namespace

Game::Game(const Options& options, Routes routes, Journal& journal)
    : m_journal(journal),
      m_routes(std::move(routes)),
      m_tables(TableHost::ofDirectory(options.contentDirectory, [&journal](auto line) { journal.log(line); })),
      m_accounts(accountsIn(options.dataDirectory), journal),
      m_random(options.seed)
{
    if (options.contentDirectory.empty())
        return;
    m_tables.loadAll();
    try {
        m_cardTemplates = readCardTemplates(options.contentDirectory / "config/Card.xml");
    } catch (const std::exception& error) {
        m_journal.log(fmt::format("config/Card.xml cannot be read: {}", error.what()));
    }
}

void Game::signIn(const std::string& openId)
{
    if (!m_accounts.find(openId)) {
        m_accounts.commit(m_accounts.blank(openId));
        apply(openId, m_routes.m_newAccount);
    }
    apply(openId, std::exchange(m_waitingArrangements, {}));
}

void Game::arrange(std::string_view name, const std::optional<std::string>& openId)
{
    const auto steps = m_routes.m_arrangements.find(name);
    if (steps == m_routes.m_arrangements.end()) {
        throw UsageError(fmt::format("there is no arrangement {}; there are: {}", name,
                                     fmt::join(std::views::keys(m_routes.m_arrangements), ", ")));
    }
    if (openId)
        apply(*openId, steps->second);
    else
        std::ranges::copy(steps->second, std::back_inserter(m_waitingArrangements));
}

std::vector<net::Bytes> Game::answer(const std::string& openId, const qvpkg& request)
{
    const std::uint16_t id = request.head.msg_id;
    const auto route = m_routes.m_routes.find(id);
    if (route == m_routes.m_routes.end()) {
        m_journal.log(fmt::format("{} has no handler", messageName(id)));
        if (const std::uint16_t reply = namesakeReply(id))
            return {encodePacket(*emptyMessage(reply))};
        return {};
    }
    try {
        return run(route->second, openId, request);
    } catch (const Refusal& refusal) {
        m_journal.log(fmt::format("{} is refused with {}", messageName(id), refusal.code));
        return {refusalOf(id, refusal.code)};
    } catch (const std::exception& error) {
        m_journal.fault(fmt::format("the handler of {} failed: {}", messageName(id), error.what()));
        return {refusalOf(id, refusal::kInvalid)};
    }
}

std::vector<net::Bytes> Game::wake(const std::string& openId)
{
    Alarms& alarms = m_alarms[openId];
    if (alarms.empty() || alarms.begin()->first > std::chrono::system_clock::to_time_t(now()))
        return {};
    try {
        Call call = begin(openId);
        alarms.extract(alarms.begin()).mapped()(call);
        return commit(call);
    } catch (const Refusal& refusal) {
        m_journal.fault(fmt::format("a timed step is refused with {}", refusal.code));
    } catch (const std::exception& error) {
        m_journal.fault(fmt::format("a timed step failed: {}", error.what()));
    }
    return {};
}

net::Bytes Game::refusalOf(std::uint16_t requestId, int code) const
{
    const auto route = m_routes.m_routes.find(requestId);
    const std::uint16_t replyId = route != m_routes.m_routes.end() ? route->second.replyId : namesakeReply(requestId);
    return encodePacket(*failedReply(replyId, code));
}

std::vector<net::Bytes> Game::run(const Routes::Route& route, const std::string& openId, const qvpkg& request)
{
    Call call = begin(openId);
    PacketPtr reply = emptyMessage(route.replyId);
    route.handler(call, request, *reply);
    if (const auto fillers = m_routes.m_fillers.find(route.replyId); fillers != m_routes.m_fillers.end()) {
        for (const auto& fill : fillers->second)
            fill(call, *reply);
    }
    if (route.replyId != 0)
        call.m_pushes.insert(call.m_pushes.begin(), std::move(reply));
    return commit(call);
}

void Game::apply(const std::string& openId, const std::vector<Routes::Step>& steps)
{
    if (steps.empty())
        return;
    try {
        Call call = begin(openId);
        for (const Routes::Step& step : steps)
            step(call);
        commit(call);
    } catch (const Refusal& refusal) {
        m_journal.fault(fmt::format("setting an account up is refused with {}", refusal.code));
    } catch (const std::exception& error) {
        m_journal.fault(fmt::format("setting an account up failed: {}", error.what()));
    }
}

Call Game::begin(const std::string& openId)
{
    const World world{m_tables, m_cardTemplates, m_accounts, m_random, std::chrono::system_clock::to_time_t(now())};
    Call call(world, *m_accounts.find(openId));
    call.recoverPoints();
    return call;
}

std::vector<net::Bytes> Game::commit(Call& call)
{
    std::vector<net::Bytes> packets;
    for (const PacketPtr& packet : call.m_pushes) {
        packet->head.actor_id = call.account.actor.id;
        packets.push_back(encodePacket(*packet));
    }
    call.recoverPoints();
    m_alarms[call.account.openId].merge(call.m_alarms);
    for (auto& [name, state] : call.m_states)
        call.account.states[name] = state.save(state.value);
    m_accounts.commit(std::move(call.account));
    return packets;
}

} // namespace standin
