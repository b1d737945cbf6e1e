/*
 * Draws the cheer screen and turns its taps into notifications. Loading builds the carousel from
 * sample nodes in the layout and then selects slot 0. selectSlot is the centre of it all: loading,
 * the carousel's settled signal and the mediator all lead there, and it shows a card, a free slot
 * or a locked slot. The cards and the unlock count are read from TacticProxy at the time of
 * drawing, so a change in the proxy shows after the next call. A tap that asks for another card
 * sends no slot with it, so the receiver has to ask selectedSlot().
 */
#include "Tactic/View/TacticFurnaceLayer.h"

#include "Character/Model/CharacterProxy.h"
#include "Cinematic/Model/CinematicVO.h"
#include "Common/KbrResLoader/Config.h"
#include "Common/UI/Cards/CardLayer.h"
#include "Common/Util/Layouts.h"
#include "Common/Util/Saturate.h"
#include "Common/Util/StringUtil.h"
#include "Consolidate/ConsolidataNotifications.h"
#include "Main/Controller/ReplyCommand.h"
#include "Main/Model/CardPower.h"
#include "Tactic/Model/TacticProxy.h"
#include "Tactic/TacticNotifications.h"
#include "Tactic/View/FurnaceListComponent.h"

using namespace engine;

namespace {

constexpr int kCheerNotLoadedError = 33001;
constexpr Color kLockedTalent{100, 100, 100};

// The base is widened to 64 bits, so the four bonuses are added without overflowing an int, and
// saturate narrows each total afterwards. An attack of 1000 with bonuses of 50, 30, 200 and 20
// counts as 1300. Speed and the training bonus take no part.
int powerOf(const CardVO& card)
{
    const auto total = [](std::int64_t base, const CardVO::Bonus& bonus) {
        return saturate(base + bonus.talent + bonus.team + bonus.equip + bonus.equipSet);
    };
    return cardPower(card.m_profession, total(card.m_attack, card.m_attackBonus),
                     total(card.m_defence, card.m_defenceBonus), total(card.m_hp, card.m_hpBonus));
}

} // namespace

Ref<TacticFurnaceLayer> TacticFurnaceLayer::create()
{
    return readLayout<TacticFurnaceLayer, CardLayer, TacticMenu>(kLayout);
}

void TacticFurnaceLayer::bind(Binder& layout)
{
    bindTitleBar(layout);
    layout.selector("onChangeClick", &TacticFurnaceLayer::onChangeClick);
    layout.selector("onCardInfoClick", &TacticFurnaceLayer::onCardInfoClick);
    layout.member("menu", m_menu);
    layout.member("listContainer", m_listContainer);
    layout.member("bigCard", m_bigCard);
    layout.member("leftCard", m_leftCard);
    layout.member("blankSprite", m_blankSprite);
    layout.member("lockSprite", m_lockSprite);

    layout.member("infoNode", m_infoNode);
    layout.member("Card", m_card);
    layout.member("cardNameTxt", m_cardNameTxt);
    layout.member("advanceTimeTxt", m_advanceTimeTxt);
    layout.member("skillNameTxt", m_skillNameTxt);
    layout.member("cardBattleTxt", m_cardBattleTxt);
    layout.members("tianfuTxt{}", m_talents);
    // The first two sets follow the selected card: its stats, and the share of them that it gives.
    // The third belongs to the whole screen and is filled in onEnter.
    m_statistics.bind(layout, "Txt");
    m_shares.bind(layout, "AddLabel");
    m_sums.bindNamed(layout, {"hpBuffLabel", "attackBuffLabel", "defenseBuffLabel", "speedBuffLabel"});

    layout.member("below_show", m_belowShow);
    layout.member("left_show", m_leftShow);
    layout.member("clickTipsTxt", m_clickTipsTxt);
    layout.member("lockTipsTxt", m_lockTipsTxt);
    layout.member("tipsEffectButton", m_tipsEffectButton);
    layout.member("shangzhenNumTxt", m_shangzhenNumTxt);

    // The order of both arrays must match showElementValues, which fills the labels by index.
    // Element 0 at place 0 is huo_value_high below and left_huo_high on the left, and it takes the
    // hundreds.
    constexpr std::array kElements{"huo", "mu", "shui"};
    constexpr std::array kPlaces{"high", "mid", "low"};
    for (std::size_t element = 0; element < kElements.size(); ++element) {
        for (std::size_t place = 0; place < kPlaces.size(); ++place) {
            layout.member(fmt::format("{}_value_{}", kElements[element], kPlaces[place]),
                          m_belowDigits[element][place]);
            layout.member(fmt::format("left_{}_{}", kElements[element], kPlaces[place]), m_leftDigits[element][place]);
        }
    }
}

