/*
 * Carries the sign-in board's requests to the server and its answers back into the models. Opening
 * the page loads the layer and asks for the state, whose answer fills the layer; a roll's answer
 * credits the rewards, updates the model and then tells the board. The dice hint is renewed after
 * both answers. Ahead of all this, the layout and the pictures can be prepared while the reward
 * centre is open.
 */
#include "DailySign/Controller/DailySignCommands.h"

#include "Common/Util/PicturePreload.h"
#include "DailySign/DailySignNotifications.h"
#include "DailySign/Model/DailySignProxy.h"
#include "DailySign/View/DailySignLayer.h"
#include "Main/Model/ConfigProxy.h"
#include "Main/Model/Gains.h"
#include "Main/Model/HintProxy.h"
#include "Main/Model/PlayerProxy.h"
#include "engine/layout/LayoutFiles.h"
#include "net/service/NetRequest.h"
#include "proto/Codes.h"

using namespace qv_proto;

namespace {

constexpr std::string_view kDiceHint = "dayilySigninNew";
/// How many of the board's pictures are decoded, and so uploaded in one frame, at a time: a piece of the map, 616 by
/// 128, takes 0.2 to 0.3 ms of the software driver to upload.
constexpr int kBoardPicturesAtOnce = 2;

// The hint shows the dice that can be used now: with 3 dice left but no roll possible from this
// position it is 0. An unchanged count sends no update.
void updateDiceHint(int dice, int pos)
{
    auto& hints = proxy<HintProxy>();
    const int wanted = DailySignProxy::canRoll(dice, pos) ? dice : 0;
    if (hints.getHintCount(kDiceHint) != wanted)
        hints.updateHint(kDiceHint, wanted);
}

void creditCards(const card_goods& cards)
{
    for (const CardMiniInfo& info : cards.each_card()) {
        // The configuration is checked before a card is made from the id, so an id it does not
        // know never reaches the player's cards.
        if (!proxy<ConfigProxy>().cardInfo(info.ptt_id)) {
            engine::logError("ERROR: can't find config data at {}:{}", __FILE__, __LINE__);
            return;
        }
        const auto card = PlayerProxy::createCardVo(info.ptt_id, info.card_rid, info.level);
        card->setIsNew(true);
        proxy<PlayerProxy>().pushCard(card);
    }
}

} // namespace

void RequireSignInStateCMD::execute(const mvc::Notification&)
{
    NetRequest::sendGetSignInStateReq();
}

void RequirePlayDiceResultCMD::execute(const mvc::Notification&)
{
    // A roll that is not sent gets no answer, which the board would wait for.
    if (NetRequest::sendPlayDiceReq())
        return;
    if (DailySignLayer* layer = mediator<DailySignUIMediator>().layer())
        layer->rollRefused();
}

void ShowDailySignPageCMD::execute(const mvc::Notification& notification)
{
    auto& board = mediator<DailySignUIMediator>();
    auto* rewardCentre = notification.body<engine::Node>();
    // A board that is already loaded is just shown again, without a second layer or another
    // request for the state.
    if (board.layer() || !rewardCentre) {
        mvc::send(ModuleNames::DAILY_SIGN, DailySignNotifications::SET_DAILY_SIGN_LAYER_VISIBLE, true);
        return;
    }
    // The layer is in place before the state is asked for, because the answer fills it through
    // initLayerContents.
    if (const auto layer = board.loadLayer()) {
        rewardCentre->addChild(layer);
        mvc::send(ModuleNames::DAILY_SIGN, DailySignNotifications::REQUIRE_SIGN_IN_STATE);
    }
}

void DecodeDailySignPageAheadCMD::execute(const mvc::Notification& notification)
{
    auto* rewardCentre = notification.body<engine::Node>();
    if (!rewardCentre || mediator<DailySignUIMediator>().layer())
        return;
    // The work is split: the layout is prefetched now and the pictures wait for the scheduled
    // call. The reward centre may be gone by then, so decodePictures has to lock it again.
    m_rewardCentre = rewardCentre;
    engine::prefetchLayout(DailySignLayer::kLayoutFile);
    scheduleOnce(&DecodeDailySignPageAheadCMD::decodePictures);
}

void DecodeDailySignPageAheadCMD::decodePictures()
{
    const auto rewardCentre = m_rewardCentre.lock();
    // Checked anew, since the board may have been opened since the call was scheduled; its
    // pictures then need no decoding ahead.
    if (!rewardCentre || mediator<DailySignUIMediator>().layer())
        return;
    const auto pictures = engine::make<PicturePreload>();
    pictures->load(DailySignLayer::pictureFiles(), {}, kBoardPicturesAtOnce);
    // They go with the reward centre, whose tab they are for.
    rewardCentre->userData() = pictures;
}

void ReceiveSignInStateCMD::onSuccess(const GetSignInStatAck& ack)
{
    auto& model = proxy<DailySignProxy>();
    model.setCurrentPos(ack.curr_pos);
    model.setDiceCount(ack.dice_count);
    model.setCurrentMonth(ack.curr_month);
    // The layer is filled after the model has position, dice and month, so that it does not start
    // from the values before this answer.
    mediator<DailySignUIMediator>().initLayerContents();
    updateDiceHint(ack.dice_count, model.getCurrentPos());
}

void ReceivePlayDiceResultCMD::_getPrize(const GoodsMiniInfo& reward)
{
    switch (reward.goods_type) {
    case REWARD_NORMAL: {
        const normal_goods& counted = reward.goods_union.normal;
        // Of the money kinds, those from MONEY_SILVER to MONEY_GOLD are credited, both ends
        // included. Counted goods that are neither such money nor items are passed over without a
        // log entry.
        const bool isMoney = counted.item_type == GOODS_KIND_MONEY && counted.item_ptt_id >= MONEY_SILVER &&
                             counted.item_ptt_id <= MONEY_GOLD;
        if (isMoney || counted.item_type == GOODS_KIND_ITEM)
            Gains::add(counted.item_type, counted.item_ptt_id, counted.item_count);
        return;
    }
    case REWARD_CARD: return creditCards(reward.goods_union.card);
    // The plus turns the type into an int, so that it is logged as a number.
    default: engine::logError("Invalid Goods Type {}", +reward.goods_type);
    }
}

void ReceivePlayDiceResultCMD::onFailure(const PlayDiceAck& ack)
{
    showServerError(ack.result);
    // The board is waiting for a result, so a refusal has to end that wait as well as show the
    // error.
    if (DailySignLayer* layer = mediator<DailySignUIMediator>().layer())
        layer->rollRefused();
}

void ReceivePlayDiceResultCMD::onSuccess(const PlayDiceAck& ack)
{
    // The rewards are credited before the board hears of the roll, so they do not depend on a
    // layer being there to show it.
    for (const GoodsMiniInfo& reward : ack.each_reward())
        _getPrize(reward);
    auto& model = proxy<DailySignProxy>();
    model.setCurrentPos(ack.new_pos);
    model.setDiceCount(ack.dice_count);
    model.setPlayDiceAck(ack);
    // Position and dice count are both new by now; whether another roll is possible depends on the
    // two together.
    updateDiceHint(ack.dice_count, model.getCurrentPos());
    mvc::send(ModuleNames::DAILY_SIGN, DailySignNotifications::DICE_RESULT_RECEIVED, model.getPlayDiceAck());
}
