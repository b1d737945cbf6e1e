/*
 * Draws one card as a row of a list, for browsing as well as for picking cards to feed, evolve,
 * protect or sell. setCardData() fills the row, and the view type decides the note and whether
 * there is a check box. The box stays hidden until setChecked() shows it, which relies on what
 * _updateFlag() stored during setCardData(). So the view type has to be set before setCardData(),
 * and that has to come before setChecked().
 */
#include "Consolidate/View/CardListItem.h"

#include "Common/UI/Cards/CardResourceUtil.h"
#include "Common/Util/Layouts.h"
#include "Common/Util/StringUtil.h"
#include "Consolidate/Model/CardRules.h"
#include "Main/Game.h"
#include "engine/action/Actions.h"
#include "engine/layout/Binder.h"

using namespace engine;

namespace {

constexpr int kButtonPriority = 10;
/// The stars are the children with the tags 1 to this.
constexpr int kMostStars = 8;
constexpr float kGrowthGap = 10;

// The team wins over the furnace when both are set; with neither the note is empty.
std::string placeNote(const CardVO& card)
{
    if (card.m_isInTeam)
        return tr("inTacticTips", "consolidata");
    return card.m_isFurnace ? tr("inFurnaceTips", "consolidata") : "";
}

std::string priceNote(std::string_view key, int price)
{
    return ParamterStrUtil::replaceParams(tr(key, "consolidata"), {std::to_string(price)});
}

// An empty result makes _updateFlag() hide the note.
std::string noteOf(const CardVO& card, ViewType viewType)
{
    switch (viewType) {
    case VIEW_TYPE_BROWSE:
        // A new card that is already in the team or the furnace shows that place instead.
        return card.m_isNew && !card.m_isInTeam && !card.m_isFurnace ? tr("isNewTips", "consolidata") : placeNote(card);
    case VIEW_TYPE_TEAM:
    case VIEW_TYPE_CHEER:
    case VIEW_TYPE_FEED_MAIN: return placeNote(card);
    case VIEW_TYPE_EVOLVE_MAIN:
        // A card at full growth cannot be evolved, so it gets no note, not even for its place.
        if (!mayBeChecked(card, viewType))
            return {};
        return card.m_lacksLevel ? tr("lackLevelForUpTips", "consolidata") : placeNote(card);
    case VIEW_TYPE_FEED_MATERIAL: return tr("offerExpTips", "consolidata", CardRules::offeredExp(card));
    case VIEW_TYPE_SELL_SILVER: return priceNote("sellSilverTips", CardRules::price(card, SellFor::Silver));
    case VIEW_TYPE_SELL_STONE: return priceNote("sellStoneTips", CardRules::price(card, SellFor::Stone));
    default: return {};
    }
}

} // namespace

bool mayBeChecked(const CardVO& card, ViewType viewType)
{
    // At level 40 of 40 a card cannot be the one that is fed, yet it can still be checked as
    // material.
    if (viewType == VIEW_TYPE_FEED_MAIN)
        return card.m_level < card.m_maxLevel;
    return viewType != VIEW_TYPE_EVOLVE_MAIN || card.m_growth < CardVO::kMaxGrowth;
}

void CardListItemTemplate::bind(Binder& layout)
{
    layout.member("backButton", m_backButton);
    layout.member("headButton", m_headButton);
    layout.member("headGlowSprite", m_headGlow);
    layout.member("cardHead", m_head);
    layout.member("headDisableSprite", m_headDisable);
    layout.member("headBackSprite", m_headBack);
    layout.member("profBackSprite", m_profBack);
    layout.member("profSprite", m_prof);
    layout.member("elementSprite", m_element);
    layout.member("checkBoxSprite", m_checkBox);
    layout.member("nameTxt", m_name);
    layout.member("advanceTimeTxt", m_growth);
    layout.member("flagTxt", m_flag);
    layout.member("levelTxt", m_level);
    layout.member("hpTxt", m_hp);
    layout.member("atkTxt", m_attack);
    layout.member("defTxt", m_defence);
    layout.member("speedTxt", m_speed);
    layout.member("lvSprite", m_lvSprite);
    layout.member("protectedFlag", m_protectedFlag);
    layout.member("maxFlag", m_maxFlag);
}

void CardListItemTemplate::onLoaded()
{
    for (Button* button : {m_backButton.get(), m_headButton.get()}) {
        button->setTouchPriority(kButtonPriority);
        button->setZoomOnTouch(false);
    }
    m_headButton->stateChanged.connect(this, [this] { m_headGlow->setVisible(m_headButton->isHighlighted()); });
}

