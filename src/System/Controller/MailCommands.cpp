/*
 * Applies the server's mail replies to three places that have to agree: the mailbox, the two hint
 * counts of unread mail and, while it is open, the mail screen. Reports and ordinary mail have
 * separate lists and hints, so a reply's mail type is first reduced to one of the two. A page of
 * the list leads to a request for the next until the model names no further page or the screen has
 * closed. When a mail is read or its attachment taken, the hint is lowered first, then the screen
 * is refreshed, and the goods are credited last.
 */
#include "System/Controller/MailCommands.h"

#include "Common/Util/GoodsLook.h"
#include "Common/Util/Saturate.h"
#include "Equipment/Model/EquipmentProxy.h"
#include "Main/Model/Gains.h"
#include "Main/Model/HintProxy.h"
#include "Main/Model/PlayerProxy.h"
#include "System/Model/GoodsAddInfo.h"
#include "System/Model/MailProxy.h"
#include "System/SystemNotifications.h"
#include "System/View/MailLayer.h"
#include "System/View/MailMediator.h"
#include "net/service/NetRequest.h"

using namespace qv_proto;

namespace {

MailProxy& mailbox()
{
    return proxy<MailProxy>();
}

/// The mail screen, if it is open.
MailLayer* openLayer()
{
    return mediator<MailMediator>().layer();
}

const char* hintOf(int mailType)
{
    return MailProxy::isReport(mailType) ? MailHints::kReports : MailHints::kMail;
}

void lowerHint(const char* name)
{
    auto& hints = proxy<HintProxy>();
    hints.updateHint(name, hints.getHintCount(name) - 1);
}

/// Lowers the count of news only for a mail that was unread, in whichever list it is.
void markRead(std::uint64_t rid)
{
    // A mail that is read and later has its attachment taken passes here twice; the second time
    // the model answers nothing, and the hint stays as it is.
    if (const auto mailType = mailbox().markRead(rid))
        lowerHint(hintOf(*mailType));
}

/// Credits the cards whose templates the tables know; the others are logged and left out.
std::vector<const CardMiniInfo*> takeCards(const card_goods& cards)
{
    // The pointers lead into `cards`, so they hold only as long as the reply that the caller is
    // working on.
    std::vector<const CardMiniInfo*> taken;
    for (const CardMiniInfo& info : cards.each_card())
        if (CardVO* card = proxy<PlayerProxy>().pushCard(info)) {
            card->setIsNew(true);
            taken.push_back(&info);
        }
    return taken;
}

/// Credits a counted attachment and lists it; false when it shows nothing.
bool takeCounted(const normal_goods& goods, GoodsAdd& listed)
{
    const int id = goods.item_ptt_id, count = goods.item_count;
    switch (goods.item_type) {
    case GOODS_KIND_MONEY:
        if (id >= MONEY_SILVER && id <= MONEY_GOLD)
            Gains::add(GOODS_KIND_MONEY, id, count);
        *listed.add_moneys() = {.money_type = static_cast<std::uint8_t>(id), .money_inc = count};
        return true;
    case GOODS_KIND_ITEM:
        Gains::add(GOODS_KIND_ITEM, id, count);
        *listed.add_items() = {.item_ptt_id = static_cast<std::uint16_t>(id), .item_inc = count};
        return true;
    case GOODS_KIND_CHEST:
        Gains::add(GOODS_KIND_CHEST, id, count);
        *listed.add_chests() = {.chest_ptt_id = static_cast<std::uint16_t>(id), .chest_inc = count};
        return true;
    case GOODS_KIND_CARD_FRAGMENT:
        Gains::add(GOODS_KIND_CARD_FRAGMENT, id, count);
        *listed.add_card_fragments() = {.ptt_id = static_cast<std::uint16_t>(id), .count = count};
        return true;
    case GOODS_KIND_SCROLL:
        Gains::add(GOODS_KIND_SCROLL, id, static_cast<std::int16_t>(count));
        *listed.add_scrolls() = {.ptt_id = static_cast<std::uint16_t>(id), .count = count};
        return true;
    case GOODS_KIND_EQUIP_FRAGMENT:
        Gains::add(GOODS_KIND_EQUIP_FRAGMENT, id, count);
        *listed.add_equip_fragments() = {.ptt_id = static_cast<std::uint16_t>(id), .count = count};
        return true;
    case GOODS_KIND_EQUIP:
        // The reply carries no record of the items: the window shows them by their template, and the equipment
        // list, asked for afresh, brings their records.
        for (int i = 0; i < count; ++i) {
            // Each piece has an entry of its own, so a count of 3 lists three. A null entry means
            // that the list takes no more, and the remaining pieces go unlisted.
            Equipment* item = listed.add_equip();
            if (!item)
                break;
            *item = {.ptt_id = static_cast<std::uint16_t>(id)};
        }
        // The counter goes back to 0 together with the request for the list from its start.
        proxy<EquipmentProxy>().m_equipReceived = 0;
        NetRequest::senGetAllEquipReq(0, EquipmentProxy::kListPage);
        return count > 0;
    default: return false;
    }
}

// Reads the mailbox as it stands, so it must come after the change to the list that it is to show.
void refreshCount(MailLayer& layer)
{
    layer.setBlankTipsVisible(mailbox().getMailListSize() == 0);
    layer.updateMailNum();
}

/// The name and count that the line for a read reward gives, or nothing.
std::optional<std::pair<std::string, int>> creditReadReward(const GoodsMiniInfo& reward)
{
    if (reward.goods_type == REWARD_CARD) {
        const auto taken = takeCards(reward.goods_union.card);
        if (taken.empty())
            return std::nullopt;
        // The line gives one name: of three cards taken, the last is named, with a count of 1. A
        // card without a look still gives a line, with an empty name.
        const auto look = GoodsLook::of(GOODS_KIND_CARD, taken.back()->ptt_id);
        return std::pair(look ? look->name : std::string(), 1);
    }
    if (reward.goods_type != REWARD_NORMAL)
        return std::nullopt;
    const normal_goods& goods = reward.goods_union.normal;
    const int kind = goods.item_type, id = goods.item_ptt_id, count = goods.item_count;
    if (kind == GOODS_KIND_MONEY) {
        if (id < MONEY_SILVER || id > MONEY_GOLD)
            return std::nullopt;
        Gains::add(kind, id, count);
        return std::pair(tr(fmt::format("money_{}", id), "common"), count);
    }
    if (kind != GOODS_KIND_ITEM && kind != GOODS_KIND_CHEST)
        return std::nullopt;
    // The look is sought before the credit, so a template without one is neither credited nor
    // announced.
    const auto look = GoodsLook::of(kind, id);
    if (!look)
        return std::nullopt;
    Gains::add(kind, id, count);
    return std::pair(look->name, count);
}

} // namespace

