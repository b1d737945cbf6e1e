#pragma once

#include "Common/UI/ClickHandle.h"
#include "Common/UI/GameScreen.h"
#include "Common/UI/RowList.h"
#include "Equipment/View/ScrollListItems.h"

#include <span>
#include <vector>

class EquipComposeItemLayer;
struct EquipVO;

/// The page on which an item eats scrolls: the item with its bonuses now and the gain of one more scroll, the scrolls
/// eaten against those that its growth takes, and the scrolls that it accepts at its star and growth, each with the
/// number held and a button to feed one. The page knows the item by its id and looks it up on every refresh, so an
/// item that is sold, or that a new page of the list leaves out, empties the page instead of being read after it went.
class EquipEvolutionLayer : public GameScreen, public ClickDelegate {
public:
    static constexpr const char* kLayout = "equip_evolution_page.ccbi";

    enum State {
        NoEquip,   ///< nothing is shown
        CanEat,    ///< another scroll fits
        AtMax,     ///< beyond the last growth: nothing more
        EatenFull, ///< this growth has eaten all it takes, and the item must advance
    };

    static engine::Ref<EquipEvolutionLayer> Create();

    /// Null changes nothing.
    void setEquipVo(const EquipVO* equip);
    /// The glow of an item that has eaten, and the page drawn anew.
    void evolutionSuccess();
    void refreshScrollData();

    State state() const { return m_state; }
    std::uint32_t equipId() const { return m_equipId; }
    std::span<const qv_proto::Scroll> scrolls() const { return m_scrolls; }

    void bind(engine::Binder& layout) override;
    void onLoaded() override;
    void onExit() override;
    void clickHandler(engine::Node* node, const engine::Touch& touch) override;

private:
    struct BonusLine {
        engine::Ref<engine::Sprite> icon;
        engine::Ref<engine::Label> now, gain;
    };

    void goBack() override;
    const EquipVO* equip() const;
    void computeState();
    void showState();
    void showCurrent(const EquipVO& equip);
    void showGains(const EquipVO& equip);
    void clearGains();
    void onRowTapped(int index);

    std::uint32_t m_equipId = 0;
    State m_state = NoEquip;
    bool m_leavingBack = false;
    std::vector<qv_proto::Scroll> m_scrolls;
    engine::Ref<RowList<ScrollListItemLayer>> m_list;

    engine::Ref<EquipComposeItemLayer> m_composeLayer;
    engine::Ref<engine::Sprite> m_equipIcon, m_lvSprite;
    engine::Ref<engine::Node> m_equipSelectNode, m_countNode, m_countFullNode, m_listRect;
    engine::Ref<engine::Label> m_lvLabel, m_nameLabel, m_growLabel, m_scrollEatLabel;
    std::array<BonusLine, 2> m_bonusLines;
    engine::Ref<ScrollListItemLayer> m_originItem;
};
