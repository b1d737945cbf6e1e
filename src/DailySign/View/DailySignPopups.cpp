#include "DailySign/View/DailySignPopups.h"

#include "Common/Data/StringSetting.h"
#include "Common/KbrResLoader/Config.h"
#include "Common/UI/SimpleRichLabelTTF.h"
#include "Common/Util/Layouts.h"
#include "DailySign/DailySignNotifications.h"
#include "DailySign/Model/DailySignProxy.h"
#include "DailySign/View/DailySignItemLayer.h"
#include "Main/Game.h"
#include "Main/Global.h"
#include "Main/Model/ConfigProxy.h"
#include "engine/action/Actions.h"
#include "engine/layout/LayoutFiles.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Director.h"
#include "engine/scene/PictureActions.h"
#include "proto/Codes.h"
#include "proto/reward.h"
#include "res/reward.h"

#include <cmath>

using namespace engine;
using namespace qv_proto;

namespace {

constexpr int kTumblingPictures = 4;
constexpr int kLowestFace = 1, kHighestFace = 6;

std::string tumblingPicture(int index)
{
    return fmt::format("UI/signin/dice_d_{}.png", index);
}

std::string facePicture(int number)
{
    return fmt::format("UI/signin/dice_s_{}.png", number);
}

constexpr int kPopupTouchPriority = -10;
constexpr const char* kRollSound = "3431";

void sendOnBoard(const char* name)
{
    mvc::send(ModuleNames::DAILY_SIGN, name);
}

/// From the texture cache, read into it when absent; null when the file cannot be read.
Texture* pictureOf(std::string_view file)
{
    return TextureCache::instance().loadIfPresent(file);
}

} // namespace

// The floating number

void DailySignFloatMessageLayer::setDiceResult(int number)
{
    auto* number1 = childByTag<Label>(kNumberTag);
    auto* number2 = childByTag<Label>(kShadowTag);
    if (!number1 || !number2)
        return;
    const std::string text = std::to_string(number);
    number1->setText(text);
    number2->setText(text);
}

// The dice

DailySignDiceLayer::DailySignDiceLayer()
{
    enableTouches(kPopupTouchPriority, true);
}

std::vector<std::string> DailySignDiceLayer::pictureFiles()
{
    std::vector<std::string> files = layoutPictureFiles(kLayoutFile);
    for (int i = 1; i <= kTumblingPictures; ++i)
        files.push_back(tumblingPicture(i));
    for (int face = kLowestFace; face <= kHighestFace; ++face)
        files.push_back(facePicture(face));
    return files;
}

void DailySignDiceLayer::bind(Binder& layout)
{
    layout.member("diceDesk", m_diceDesk);
}

void DailySignDiceLayer::startDice()
{
    playSound(kRollSound);
    m_canSkip = true;
    std::vector<SpriteFrame> frames;
    for (int i = 1; i <= kTumblingPictures; ++i)
        frames.push_back(SpriteFrame::whole(pictureOf(tumblingPicture(i))));
    // A number that no face shows leaves the face out: the die stops on its last tumbling picture.
    if (m_diceNumber >= kLowestFace && m_diceNumber <= kHighestFace)
        frames.push_back(SpriteFrame::whole(pictureOf(facePicture(m_diceNumber))));
    std::erase_if(frames, [](const SpriteFrame& frame) { return !frame.texture; });

    auto die = make<Sprite>();
    die->setScale(1);
    die->setAnchor({0.5f, 0.5f});
    if (m_diceDesk)
        die->setPosition(m_diceDesk->position());
    addChild(die);
    die->runAction(act::sequence({act::repeat(act::animate(frames, kFrameSeconds), kRounds),
                                  act::call(this, &DailySignDiceLayer::_onDiceRollingOver)}));
}

void DailySignDiceLayer::_onDiceRollingOver()
{
    runAction(act::sequence({act::call(this, &DailySignDiceLayer::_onFloatMessageShow), act::delay(kFloatSeconds),
                             act::call(this, &DailySignDiceLayer::_onDiceOver)}));
}

void DailySignDiceLayer::_onFloatMessageShow()
{
    if (!m_floatMessage)
        m_floatMessage = readLayout<DailySignFloatMessageLayer>(DailySignFloatMessageLayer::kLayoutFile);
    if (!m_floatMessage || !m_diceDesk)
        return;
    if (!m_floatMessage->parent())
        addChild(m_floatMessage);
    m_floatMessage->setDiceResult(m_diceNumber);
    m_floatMessage->setAnchor({0.5f, 0.5f});
    m_floatMessage->setAnchorIgnored(false);
    m_floatMessage->setPosition(m_diceDesk->position().x, m_diceDesk->position().y - m_diceDesk->contentSize().height);
    m_floatMessage->setVisible(true);
}