void GetMailListAckCMD::onSuccess(const GetMailListAck& ack)
{
    const int kind = MailProxy::isReport(ack.mail_type) ? MAIL_TYPE_BATTLE_REPORT : MAIL_TYPE_NORMAL;
    auto& model = mailbox();
    // This runs before the check for the screen, so the model hears of the reply even if the
    // screen has closed since. A reply that the model turns down is dropped whole.
    if (!model.takePageReply(kind))
        return;
    MailLayer* layer = openLayer();
    if (!layer)
        return;
    model.updateMailData(ack);
    if (MailListTab* list = layer->list())
        list->reFreshUI();
    refreshCount(*layer);
    // Each reply asks for at most one further page, so the pages come one after another.
    if (const auto next = model.nextPageStart(kind, ack.mail_count))
        model.requestPage(kind, *next);
}

void GetMailAttachAckCMD::onSuccess(const GetMailAttachAck& ack)
{
    markRead(ack.mail_rid);
    if (MailLayer* layer = openLayer()) {
        if (MailListTab* list = layer->list())
            list->showMailDeleteBtn(ack.mail_rid);
        refreshCount(*layer);
    }
    GoodsAddInfo shown;
    shown.showType = GoodsAddInfo::kShowPopup;
    bool listed = false;
    if (ack.goods.goods_type == REWARD_NORMAL) {
        listed = takeCounted(ack.goods.goods_union.normal, shown.goods);
    } else if (ack.goods.goods_type == REWARD_CARD) {
        for (const CardMiniInfo* info : takeCards(ack.goods.goods_union.card)) {
            // A card that finds no place in the popup's list has been credited all the same, since
            // `takeCards` went through the whole reply before this loop began.
            Card* card = shown.goods.add_cards();
            if (!card)
                break;
            *card = {.id = static_cast<std::uint32_t>(info->card_rid),
                     .ptt_id = info->ptt_id,
                     .level = info->level,
                     .grow = info->grow};
            listed = true;
        }
    }
    // Goods of another type, or cards that the tables don't know, leave nothing listed, and then
    // no popup is sent.
    if (listed)
        mvc::send(ModuleNames::SYSTEM, SystemNotifications::GOODS_ADD_INFO, shown);
}

void DeleteMailAckCMD::onSuccess(const DeleteMailAck& ack)
{
    MailLayer* layer = openLayer();
    if (!layer)
        return;
    if (MailListTab* list = layer->list())
        list->deleteMail(ack.mail_rid);
    refreshCount(*layer);
}

void ReadMailAckCMD::onSuccess(const ReadMailAck& ack)
{
    markRead(ack.mail_rid);
    if (MailLayer* layer = openLayer()) {
        layer->updateMailNum();
        if (MailListTab* list = layer->list())
            list->showMailDeleteBtn(ack.mail_rid);
    }
    // A line comes back only for goods that were credited, so a mail without a reward floats no
    // message.
    if (const auto line = creditReadReward(ack.reward))
        floatMessage(tr("readMailReward", "common", line->first, line->second),
                     Notifications::SHOW_FLOAT_MESSAGE_ORANGE);
}

void HasNewMailAckCMD::onSuccess(const HasNewMailAck& ack)
{
    auto& hints = proxy<HintProxy>();
    const char* name = hintOf(ack.mail_type);
    // The sum is made in 64 bits, so a count of 2147483647 doesn't overflow before `saturate`
    // brings it back into range.
    hints.updateHint(name, saturate(std::int64_t{hints.getHintCount(name)} + 1));
    if (MailLayer* layer = openLayer())
        layer->updateMailNum();
}

void UnreadMailCountACKCMD::onSuccess(const UnreadMailCountAck& ack)
{
    auto& hints = proxy<HintProxy>();
    hints.updateHint(MailHints::kMail, ack.unread_mail_count);
    hints.updateHint(MailHints::kReports, ack.unread_br_count);
}
