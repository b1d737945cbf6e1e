/*
 * Fills the rows of the arena's reward list and answers taps on their pictures. The table asks for
 * a cell, which is a reused row or a freshly loaded one, and setRewardConfData then sets its parts
 * for the section. That call also leaves behind m_giftId and m_thirdReward, which decide what a
 * later tap opens. Touches reach the row through a child layer; a tapped card is put on the
 * running scene, and m_card is set from that moment until the card has shrunk back and been
 * removed.
 */
#include "Rank/View/RewardListLayer.h"

#include "Common/KbrResLoader/Config.h"
#include "Common/UI/Cards/CardLayer.h"
#include "Common/UI/ClickHandle.h"
#include "Common/UI/RankTableLayer.h"
#include "Common/UI/ScrollBarLayer.h"
#include "Common/UI/SimpleRichLabelTTF.h"
#include "Common/Util/GoodsLook.h"
#include "Common/Util/Layouts.h"
#include "Main/Game.h"
#include "Main/Global.h"
#include "Main/Model/CardVO.h"
#include "Main/Model/ConfigProxy.h"
#include "Main/Model/PlayerProxy.h"
#include "Rank/Model/RankProxy.h"
#include "System/SystemNotifications.h"
#include "engine/action/Actions.h"
#include "engine/action/Ease.h"
#include "engine/layout/Binder.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Director.h"
#include "engine/widget/ScrollView.h"
#include "res/goods.h"

#include <regex>

using namespace engine;

namespace {

constexpr int kCard = BandRewardLook::kCard, kGiftPack = BandRewardLook::kGiftPack;
// Section ids double as the node tags of the badges: 1 to 3 are children of the row itself, 4 to
// 10 of m_rankNumberNode. The ranges include both ends.
constexpr int kTopSection = 1, kFirstNumberedSection = 4, kLastNumberedSection = 10;
constexpr int kFirstUpTipsSection = 4, kLastUpTipsSection = 8;
constexpr int kKingStreaks = 5, kRedStar = 6;
constexpr int kTouchPriority = -8, kCardZ = 10;
constexpr float kCardStartScale = 0.15f, kEnlargeSeconds = 0.5f, kReduceSeconds = 0.3f;
constexpr Vec2 kGiftIconScale{0.65f, 0.7f};
constexpr Color kWhite{255, 255, 255}, kRed{255, 0, 0};
constexpr const char* kGiftIcon = "UI/common/tongyong_kapaishuliangbiaozhi.png";

template <class Row>
const Row* rowOrLog(int id)
{
    const Row* row = configRow<Row>(id);
    if (!row)
        logError("ERROR: can't find config data at {}:{}", __FILE__, __LINE__);
    return row;
}

/// Hands the touches of the whole screen to a row, which is no layer of its own.
class RowTouches : public Layer {
public:
    // The row owns this layer as its child, so the way back is weak; a strong reference would keep
    // both alive for good.
    explicit RowTouches(RankRewardItem* row) : m_row(row) {}

    bool onTouchBegan(Touch& touch) override
    {
        const auto row = m_row.lock();
        return row && row->touchBegan(touch);
    }
    void onTouchEnded(Touch& touch) override
    {
        if (const auto row = m_row.lock())
            row->touchEnded(touch);
    }

private:
    Weak<RankRewardItem> m_row;
};

} // namespace

BandRewardLook lookOfReward(const qv_res::RankReward& reward)
{
    // The arena's rows know no card fragments.
    if (reward.rewardType == BandRewardLook::kCardFragment)
        return {};
    return BandRewardLook::of(reward.rewardType, reward.rewardParam);
}

std::string pictureOfThirdReward(const qv_res::RankReward& reward)
{
    return reward.rewardType == kGiftPack ? std::string(kGiftIcon) : lookOfReward(reward).icon;
}

