#pragma once

#include "Common/UI/Cards/CardLabels.h"
#include "Common/UI/Cards/CardLayer.h"
#include "engine/widget/Button.h"
#include "engine/widget/ScrollView.h"

#include <string>
#include <vector>

/// One page of all that there is to know of a card, `kSize` large. A tap on the card shows it alone at full size, and
/// another brings the details back; every page follows `ConsolidataUIMediator::m_changeModeSignal`.
///
/// A layout includes "card_info_data.ccbi", and is read with this class and CardLayer among the nested ones.
class CardInfoDataLayer : public engine::Layer {
public:
    static constexpr engine::Size kSize{640, 770};
    static constexpr const char* kLayout = "card_info_data.ccbi";

    /// What a page of the card reads as it is made, to be decoded ahead: its layout's pictures, the large card's with
    /// its sheets, and the skill's icon. The card's art is not among them, since setCardData() can load it in the
    /// background.
    static std::vector<std::string> picturesOf(const CardVO& card);

    /// Fills all but the talents, which are slow to make. With `artLater`, a picture that is not at hand is loaded in
    /// the background.
    void setCardData(CardVO* card, bool artLater = false);
    /// These list the card's talents, and take them away.
    void setInbornInfo();
    void setInbornHide() { m_talents->container()->removeAllChildren(); }
    /// Shows them once the player has stopped swiping.
    void showTalentsWhenStill();
    /// Colours the statistics that a talent raises.
    void markBoostedStats();
    void showQuestButtons(bool visible);
    /// Makes the way back from a campaign lead to this card's summary, and not to the card information screen.
    void returnToSummary() { m_returnsToSummary = true; }
    void onChangeMode(bool large, bool animated);
    /// In the large view, flashes the card's name.
    void flashName();

    void bind(engine::Binder& layout) override;
    void onLoaded() override;
    bool onTouchBegan(engine::Touch& touch) override;
    void onTouchEnded(engine::Touch& touch) override;

private:
    /// A campaign that may drop the card.
    struct Source {
        int level = -1;
        engine::Ref<engine::Button> button;
        engine::Ref<engine::Label> label;
    };

    void showBigCard(bool animated);
    void showBase(bool animated);
    void moveCard(engine::Vec2 place, float scale, bool animated);

    void onElementClick();
    void onProfClick();
    void onSkillClick();

    void showArt(bool later);
    void showKinds();
    void showSkill();
    void showSources();
    void checkStillness();
    void openCampaign(std::string_view module, std::string_view notification, int level);

    engine::Ref<CardVO> m_card;
    bool m_large = false;
    bool m_returnsToSummary = false;
    int m_artLoad = 0;
    Source m_story, m_elite;

    StatLabels m_stats;
    engine::Ref<CardLayer> m_cardLayer;
    engine::Ref<engine::ScrollView> m_talents;
    engine::Ref<engine::Button> m_elementButton, m_profButton;
    engine::Ref<engine::Node> m_details, m_tagNode, m_maxLevelFlag;
    engine::Ref<engine::Sprite> m_skillIcon, m_elementIcon, m_profIcon;
    engine::Ref<engine::Label> m_name, m_growth, m_level, m_description, m_skillName;
};
