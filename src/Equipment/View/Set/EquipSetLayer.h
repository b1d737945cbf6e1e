#pragma once

// The set page, on which the player dresses the formation's cards, and its read-only twin for another player's team.

#include "Common/UI/GameScreen.h"
#include "Common/UI/PopupLayer.h"
#include "Main/Model/CardVO.h"
#include "engine/scene/Sprite.h"
#include "proto/common.h"
#include "proto/equipment.h"

#include <array>

class CardLayer;
class EquipCardComponent;
class HintBubble;
namespace engine {
class Button;
}

/// One of the four slots, each for one type of equipment: an item's icon, level and main value, or the marks of an
/// empty slot. An item whose set bonus counts for the card glows.
class EquipSetItem : public engine::Layer {
public:
    void setSlotType(int type) { m_slotType = type; }
    int slotType() const { return m_slotType; }
    /// 0 for none.
    std::uint64_t equipId() const { return m_equipId; }

    /// The slot's picture alone, as on another player's team.
    void setEmpty();
    /// The slot's picture, with the marks that it can take an item.
    void setDefualt();
    void setEquipData(const qv_proto::Equipment& item, bool bonus);
    void setEquipData(const qv_proto::EquipMiniInfo& item);
    /// Marks an item that the card did not wear before; the mark stays until the slot is emptied.
    void playNewAddAnimation();
    bool showsNewItem() const { return m_newEffect != nullptr; }
    bool showsSetBonus() const { return m_bonusEffect != nullptr; }

    void bind(engine::Binder& layout) override;

private:
    void showIcon(int templateId, int shownStar);
    void showSlotPicture(bool canArm);
    void dropEffect(engine::Ref<engine::Node>& effect);

    int m_slotType = 1;
    std::uint64_t m_equipId = 0;
    engine::Ref<engine::Node> m_newEffect, m_bonusEffect;
    engine::Ref<engine::Sprite> m_equipIcon, m_outline, m_armSprite, m_canArmSprite;
    engine::Ref<engine::Node> m_infoNode;
    engine::Ref<engine::Label> m_levelLabel, m_buffLabel;
};

/// What both pages show of the selected card: heads, picture, name, level, four figures and four slots.
class EquipSetView {
public:
    static constexpr int kHeads = 5;

    void bind(engine::Binder& layout);
    EquipCardComponent* head(int tag) const;
    /// The head under the finger that shows a card, if any.
    EquipCardComponent* headAt(const engine::Touch& touch) const;
    void highlight(const CardVO* card) const;
    /// The card's name, level and figures; the bonuses must be worked out already.
    void showCardFigures(const CardVO& card) const;

protected:
    engine::Ref<CardLayer> m_cardLayer;
    engine::Ref<engine::Node> m_cardCompContainer;
    engine::Ref<engine::Sprite> m_tacticHighLight;
    std::array<engine::Ref<EquipSetItem>, 4> m_equipItems;
    engine::Ref<engine::Label> m_cardNameTxt, m_cardLevelLabel;
    std::array<engine::Ref<engine::Label>, 4> m_statTxts, m_statAddTxts; ///< hit points, attack, defence, speed
    engine::Ref<engine::Sprite> m_lvSprite, m_hpBarBg, m_atkBarBg, m_defBarBg, m_speedBarBg;
};

/// The set page of the formation's cards. It is built anew whenever the worn items change, and marks those that the
/// selected card did not wear in the set shown last (`EquipmentProxy::m_cur_armInfo`).
class EquipSetLayer : public GameScreen, private EquipSetView {
public:
    static constexpr const char* kLayout = "equip_set_page.ccbi";

    void setMainCardVo(CardVO* card);
    CardVO* mainCard() const { return m_mainCardVo.get(); }
    void refreshTeamInfo();
    void selectTacticCard(const CardVO* card);
    void refreshArmedEquip(const qv_proto::CardArmInfo* record);
    void refreshCardInfo();
    EquipSetItem* slot(int type) const { return m_equipItems[type - 1].get(); }

    /// The page makes way for a new one of itself, and so records no page to return to.
    void makeWayForNewPage() { m_leaving = true; }

    void bind(engine::Binder& layout) override;
    void onLoaded() override;
    void onEnter() override;
    void onExit() override;
    bool onTouchBegan(engine::Touch& touch) override;
    void onTouchEnded(engine::Touch& touch) override;

private:
    void goBack() override;
    bool _hasEquipWithOldList(std::uint64_t equipId) const;
    void onSlotTapped(const EquipSetItem& slot);

    /// A card may leave the player's list while the page shows it, when the cards are read again.
    engine::Ref<CardVO> m_mainCardVo;
    bool m_leaving = false;
    engine::Ref<engine::Button> m_equipBagButton, m_autoSetEquipButton, m_robScrollButton;
    engine::Ref<HintBubble> m_equipBubble;
};

/// Another player's team and what each card wears, from the reply to a look at it. Nothing can be changed.
class EquipSetShowLayer : public PopupLayer, private EquipSetView {
public:
    static constexpr const char* kLayout = "equip_set_show.ccbi";

    struct CardItem {
        std::uint64_t cardId = 0;
        engine::Ref<CardVO> card;
        const qv_proto::ArmedMiniCardInfo* armed = nullptr;
    };

    void setData(std::span<const qv_proto::ArmedMiniCardInfo> records);
    void setMainCardVo(CardVO* card);
    CardVO* mainCard() const { return m_mainCardVo.get(); }
    const std::vector<CardItem>& cardItems() const { return m_cardItems; }
    void refreshTeamInfo();
    EquipSetItem* slot(int type) const { return m_equipItems[type - 1].get(); }

    void bind(engine::Binder& layout) override;
    void onLoaded() override { closeOnBackKey(); }
    void onTouchEnded(engine::Touch& touch) override;

private:
    void refreshArmedEquip(const qv_proto::ArmedMiniCardInfo* record);
    void refreshCardInfo(const qv_proto::ArmedMiniCardInfo* record);

    engine::Ref<CardVO> m_mainCardVo;
    std::vector<qv_proto::ArmedMiniCardInfo> m_armedInfos;
    std::vector<CardItem> m_cardItems;
    engine::Ref<engine::Button> m_closeButton;
};