void DailySignDiceLayer::_onDiceOver()
{
    const Ref<DailySignDiceLayer> keep(this);
    m_canSkip = false;
    if (m_floatMessage)
        m_floatMessage->removeFromParent();
    removeFromParent();
    sendOnBoard(DailySignNotifications::MOVE_CHARACTER);
    sendOnBoard(DailySignNotifications::HIDE_BLACK_BG);
    sendOnBoard(DailySignNotifications::REFRESH_DAILY_SIGN_LAYER);
}

bool DailySignDiceLayer::onTouchBegan(Touch&)
{
    if (!m_canSkip)
        return false;
    _onDiceOver();
    return true;
}

// The square's detail

DailySignPrizeDetailLayer::DailySignPrizeDetailLayer()
{
    enableTouches(kPopupTouchPriority, true);
}

void DailySignPrizeDetailLayer::bind(Binder& layout)
{
    layout.member("background", m_background);
    layout.member("bottomLabel", m_bottomLabel);
    layout.member("stepIndex", m_stepIndex);
    layout.member("oneItemRoot", m_oneItemRoot);
    layout.member("oneItemIcon", m_oneItemIcon);
    layout.member("oneItemName", m_oneItemName);
    layout.member("oneItemPrizeNum", m_oneItemPrizeNum);
    layout.member("oneItemsDesc", m_oneItemsDesc);
    layout.member("threeItemsRoot", m_threeItemsRoot);
    for (std::size_t i = 0; i < 3; ++i) {
        const auto n = i + 1;
        layout.member(fmt::format("threeItemsIcon{}", n), m_threeItemsIcon[i]);
        layout.member(fmt::format("threeItemsName{}", n), m_threeItemsName[i]);
        layout.member(fmt::format("threeItemsPrizeNum{}", n), m_threeItemsPrizeNum[i]);
        layout.member(fmt::format("threeItemsDetailName{}", n), m_threeItemsDetailName[i]);
        layout.member(fmt::format("threeItemsDesc{}", n), m_threeItemsDesc[i]);
    }
}

void DailySignPrizeDetailLayer::onEnter()
{
    Layer::onEnter();
    if (m_background && m_bottomLabel) {
        m_bottomLabel->setAnchor({1, 0});
        m_bottomLabel->setPosition(m_background->contentSize().width, 0);
    }
}

void DailySignPrizeDetailLayer::setupContents(DailySignMapPrizeNode* prize)
{
    if (prize)
        _setupAsOnePrizeLayer(*prize);
}

void DailySignPrizeDetailLayer::_setupAsOnePrizeLayer(const DailySignMapPrizeNode& prize)
{
    m_threeItemsRoot->setVisible(false);
    m_oneItemRoot->setVisible(true);

    if (m_description)
        m_description->removeFromParent();
    const float width = std::floor(Global::g_sceneScale * kDescriptionWidth);
    m_description = _setRealDescriptionLabel(prize.m_description, width, *m_oneItemsDesc, *m_oneItemRoot);
    m_oneItemsDesc->setVisible(false);

    if (m_picture)
        m_picture->removeFromParent();
    m_picture = make<Sprite>(prize.texture());
    m_picture->setAnchor({0.5f, 0.5f});
    m_oneItemIcon->setAnchor({0.5f, 0.5f});
    m_picture->setPosition(m_oneItemIcon->position());
    m_oneItemRoot->addChild(m_picture);

    m_oneItemName->setText(prize.m_name);
    m_oneItemPrizeNum->setText(fmt::format("x {}", prize.m_rewardNumber));
    m_stepIndex->setText(std::to_string(prize.m_pos));
    constexpr float kBottomLift = 10;
    m_bottomLabel->setPosition(m_background->contentSize().width, kBottomLift);
}

Ref<SimpleRichLabelTTF> DailySignPrizeDetailLayer::_setRealDescriptionLabel(std::string_view text, float width,
                                                                            Label& model, Node& parent)
{
    auto label = SimpleRichLabelTTF::create(width, model.fontName(), model.fontSize(),
                                            std::ceil(model.contentSize().height), Align::Center);
    label->setAnchor(model.anchor());
    label->setPosition(model.position());
    label->initWithTagString(text);
    label->setVisible(true);
    parent.addChild(label);
    return label;
}

bool DailySignPrizeDetailLayer::onTouchBegan(Touch&)
{
    if (!isVisible())
        return false;
    if (m_description)
        m_description->removeFromParent();
    setVisible(false);
    sendOnBoard(DailySignNotifications::HIDE_BLACK_BG);
    sendOnBoard(DailySignNotifications::SHOW_CHARACTER);
    return true;
}

void DailySignPrizeDetailLayer::onTouchEnded(Touch&)
{
    removeFromParent();
}

// The reward list

void SigninRewardItemayer::bind(Binder& layout)
{
    layout.member("ndItem", m_ndItem);
    layout.member("itemIcon", m_itemIcon);
    layout.member("itemName", m_itemName);
    layout.member("itemNum", m_itemNum);
    layout.member("ndBgLightEffect", m_ndBgLightEffect);
}

