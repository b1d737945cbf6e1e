/*
 * Fills a popup, built from a layout file, with up to three cards and a name and star label for
 * each. setCards() turns ids into card data, asks rowOf() for scale and spacing, and then places
 * widgets and labels together. It uses the nodes that bind() fetched, so the layout must be loaded
 * first.
 */
#include "Common/UI/WindowRewardLayer.h"

#include "Common/UI/Cards/CardLayer.h"
#include "Common/UI/Cards/CardResourceUtil.h"
#include "Common/UI/FittedRow.h"
#include "Common/Util/Layouts.h"
#include "Main/Game.h"
#include "Main/Model/PlayerProxy.h"
#include "engine/layout/Binder.h"

using namespace engine;

namespace {

constexpr float kCardScale = 0.25f;
constexpr float kCardGap = 20;

} // namespace

Ref<WindowRewardLayer> WindowRewardLayer::create()
{
    return readLayout<WindowRewardLayer>("window_reward.ccbi");
}

void WindowRewardLayer::bind(Binder& layout)
{
    PopupLayer::bind(layout);
    layout.member("cardBox", m_cardBox);
    layout.member("tipsLabel", m_tips);
    layout.members("nameLabel{}", m_names);
    layout.members("starLabel{}", m_stars);
}

void WindowRewardLayer::onLoaded()
{
    closeOnTouchOutside();
}

void WindowRewardLayer::setCards(std::span<const int> templateIds)
{
    std::vector<Ref<CardVO>> cards;
    // The cut to three comes before the lookup, so an unknown id among the first three is not
    // replaced by a fourth: of four ids with the second unknown, two cards show.
    for (const int templateId : templateIds.first(std::min(templateIds.size(), kMostCards)))
        if (auto card = PlayerProxy::createCardVo(templateId))
            cards.push_back(std::move(card));

    m_cardBox->removeAllChildren();
    const Row row = rowOf(cards.size(), m_cardBox->contentSize().width);
    // Runs over all three places, not just the cards, so that labels left from a longer earlier
    // list are hidden.
    for (std::size_t i = 0; i < kMostCards; ++i) {
        m_names[i]->setVisible(i < cards.size());
        m_stars[i]->setVisible(i < cards.size());
        const auto widget = i < cards.size() ? CardLayer::createWithLoader() : nullptr;
        if (!widget)
            continue;
        const float x = row.firstX + i * row.step;
        widget->setData(cards[i]);
        widget->setScale(row.scale);
        widget->setPosition(x, CardLayer::kSize.height * row.scale / 2);
        m_cardBox->addChild(widget);

        m_names[i]->setText(cards[i]->m_name);
        m_names[i]->setColor(CardResourceUtil::nameColor(cards[i]->m_star));
        m_stars[i]->setText(tr("rewardBoxStar", "baal", cards[i]->m_star));
        // x counts from the left edge of the box, the labels' positions do not: with that edge at
        // 50, a card at x 100 has its labels at 150.
        for (Label* label : {m_names[i].get(), m_stars[i].get()})
            label->setPositionX(m_cardBox->boundingBox().minX() + x);
    }
}

WindowRewardLayer::Row WindowRewardLayer::rowOf(std::size_t count, float width)
{
    const FittedRow row = FittedRow::of(count, width, CardLayer::kSize.width * kCardScale, kCardGap);
    // Turns the fitted width back into a scale of the full card; a row that needs no shrinking
    // gives 0.25.
    return {.scale = row.width / CardLayer::kSize.width, .firstX = row.firstX, .step = row.step};
}
