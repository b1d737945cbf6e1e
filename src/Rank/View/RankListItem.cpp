#include "Rank/View/RankListItem.h"

#include "Common/UI/MessageBoxConf.h"
#include "Common/Util/CharacterSourceUtil.h"
#include "Common/Util/Layouts.h"
#include "DailyRank/Model/DailyRankProxy.h"
#include "Home/View/HomeCardLayer.h"
#include "Home/View/HomePlayerPanel.h"
#include "Main/Game.h"
#include "Main/Model/PlayerProxy.h"
#include "engine/layout/Binder.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Sprite.h"
#include "engine/text/Label.h"
#include "net/service/NetRequest.h"

using namespace engine;

namespace {

constexpr int kLike = 0, kDespise = 1, kGoldPerLike = 1, kGoldPerDespise = 10;
constexpr int kMedals = 3, kMostDigits = 5;
constexpr const char* kDigitPicture = "allinternal/rank/paiming_{}.png";

} // namespace

Ref<RankListItem> RankListItem::create()
{
    return readLayout<RankListItem, HomeCardLayer>(kLayout);
}

void RankListItem::bind(Binder& layout)
{
    layout.member("portaitSprite", m_portaitSprite);
    layout.member("nameLabel", m_nameLabel);
    layout.member("lvLabel", m_lvLabel);
    layout.member("scoreLabel", m_scoreLabel);
    layout.member("hpLabel", m_hpLabel);
    layout.member("hpIcon", m_hpIcon);
    layout.member("combatForceLabel", m_combatForceLabel);
    layout.member("rank1Sprite", m_rank1Sprite);
    layout.member("rank2Sprite", m_rank2Sprite);
    layout.member("rank3Sprite", m_rank3Sprite);
    layout.member("numberContainer", m_numberContainer);
    layout.member("TacticInfoNode", m_tacticInfoNode);
    layout.member("arrowFlagUp", m_arrowFlagUp);
    layout.member("arrowFlagDown", m_arrowFlagDown);
    layout.member("selfBack", m_selfBack);
    layout.member("normalBack", m_normalBack);
    layout.member("myRankFlag", m_myRankFlag);
    layout.member("eightTips", m_eightTips);
    layout.member("scLabel", m_scLabel);
    layout.member("canhunLabel", m_canhunLabel);
    layout.member("scIcon", m_scIcon);
    layout.member("dianzanButton", m_dianzanButton);
    layout.member("bishiButton", m_bishiButton);
    layout.member("dianzanLabel", m_dianzanLabel);
    layout.member("bishiLabel", m_bishiLabel);
    layout.selector("onDianzan", &RankListItem::onDianzan);
    layout.selector("onBishi", &RankListItem::onBishi);
}

void RankListItem::onLoaded()
{
    m_tacticInfoNode->setVisible(false);
    m_arrowFlagUp->setVisible(false);
    showOpinions(false);
}

void RankListItem::showOpinions(bool shown)
{
    for (Node* node : std::initializer_list<Node*>{m_dianzanButton, m_bishiButton, m_dianzanLabel, m_bishiLabel})
        node->setVisible(shown);
}

bool RankListItem::tableCellTouchedSwallow(const Touch& touch)
{
    return (m_dianzanButton->isVisible() && m_dianzanButton->isTouchInside(touch)) ||
           (m_bishiButton->isVisible() && m_bishiButton->isTouchInside(touch));
}

void RankListItem::setDailyRankData(const qv_proto::DailyRankElement& element, int index, int rankType)
{
    m_actorId = element.actor_id;
    m_rankType = rankType;
    const bool isOwn = m_actorId == PlayerProxy::ACTOR_ID;
    CharacterSourceUtil::showHead(m_portaitSprite, static_cast<std::uint32_t>(element.avatar));
    m_nameLabel->setText(ombrel_kbr::textOf(element.name));
    m_lvLabel->setText(fmt::format("{}", element.level));
    m_scoreLabel->setText(fmt::format("{}", element.score));
    m_combatForceLabel->setText(fmt::format("{}", element.gs));
    m_hpLabel->setText(fmt::format("{}", element.cultivation));
    m_likes = element.up;
    m_despises = element.down;
    m_dianzanLabel->setText(fmt::format("{}", m_likes));
    m_bishiLabel->setText(fmt::format("{}", m_despises));
    updataRankUI(index + 1);
    m_selfBack->setVisible(isOwn);
    m_normalBack->setVisible(!isOwn);
    m_myRankFlag->setVisible(isOwn);
    m_arrowFlagUp->setVisible(false);
    m_arrowFlagDown->setVisible(false);
    m_tacticInfoNode->setVisible(false);
    m_hpIcon->setVisible(true);
    m_hpLabel->setVisible(true);
    for (Node* node : std::initializer_list<Node*>{m_scLabel, m_canhunLabel, m_scIcon, m_eightTips})
        node->setVisible(false);
    showOpinions(true);
}

void RankListItem::updataRankUI(int rank)
{
    m_rank1Sprite->setVisible(rank == 1);
    m_rank2Sprite->setVisible(rank == 2);
    m_rank3Sprite->setVisible(rank == 3);
    m_numberContainer->setVisible(rank > kMedals);
    if (rank <= kMedals)
        return;
    std::string digits = std::to_string(rank);
    if (digits.size() > kMostDigits)
        digits = std::string(kMostDigits, '9');
    const Node* first = m_numberContainer->childByTag(1);
    const float width = first ? first->contentSize().width : 0;
    const float start = (m_numberContainer->contentSize().width - static_cast<float>(digits.size()) * width) / 2;
    for (int tag = 1; tag <= kMostDigits; ++tag) {
        auto* digit = dynamic_cast<Sprite*>(m_numberContainer->childByTag(tag));
        if (!digit)
            continue;
        const bool shown = tag <= std::ssize(digits);
        digit->setVisible(shown);
        if (!shown)
            continue;
        digit->setPositionX(start + static_cast<float>(tag - 1) * width + width / 2);
        const std::string file = fmt::format(kDigitPicture, digits[tag - 1]);
        if (Texture* picture = TextureCache::instance().load(file))
            digit->setTexture(picture);
        else
            logError("error, define getCacheTexture getTextureFailed! {}", file);
    }
}

void RankListItem::onDianzan()
{
    askYesNo(tr("zanTips", "rank"), this, [this] { proceed(kLike, kGoldPerLike); });
}

void RankListItem::onBishi()
{
    askYesNo(tr("bishiTips", "rank"), this, [this] { proceed(kDespise, kGoldPerDespise); });
}

void RankListItem::proceed(int op, int price)
{
    if (HomePlayerPanel::Gold < price) {
        floatMessage(tr("noGold", "rank"));
        return;
    }
    HomePlayerPanel::Gold -= price;
    HomePlayerPanel::dianzanbishiSetGold = true;
    std::uint32_t& count = op == kLike ? m_likes : m_despises;
    ++count;
    proxy<DailyRankProxy>().showOpinion(m_actorId, op);
    (op == kLike ? m_dianzanLabel : m_bishiLabel)->setText(fmt::format("{}", count));
    NetRequest::sendDianzanBishi(static_cast<std::int8_t>(m_rankType), static_cast<std::int8_t>(op), m_actorId);
}
