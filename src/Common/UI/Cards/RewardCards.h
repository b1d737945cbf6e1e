#pragma once

#include "Common/UI/Cards/CardLayer.h"
#include "Main/Model/PlayerProxy.h"
#include "proto/common.h"

/// The large cards by which a fight's chest and result list, and a summon's reveal, show what was won. Null if they
/// cannot be made.
namespace RewardCards {

inline engine::Ref<CardLayer> cardLayer(const CardVO& card)
{
    const auto layer = CardLayer::createWithLoader();
    if (layer) {
        layer->m_nameFlashEnabled = false;
        layer->setData(&card);
    }
    return layer;
}

inline engine::Ref<CardLayer> fragmentLayer(const qv_proto::CardFragment& fragment)
{
    CardVO card;
    const auto layer = PlayerProxy::initCardVoWithFragment(card, fragment) ? cardLayer(card) : nullptr;
    if (layer) {
        layer->showDebrisMask();
        layer->showDebrisCount(fragment.count);
    }
    return layer;
}

} // namespace RewardCards
