/*
 * Shows one page of development lines and keeps its price, countdown and buy button in step with
 * the model. initPage asks the server for fresh data, builds the buttons from the tables and
 * selects a line. From then on a change of line, a purchase and the end of a countdown lead to
 * updatePage, which reads the line and the upgrade again through Development. The layer itself
 * holds little more than the page, the selected type and the countdown, so updatePage can be
 * called whenever the model has changed.
 */
#include "Character/View/CharacterImproveLayer.h"

#include "Cinematic/Model/CinematicVO.h"
#include "Common/KbrResLoader/Config.h"
#include "Common/UI/Amounts.h"
#include "Main/Game.h"
#include "Main/Global.h"
#include "Main/Model/PlayerProxy.h"
#include "Main/Model/Purse.h"
#include "System/VIPFuncGuide.h"
#include "engine/io/FileSystem.h"
#include "engine/layout/Binder.h"
#include "proto/Codes.h"

#include <algorithm>
#include <cstdint>

using namespace engine;

namespace {

constexpr Size kButtonSize{338, 118};
constexpr float kButtonMargin = 16;

std::string buttonPicture(std::string_view icon, bool lit)
{
    // The bool prints as 0 or 1, so the lit picture of an icon "abc" is abc_1.png. A line without
    // a picture of its own falls back to a shared one.
    const std::string own = fmt::format("allinternal/character/{}_{:d}.png", icon, lit);
    return FileSystem::instance().exists(own) ? own : fmt::format("allinternal/character/jili_{:d}.png", lit);
}

Ref<Button> typeButton(const tabButtons& line)
{
    const auto button = Button::create(buttonPicture(line.icon, false));
    for (const ControlState state : {ControlState::Highlighted, ControlState::Disabled})
        button->setBackground(buttonPicture(line.icon, true), state);
    button->setContentSize({kButtonSize.width * Global::g_scale, kButtonSize.height * Global::g_scale});
    // Disabled means selected here, so the button shows its lit picture instead of turning grey.
    button->setGreyWhenDisabled(false);
    button->setTag(line.type);
    button->setName(line.icon);
    return button;
}

} // namespace

void CharacterImproveLayer::bind(Binder& layout)
{
    layout.member("details", m_details);
    layout.member("emptyNote", m_emptyNote);
    layout.member("experienceBox", m_experienceBox);
    layout.member("experienceLabel", m_experienceLabel);
    layout.member("toNextLevelLabel", m_toNextLevelLabel);
    layout.member("xiaoguo2", m_secondCaption);
    layout.member("typeCount", m_typeCount);
    layout.member("improveButton", m_improveButton);
    layout.member("countTimeLabel", m_countTimeLabel);
    layout.member("typeNameLabel", m_typeNameLabel);
    layout.member("typeLevelLabel", m_typeLevelLabel);
    m_effect.bind(layout, "effectLabel_xuefang");
    m_effect2.bind(layout, "effectLabel_gongsu");
    layout.member("requireTimeLabel", m_requireTimeLabel);
    layout.member("requireSilverLabel", m_requireSilverLabel);
    layout.member("requireLevelLabel", m_requireLevelLabel);
    layout.member("rangeLabel", m_rangeLabel);
    layout.member("typeList", m_typeList);
    layout.member("typeListBox", m_typeListBox);
    layout.member("icon", m_icon);
    layout.member("clearCdButton", m_clearCdButton);
    layout.selector("onImprove", &CharacterImproveLayer::_onImprove);
    layout.selector("onClearCdClick", &CharacterImproveLayer::_onClearCdClick);
}

void CharacterImproveLayer::onLoaded()
{
    m_scrollView = make<ScrollView>(m_typeListBox->contentSize(), m_typeList);
    m_scrollView->setDirection(ScrollDirection::Vertical);
    m_typeListBox->addChild(m_scrollView);
    m_improveButton->setEnabled(false);
}

void CharacterImproveLayer::onExit()
{
    // The end of the countdown calls updatePage, so it is let go when the layer leaves the screen.
    m_countDown = nullptr;
    Layer::onExit();
}

void CharacterImproveLayer::initPage(CharacterTabType tab)
{
    m_page = tab;
    Development::askForInformation(tab);
    // The kalpa page is given no lines here, although getPageButtons knows some, and so shows the
    // empty note.
    const auto lines = tab == CHARACTER_TAB_CROSS ? std::vector<tabButtons>{} : CharacterProxy::getPageButtons(tab);
    m_details->setVisible(!lines.empty());
    m_emptyNote->setVisible(lines.empty());
    m_experienceBox->setVisible(false);
    if (tab == CHARACTER_TAB_EXPERIENCE)
        showExperience();
    if (lines.empty())
        return;
    addTypeButtons(lines);
    // Buttons are stacked from the bottom, so the last line is the one at the top of the list.
    switchType(lines.back().type);
}