// The carousel has to exist before selectSlot, which uses it without a check.
void TacticFurnaceLayer::onLoaded()
{
    m_menu->setCurrentMenu(TactiMenuName::Cheer);
    buildCarousel();
    selectSlot(0);
    showElementValues();
    m_shangzhenNumTxt->setText(
        fmt::format("{}/{}", proxy<TacticProxy>().getFurnaceCount(), TacticProxy::getFurnaceUnlockCount()));
}

void TacticFurnaceLayer::buildCarousel()
{
    constexpr float kRoomBetweenCards = 40;
    // The gap is the distance between the two sample cards: with the big one at x 320 and the left
    // one at 100 it is 220. A cell is as wide as a side card after scaling, plus the room between
    // cards.
    const FurnaceListComponent::Shape shape{.centreScale = m_bigCard->scale(),
                                            .sideScale = m_leftCard->scale(),
                                            .gap = m_bigCard->position().x - m_leftCard->position().x,
                                            .cellWidth =
                                                CardLayer::kSize.width * m_leftCard->scale() + kRoomBetweenCards};
    m_carousel = make<FurnaceListComponent>(m_listContainer->contentSize(), shape);
    m_listContainer->addChild(m_carousel);
    m_carousel->initFurnaceList(TacticProxy::m_cheerSlotCount, m_blankSprite->texture(), m_lockSprite->texture());
    m_carousel->setData(proxy<TacticProxy>().m_cheerCards, TacticProxy::getFurnaceUnlockCount());
    // Connected after the carousel has its data, so nothing that it signals while being filled
    // reaches this layer.
    m_carousel->settled.connect(this, &TacticFurnaceLayer::selectSlot);
    m_carousel->tapped.connect(this, &TacticFurnaceLayer::onChangeClick);
}

void TacticFurnaceLayer::onEnter()
{
    TacticScreen::onEnter();
    m_sums.show(proxy<TacticProxy>().cheerSums());
    // The screen opens all the same; the player is just told that the cheer cards have not been
    // loaded.
    if (!proxy<TacticProxy>().m_cheerLoaded)
        showServerError(kCheerNotLoadedError);
}

void TacticFurnaceLayer::onTransitionFinished()
{
    reportScreenOpened(SceneId::TacticFurnace);
}

void TacticFurnaceLayer::onExit()
{
    // Takes back the flag that TacticMenu::onFurnaceClick sets.
    proxy<CharacterProxy>().m_furnaceShown = false;
    TacticScreen::onExit();
}

int TacticFurnaceLayer::selectedSlot() const
{
    return m_carousel->getCurrentSelectedIndex();
}

void TacticFurnaceLayer::selectSlot(int slot)
{
    m_carousel->setSelectedIndex(slot);
    // The slot is read back from the carousel, because what is drawn below must belong to the card
    // in its middle, whatever number was asked for.
    slot = selectedSlot();
    CardVO* card = proxy<TacticProxy>().m_cheerCards[slot];
    // A slot that holds a card does not count as locked, whatever the unlock count. With 3 slots
    // unlocked, an empty slot 2 is free and an empty slot 3 is locked.
    const bool isLocked = !card && slot >= TacticProxy::getFurnaceUnlockCount();
    const bool isFree = !card && !isLocked;

    m_leftShow->setVisible(slot == 0);
    m_infoNode->setVisible(card != nullptr);
    m_belowShow->setVisible(!card);
    m_clickTipsTxt->setVisible(isFree);
    m_tipsEffectButton->setVisible(isFree);
    m_lockTipsTxt->setVisible(isLocked);
    if (card)
        showCard(*card);
    else if (isLocked)
        showUnlockLevel(slot);
}