// With "Up %d: +%d", 3 and 50, two whole numbers are found and the result is "Up 3: +50". "%s" or
// "%ld" makes the text plain, and so does a lone percent sign, as its match does not end in d or
// i. Letters right after a conversion count as part of it, so "%dth" is shown unfilled too; put a
// space or a sign between them.
std::string upTipsText(std::string_view format, int ranks, int bonus)
{
    // The text comes from the settings: only a template of two whole numbers is filled, anything else shown as is.
    static const std::regex conversion(R"(%(%|[-+ 0#]*\d*(\.\d+)?[a-zA-Z]*))");
    int numbers = 0;
    bool plain = false;
    const std::string text(format);
    for (auto it = std::sregex_iterator(text.begin(), text.end(), conversion); it != std::sregex_iterator(); ++it) {
        const std::string found = it->str();
        if (found == "%%")
            continue;
        const char kind = found.back();
        // The search starts behind the percent sign. A size letter would make the conversion
        // expect another type than the int that is passed.
        if ((kind != 'd' && kind != 'i') || found.find_first_of("hlLqjzt", 1) != std::string::npos)
            plain = true;
        ++numbers;
    }
    // One number or none is accepted as well, the first one taking the ranks. A third would have
    // no value to take.
    if (plain || numbers > 2)
        return text;
    return formatText(text, ranks, bonus);
}

// A row

Ref<RankRewardItem> RankRewardItem::create()
{
    return readLayout<RankRewardItem>(kLayout);
}

void RankRewardItem::bind(Binder& layout)
{
    layout.member("rankNumberNode", m_rankNumberNode);
    layout.members("goodsItem{}", m_goodsItems);
    layout.members("nameLabel{}", m_nameLabels);
    layout.member("countLabel2", m_countLabel2);
    layout.member("countLabel3", m_countLabel3);
    layout.member("mySectionFlagLabel", m_mySectionFlagLabel);
    layout.member("mySectionFlag", m_mySectionFlag);
    layout.member("richLabel4", m_richLabel4);
    layout.member("kingLastNode", m_kingLastNode);
    layout.member("kingLastCountSprite", m_kingLastCountSprite);
}

void RankRewardItem::onLoaded()
{
    // The label from the layout only lends its width, font, anchor and place to a rich label, then
    // leaves the stage. A label without a set width gives the width of its content instead. The
    // parent must be read before the label is removed from it.
    const auto richInPlaceOf = [this](Label& model) {
        const float width = model.dimensions().width > 0 ? model.dimensions().width : model.contentSize().width;
        auto rich = SimpleRichLabelTTF::create(width, model.fontName(), model.fontSize(), model.fontSize());
        rich->setAnchor(model.anchor());
        rich->setPosition(model.position());
        model.parent()->addChild(rich);
        model.removeFromParent();
        return rich;
    };
    m_giftText = richInPlaceOf(*m_richLabel4);
    m_upTips = richInPlaceOf(*m_mySectionFlagLabel);
    m_upTips->setVisible(false);
    const auto touches = make<RowTouches>(this);
    touches->enableTouches(kTouchPriority, false);
    addChild(touches);
}

void RankRewardItem::showIcon(Sprite* sprite, const std::string& icon, bool keepOld)
{
    // keepOld settles both cases without a picture, an empty path and a failed load: true leaves
    // the sprite as it is, false clears it.
    if (icon.empty()) {
        if (!keepOld)
            sprite->setTexture(nullptr);
        return;
    }
    logInfo("iconPathBuf, {}", icon);
    if (Texture* picture = TextureCache::instance().load(icon)) {
        sprite->setTexture(picture);
        return;
    }
    logError("error, define getCacheTexture getTextureFailed! {}", icon);
    if (!keepOld)
        sprite->setTexture(nullptr);
}