void SigninRewardItemayer::setData(const GoodsMiniInfo& entry)
{
    std::string name, amount, iconFile;
    Texture* cardPicture = nullptr;
    const bool isCard = entry.goods_type == REWARD_CARD;
    if (entry.goods_type == REWARD_NORMAL) {
        const normal_goods& counted = entry.goods_union.normal;
        if (counted.item_type == GOODS_KIND_ITEM) {
            m_ndItem->setVisible(true);
            const auto* goods = configTable<qv_res::Goods>().find(counted.item_ptt_id);
            if (!goods)
                return;
            name = ombrel_kbr::textOf(goods->name);
            iconFile = fmt::format("icon/item/{}.png", ombrel_kbr::textOf(goods->img));
            amount = fmt::format("x{}", counted.item_count);
        } else if (counted.item_type == GOODS_KIND_MONEY) {
            amount = fmt::format("x{}", counted.item_count);
            switch (counted.item_ptt_id) {
            case MONEY_SILVER: iconFile = "icon/item/yinbi.png"; break;
            case MONEY_STONE: iconFile = "icon/item/lingshi.png"; break;
            case MONEY_GOLD: iconFile = "icon/item/zijing.png"; break;
            }
            if (const std::string key = fmt::format("money_{}", counted.item_ptt_id);
                StringSetting::instance().hasString(key, "common"))
                name = tr(key, "common");
        }
    } else if (isCard) {
        const card_goods& cards = entry.goods_union.card;
        if (!cards.each_card().empty()) {
            const CardMiniInfo& card = cards.each_card().front();
            const auto& images = proxy<DailySignProxy>().m_prizeImages;
            if (const auto found = images.find(card.ptt_id); found != images.end())
                cardPicture = pictureOf(found->second);
            if (const CardInfo* info = proxy<ConfigProxy>().cardInfo(card.ptt_id))
                name = info->name;
        }
        amount = fmt::format("x{}", cards.count);
    } else {
        logError("Invalid Goods Type {}", +entry.goods_type);
    }
    m_itemName->setText(name);
    m_itemNum->setText(amount);
    if (cardPicture)
        m_itemIcon->setTexture(cardPicture);
    else if (Texture* icon = iconFile.empty() ? nullptr : pictureOf(iconFile))
        m_itemIcon->setTexture(icon);
    m_ndBgLightEffect->setVisible(isCard);
}

SigninRewardListLayer::SigninRewardListLayer()
{
    enableTouches(kPopupTouchPriority, true);
}

void SigninRewardListLayer::bind(Binder& layout)
{
    layout.member("background", m_background);
    layout.member("rectLst", m_rectLst);
}

void SigninRewardListLayer::onLoaded()
{
    m_baseBackgroundSize = m_background->contentSize();
    m_baseListSize = m_rectLst->contentSize();
}

std::vector<SigninRewardItemayer*> SigninRewardListLayer::lines() const
{
    std::vector<SigninRewardItemayer*> found;
    for (const auto& child : m_rectLst->children())
        if (auto* line = dynamic_cast<SigninRewardItemayer*>(child.get()))
            found.push_back(line);
    return found;
}

void SigninRewardListLayer::addContents(const PlayDiceAck& ack)
{
    // One reply makes up to sixty lines, all of which go with the next showing.
    for (SigninRewardItemayer* line : lines())
        line->removeFromParent();

    std::vector<GoodsMiniInfo> entries;
    for (const GoodsMiniInfo& reward : ack.each_reward()) {
        if (reward.goods_type != REWARD_CARD) {
            entries.push_back(reward);
            continue;
        }
        for (const CardMiniInfo& card : reward.goods_union.card.each_card()) {
            GoodsMiniInfo& entry = entries.emplace_back();
            entry.goods_type = REWARD_CARD;
            entry.goods_union.card.count = 0;
            if (CardMiniInfo* slot = entry.goods_union.card.add_card())
                *slot = card;
        }
    }

    Size background = m_baseBackgroundSize;
    Size list = m_baseListSize;
    bool grown = false;
    for (std::size_t i = 0; i < entries.size(); ++i) {
        auto line = readLayout<SigninRewardItemayer>(SigninRewardItemayer::kLayoutFile);
        if (!line)
            return;
        line->setTag(kFirstLineTag + static_cast<int>(i));
        line->setData(entries[i]);
        line->setAnchor({0, 1});
        m_rectLst->addChild(line);
        const float lineHeight = line->contentSize().height;
        if (!grown && entries.size() > kLinesWithoutGrowth) {
            const float growth = static_cast<float>(entries.size() - kLinesWithoutGrowth) * lineHeight;
            background.height += growth;
            list.height += growth;
            grown = true;
        }
        line->setPosition(0, list.height - static_cast<float>(i + 1) * lineHeight);
    }
    m_background->setContentSize(background);
    m_rectLst->setContentSize(list);
}

bool SigninRewardListLayer::onTouchBegan(Touch&)
{
    if (!isVisible() || !parent())
        return false;
    Director::instance().removePopup(this);
    sendOnBoard(DailySignNotifications::SHOW_CHARACTER);
    return true;
}
