/*
 * Builds the large picture of a card from a layout and fills its parts from a CardVO.
 * createWithLoader() reads the layout, bind() stores the named nodes and onLoaded() lets colour
 * and opacity pass down; the setters use those nodes, so they need a bound layer. Once on stage, a
 * scheduled check of the scale decides whether the name flashes or hides. The static functions
 * that list picture files let a caller load them before the card is shown.
 */
#include "Common/UI/Cards/CardLayer.h"

#include "Common/UI/Cards/CardResourceUtil.h"
#include "Common/UI/SequenceSprite.h"
#include "Common/Util/FilterUtil.h"
#include "Common/Util/Layouts.h"
#include "Consolidate/ConsolidataNotifications.h"
#include "Main/Game.h"
#include "Main/Model/CardVO.h"
#include "engine/action/Actions.h"
#include "engine/base/Log.h"
#include "engine/input/Touch.h"
#include "engine/layout/Binder.h"
#include "engine/layout/LayoutFiles.h"
#include "engine/render/SpriteFrame.h"

#include <algorithm>
#include <iterator>

using namespace engine;

namespace {

/// The top left corners of the border's pieces.
constexpr auto kPieceCorners =
    std::to_array<Vec2>({{0, 722}, {133, 721}, {455, 728}, {0, 594}, {493, 680}, {0, 55}, {329, 176}});
constexpr const char* kBestCardPictures = "effects/best_card/PIC_%02d.png";
constexpr int kBestCardFrames = 24;
constexpr float kBestCardEffectScale = 3.15f;
constexpr float kStarStep = 30;
/// The black border says it all: such a card shows no stars.
constexpr int kTopStar = 8;

// Sets the flags on the nodes present at the call. Stars and borders added later still follow, as
// the node that holds them already passes its look on.
void cascadeLook(Node* node)
{
    node->setCascadeOpacity(true);
    node->setCascadeColor(true);
    for (Node* child : node->children())
        cascadeLook(child);
}

// Greys the sprites that are in the tree now; what setStar() or setBorder() adds afterwards comes
// in colour, so this goes after the setters.
void greyOut(Node* node)
{
    if (dynamic_cast<Sprite*>(node))
        FilterUtil::setGray(node);
    for (Node* child : node->children())
        greyOut(child);
}

} // namespace

CardLayerFrame::CardLayerFrame(std::string_view colorKey)
{
    setContentSize(CardLayer::kSize);
    SpriteFrameCache::instance().addSheet(kSheet);
    // The index ties a piece to its corner: for "lv", piece 2 is card_dakuang_lv_02.png with its
    // top left at (455, 728).
    for (std::size_t i = 0; i < kPieceCorners.size(); ++i) {
        const auto piece = Sprite::createWithFrame(fmt::format("card_dakuang_{}_0{}.png", colorKey, i));
        piece->setAnchor({0, 1});
        piece->setPosition(kPieceCorners[i]);
        addChild(piece);
    }
    cascadeLook(this);
}

Ref<CardLayerFrame> CardLayerFrame::create(std::string_view colorKey)
{
    return make<CardLayerFrame>(colorKey);
}

Ref<CardLayer> CardLayer::createWithLoader()
{
    return readLayout<CardLayer>(kLayout);
}

std::vector<std::string> CardLayer::picturesOf(int templateId)
{
    std::vector<std::string> pictures = sheetPictures();
    pictures.push_back(CardResourceUtil::cardArtPath(templateId));
    return pictures;
}

std::vector<std::string> CardLayer::sheetPictures()
{
    std::vector<std::string> pictures;
    for (const char* sheet : {CardLayerFrame::kSheet, CardResourceUtil::kIconSheet}) {
        if (std::string picture = SpriteFrameCache::instance().pictureOf(sheet); !picture.empty())
            pictures.push_back(std::move(picture));
    }
    return pictures;
}

std::vector<std::string> CardLayer::picturesWithLayoutOf(int templateId)
{
    std::vector<std::string> pictures = layoutPictureFiles(kLayout);
    std::ranges::move(picturesOf(templateId), std::back_inserter(pictures));
    return pictures;
}

void CardLayer::bind(Binder& layout)
{
    layout.member("orginItem", m_art);
    layout.member("debrisMask", m_debrisMask);
    layout.member("outline", m_outline);
    layout.member("border", m_border);
    layout.member("elementSprite", m_element);
    layout.member("job", m_job);
    layout.member("star_box", m_starBox);
    layout.member("cardNameNode", m_nameNode);
    layout.member("cardNameTxt", m_name);
    layout.member("debrisCountNode", m_debrisCountNode);
    layout.member("debrisCountLabel", m_debrisCount);
    layout.member("freeLight", m_freeLight);
    layout.member("freeIcon", m_freeIcon);
}

void CardLayer::onLoaded()
{
    cascadeLook(this);
}

void CardLayer::onEnter()
{
    Node::onEnter();
    followScale();
    schedule(&CardLayer::watchScale);
}

// Acts just on a change to or from scale 1; without the comparison the flash would restart at each
// call and stay at the beginning of its fade.
void CardLayer::watchScale()
{
    if (m_atFullSize != (scaleX() == 1))
        followScale();
}