void RankRewardItem::setRewardConfData(const qv_res::RankRewardConf* row)
{
    if (!row) {
        logError("error, rewardConf is NULL RankRewardItem::setRewardConfData");
        return;
    }
    const auto& model = proxy<RankProxy>();
    const int section = row->sectionId;
    // Rows are reused, so whatever an earlier section may have set has to be set again or reset
    // here. A new part of the row needs the same care.
    m_giftId = 0;
    // A copy, because taps and the card's opening read it long after this call.
    m_thirdReward = row->rewards[2];

    // Every badge is set, not just the wanted one, since a reused row still shows its former
    // badge. Section 6 hides tags 1 to 3, shows tag 6 under m_rankNumberNode and, below, the
    // common back with tag 0. The order of -1 puts badges behind children that have the default
    // order of 0.
    for (int tag = 1; tag < kFirstNumberedSection; ++tag)
        if (Node* badge = childByTag(tag)) {
            badge->setVisible(tag == section);
            badge->setZOrder(-1);
        }
    for (int tag = kFirstNumberedSection; tag <= kLastNumberedSection; ++tag)
        if (Node* badge = m_rankNumberNode->childByTag(tag))
            badge->setVisible(tag == section);
    if (Node* numberBack = childByTag(0)) {
        numberBack->setVisible(section >= kFirstNumberedSection);
        numberBack->setZOrder(-1);
    }
    const std::int64_t ownRank = model.myRankPos;
    // Both ends belong to the section: in one from 11 to 20, rank 20 is still marked.
    m_mySectionFlag->setVisible(row->rankStart <= ownRank && ownRank <= row->rankStartEnd);
    m_kingLastNode->setVisible(section == kTopSection && model.kingRewardIndex > 0);
    // The count wraps after five: an index of 7 gives 2 and thus picture 3, so pictures 2 to 5 are
    // chosen here. A multiple of five gives 0 and leaves the sprite's picture alone.
    if (const int streak = model.kingRewardIndex % kKingStreaks; streak >= 1)
        showIcon(m_kingLastCountSprite, fmt::format("UI/all_string/king_last_time_{}.png", streak + 1), true);

    const bool upTips = section >= kFirstUpTipsSection && section <= kLastUpTipsSection;
    m_upTips->setVisible(upTips);
    if (upTips)
        m_upTips->initWithTagString(upTipsText(tr("upTips", "rank"), row->upRewardRank, row->upReward));

    // A six-star card in an earlier use of the row may have left the name red.
    m_nameLabels[2]->setColor(kWhite);
    // The first reward shows no amount: it is a gift pack, whose picture opens what it holds.
    const BandRewardLook first = lookOfReward(row->rewards[0]);
    m_giftId = first.giftId;
    showIcon(m_goodsItems[0], first.icon, true);
    m_nameLabels[0]->setText(first.name);

    const BandRewardLook second = lookOfReward(row->rewards[1]);
    m_countLabel2->setText(fmt::format("x {}", row->rewards[1].rewardCount));
    showIcon(m_goodsItems[1], second.icon, true);
    m_nameLabels[1]->setText(second.name);

    // A gift pack as third reward is described by its rich text instead of a name and a count, and
    // its mark is drawn at a reduced scale. The branch returns early, so the code after it deals
    // with the other kinds only.
    if (m_thirdReward.rewardType == kGiftPack) {
        m_countLabel3->setVisible(false);
        m_nameLabels[2]->setVisible(false);
        m_giftText->setVisible(true);
        const auto* gift = rowOrLog<qv_res::Gifts>(m_thirdReward.rewardParam);
        if (!gift)
            return;
        const std::string mark = pictureOfThirdReward(m_thirdReward);
        if (Texture* picture = TextureCache::instance().load(mark)) {
            m_goodsItems[2]->setTexture(picture);
            m_goodsItems[2]->setScaleX(kGiftIconScale.x);
            m_goodsItems[2]->setScaleY(kGiftIconScale.y);
        } else {
            logError("error, define getCacheTexture getTextureFailed! {}", mark);
        }
        m_giftText->initWithTagString(ombrel_kbr::textOf(gift->desc));
        return;
    }
    // Undoes the gift mark's scale of 0.65 by 0.7, should the row have shown a gift pack before.
    m_goodsItems[2]->setScale(1);
    m_countLabel3->setVisible(true);
    m_nameLabels[2]->setVisible(true);
    m_giftText->setVisible(false);
    const BandRewardLook third = lookOfReward(m_thirdReward);
    if (m_thirdReward.rewardType == kCard)
        if (const CardInfo* card = proxy<ConfigProxy>().cardInfo(m_thirdReward.rewardParam);
            card && card->star == kRedStar)
            m_nameLabels[2]->setColor(kRed);
    m_countLabel3->setText(fmt::format("x {}", int{m_thirdReward.rewardCount}));
    // Unlike the first two pictures, this one is cleared when there is none to show, so that a
    // former gift mark or card does not stay beside another reward's name.
    showIcon(m_goodsItems[2], pictureOfThirdReward(m_thirdReward), false);
    m_nameLabels[2]->setText(third.name);
}

