/*
 * Offers the starting cards in an endless row and sends the chosen one to the server.
 * FirstCardListComponent keeps a fractional middle, the index that currently stands in the centre,
 * and derives each card's position, scale, depth and colour from its distance to it. Drags move
 * the middle directly, while buttons and released drags glide it to a whole index. The list emits
 * moved when it starts or continues to move and settled when it rests; SelectFirstCardLayer hides
 * its glow on the first and refreshes the name, picture and text on the second.
 */
#include "Login/View/SelectFirstCardLayer.h"

#include "Cinematic/Model/CinematicVO.h"
#include "Common/UI/Cards/CardLayer.h"
#include "Common/UI/Cards/CardResourceUtil.h"
#include "Main/Game.h"
#include "Main/Model/PlayerProxy.h"
#include "engine/action/Actions.h"
#include "engine/layout/Binder.h"
#include "engine/layout/Timelines.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/ClippingNode.h"
#include "net/service/NetRequest.h"

using namespace engine;

namespace {

constexpr int kStartingCards[] = {1030, 1014, 2017, 3342};
constexpr int kTouchPriority = 1;
constexpr float kGapBetweenSideCards = 5;
constexpr float kGlideSeconds = 0.2f;
/// A card whose scale is this close to that of a place counts as being there.
constexpr float kNearCentre = 0.05f, kNearSide = 0.1f;
constexpr Color kDimmed{110, 110, 110};
constexpr std::string_view kSelectSound = "600";

/// Empty for a profession that has no introduction.
std::string_view introductionOf(quorvel::Profession profession)
{
    switch (profession) {
    case quorvel::XIAN: return "xian";
    case quorvel::MO: return "mo";
    case quorvel::YAO: return "yao";
    case quorvel::LING: return "ling";
    default: return {};
    }
}

} // namespace

// The two marker nodes are only measured: the centre gives the large scale, the side gives the
// small one, the distance between them the first step, and the side's scaled width the steps
// beyond it.
FirstCardListComponent::FirstCardListComponent(Size viewSize, const Node& centre, const Node& side)
    : m_sideOffset(std::abs(centre.position().x - side.position().x)),
      m_slotWidth(side.contentSize().width * side.scale() + kGapBetweenSideCards),
      m_bigScale(centre.scale()),
      m_smallScale(side.scale())
{
    setContentSize(viewSize);
    enableTouches(kTouchPriority, false);
    initList();
}

void FirstCardListComponent::initList()
{
    const auto window = make<ClippingNode>();
    window->setContentSize(contentSize());
    addChild(window);
    for (const int templateId : kStartingCards) {
        const Ref<CardVO> card = PlayerProxy::createCardVo(templateId);
        const auto widget = card ? CardLayer::createWithLoader() : nullptr;
        // A card that cannot be made is left out. The wrapping therefore counts m_items and not
        // kStartingCards.
        if (!widget)
            continue;
        widget->setData(card, true);
        widget->setAnchor({0.5f, 0.5f});
        window->addChild(widget);
        m_items.push_back({card, widget});
    }
    _updataListData(m_middle);
}

const CardVO* FirstCardListComponent::selectedCard() const
{
    const int count = static_cast<int>(m_items.size());
    // The selected index is never wrapped while scrolling, so it may be negative or beyond the
    // end. With four cards, -1 becomes (-1 + 4) % 4 = 3. The test for zero comes first because a
    // remainder by zero is undefined.
    return count == 0 ? nullptr : m_items[(m_selectedIndex % count + count) % count].card.get();
}

void FirstCardListComponent::scroll(int direction)
{
    if (!m_isBusy)
        glideTo(m_selectedIndex + direction);
}

bool FirstCardListComponent::onTouchBegan(Touch& touch)
{
    if (m_isBusy || !containsWorldPoint(touch.location()))
        return false;
    // Busy from the first touch until _scheduleCompete, which blocks the buttons and further
    // touches during both the drag and the glide after it.
    m_isBusy = true;
    return true;
}

void FirstCardListComponent::onTouchMoved(Touch& touch)
{
    // Dragging left raises the middle, so the cards follow the finger and higher indices come in
    // from the right.
    _updataListData(m_middle - touch.delta().x / m_slotWidth);
    moved.emit();
}

void FirstCardListComponent::onTouchEnded(Touch& touch)
{
    // However short a drag is, it brings in another card.
    const int nearest = static_cast<int>(std::lround(m_middle));
    const float way = touch.travel().x;
    // From card 2, a drag to the left that brings the middle to 2.3 still rounds to 2, so the sign
    // of the travel adds one and card 3 comes in. At 2.7 the rounding alone gives 3. Without any
    // travel the index stays.
    glideTo(nearest != m_selectedIndex ? nearest : nearest + (way < 0) - (way > 0));
}

void FirstCardListComponent::onTouchCancelled(Touch&)
{
    // Glides back rather than stopping, so that the busy flag is cleared and settled brings back
    // the glow that moved has hidden.
    glideTo(m_selectedIndex);
}

