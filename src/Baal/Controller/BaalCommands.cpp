/*
 * Turns the server's answers about Baals into changes of the models, and then into notifications
 * for the screens. One reply type, the Baal list, answers three different questions, and flags in
 * BaalProxy tell which one was asked: a fight result is looked for first, then an encounter, and
 * what is left is a page of the list. An encounter takes two steps, since the push brings just an
 * id and the record follows in a list reply. The models are filled before the screens are told, as
 * some notifications carry no body and leave the receiver to read the model.
 */
#include "Baal/Controller/BaalCommands.h"

#include "Baal/BaalNotifications.h"
#include "Baal/Model/BaalProxy.h"
#include "Common/KbrResLoader/ErrorText.h"
#include "Common/Util/Saturate.h"
#include "Fight/Controller/BattleFiller.h"
#include "Fight/FightNotifications.h"
#include "Home/HomeNotifications.h"
#include "Home/Model/GoodsProxy.h"
#include "Main/Model/ConfigProxy.h"
#include "Main/Model/PlayerProxy.h"
#include "engine/base/Utf8.h"
#include "net/service/NetRequest.h"
#include "proto/kbr/Text.h"

#include <cstdlib>

using namespace qv_proto;
using Notify = BaalNotifications;

namespace {

constexpr int kSpiritPearl = 3;
constexpr int kHelpAskedRow = 17001;
constexpr std::array kHelpWantedRows{17003, 17004, 17005};
constexpr std::size_t kHeadMessageBytes = 255;

BaalProxy& baals()
{
    return proxy<BaalProxy>();
}

void sendOnBaal(std::string_view name, mvc::Body body = {})
{
    mvc::send(ModuleNames::BAAL, name, body);
}

void backToQuest()
{
    mvc::send(ModuleNames::FIGHT, FightNotifications::BACK_TO_QUEST);
}

} // namespace

void QueryBaalListAckCMD::onReply(const QueryBaalListAck& reply)
{
    // The reply is copied: the screens that it opens may ask for more before they let go of it.
    const auto ack = std::make_unique<QueryBaalListAck>(reply);
    auto& model = baals();
    // A pending fight result takes the reply whatever it holds, and skips the home helper and the
    // hint below. An encounter is taken only if the reply fits it, so a page that arrives in
    // between still goes to takePage and the wait goes on.
    if (model.m_fightResultPending) {
        showFightResult(*ack);
        return;
    }
    if (model.m_waitEncounterInfo && answersEncounter(*ack))
        takeEncounter(*ack);
    else
        takePage(*ack);
    // The exchange sets the flag and yields its old value, so this is sent once until
    // BaalProxy::clear resets it.
    if (!std::exchange(model.m_homeHelperSent, true))
        mvc::send(ModuleNames::HOME, HomeNotifications::GEN_HOME_HELPER_DATA);
    model.updateBaalHint();
}

void QueryBaalListAckCMD::showFightResult(const QueryBaalListAck& ack)
{
    auto& model = baals();
    // Lowered before the checks, so that after a failure too the next list reply is read as a page
    // or an encounter again.
    model.m_fightResultPending = false;
    const auto listed = ack.each_baal_list();
    // A reply that succeeds but lists no Baal is handled as a failure, since there is nothing to
    // show.
    if (ack.result != 0 || listed.empty()) {
        engine::logError("The Baal just fought was not told (result {}, {} Baals)", ack.result, listed.size());
        showServerError(ack.result);
        backToQuest();
        return;
    }
    model.addBaalToList(listed.front());
    sendOnBaal(Notify::SHOW_BAAL_FIGHT_RESULT, listed.front());
}

bool QueryBaalListAckCMD::answersEncounter(const QueryBaalListAck& ack)
{
    const auto listed = ack.each_baal_list();
    return ack.result == 0 && listed.size() == 1 && listed.front().baal_id == baals().m_encounteredBaalId;
}

void QueryBaalListAckCMD::takeEncounter(const QueryBaalListAck& ack)
{
    auto& model = baals();
    model.m_waitEncounterInfo = false;
    // Relies on answersEncounter, which has made sure that the list holds exactly one entry.
    const BaalBriefInfo& met = ack.each_baal_list().front();
    // A Baal that is already dead or has been fought for a round is no longer news: the wait ends,
    // but nothing is marked to be shown.
    if (BaalProxy::baalIsDie(met) || met.round_num != 0)
        return;
    model.m_encounteredBaalId = BaalProxy::kNoBaal;
    model.m_newBaal = met;
    model.m_hasNewBaal = true;
}

void QueryBaalListAckCMD::takePage(const QueryBaalListAck& ack)
{
    auto& model = baals();
    // Done first and for failures too. Left for later, loadNextPage would still refuse when a
    // screen asks for more during UPDATE_BAAL_LIST.
    model.pageArrived();
    if (ack.result != 0) {
        showServerError(ack.result);
        model.m_hasMoreBaal = false;
    } else {
        const auto listed = ack.each_baal_list();
        for (const BaalBriefInfo& baal : listed)
            model.addBaalToList(baal);
        // Pages count from 0. With 10 a page and 25 in all, page 1 gives 20 < 25, so there is
        // more; page 2 gives 30 and ends it. An empty page ends it as well, whatever the total
        // says.
        model.m_hasMoreBaal =
            !listed.empty() && (model.m_pageIndex + 1) * model.m_pageSize < static_cast<int>(ack.total_baal_count);
    }
    // Sent after a failed page too, so that the list learns that its request is over.
    sendOnBaal(Notify::UPDATE_BAAL_LIST);
}