bool RankRewardItem::touchBegan(const Touch& touch)
{
    // The touch that sends the card back is refused, so it does not go on to touchEnded and open
    // something. m_card stays set while the card shrinks; another touch in that time just starts
    // the way back again from where the card is.
    if (showsCard()) {
        _reduceCard();
        return false;
    }
    // A row scrolled out of the list's window is still on stage, but not to be touched.
    for (const Node* node = parent(); node; node = node->parent())
        if (const auto* list = dynamic_cast<const ScrollView*>(node))
            return isVisible() && list->containsWorldPoint(touch.location());
    // Reached only when no ancestor is a ScrollView; visibility alone decides then.
    return isVisible();
}

void RankRewardItem::touchEnded(const Touch& touch)
{
    // A touch on the first picture ends here even when its reward is no gift pack and nothing
    // opens.
    if (TouchInside::isTouchInside(touch, m_goodsItems[0])) {
        if (m_giftId != 0)
            mvc::send(ModuleNames::SYSTEM, SystemNotifications::SHOW_GIFT_PAKAGE_DETAIL, m_giftId);
        return;
    }
    if (TouchInside::isTouchInside(touch, m_goodsItems[2]) && m_thirdReward.rewardType == kCard && !showsCard()) {
        Scene* scene = Director::instance().runningScene();
        if (!scene)
            return;
        const Ref<CardLayer> card = _loadCard();
        if (!card)
            return;
        // The scene must hold the card before this function ends, as m_card is only weak. m_card
        // in turn must be set before _enlargeCard, which reads it.
        scene->addChild(card, kCardZ);
        m_card = card;
        // The picture's position is in its parent's coordinates, the card's in the scene's, hence
        // the way through world coordinates. The result is kept as the point that _reduceCard
        // returns to.
        m_cardStart = scene->toLocal(m_goodsItems[2]->parent()->toWorld(m_goodsItems[2]->position()));
        card->setPosition(m_cardStart);
        _enlargeCard();
    }
}

Ref<CardLayer> RankRewardItem::_loadCard()
{
    const auto card = CardLayer::createWithLoader();
    // Stays hidden until _enlargeCard has given it data, so no empty card is seen.
    if (card)
        card->setVisible(false);
    return card;
}

void RankRewardItem::_enlargeCard()
{
    const auto card = m_card.lock();
    if (!card)
        return;
    card->setScale(kCardStartScale);
    const Ref<CardVO> vo = proxy<PlayerProxy>().createCardVo(m_thirdReward.rewardParam, 0, 1, 0);
    if (!vo) {
        logError("error not found rankReward card {}", m_thirdReward.rewardParam);
        // Takes the hidden card off the scene and clears m_card; otherwise showsCard would stay
        // true and the next touch would be spent on sending back a card that nobody saw.
        _hideCardComplete();
        return;
    }
    card->setData(vo, true);
    card->setPosition(m_cardStart);
    card->setVisible(true);
    const Vec2 centre{static_cast<float>(Global::g_curWidth / 2), static_cast<float>(Global::g_curHeight / 2)};
    // Two actions side by side with the same time and easing, so that growing and moving end
    // together.
    card->runAction(act::eased(act::scaleTo(kEnlargeSeconds, 1), ease::sineOut));
    card->runAction(act::eased(act::moveTo(kEnlargeSeconds, centre), ease::sineOut));
}

void RankRewardItem::_reduceCard()
{
    const auto card = m_card.lock();
    if (!card)
        return;
    // The card may still be growing; its old actions would pull against the new ones. This also
    // drops the final call of an earlier way back, which the new sequence brings again.
    card->stopAllActions();
    card->runAction(act::eased(act::scaleTo(kReduceSeconds, kCardStartScale), ease::sineOut));
    // The card lives on the scene, which may outlast this row: the end finds the row only if it is still there.
    card->runAction(act::sequence({act::eased(act::moveTo(kReduceSeconds, m_cardStart), ease::sineOut), act::hide(),
                                   act::call(this, &RankRewardItem::_hideCardComplete)}));
}

void RankRewardItem::_hideCardComplete()
{
    if (const auto card = m_card.lock())
        card->removeFromParent();
    // Cleared explicitly, so that showsCard turns false even if something else still holds the
    // card.
    m_card = nullptr;
}

// The list

Ref<QCCTableViewCell> RewardListLayer::tableCellAtIndex(QCCTableView* table, int index)
{
    Ref<RankRewardItem> row = table->dequeueCell<RankRewardItem>();
    if (!row)
        row = RankRewardItem::create();
    if (row)
        row->setRewardConfData(proxy<RankProxy>().getRankRewrdConfig(index + 1));
    return row;
}
