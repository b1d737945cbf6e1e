/*
 * Shows the results of the last draw in a list with one result to a page, after an animation has
 * revealed them. The list is built on loading, hidden on entering while the animation lies over
 * the screen, and shown again when the animation signals its end. The results come from
 * ConsolidataProxy, while the type of summon and further draws go through SummonMediator.
 */
#include "Consolidate/View/SummonResultLayer.h"

#include "Common/UI/SystemNoticeLayer.h"
#include "Common/Util/Layouts.h"
#include "Consolidate/ConsolidataNotifications.h"
#include "Consolidate/Model/ConsolidataProxy.h"
#include "Consolidate/View/CardInfoLayer.h"
#include "Consolidate/View/CardMediators.h"
#include "Consolidate/View/SummonMediator.h"
#include "Consolidate/View/SummonResultAM.h"
#include "Main/Game.h"
#include "System/SystemNotifications.h"
#include "engine/layout/Binder.h"

using namespace engine;

namespace {

constexpr int kListPriority = 2;

std::string titleOf(LotteryType type)
{
    // Any type other than sky or land gets the "sprite" picture.
    const char* name = type == LotteryType::Sky ? "sky" : type == LotteryType::Land ? "earth" : "sprite";
    return fmt::format("allinternal/common/summon_{}_title.png", name);
}

const SystemNoticeLayer* newsStripOf(const Node& screen)
{
    // Looks at direct children only and takes the first strip found.
    for (const auto& child : screen.children())
        if (const auto* strip = dynamic_cast<const SystemNoticeLayer*>(child.get()))
            return strip;
    return nullptr;
}

} // namespace

/// The page of one result: all about a card, or the picture of anything else.
class SummonCardInfoListItem : public CardInfoListItem {
    void initUI() override
    {
        CardInfoListItem::initUI();
        m_equipWidget = EquipCardLayer::create();
        m_equipWidget->setPosition(CardInfoDataLayer::kSize.width / 2, CardInfoDataLayer::kSize.height / 2);
        addChild(m_equipWidget);
    }
    void refreshUI() override
    {
        const SummonVO& result = *getData<SummonVO>();
        showCard(result.m_card);
        // Set both ways on each refresh, so a page that showed equipment before does not keep its
        // picture over a card.
        m_equipWidget->setVisible(!result.m_card);
        if (!result.m_card)
            showSummonedItem(*m_equipWidget, result);
    }

    Ref<EquipCardLayer> m_equipWidget;
};

Ref<SummonResultLayer> SummonResultLayer::create()
{
    return readLayout<SummonResultLayer>(kLayout);
}

void SummonResultLayer::bind(Binder& layout)
{
    layout.member("titleSprite", m_titleSprite);
    layout.member("originItem", m_originItem);
    layout.selector("onBackListClick", &SummonResultLayer::goBack);
    layout.selector("onClose", &SummonResultLayer::goBack);
    layout.selector("onNavigationClick", &SummonResultLayer::navigate);
    layout.selector("onSummonOnce", [] { mediator<SummonMediator>().draw(1); });
    layout.selector("onSummonNine", [] { mediator<SummonMediator>().draw(SummonMediator::kManyDraws); });
}

void SummonResultLayer::onLoaded()
{
    // The layer keeps its own list, which both the pages and the animation use.
    m_results = proxy<ConsolidataProxy>().m_summonResults;
    m_titleSprite->setImage(titleOf(mediator<SummonMediator>().m_lotteryType));

    const Size page = m_originItem->contentSize();
    // The view and each item take the same size, that of the placeholder, so one result fills a
    // page.
    m_resultList = make<ListContainer<SummonVO>>(page, page, Size{}, LayoutType::OneRow, make<SummonCardInfoListItem>,
                                                 kListPriority);
    m_resultList->setDateProvider(m_results);
    m_resultList->m_selectDelegate = this;
    m_originItem->addChild(m_resultList);
}

void SummonResultLayer::selectHandler(int)
{
    mvc::send(ModuleNames::CONSOLIDATA, ConsolidataNotifications::SHOW_CARD_DETAIL);
}

void SummonResultLayer::onEnter()
{
    GameScreen::onEnter();
    keepTitleBelowNews();
    mediator<ConsolidataUIMediator>().m_changeModeSignal.emit(true, false);
    _showMovie();
}

void SummonResultLayer::keepTitleBelowNews()
{
    // Where the window cuts the scene's top, as a 640 x 960 one does, the news comes down into the title bar, over the
    // top of the title's picture, which is taller than a title's words. The picture then shrinks about its foot.
    const SystemNoticeLayer* news = newsStripOf(*this);
    const Node* bar = m_titleSprite->parent();
    if (!news || !bar)
        return;
    const Rect title = m_titleSprite->boundingBox();
    // The title's box is measured in its parent's space, so the foot of the news must be brought
    // into that space before the two are compared.
    const float newsFoot = bar->toLocal({0, news->worldBox().minY()}).y;
    // Nothing to do if the news ends above the picture. If it reaches down to the picture's foot,
    // no height would be left to shrink into.
    if (title.maxY() <= newsFoot || newsFoot <= title.minY())
        return;
    // With a title from 10 to 70 and the news ending at 50, the height becomes 40 and the scale 40
    // / 60 of what it was. An anchor in the middle then puts the picture at 10 + 0.5 * 40 = 30, so
    // its foot stays at 10.
    const float height = newsFoot - title.minY();
    m_titleSprite->setScale(m_titleSprite->scale() * height / title.size.height);
    m_titleSprite->setPositionY(title.minY() + m_titleSprite->anchor().y * height);
}

void SummonResultLayer::_showMovie()
{
    const auto animation = SummonResultAM::create(m_results, mediator<SummonMediator>().m_lotteryType);
    // Without results there is no animation and so no signal to bring the list back, hence the
    // return before the list is hidden.
    if (!animation)
        return;
    // Touches are turned off along with the view, so that the list can't be paged or selected
    // behind the animation.
    showList(false);
    m_amLayer = animation;
    animation->m_completeSignal.connect(this, &SummonResultLayer::_onMovieComplete);
    addChild(animation);
}

void SummonResultLayer::_onMovieComplete()
{
    m_amLayer->removeFromParent();
    showList(true);
    // Pages count from 1 and renderAt() from 0. There may be no page to scroll, which the test
    // covers.
    if (auto* page = static_cast<CardInfoListItem*>(m_resultList->renderAt(m_resultList->currentPage() - 1)))
        page->scrollToView();
    // Sent only after the reveal, so nothing that answers it comes up during the animation.
    mvc::send(ModuleNames::SYSTEM, SystemNotifications::CHECK_SHARE);
}

void SummonResultLayer::showList(bool visible)
{
    m_resultList->setVisible(visible);
    m_resultList->setTouchEnabled(visible);
}

void SummonResultLayer::goBack()
{
    mvc::send(ModuleNames::CONSOLIDATA, ConsolidataNotifications::SHOW_SUMMON);
}

void SummonResultLayer::navigate()
{
    // Leaving through the navigation clears the sky pearl gain, whereas goBack() leaves it as it
    // is.
    proxy<ConsolidataProxy>().m_skyPearlGain = 0;
    GameScreen::navigate();
}
