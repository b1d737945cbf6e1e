#pragma once

#include "Main/Model/CardVO.h"
#include "engine/scene/Layer.h"
#include "proto/common.h"

#include <span>
#include <string>

namespace engine {
class Label;
class Sprite;
} // namespace engine

/// The thumbnail of a card, which many screens show: `<include file="home_card.ccbi"/>`.
class HomeCardLayer : public engine::Layer {
public:
    /// Whether the level takes turns with the growth mark. Set it before `setData`.
    bool m_showGrowth = true;

    /// Shows a copy of the card, with the level hidden.
    void setData(const CardVO* card);
    /// Null until it has been given one.
    const CardVO* card() const { return m_card; }

    /// 0 leaves the mark as it is.
    void setStar(int star);
    void setBorder(const CardVO* card);
    void setElement(quorvel::Element element);
    void setProfession(quorvel::Profession profession);
    /// A thumbnail that is not enabled is grey.
    void setEnable(bool enabled);
    void setLevelVisible(bool visible) { m_levelBox->setVisible(visible); }
    /// Marks the card as a fragment, for good.
    void showDebrisMask();
    bool isTouchInside(const engine::Touch& touch) const { return containsWorldPoint(touch.location()); }

    /// Shows a player's team in a row of thumbnails, its empty slots left out and the level shown. A card that no table
    /// knows keeps its place, hidden; the thumbnails beyond the team are hidden.
    static void showTeam(std::span<const qv_proto::CardMiniInfo> team, std::span<const engine::Ref<HomeCardLayer>> row);
    /// The same, in the five thumbnails tagged from `firstTag` under `holder`.
    static void showTeam(std::span<const qv_proto::CardMiniInfo> team, engine::Node& holder, int firstTag);
    /// The picture that a thumbnail shows of a card: its own, or the one for a card that has none.
    static std::string pictureFile(int templateId);

    void bind(engine::Binder& layout) override;
    void onLoaded() override;

private:
    void showLevel(int level, int growth);

    engine::Ref<CardVO> m_card;
    engine::Ref<engine::Sprite> m_picture;
    engine::Ref<engine::Sprite> m_star;
    engine::Ref<engine::Sprite> m_border;
    engine::Ref<engine::Sprite> m_element;
    engine::Ref<engine::Sprite> m_profession;
    engine::Ref<engine::Node> m_levelBox;
    engine::Ref<engine::Node> m_levelCaption;
    engine::Ref<engine::Label> m_level;
    engine::Ref<engine::Label> m_growth;
    engine::Ref<engine::Node> m_leaderFlag;
    engine::Ref<engine::Sprite> m_debrisMask;
};