void QueryBaalListAckTimeoutCMD::execute(const mvc::Notification&)
{
    engine::logDebug("QueryBaalListAckTimeoutCMD::execute");
    // Only the question for the Baal just fought awaits its answer.
    baals().m_fightResultPending = false;
    backToQuest();
}

void BaalCombatAckCMD::onSuccess(const BaalCombatAck& ack)
{
    proxy<PlayerProxy>().setPKValue(ack.pkvalue);
    auto& round = proxy<RoundProxy>();
    // The reply's own fields are not used for the Baal's kind: RoundProxy must already hold the
    // template id of the Baal being fought.
    BattleKind kind = BattleKind::baal(round.m_baalTemplateId);
    kind.won = ack.att_won == 1;
    fillBattle(CombatRecord::inlineOf(ack), kind);
    round.m_isReplay = false;

    baals().m_rewardSpiritPearl = ack.reward_spirit_pearl;
    auto& goods = proxy<GoodsProxy>();
    // Added in 64 bits and then brought into the range of the goods count, so a huge total stops
    // at the limit instead of wrapping round.
    std::int64_t pearls = goods.getGoodsCountByID(kSpiritPearl);
    addSaturating(pearls, ack.reward_spirit_pearl);
    goods.updateGoodsInfo(kSpiritPearl, saturate(pearls));

    // Comes last, when the rounds, the reward and the pearls are all in place; a fight without
    // rounds is not announced.
    if (!round.m_roundList.empty())
        mvc::send(ModuleNames::FIGHT, FightNotifications::ROUND_DATA_READY);
}

void EncounterNewBaalAckCMD::onSuccess(const EncounterNewBaal& push)
{
    auto& model = baals();
    // The id and the flag are set before the question goes out, since answersEncounter needs both
    // to know the answer.
    model.m_encounteredBaalId = push.baal_rid;
    model.m_waitEncounterInfo = true;
    NetRequest::sendQueryBaalListByIDReq(push.baal_rid, false);
    model.updateBaalHint();
}

void GetBaalRewardAckCMD::onSuccess(const GetBaalRewardAck& ack)
{
    auto& model = baals();
    model.m_rewardCardIds.clear();
    const auto& config = proxy<ConfigProxy>();
    // A reply with seven cards yields the first five. Each card is taken by value, so resetting
    // its level and growth leaves the reply unchanged.
    for (Card won : ack.each_card_reward().first(
             std::min<std::size_t>(ack.each_card_reward().size(), BaalProxy::kMostRewardCards))) {
        won.level = 1;
        won.grow = 0;
        const auto card = engine::make<CardVO>();
        card->initWithServerCard(&won);
        // A card without a configuration row is still given to the player, with just the server's
        // data.
        if (const CardInfo* info = config.cardInfo(static_cast<int>(won.ptt_id)))
            card->initWithCardInfo(info);
        card->setIsNew(true);
        proxy<PlayerProxy>().pushCard(card);
        model.m_rewardCardIds.push_back(static_cast<int>(won.ptt_id));
    }
    // SHOW_REWARD has no body, so the tip and the card ids must be in the model before it is sent.
    model.m_rewardTip = tipFor(ack);
    sendOnBaal(Notify::SHOW_REWARD);
}

// The first case that fits wins, so their order matters. A finder whose Baal fell by round 1 gets
// rewardTip1 even if he also killed it; after three rounds a finder who struck the last blow gets
// rewardTip2, and one who did not gets rewardTip3. A Baal that is not listed gives an empty tip.
std::string GetBaalRewardAckCMD::tipFor(const GetBaalRewardAck& ack)
{
    const BaalBriefInfo* baal = baals().getBaalById(ack.baal_id);
    if (!baal)
        return {};
    const PlayerVO& player = proxy<PlayerProxy>().player();
    const bool found = baal->discoverer_rid == PlayerProxy::ACTOR_ID;
    const char* key = "rewardTip5";
    if (found && baal->round_num <= 1)
        key = "rewardTip1";
    else if (player.m_name == ombrel_kbr::textOf(baal->killer_name))
        key = "rewardTip2";
    else if (found)
        key = "rewardTip3";
    else if (ack.player_rid == PlayerProxy::ACTOR_ID)
        key = "rewardTip4";
    return tr(key, "baal");
}

void QueryOneBaalInfoAckCMD::onSuccess(const QueryOneBaalInfoAck& ack)
{
    const auto copy = std::make_unique<QueryOneBaalInfoAck>(ack);
    sendOnBaal(Notify::SHOW_FIGHT_DETAIL, *copy);
}

void BaalAskForHelpCMD::onSuccess(const BaalAskForHelpAck&)
{
    floatSuccessText(kHelpAskedRow);
}

void RequestAssistFromFriendAckCMD::onReply(const RequestAssistFromFriendAck& push)
{
    // lrand48 is not negative, so the remainder is a valid index, 0 to 2 for the three rows.
    const int row = kHelpWantedRows[static_cast<std::size_t>(lrand48()) % kHelpWantedRows.size()];
    if (const std::string format = errorText(row); !format.empty()) {
        const std::string text = engine::formatText(format, std::string(ombrel_kbr::textOf(push.requester_name)));
        // The limit is in bytes, not characters, and a long name can pass it. The cut goes through
        // the UTF-8 helper because a plain one could split a character.
        const std::string cut(engine::utf8::cutToBytes(text, kHeadMessageBytes));
        floatMessage(cut, Notifications::SHOW_HEAD_MESSAGE);
    }
    baals().updateBaalHint();
}
