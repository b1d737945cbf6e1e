#pragma once

#include "engine/scene/Layer.h"
#include "engine/text/Label.h"
#include "engine/widget/EditBox.h"

class RoleCarousel;

/// The screen on which a new player picks a sex, a portrait and a name.
class CreateRoleLayer : public engine::Layer {
public:
    /// Puts the default name, or the next generated one, into the field. False when one is wanted and none is left.
    bool showRadName();

    void bind(engine::Binder& layout) override;
    void onLoaded() override;
    void onEnter() override;
    void onTransitionFinished() override;
    void onBackKey() override;

private:
    enum class Sex : std::uint8_t { Female, Male };

    void addCarousel();
    void addNameBox();
    void showSex();
    /// The kind of role in front, and what it is like.
    void showRole();
    void _changeSex(Sex sex);
    void showLights(bool shown);
    void onCarouselSettled();
    void requestNames() const;
    void suggest(std::string_view name);
    void _onClickRadName();
    void _onEnterGame();
    void _onBack();
    /// Lifts the field above the soft keyboard. The height is in pixels.
    void winChangeCallbackHandler(int fullHeight, int visibleHeight);

    engine::Ref<engine::Node> m_backButton;
    engine::Ref<engine::Node> m_light;
    engine::Ref<engine::Node> m_blueLight;
    engine::Ref<engine::Node> m_upGlowNode;
    engine::Ref<engine::Node> m_touchAreaNode;
    engine::Ref<engine::Node> m_inputNode;
    engine::Ref<engine::Label> m_userName;
    engine::Ref<engine::Label> m_roleName;
    engine::Ref<engine::Label> m_roleRemark;
    engine::Ref<engine::Node> m_checkBoxBgLeft;
    engine::Ref<engine::Node> m_checkBoxBgRight;
    engine::Ref<engine::EditBox> m_nameBox;
    engine::Ref<RoleCarousel> m_carousel;

    Sex m_sex = Sex::Female;
    bool m_wantsRandomName = false;
    std::string m_replaceableName; ///< Any other text in the field is the player's own, and stays.
};
