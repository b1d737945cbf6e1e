#include "NationFight/Model/NationFightProxy.h"

#include "Main/Game.h"
#include "NationFight/NationFightNotifications.h"
#include "engine/render/Image.h"
#include "net/service/NetRequest.h"
#include "proto/chat.h"
#include "proto/kbr/Text.h"

#include <algorithm>

VisionDisc VisionDisc::of(const engine::Image& picture)
{
    VisionDisc disc{.width = picture.width(), .height = picture.height()};
    disc.alpha.reserve(picture.pixels().size());
    for (const engine::Color pixel : picture.pixels())
        disc.alpha.push_back(pixel.a);
    disc.rows.resize(static_cast<std::size_t>(std::max(disc.height, 0)));
    for (int y = 0; y < disc.height; ++y) {
        Row& row = disc.rows[static_cast<std::size_t>(y)];
        int opaqueRuns = 0, seenRuns = 0;
        bool opaqueBefore = false, seenBefore = false;
        const std::uint8_t* pixels = &disc.alpha[static_cast<std::size_t>(y) * disc.width];
        for (int x = 0; x < disc.width; ++x) {
            const bool opaque = pixels[x] == 255, seen = pixels[x] != 0;
            if (opaque && !opaqueBefore && opaqueRuns++ == 0)
                row.opaqueFirst = x;
            if (opaque)
                row.opaqueLast = x;
            if (seen && !seenBefore && seenRuns++ == 0)
                row.seenFirst = x;
            if (seen)
                row.seenLast = x;
            opaqueBefore = opaque;
            seenBefore = seen;
        }
        disc.convex = disc.convex && opaqueRuns <= 1 && seenRuns <= 1;
    }
    return disc;
}

bool VisionDisc::isWhole() const
{
    return width > 0 && height > 0 && alpha.size() == static_cast<std::size_t>(width) * height &&
           rows.size() == static_cast<std::size_t>(height);
}

int NationFightProxy::warQuestionsInFlight() const
{
    return static_cast<int>(std::ranges::count_if(m_questions, [](std::uint64_t asked) { return asked != 0; }));
}

void NationFightProxy::forgetAskedIfCleared()
{
    // The activity hub empties the list as the player enters the war: what was asked before counts no more.
    if (m_extraInfoIds.size() >= m_askedIds.size())
        return;
    m_askedIds = {m_extraInfoIds.begin(), m_extraInfoIds.end()};
    m_fieldAskedTo = 0;
}

bool NationFightProxy::askExtraInfo(std::uint64_t playerId)
{
    forgetAskedIfCleared();
    if (playerId == 0 || m_askedIds.contains(playerId))
        return true;
    // A field of hundreds would fill the connection's queue with questions and crowd out the player's own requests.
    if (warQuestionsInFlight() >= kQuestionsInFlight || !NetRequest::sendQueryPlayerExtraInfoReq(playerId))
        return false;
    m_askedIds.insert(playerId);
    m_extraInfoIds.push_back(playerId);
    m_questions.push_back(playerId);
    return true;
}

void NationFightProxy::askAboutField(bool fromStart)
{
    forgetAskedIfCleared();
    if (fromStart)
        m_fieldAskedTo = 0;
    // The kill feed's questions count too: they are few, and each asks about one of the field.
    for (int inFlight = warQuestionsInFlight(); m_fieldAskedTo < m_players.size(); ++m_fieldAskedTo) {
        const std::uint64_t id = m_players[m_fieldAskedTo].player_id;
        if (id == 0 || wasAsked(id))
            continue;
        if (inFlight >= kFieldQuestionsInFlight || !askExtraInfo(id))
            return;
        ++inFlight;
    }
}

bool NationFightProxy::takeExtraInfo(const qv_proto::QueryPlayerExtraInfoAck& ack)
{
    if (m_questions.empty())
        return false;
    const std::uint64_t playerId = m_questions.front();
    m_questions.pop_front();
    if (playerId == 0)
        return false;
    // A refusal is not asked again: the server would refuse the next state's question as well.
    if (ack.result == 0)
        setExtraInfo(playerId, {std::string(ombrel_kbr::textOf(ack.name)), ack.avatar,
                                static_cast<std::int16_t>(ack.level), ack.nation, ack.gear_score});
    // The next question goes as this answer comes, not with the next state: a field of hundreds is learnt at the pace
    // of the connection's reads, and the player's own nation lights that much sooner.
    askAboutField(false);
    return true;
}

void NationFightProxy::setExtraInfo(std::uint64_t playerId, PlayerNameNationInfo info)
{
    m_extraInfos[playerId] = std::move(info);
    m_answered.push_back(playerId);
    ++m_extraInfoEdition;
}

void NationFightProxy::forgetExtraInfos()
{
    m_extraInfos.clear();
    m_answered.clear();
    m_forgottenAt = ++m_extraInfoEdition;
}

std::span<const std::uint64_t> NationFightProxy::answeredSince(std::uint64_t edition) const
{
    return std::span(m_answered).subspan(std::max(edition, m_forgottenAt) - m_forgottenAt);
}

const PlayerNameNationInfo* NationFightProxy::extraInfo(std::uint64_t playerId) const
{
    const auto found = m_extraInfos.find(playerId);
    return found == m_extraInfos.end() ? nullptr : &found->second;
}

void NationFightProxy::clear()
{
    static_cast<NationFightState&>(*this) = NationFightState{};
    forgetExtraInfos();
}

void NationFightProxy::announcePlayers()
{
    mvc::send(ModuleNames::NATION_FIGHT, NationFightNotifications::ALL_PARTICIPANT_MOVE);
}
