/*
 * Shows a paged grid of emoji whose taps are emitted as numbers, and a small card about one
 * player. The panel takes sizes and positions from marker nodes of its layout and builds the list
 * and the page dots from them; scrolling the list moves the lit dot. The card opens empty, is
 * filled by setPlayerInfo once the details arrive, and closes itself when a touch ends. Both need
 * their layout loaded before they enter the scene.
 */
#include "Common/UI/Chat/ChatEmojiLayer.h"

#include "Common/UI/Chat/ChatSentence.h"
#include "Common/UI/Gestures.h"
#include "Common/UI/NumericComponent.h"
#include "Common/Util/CharacterSourceUtil.h"
#include "Common/Util/Layouts.h"
#include "Main/Game.h"
#include "Main/Model/PlayerProxy.h"
#include "engine/action/Actions.h"
#include "engine/layout/Binder.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Sprite.h"
#include "engine/text/Label.h"
#include "engine/widget/Button.h"
#include "net/service/NetRequest.h"
#include "proto/chat.h"

using namespace engine;

namespace {

constexpr float kEmojiScale = 0.7f;
constexpr int kPageDotsZ = 10;
constexpr float kDotGap = 10;
constexpr int kPopupTouchPriority = -10;
constexpr float kFadeSeconds = 0.08f;
constexpr std::uint8_t kDim = 128;
// The highest level without the glow, as the test is for greater.
constexpr int kGlowingVipLevel = 8;
constexpr Color kHighVip{255, 48, 48};

/// An emoji's number, as the list holds it.
class EmojiNumber : public Object {
public:
    explicit EmojiNumber(int number) : number(number) {}
    const int number;
};

Vec2 bottomLeftOf(const Node& node)
{
    return node.boundingBox().origin;
}

} // namespace

// Picture 0 fills the cell until refreshUI puts in the one of its data. The static size and path
// are read here, so the panel sets them before it makes its list.
void EmojiItemNode::initUI()
{
    setContentSize(emojiItemSize);
    m_sprite = Sprite::create(EmojiChatNode::picturePath("0"));
    m_sprite->setScale(kEmojiScale);
    m_sprite->setPosition(emojiItemSize.width / 2, emojiItemSize.height / 2);
    addChild(m_sprite);
}

// Without data, or when the texture does not load, the cell keeps the picture it had.
void EmojiItemNode::refreshUI()
{
    const auto* number = getData<EmojiNumber>();
    if (!number || !m_sprite)
        return;
    const std::string path = EmojiChatNode::picturePath(std::to_string(number->number));
    if (Texture* texture = TextureCache::instance().load(path))
        m_sprite->setTexture(texture);
    else
        logError("error, define getCacheTexture getTextureFailed! {}", path);
}

// Only logs. The tap takes effect in the layer, which is the list's select delegate.
void EmojiItemNode::selectHandler(bool)
{
    logDebug("selectHandler:{}", dataIndex());
}

EmojiPageComponent::EmojiPageComponent(Texture* selected, Texture* normal) : m_selected(selected), m_normal(normal) {}

// Builds the row anew and lights the first dot. With dots 12 wide, three pages stand at 0, 22 and
// 44, and the row is 66 wide, as the gap after the last dot counts too. For a count of 0 the old
// content size stays.
void EmojiPageComponent::setToptalPage(int count)
{
    for (const auto& dot : m_dots)
        dot->removeFromParent();
    m_dots.clear();
    for (int page = 0; page < count; ++page) {
        auto dot = make<Sprite>(m_normal.get());
        dot->setAnchor({0, 0});
        dot->setPosition((dot->contentSize().width + kDotGap) * static_cast<float>(page), 0);
        addChild(dot);
        m_dots.push_back(dot);
    }
    if (!m_dots.empty())
        setContentSize({(m_dots.front()->contentSize().width + kDotGap) * static_cast<float>(count),
                        m_dots.front()->contentSize().height});
    m_currentPage = 1;
    setCurrentPage(1);
}

// Pages count from 1. A number outside the row is remembered but lights no dot.
void EmojiPageComponent::setCurrentPage(int page)
{
    const auto dot = [this](int number) -> Sprite* {
        return number >= 1 && number <= std::ssize(m_dots) ? m_dots[static_cast<std::size_t>(number - 1)].get()
                                                           : nullptr;
    };
    if (Sprite* old = dot(m_currentPage))
        old->setTexture(m_normal.get());
    m_currentPage = page;
    if (Sprite* lit = dot(m_currentPage))
        lit->setTexture(m_selected.get());
}

