#pragma once

#include "Tactic/Model/TacticProxy.h"
#include "Tactic/TacticNotifications.h"
#include "support/GameTest.h"
#include "support/TableRows.h"

#include <gmock/gmock.h>

/// A player of level 22 with six open slots, a leader in slot 0, a second card in slot 1 and two cards to spare.
struct Formation : GameTest {
    static constexpr std::uint64_t kFriend = 9001;

    Formation()
    {
        setLevel(22);
        tactic.m_openedMask = 0b0111111;
        tactic.refreshUnlock();
        tactic.addTeamCard(0, leader->m_cardId);
        tactic.addTeamCard(1, second->m_cardId);
        tactic.m_leaderCardId = leader->m_cardId;
        tactic.m_cheerLoaded = true;
    }

    void open(const char* notification, mvc::Body body = {}) { notify(ModuleNames::TACTIC, notification, body); }

    /// Friends with ids from `kFriend` offer a card each, which rests for so many seconds.
    static void offer(std::initializer_list<std::pair<std::uint16_t, int>> templatesAndRests)
    {
        qv_proto::QueryAllCardLeadersAck ack{};
        for (std::uint64_t owner = kFriend; const auto& [templateId, rest] : templatesAndRests) {
            auto& lent = *ack.add_card_leaders();
            lent = {.card_owner_id = owner++, .card = {.card_rid = 500, .ptt_id = templateId, .level = 1}, .cd = rest};
            ombrel_kbr::setText(lent.card_owner_name, "Bartholomew the Unhurried of Nowhere");
        }
        reply(ack);
    }

    TacticProxy& tactic = proxy<TacticProxy>();
    CardVO* leader = giveCard(1014, 12, 2);
    CardVO* second = giveCard(3342, 7);
    CardVO* best = giveCard(1050);
    CardVO* spare = giveCard(2011);
};