void TacticFurnaceLayer::showCard(CardVO& card)
{
    // Comes first, so that the power and the stats below are read from the card after its update.
    card.updateTacticBaseValue();
    m_card->setData(&card);
    CardLabels::showName(m_cardNameTxt, m_advanceTimeTxt, card);
    const auto* skill = configRow<qv_res::Skill>(card.m_skill);
    m_skillNameTxt->setText(skill ? skill->name : "");
    m_cardBattleTxt->setText(std::to_string(powerOf(card)));
    showTalents(card);

    auto values = CardRules::statsOf(card);
    m_statistics.show(values);
    // The same array is reused for the shares, so the full stats must be shown before this loop.
    // The division drops the remainder: with a divisor of 10, 1239 would become 123.
    for (int& value : values)
        value /= TacticProxy::kCheerShareDivisor;
    m_shares.show(values);
}

// A talent above the card's level is greyed: one of level 30 is grey on a card of level 29 and
// white from level 30. An id without a row leaves its label empty, which also clears the name left
// by the previous card.
void TacticFurnaceLayer::showTalents(const CardVO& card)
{
    for (std::size_t index = 0; index < m_talents.size(); ++index) {
        const auto* talent = configTable<qv_res::Inborn>().find(card.m_inborn[index]);
        m_talents[index]->setText(talent ? talent->name : "");
        m_talents[index]->setColor(talent && talent->level > card.m_level ? kLockedTalent : colors::White);
    }
}

void TacticFurnaceLayer::showUnlockLevel(int slot)
{
    // Slots count from 0 and the table goes by number of slots, so slot 4 asks for the level that
    // opens 5 slots. A result of 0 is treated as a missing entry and leaves the label as it is.
    const int level = TacticProxy::getFurnaceUnlockLevel(slot + 1);
    if (level == 0) {
        logError("ERROR: can't find FurnaceUnlockLevel for {} slots", slot + 1);
        return;
    }
    m_lockTipsTxt->setText(ParamterStrUtil::replaceParams(tr("furnaceUnlockTips", "tactic"), {std::to_string(level)}));
}

void TacticFurnaceLayer::showElementValues()
{
    const auto values = proxy<CharacterProxy>().getKalpaInfo().each_element_kalpa_value();
    for (std::size_t element = 0; element < values.size(); ++element) {
        // Splits a value into one digit for each label: 347 gives 3, 4 and 7, and 52 gives 0, 5
        // and 2. The first label takes everything from the hundreds up.
        const std::array digits{values[element] / 100, values[element] % 100 / 10, values[element] % 10};
        for (std::size_t place = 0; place < digits.size(); ++place) {
            m_belowDigits[element][place]->setText(std::to_string(digits[place]));
            m_leftDigits[element][place]->setText(std::to_string(digits[place]));
        }
    }
}

void TacticFurnaceLayer::onChangeClick()
{
    // Serves both the button and a tap on the carousel. A locked slot is ignored without a
    // message, since its unlock level is already on the screen.
    if (selectedSlot() < TacticProxy::getFurnaceUnlockCount())
        mvc::send(ModuleNames::TACTIC, TacticNotifications::CHANGE_TACTIC_FURNACE);
}

void TacticFurnaceLayer::onCardInfoClick()
{
    if (const CardVO* card = proxy<TacticProxy>().m_cheerCards[selectedSlot()])
        mvc::send(ModuleNames::CONSOLIDATA, ConsolidataNotifications::SHOW_SIMPLE_CARD_INFO, card);
}