void ChatEmojiLayer::bind(Binder& layout)
{
    layout.member("listRect", m_listRect);
    layout.member("itemNode", m_itemNode);
    layout.member("pageNormalItem", m_pageNormalItem);
    layout.member("pageSelectedItem", m_pageSelectedItem);
}

void ChatEmojiLayer::onLoaded()
{
    EmojiItemNode::emojiItemSize = m_itemNode->contentSize();
    // The emoji in chat texts read the same path, so loading a panel sets it for them as well.
    EmojiChatNode::EMOJI_PATH = "allinternal/chat/Face/%s@2x.png";
    m_list = make<ListContainer<Object>>(m_listRect->contentSize(), m_itemNode->contentSize(), Size{}, LayoutType::Grid,
                                         make<EmojiItemNode>, 0);
    m_list->setPosition(bottomLeftOf(*m_listRect));
    m_list->m_selectDelegate = this;
    m_list->m_scrollDelegate = this;
    addChild(m_list);
    // These two markers are done with once the list has their size and position. The page markers
    // are only hidden, and onEnter reads a position from one of them again.
    m_listRect->removeFromParent();
    m_itemNode->removeFromParent();

    m_pages = make<EmojiPageComponent>(m_pageSelectedItem->texture(), m_pageNormalItem->texture());
    m_pages->setAnchor({0.5f, 0.5f});
    m_pages->setPosition(m_pageSelectedItem->position());
    addChild(m_pages, kPageDotsZ);
    m_pageNormalItem->setVisible(false);
    m_pageSelectedItem->setVisible(false);

    // Takes touches on the panel so that they do not go on to what lies under it.
    auto swallow = ClickHandle::create(this, this);
    swallow->setTouchPriority(0);
    swallow->setSwallowsTouches(true);
    addChild(swallow);
}

// The numbers are made once and kept for later entries. The list gets its data before the dots are
// set, because their count is the list's page count.
void ChatEmojiLayer::onEnter()
{
    Layer::onEnter();
    if (m_emoji.empty())
        for (int number = 0; number < kEmojiCount; ++number)
            m_emoji.push_back(make<EmojiNumber>(number));
    m_list->setDateProvider(m_emoji);
    m_pages->setToptalPage(m_list->pageCount());
    m_pages->setCurrentPage(m_list->currentPage());
    m_pages->setPosition(m_pageSelectedItem->position());
}

// The index can serve as the emoji's number because onEnter fills m_emoji from 0 upwards without
// gaps.
void ChatEmojiLayer::selectHandler(int index)
{
    attached.emit(index);
}

void ChatEmojiLayer::didScroll(int)
{
    m_pages->setCurrentPage(m_list->currentPage());
}

void ChatEmojiLayer::showEmojiView()
{
    setVisible(true);
    m_list->setTouchEnabled(true);
    m_shown = true;
}

void ChatEmojiLayer::hideEmojiView()
{
    setVisible(false);
    // Hiding may be asked for before the layout is loaded, when there is no list yet.
    if (m_list)
        m_list->setTouchEnabled(false);
    m_shown = false;
}

// Returns null when the layout cannot be read. Otherwise the parent holds the card, and the
// details have to be passed in later.
Ref<ChatPlayerInfoLayer> ChatPlayerInfoLayer::popUp(Vec2 point, Node* parent, Rect area, std::uint64_t playerId)
{
    auto popup = readLayout<ChatPlayerInfoLayer>(kLayoutFile);
    if (!popup)
        return nullptr;
    popup->m_playerId = playerId;
    // The player cannot be his own friend: decided now, not when his details come.
    popup->m_addFriendButton->setEnabled(playerId != PlayerProxy::ACTOR_ID);
    popup->setPosition(point);
    parent->addChild(popup);
    // Measured after addChild, since world positions depend on the parent. A card whose top is at
    // 620 in an area ending at 600 moves by -20. The top is tested first, so a card that sticks
    // out on both sides is aligned with the area's top.
    const Rect card{popup->toWorld(bottomLeftOf(*popup->m_contentNode)), popup->m_contentNode->contentSize()};
    const Rect bounds{parent->toWorld(area.origin), area.size};
    if (card.maxY() > bounds.maxY())
        popup->ajustPos(bounds.maxY() - card.maxY());
    else if (card.minY() < bounds.minY())
        popup->ajustPos(bounds.minY() - card.minY());
    return popup;
}

