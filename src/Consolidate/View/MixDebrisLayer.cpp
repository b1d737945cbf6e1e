/*
 * Lists the card fragments of the player, with buttons to make the card of them or exchange them,
 * and holds the popup for a finished card. refreshUI() copies the player's list into m_rows, and
 * the RowList fills its cells from there by index. A cell keeps its own copy of the entry, from
 * which its buttons take the card id for the request. The rows change only with the next
 * refreshUI(), not with the click.
 */
#include "Consolidate/View/MixDebrisLayer.h"

#include "Common/Data/CardSetting.h"
#include "Common/KbrResLoader/ErrorText.h"
#include "Common/UI/MessageBoxConf.h"
#include "Common/UI/SpendGuard.h"
#include "Common/Util/Layouts.h"
#include "Consolidate/View/MixSlots.h"
#include "Home/Model/GoodsProxy.h"
#include "Main/Game.h"
#include "Main/Model/ConfigProxy.h"
#include "engine/layout/Binder.h"
#include "net/service/NetRequest.h"
#include "proto/card.h"

using namespace engine;

namespace {

constexpr int kExchangeableStars = 4;
constexpr int kExchangeQuestionRow = 35102;

} // namespace

/// The row of one card's fragments.
class CardMixDebrisItemLayer : public TableViewCell {
public:
    void setData(const CardDebrisVO& debris);

    void bind(Binder& layout) override;
    // The picture draws into the two sprites, so it can be made only after bind() has found them.
    void onLoaded() override { m_picture = make<DebrisCardComponent>(m_head, m_frame); }

private:
    void _onExchangeSCClick();

    CardDebrisVO m_debris;
    Ref<DebrisCardComponent> m_picture;
    Ref<Sprite> m_head, m_frame;
    Ref<Label> m_name, m_count;
    Ref<Node> m_stars;
    Ref<Button> m_mixButton, m_smallMixButton, m_exchangeButton;
    SpendGuard m_mixing;
};

void CardMixDebrisItemLayer::bind(Binder& layout)
{
    layout.member("cardHead", m_head);
    layout.member("cardOutLine", m_frame);
    layout.member("cardNameLabel", m_name);
    layout.member("debrisCountLabel", m_count);
    layout.member("starNode", m_stars);
    layout.member("mixButton", m_mixButton);
    layout.member("mixButtonSmall", m_smallMixButton);
    layout.member("exchangeSCButton", m_exchangeButton);
    layout.selector("onMixClick", [this] {
        m_mixing.send<qv_proto::CardFragmentSynthetizeReq, qv_proto::CardFragmentSynthetizeAck>(
            [cardId = m_debris.cardId] { return NetRequest::sendCardFragmentSynthetizeReq(cardId); });
    });
    layout.selector("onExchangeSCClick", &CardMixDebrisItemLayer::_onExchangeSCClick);
}

void CardMixDebrisItemLayer::setData(const CardDebrisVO& debris)
{
    m_debris = debris;
    // Used without a check, because refreshUI() drops the entries whose card has no configuration.
    const CardInfo& card = *proxy<ConfigProxy>().cardInfo(debris.cardId);
    m_picture->setCardData(debris.cardId);
    m_name->setText(card.name);
    m_count->setText(fmt::format("{}/{}", debris.count, card.debrisCount));
    // The tags count from 0: a card of three stars shows those tagged 0, 1 and 2.
    for (Node* star : m_stars->children())
        star->setVisible(star->tag() < card.star);

    // Decides the set of buttons: an exchangeable card gets the small mix button beside the
    // exchange button, any other the large one alone. Both mix buttons follow the same count, so
    // 29 of 30 fragments disable them and 30 enable them.
    const bool isExchangeable = card.star == kExchangeableStars && card.prof != quorvel::JING;
    m_mixButton->setEnabled(debris.count >= card.debrisCount);
    m_smallMixButton->setEnabled(debris.count >= card.debrisCount);
    m_mixButton->setVisible(!isExchangeable);
    m_smallMixButton->setVisible(isExchangeable);
    m_exchangeButton->setVisible(isExchangeable);
}

void CardMixDebrisItemLayer::_onExchangeSCClick()
{
    // By the time of the answer the row may show another card.
    askYesNo(formatText(errorText(kExchangeQuestionRow), m_debris.count), this,
             [templateId = m_debris.cardId] { NetRequest::sendCardFragementToSoulChipReq(templateId); });
}

MixDebrisLayer::MixDebrisLayer() = default;
// Defined here because the header only declares CardMixDebrisItemLayer, while destroying the list
// may need the whole class.
MixDebrisLayer::~MixDebrisLayer() = default;

void MixDebrisLayer::bind(Binder& layout)
{
    layout.member("listRect", m_listRect);
    layout.member("itemNode", m_itemNode);
    layout.member("scrollBar", m_scrollBar);
    layout.member("tipsLabel", m_tips);
    layout.member("soulChipLabel", m_soulChips);
    layout.member("silverLabel", m_silver);
}

void MixDebrisLayer::onLoaded()
{
    // The index is that of m_rows, so the list must never be told of more rows than m_rows holds.
    m_list = make<RowList<CardMixDebrisItemLayer>>(
        m_itemNode->contentSize(), "card_mix_debris_item.ccbi",
        [this](CardMixDebrisItemLayer& row, int index) { row.setData(m_rows[index]); });
    m_list->placeIn(m_listRect, m_scrollBar);
}

void MixDebrisLayer::onEnter()
{
    MixContent::onEnter();
    // Asked for only while the player's list is empty; a player who has no fragments asks again on
    // each entry.
    if (proxy<PlayerProxy>().cardDebris().empty())
        NetRequest::sendGetCardFragmentListReq();
}

void MixDebrisLayer::refreshUI()
{
    auto& player = proxy<PlayerProxy>();
    m_soulChips->setText(std::to_string(proxy<GoodsProxy>().getSoulChipCount()));
    m_silver->setText(std::to_string(player.player().m_silver));

    // Sorts the player's own list, so the copy below takes over the order.
    player.sortDebrs();
    m_rows = player.cardDebris();
    // Only the copy loses these entries. This must precede showRows(), whose count and cells rely
    // on the shortened list: five entries with one unknown card give four rows.
    std::erase_if(m_rows, [](const CardDebrisVO& row) { return !proxy<ConfigProxy>().cardInfo(row.cardId); });
    m_list->showRows(m_rows.size());
    m_tips->setVisible(m_rows.empty());
    m_scrollBar->setVisible(!m_rows.empty());
}

void MixDebrisResultLayer::bind(Binder& layout)
{
    layout.member("card", m_card);
}

void MixDebrisResultLayer::onLoaded()
{
    closeOnTouchOutside();
    closeOnBackKey();
}
