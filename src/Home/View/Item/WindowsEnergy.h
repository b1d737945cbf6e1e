#pragma once

#include "Common/UI/PopupLayer.h"
#include "Common/UI/SpendGuard.h"
#include "engine/scene/Sprite.h"
#include "engine/text/Label.h"
#include "engine/widget/Button.h"

/// Popup in which the player refills energy or PK points, with an item if the bag has enough, else with gold.
class WindowsEnergy : public PopupLayer {
public:
    enum class Type { Energy = 1, PK = 2 };

    static engine::Ref<WindowsEnergy> Create();

    void setType(Type type);
    void refreshUI();

    void bind(engine::Binder& layout) override;
    void onLoaded() override;

private:
    void _updateUIForEnergy();
    void _updateUIForPK();
    /// Gives whether the bag has the items.
    bool showMeans(int goodsId, int needed);
    void onUseItemClick();
    void onUseGoldClick();
    void onUseGoldForPKClick();
    void onUsePKClick();
    /// Asks for a restore unless the last one is unanswered; true when it was asked for.
    bool pay(const std::function<bool()>& request);

    Type m_type = Type::Energy;
    engine::Ref<engine::Node> m_back, m_bar, m_energyPage, m_pkPage;
    engine::Ref<engine::Button> m_itemBtn, m_goldBtn, m_pkBtn, m_goldForPKBtn;
    engine::Ref<engine::Label> m_value, m_goldNum, m_itemNum, m_useLimitNum;
    engine::Ref<engine::Label> m_useItem, m_useGold, m_useItemForPK, m_useGoldForPK;
    SpendGuard m_paying;
    engine::Ref<engine::Sprite> m_useItemNum, m_money1;
};