void CharacterImproveLayer::showExperience()
{
    const PlayerVO& player = proxy<PlayerProxy>().player();
    const auto* level = configRow<qv_res::Character>(player.getLv());
    if (!level)
        return;
    m_experienceBox->setVisible(true);
    m_experienceLabel->setText(tr("experience", "character", player.m_exp, +level->xp));
    // The last row of the table is the highest level.
    const bool isHighest = !configTable<qv_res::Character>().find(player.getLv() + 1);
    m_toNextLevelLabel->setVisible(!isHighest);
    // A garbled reply may hold any experience; what is left to the next level lies between none and the level's.
    const auto toNext = std::clamp<std::int64_t>(std::int64_t{level->xp} - player.m_exp, 0, std::max(level->xp, 0));
    m_toNextLevelLabel->setText(tr("toNextLevel", "character", static_cast<int>(toNext), player.getLv() + 1));
}

/// From the bottom up.
void CharacterImproveLayer::addTypeButtons(const std::vector<tabButtons>& lines)
{
    const Size box = m_typeListBox->contentSize();
    const float margin = std::floor(kButtonMargin * Global::g_scale);
    // At scale 1 two buttons fill 16 to 134 and 166 to 284. y ends at 316, and taking off one
    // margin leaves a container of 300, with 16 free at the top as at the bottom.
    float y = margin;
    for (const tabButtons& line : lines) {
        const auto button = typeButton(line);
        button->setPosition(box.width / 2, y + button->contentSize().height / 2);
        button->clicked.connect(this, [this](Control* sender) { switchType(sender->tag()); });
        m_typeList->addChild(button);
        y += std::floor(button->contentSize().height) + 2 * margin;
    }
    m_scrollView->setContainerSize({box.width, y - margin});
    // Aligns the top of the container with the top of the box: a container of 300 in a box of 250
    // starts at -50.
    m_scrollView->setContentOffset({0, box.height - (y - margin)});
}

void CharacterImproveLayer::switchType(int type)
{
    // The old button is enabled before the new one is disabled; the other way round, choosing the
    // same type twice would leave it enabled.
    if (auto* previous = m_typeList->childByTag<Button>(m_selectedType))
        previous->setEnabled(true);
    m_selectedType = type;
    if (auto* selected = m_typeList->childByTag<Button>(type))
        selected->setEnabled(false);
    updatePage();
}

void CharacterImproveLayer::updatePage()
{
    const DevelopmentLine line = Development::lineOf(m_page, m_selectedType);
    showLine(line);
    // Must come before the button is decided, since a running countdown blocks it.
    restartCountDown();

    const PlayerVO& player = proxy<PlayerProxy>().player();
    const bool hasStone = Purse::canAfford(qv_proto::MONEY_STONE, line.stone);
    const bool hasLevel = player.getLv() >= line.levelRequired;
    showCost(m_typeCount, player.m_stone, hasStone);
    showCost(m_requireLevelLabel, line.levelRequired, hasLevel);
    // A complete line still shows its last price, so nextId has to be tested as well. isBuying
    // keeps the button off between the purchase and its settlement.
    m_improveButton->setEnabled(hasStone && hasLevel && !m_countDown && line.nextId != 0 &&
                                !Development::isBuying(m_page));
}

void CharacterImproveLayer::showLine(const DevelopmentLine& line)
{
    m_effect.show(line.effect);
    m_effect2.show(line.effect2);
    m_secondCaption->setVisible(!line.effect2.empty());
    m_rangeLabel->setText(line.range);
    m_typeNameLabel->setText(line.name);
    m_typeLevelLabel->setText(std::to_string(line.level));
    m_requireSilverLabel->setText(std::to_string(line.stone));
    m_requireTimeLabel->setText(CountDownHelper::getCHTime(line.seconds));
    if (!line.icon.empty())
        m_icon->setImage(fmt::format("icon/ability/{}.png", line.icon));
}

void CharacterImproveLayer::restartCountDown()
{
    const auto [seconds, sinceMs] = Development::upgradeOf(m_page);
    m_countDown = CountDownHelper::create(seconds, m_countTimeLabel);
    // The time left is reckoned from sinceMs, when the reply came, so opening the page again does
    // not start the countdown afresh. After the end the model may still hold the same seconds, and
    // this test is what turns the countdown off.
    if (seconds > 0 && m_countDown->surplusTime(sinceMs) > 0) {
        m_countDown->setCompleteSelector(this, &CharacterImproveLayer::updatePage);
        m_countDown->start(sinceMs);
    } else {
        m_countDown = nullptr;
    }
    m_countTimeLabel->setVisible(m_countDown != nullptr);
    m_clearCdButton->setVisible(m_countDown != nullptr);
}

void CharacterImproveLayer::_onImprove()
{
    reportGuidedTouch();
    // The line is read again at the tap instead of being stored. buy takes the stone at once, so
    // the update below already shows the smaller amount and a disabled button; if the request was
    // not queued, the stone is back by then.
    Development::buy(m_page, Development::lineOf(m_page, m_selectedType));
    updatePage();
}

void CharacterImproveLayer::_onClearCdClick()
{
    if (!VIPFuncGuide::checkVipOpen(VipFunc::ClearCharacterCd) || !m_countDown || m_countDown->remaining() <= 0)
        return;
    // The price follows the time left when the box is opened. The request itself is left to the
    // callback.
    VIPFuncGuide::showConfirmBox(VIPFuncGuide::Purchase::ClearCharacterCd,
                                 callback(this, &CharacterImproveLayer::_onDoFuncHandler),
                                 VIPProxy::getCharacterClearCdConsume(m_countDown->remaining()));
}
