/*
 * Switches the loading row between its pull hint and its loading sign, so that one hides when the
 * other shows; bind() must have filled in both nodes before setState() or onEnter() runs.
 */
#include "Common/UI/RankLoadingItemLayer.h"

#include "Common/Util/Layouts.h"
#include "engine/text/Label.h"

using namespace engine;

Ref<RankLoadingItemLayer> createRankLoadingItemLayer()
{
    return readLayout<RankLoadingItemLayer>("ranking_loading_item.ccbi");
}

void RankLoadingItemLayer::bind(Binder& layout)
{
    layout.member("loadingNode", m_loadingNode);
    layout.member("dragTips", m_dragTips);
}

void RankLoadingItemLayer::setState(bool loading)
{
    m_loadingNode->setVisible(loading);
    m_dragTips->setVisible(!loading);
}

void RankLoadingItemLayer::onEnter()
{
    QCCTableViewLoadingItem::onEnter();
    setState(false);
}