void FirstCardListComponent::glideTo(int index)
{
    m_isBusy = true;
    m_selectedIndex = index;
    moved.emit();
    // The glide starts from the present middle, which after a drag lies between two cards, so the
    // row does not jump.
    runAction(act::sequence({act::tween(kGlideSeconds, m_middle, index, [this](float at) { _updataListData(at); }),
                             act::call(this, &FirstCardListComponent::_scheduleCompete)}));
}

void FirstCardListComponent::_scheduleCompete()
{
    m_isBusy = false;
    settled.emit();
}

// Lays out the whole row for a given middle; the opening layout, drags and glides all go through
// here. With no cards the loop does not run, so the division by the size never meets zero.
void FirstCardListComponent::_updataListData(float middle)
{
    m_middle = middle;
    for (float index = 0; const Item& item : m_items) {
        // Of all the places that a card has in the row, it shows in the one nearest to the middle.
        const float place = std::remainder(index++ - middle, static_cast<float>(m_items.size()));
        // Splits the distance into a part within one step of the centre and the rest. At place 2
        // the card stands one side offset plus one slot width to the right; at 0.5 it stands half
        // a side offset away, at a scale midway between big and small.
        const float inner = std::clamp(place, -1.0f, 1.0f);
        const float scale = mix(m_bigScale, m_smallScale, std::abs(inner));
        const bool isInFront = m_bigScale - scale <= kNearCentre;

        item.widget->setPosition(contentSize().center() +
                                 Vec2{inner * m_sideOffset + (place - inner) * m_slotWidth, 0});
        item.widget->setScale(scale);
        // With scales of 1 and 0.6, a card at place 0.1 has 0.96 and is in front with depth 2; at
        // 0.5 it has 0.8 and depth 1; at 1 it has 0.6 and depth 0. Cards that change places thus
        // pass over their neighbours.
        item.widget->setZOrder(isInFront ? 2 : scale - m_smallScale > kNearSide);
        item.widget->setColor(isInFront ? colors::White : kDimmed);
    }
}

void SelectFirstCardLayer::bind(Binder& layout)
{
    layout.member("professionInfoSprite", m_professionInfoSprite);
    layout.member("listContainer", m_listContainer);
    layout.member("leftCard", m_leftCard);
    layout.member("bigCard", m_bigCard);
    layout.member("nameLabel", m_nameLabel);
    layout.member("professionDescLabel", m_professionDescLabel);
    layout.member("backGlow", m_backGlow);
    // The buttons name the way the row moves: a click on the left raises the index, and the card
    // on the right comes to the centre.
    layout.selector("onLeftClick", [this] { m_list->scroll(1); });
    layout.selector("onRightClick", [this] { m_list->scroll(-1); });
    layout.selector("onEnterGame", &SelectFirstCardLayer::_onEnterGame);
}

void SelectFirstCardLayer::onLoaded()
{
    m_list = make<FirstCardListComponent>(m_listContainer->contentSize(), *m_bigCard, *m_leftCard);
    m_list->moved.connect(this, [this] { m_backGlow->setVisible(false); });
    m_list->settled.connect(this, &SelectFirstCardLayer::_cardSelectChangeHandler);
    m_listContainer->addChild(m_list);
    // Building the list emits no settled, so the first card's details are filled in by hand.
    _cardSelectChangeHandler();
}

void SelectFirstCardLayer::onEnter()
{
    Layer::onEnter();
    playTimeline(m_backGlow, "1");
}

void SelectFirstCardLayer::onTransitionFinished()
{
    reportScreenOpened(SceneId::SelectFirstCard);
}

void SelectFirstCardLayer::onExit()
{
    Layer::onExit();
    // Nothing comes back here either: the cards that were not chosen, 1.4 MB of pictures each, go with the change to
    // home rather than in its second frame, all but those that the renderer's atlas holds.
    std::vector<std::string> pictures;
    for (const int templateId : kStartingCards)
        pictures.push_back(CardResourceUtil::cardArtPath(templateId));
    TextureCache::instance().forgetAtNextChange(pictures, TextureCache::Release::AtOnce, TextureCache::Atlas::Spared);
}

void SelectFirstCardLayer::_cardSelectChangeHandler()
{
    const CardVO* card = m_list->selectedCard();
    if (!card)
        return;
    m_backGlow->setVisible(true);
    m_nameLabel->setText(card->m_name);

    const std::string_view profession = introductionOf(card->m_profession);
    // The name is already set at this point; picture, description and sound are skipped for a
    // profession without an introduction.
    if (profession.empty())
        return logError("error int(cardVo->prof) error {}", static_cast<int>(card->m_profession));
    m_professionInfoSprite->setImage(fmt::format("UI/all_bg/select_card_info_bg_{}.jpg", profession));
    m_professionDescLabel->setText(tr(fmt::format("{}Desc", profession), "profession"));
    playSound(kSelectSound);
}

void SelectFirstCardLayer::_onEnterGame()
{
    // Sends the id of the player's card object and not the template id from kStartingCards. With
    // an empty list nothing is sent.
    if (const CardVO* card = m_list->selectedCard())
        NetRequest::sendChooseFirstCard(card->m_pttId);
}