void CardLayer::followScale()
{
    // The state is recorded even when the name is kept, or watchScale() would come back here at
    // each call.
    m_atFullSize = scaleX() == 1;
    if (m_nameKept)
        return;
    if (m_atFullSize)
        showCardNameNode();
    else
        hideCardNameNode();
}

void CardLayer::setData(const CardVO* card, bool withArt)
{
    if (!card)
        return;
    // Without `withArt` the texture is set to null, which drops the last card's picture and does
    // not merely skip the loading.
    setMainCardTexture(withArt ? CardResourceUtil::getCardTexture(card->m_pttId) : nullptr);
    // The border goes by colorStar() but the stars by the card's own number, so a JING card gets
    // the border of 0 stars and still shows its stars.
    setBorder(card);
    setStar(card->m_star);
    setElement(card->m_element);
    setJob(card->m_profession);
    setCardName(card->m_name);

    m_debrisMask->setVisible(card->m_isFragment);
    m_freeIcon->setVisible(card->m_isFragment && card->m_isFree);
    m_freeLight->setVisible(m_freeIcon->isVisible());
    // The number is shown from 2 on; a single fragment is told by the mask alone.
    if (card->m_isFragment && card->m_rewardCount > 1)
        showDebrisCount(card->m_rewardCount);
    else
        hideDebrisCount();
}

void CardLayer::setMainCardTexture(Texture* texture)
{
    m_art->setTexture(texture);
}

void CardLayer::setBorder(const CardVO* card)
{
    setBorder(CardResourceUtil::colorStar(*card));
}

void CardLayer::setBorder(int star)
{
    m_border->removeAllChildren();
    m_border->addChild(CardLayerFrame::create(CardResourceUtil::starColorKey(star)));
}

void CardLayer::setStar(int star)
{
    m_starBox->removeAllChildren();
    // The old stars are gone by now, so a top card ends with an empty box. Below that, 3 stars
    // stand at x = 30, 60 and 90.
    if (star >= kTopStar)
        return;
    for (int i = 1; i <= star; ++i) {
        const auto sprite = CardResourceUtil::makeStar();
        sprite->setPositionX(i * kStarStep);
        m_starBox->addChild(sprite);
    }
}

void CardLayer::setElement(quorvel::Element element)
{
    CardResourceUtil::showElement(m_element, element);
}

void CardLayer::setJob(quorvel::Profession profession)
{
    CardResourceUtil::showProfession(m_job, profession);
}

void CardLayer::setCardName(std::string_view name)
{
    m_name->setText(name);
}

void CardLayer::showCardNameNode()
{
    if (!m_nameFlashEnabled)
        return;
    // Cuts off a flash under way and starts again from opacity 0. The whole flash lasts 0.2 + 1 +
    // 1.5 = 2.7 s.
    hideCardNameNode();
    m_nameNode->runAction(
        act::sequence({act::show(), act::fadeIn(0.2f), act::delay(1), act::fadeOut(1.5f), act::hide()}));
}

void CardLayer::keepCardNameShown()
{
    // From here on followScale() leaves the name alone; direct calls to showCardNameNode() or
    // hideCardNameNode() still take effect.
    m_nameKept = true;
    m_nameNode->stopAllActions();
    m_nameNode->setOpacity(255);
    m_nameNode->setVisible(true);
}

void CardLayer::hideCardNameNode()
{
    m_nameNode->stopAllActions();
    m_nameNode->setOpacity(0);
    m_nameNode->setVisible(false);
}

void CardLayer::displayBestCard(bool loop)
{
    const auto effect = SequenceSprite::create(20, kBestCardFrames, kBestCardPictures);
    effect->m_isLoop = loop;
    effect->setScale(kBestCardEffectScale);
    effect->setPosition(kSize.center());
    effect->play();
    addChild(effect);
}

std::vector<std::string> CardLayer::bestCardPictures()
{
    // Takes the same pattern and number of frames as displayBestCard(), so that the files named
    // here are the ones it plays.
    return SequenceSprite::pictureFiles(kBestCardPictures, kBestCardFrames);
}

void CardLayer::showDebrisMask()
{
    m_debrisMask->setVisible(true);
}

void CardLayer::hideDebrisMask()
{
    m_debrisMask->setVisible(false);
}

void CardLayer::showDebrisCount(int count)
{
    m_debrisCount->setText(std::to_string(count));
    m_debrisCountNode->setVisible(true);
}

void CardLayer::hideDebrisCount()
{
    m_debrisCountNode->setVisible(false);
}

void CardLayer::showOutLine()
{
    m_outline->setVisible(true);
}

void CardLayer::setGray()
{
    greyOut(this);
}

bool CardLayer::isTouchInside(const Touch& touch) const
{
    return containsWorldPoint(touch.location());
}

void showCardSummary(CardVO* card)
{
    if (!card)
        return;
    // Written to the caller's own card, and not put back afterwards.
    card->m_showDevelop = false;
    mvc::send(ModuleNames::CONSOLIDATA, ConsolidataNotifications::SHOW_SIMPLE_CARD_INFO, card);
}