void CardListItemTemplate::setCardData(const CardVO* card)
{
    m_head->setTexture(CardResourceUtil::getCardHeadTexture(card->m_pttId));
    m_name->setText(card->m_name);
    m_name->setColor(CardResourceUtil::nameColor(*card));
    m_growth->setText(CardResourceUtil::growthText(*card));
    // Needs both texts in place, since it lines the growth up with the name.
    TextAlignUtil::alignNameGrowText(m_name, m_growth, kGrowthGap);
    m_level->setText(std::to_string(card->m_level));
    m_hp->setText(std::to_string(card->m_hp));
    m_attack->setText(std::to_string(card->m_attack));
    m_defence->setText(std::to_string(card->m_defence));
    m_speed->setText(std::to_string(card->m_speed));
    CardResourceUtil::showProfession(m_prof, card->m_profession);
    CardResourceUtil::showElement(m_element, card->m_element);
    _setLvMaxState(card->m_level >= card->m_maxLevel);
    _setStar(*card);
    _updateFlag(*card);
}

void CardListItemTemplate::_setStar(const CardVO& card)
{
    // Goes through all eight tags so that a row filled again also loses stars: with 5, tags 1 to 5
    // show and 6 to 8 hide. A missing child is skipped.
    for (int tag = 1; tag <= kMostStars; ++tag)
        if (Node* star = childByTag(tag))
            star->setVisible(tag <= card.m_star);

    // Kept within 0 to 8 because the number becomes part of a picture's name; 9 would be drawn as
    // 8.
    const int colorStar = std::clamp(CardResourceUtil::colorStar(card), 0, kMostStars);
    const std::string_view key = CardResourceUtil::starColorKey(colorStar);
    CardResourceUtil::showHeadFrame(m_headBack, colorStar);
    CardResourceUtil::showIcon(m_profBack, fmt::format("DBXKP_ZY_{}.png", key));
    m_backButton->setBackground(fmt::format("UI/all_button/zhanhunliebiao_dikuang_{}.png", colorStar));
}

void CardListItemTemplate::_setLvMaxState(bool atMaxLevel)
{
    // The row may be filled again for another card, so the old blinking is stopped first;
    // otherwise two loops would work on one opacity.
    m_maxFlag->stopAllActions();
    m_maxFlag->setVisible(atMaxLevel);
    m_maxFlag->setOpacity(0);
    // The flag's loop lasts 0.5 + 0.7 + 0.6 + 0.6 = 2.4 seconds and the level's below 0.6 + 1.1 +
    // 0.7 = 2.4, so they keep taking turns. Changing one sum alone would let them drift apart.
    if (atMaxLevel)
        m_maxFlag->runAction(
            act::forever(act::sequence({act::delay(0.5f), act::fadeIn(0.7f), act::fadeOut(0.6f), act::delay(0.6f)})));

    for (Node* level : std::initializer_list<Node*>{m_lvSprite, m_level}) {
        level->stopAllActions();
        // The stopped loop may have left the level half faded.
        level->setOpacity(kOpaque);
        if (atMaxLevel)
            level->runAction(act::forever(act::sequence({act::fadeOut(0.6f), act::delay(1.1f), act::fadeIn(0.7f)})));
    }
}

void CardListItemTemplate::_updateFlag(const CardVO& card)
{
    m_flag->setText(noteOf(card, m_viewType));
    m_flag->setVisible(!m_flag->text().empty());
    m_protectedFlag->setVisible(card.m_isProtected);
    // Remembered for setChecked(), which shows the box only where the card may be checked.
    m_hasCheckBox = mayBeChecked(card, m_viewType);
    m_checkBox->setVisible(false);
}

void CardListItemTemplate::setCheckAble(bool checkable)
{
    m_backButton->setEnabled(checkable);
    m_headDisable->setVisible(!checkable);
    m_checkBox->setColor(checkable ? colors::White : colors::Gray);
}

void CardListItemTemplate::setChecked(bool checked)
{
    m_checkBox->setVisible(m_hasCheckBox);
    m_checkBox->setImage(checked ? "allinternal/common/DGG_Checked.png" : "allinternal/common/DGG_UnChecked.png");
    // While protecting, the mark follows the check box rather than the card's own state.
    if (m_viewType == VIEW_TYPE_PROTECT)
        m_protectedFlag->setVisible(checked);
}

bool CardListItemTableViewCell::init()
{
    m_row = readLayout<CardListItemTemplate>("card_list_ListItem.ccbi");
    addChild(m_row);
    return m_row != nullptr;
}

bool CardListItemTableViewCell::isHeadTouchInside(const Touch& touch) const
{
    // Tested in world coordinates, so the cell's place in the scrolled list needs no correction.
    return m_row->getHeadSprite()->containsWorldPoint(touch.location());
}
