/*
 * Fills one tile of the sign-in calendar and turns a tap into either a claim or a request to show
 * the day's prize. `setData` stores the state first, and the drawing helpers and `onClick` then
 * read it from the members. A claim goes out through `m_signing`, with a question about gold in
 * front if it is a repeat. Sending it does not alter the tile: the signed mark and the glow change
 * only when `setData` is called again.
 */
#include "System/View/DaySignLayer.h"

#include "Common/KbrResLoader/ErrorText.h"
#include "Common/UI/Cards/CardLayer.h"
#include "Common/UI/MessageBoxConf.h"
#include "Common/UI/SequenceSprite.h"
#include "Common/Util/GoodsLook.h"
#include "Common/Util/Layouts.h"
#include "Main/Game.h"
#include "Main/Model/PlayerProxy.h"
#include "Main/Model/Purse.h"
#include "System/Model/PrizeProxy.h"
#include "System/SystemNotifications.h"
#include "engine/layout/Binder.h"
#include "engine/render/TextureCache.h"
#include "net/service/NetRequest.h"
#include "proto/Codes.h"
#include "proto/reward.h"
#include "res/reward.h"

using namespace engine;
using namespace qv_proto;

namespace {

constexpr int kButtonTouchPriority = -7;
constexpr int kLastDay = 20; ///< the tile that carries the end mark
constexpr const char* kDigits = "UI/all_string/paiming_%d.png";
/// Today's glow: two loops of the same twelve pictures, half a round apart.
constexpr const char* kGlowPictures = "effects/sign_back/PIC_%02d.png";
constexpr int kGlowFrames = 12, kGlowFps = 10;
constexpr float kGlowScale = 0.7f; ///< so that it stays within its tile

// If the picture cannot be loaded the sprite is left as it was. `showDay` hides both digits
// beforehand, so a failed load leaves a gap and not the digit of an earlier day.
void showPicture(Sprite& sprite, const std::string& path)
{
    if (Texture* texture = TextureCache::instance().load(path)) {
        sprite.setTexture(texture);
        sprite.setVisible(true);
    }
}

} // namespace

Ref<DaySignLayer> DaySignLayer::create()
{
    // `CardLayer` is named too because the layout holds one, bound as `card`.
    return readLayout<DaySignLayer, CardLayer>(kLayoutFile);
}

void DaySignLayer::bind(Binder& layout)
{
    layout.member("clickBtn", m_clickBtn);
    layout.member("end", m_end);
    layout.member("silver", m_silver);
    layout.member("gold", m_gold);
    layout.member("chest", m_chest);
    layout.member("card", m_card);
    layout.member("num2", m_num2);
    layout.member("num1", m_num1);
    layout.member("curIcon", m_curIcon);
    layout.member("signInWord", m_signInWord);
    layout.member("fragment", m_fragment);
    layout.selector("onClick", &DaySignLayer::onClick);
}

void DaySignLayer::onEnter()
{
    Layer::onEnter();
    m_clickBtn->setTouchPriority(kButtonTouchPriority);
}

void DaySignLayer::setData(const qv_res::SignInReward& row, int day, bool isSigned, bool isToday, bool isRepeat)
{
    // The members must be set before the helpers below run, since `showDay` reads `m_day` and
    // `showTodaysGlow` reads `m_isToday`.
    m_day = day;
    m_isSigned = isSigned;
    m_isToday = isToday;
    m_isRepeat = isRepeat;
    showDay();
    m_end->setVisible(day == kLastDay);
    m_signInWord->setVisible(isSigned);
    showTodaysGlow();
    showReward(row);
}

void DaySignLayer::showDay()
{
    // From day 10 the tens stand before the units.
    m_num2->setVisible(false);
    m_num1->setVisible(false);
    if (m_day >= 10) {
        // Day 27 gives 27 / 10 % 10 = 2 here and 27 % 10 = 7 below; day 10 gives 1 and 0.
        showPicture(*m_num2, formatText(kDigits, m_day / 10 % 10));
        showPicture(*m_num1, formatText(kDigits, m_day % 10));
    } else {
        // A single digit uses only the units sprite. A negative day is shown as 0, so that the
        // path never gets a minus sign.
        showPicture(*m_num1, formatText(kDigits, std::max(m_day, 0)));
    }
}