void ChatPlayerInfoLayer::bind(Binder& layout)
{
    layout.member("arrowSprite", m_arrowSprite);
    layout.member("contentNode", m_contentNode);
    layout.member("glowBack", m_glowBack);
    layout.member("glowAm", m_glowAm);
    layout.member("vipSprite", m_vipSprite);
    layout.member("vipNumSprite", m_vipNumSprite);
    layout.member("ballImage", m_ballImage);
    layout.member("nameLabel", m_nameLabel);
    layout.member("levelLabel", m_levelLabel);
    layout.member("combatForceLabel", m_combatForceLabel);
    layout.member("addFriendButton", m_addFriendButton);
}

void ChatPlayerInfoLayer::onLoaded()
{
    m_vipNumSprite->setVisible(false);
    m_glowBack->setVisible(false);
    m_glowAm->setVisible(false);
    m_vipNumber = NumericComponent::create(NumericComponent::kVipDigits);
    m_vipNumber->setPosition(m_vipNumSprite->position());
    m_vipNumber->setScale(m_vipNumSprite->scale());
    m_contentNode->addChild(m_vipNumber);
    // Lets the fade that onEnter runs on this node reach its children.
    m_contentNode->setCascadeOpacity(true);
    enableTouches(kPopupTouchPriority, false);
}

void ChatPlayerInfoLayer::onEnter()
{
    Layer::onEnter();
    m_contentNode->setOpacity(0);
    m_contentNode->runAction(act::fadeIn(kFadeSeconds));
    m_arrowSprite->setOpacity(0);
    m_arrowSprite->runAction(act::fadeIn(kFadeSeconds));
    // Details that came before the card entered the scene are kept; a plain false would blank
    // them.
    setState(m_hasInfo);
}

// The false case empties the texts, while the true case only shows the picture, so setPlayerInfo
// fills the labels itself.
void ChatPlayerInfoLayer::setState(bool hasInfo)
{
    if (!hasInfo) {
        m_nameLabel->setText("");
        m_levelLabel->setText("");
        m_combatForceLabel->setText("");
        m_vipSprite->setOpacity(kDim);
    }
    m_ballImage->setVisible(hasInfo);
}

void ChatPlayerInfoLayer::setPlayerInfo(const qv_proto::QueryPlayerExtraInfoAck& details)
{
    m_hasInfo = true;
    m_nameLabel->setText(ombrel_kbr::textOf(details.name));
    m_combatForceLabel->setText(std::to_string(details.gear_score));
    m_levelLabel->setText(std::to_string(details.level));
    m_vipNumber->setVlaue(details.vip_level);
    CharacterSourceUtil::showFull(m_ballImage.get(), static_cast<std::uint32_t>(details.avatar));
    m_vipSprite->setOpacity(255);
    m_vipNumber->setOpacity(255);
    // Level 0 is dimmed, 1 to 8 keep full opacity and their colour, and from 9 on the glow and the
    // tint are added.
    if (details.vip_level == 0) {
        m_vipSprite->setOpacity(kDim);
        m_vipNumber->setOpacity(kDim);
    } else if (details.vip_level > kGlowingVipLevel) {
        m_glowAm->setVisible(true);
        m_glowBack->setVisible(true);
        m_vipSprite->setColor(kHighVip);
        m_vipNumber->setColor(kHighVip);
    }
    setState(true);
}

void ChatPlayerInfoLayer::ajustPos(float dy)
{
    m_contentNode->setPositionY(m_contentNode->position().y + dy);
}

// The friend request goes out as the touch begins, not as it ends. Returning true claims the
// touch, so its end arrives here and closes the card, on the button as elsewhere.
bool ChatPlayerInfoLayer::onTouchBegan(Touch& touch)
{
    if (m_addFriendButton->isEnabled() && isTouchOn(m_addFriendButton, touch))
        NetRequest::sendFriendAddReq(m_playerId);
    return true;
}

void ChatPlayerInfoLayer::onTouchEnded(Touch&)
{
    close();
}

void ChatPlayerInfoLayer::close()
{
    // A listener of closed, or the removal from the parent, may drop the last other reference;
    // this one keeps the object alive until the method returns.
    const Ref<ChatPlayerInfoLayer> self = this;
    closed.emit();
    removeFromParent();
}