void DaySignLayer::showTodaysGlow()
{
    // The glows hang on the parent of `m_curIcon`, so dropping the references alone would leave
    // them on screen. Removing them first also keeps repeated calls from piling up loops.
    for (const auto& glow : m_glow)
        glow->removeFromParent();
    m_glow.clear();
    if (!m_isToday)
        return;
    // The pictures are numbered from 1; a loop starts again there.
    for (const int firstFrame : {1, 1 + kGlowFrames / 2}) {
        // The loops start at pictures 1 and 1 + 12 / 2 = 7. At 10 pictures a second that keeps
        // them 0.6 seconds apart in a round of 1.2.
        const auto glow = SequenceSprite::create(kGlowFps, kGlowFrames + 1, kGlowPictures);
        glow->m_isLoop = true;
        glow->m_loopStartFrame = 1;
        glow->openBlend(true);
        glow->setScale(kGlowScale);
        glow->setPosition(m_curIcon->position());
        m_curIcon->parent()->addChild(glow, m_curIcon->zOrder());
        glow->gotoAndPlay(firstFrame);
        m_glow.push_back(glow);
    }
}

void DaySignLayer::showReward(const qv_res::SignInReward& row)
{
    // Everything is hidden first, so a tile that is filled again does not keep the previous
    // reward, and an unknown kind or id shows none.
    for (Node* each : std::initializer_list<Node*>{m_silver, m_gold, m_chest, m_card, m_fragment})
        each->setVisible(false);
    const int kind = static_cast<int>(row.reward_goods_type);
    const int id = static_cast<int>(row.reward_goods_ptt_id);
    switch (kind) {
    case GOODS_KIND_MONEY:
        if (id == MONEY_SILVER) {
            m_silver->setVisible(true);
        } else if (id == MONEY_GOLD) {
            m_gold->setVisible(true);
        } else if (const auto look = GoodsLook::of(kind, id)) {
            // Stone has no node of its own: its coin stands where goods do.
            GoodsLook::showIcon(m_chest, look->icon);
        }
        break;
    case GOODS_KIND_ITEM:
    case GOODS_KIND_CHEST:
        if (const auto look = GoodsLook::of(kind, id))
            GoodsLook::showIcon(m_chest, look->icon);
        break;
    case GOODS_KIND_CARD:
    case GOODS_KIND_CARD_FRAGMENT:
        if (const auto card = PlayerProxy::createCardVo(id)) {
            m_card->setData(card);
            // The same card node serves whole cards and fragments, so the mask has to be taken off
            // as well as put on.
            kind == GOODS_KIND_CARD_FRAGMENT ? m_card->showDebrisMask() : m_card->hideDebrisMask();
            m_card->setVisible(true);
            m_fragment->setVisible(kind == GOODS_KIND_CARD_FRAGMENT);
        }
        break;
    default: logWarning("A sign-in day gives goods of kind {}, which its tile does not show", kind); break;
    }
}

void DaySignLayer::onClick()
{
    // A signed tile of today behaves like any other day: it shows the prize and sends no claim.
    if (!m_isToday || m_isSigned) {
        mvc::send(ModuleNames::SYSTEM, SystemNotifications::SHOW_SIGN_DAY_PRIZE, std::int64_t{m_day});
        return;
    }
    if (!m_isRepeat) {
        signIn();
        return;
    }
    askYesNo(tr("addSignTips", "prize", PrizeProxy::kRepeatSignInPrice), this, [this] {
        // The gold is read after the yes, not when the box opens, because it may change while the
        // box stands. A missing purse entry counts as too little.
        const std::int64_t* gold = Purse::of(MONEY_GOLD);
        if (gold && *gold >= PrizeProxy::kRepeatSignInPrice)
            signIn();
        else
            floatErrorText(ErrorRow::kNoGold);
    });
}

void DaySignLayer::signIn()
{
    m_signing.send<GetSignInRewardReq, GetSignInRewardAck>([] { return NetRequest::sendGetSignInRewardReq(); });
}
