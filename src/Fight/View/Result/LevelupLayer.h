#pragma once

// The screen of a new player level, and the prompts that send the player to fill a team slot that it has opened.

#include "Common/UI/PopupLayer.h"

#include <string>
#include <vector>

namespace engine {
class Label;
class Sprite;
} // namespace engine
namespace qv_proto {
struct DungeonRewardAck;
}

/// Shows what the hero has gained between the two levels of a chest reply. A touch or the back key closes it.
class LevelupLayer : public PopupLayer {
public:
    static constexpr int kZOrder = 5;
    static constexpr const char* kLayout = "quest_result_lvup_animation.ccbi";

    static engine::Ref<LevelupLayer> createLevelupLayer();
    /// What it reads as it opens: its layout's pictures and the hero's own, to be decoded ahead.
    static std::vector<std::string> pictures();
    /// Whether the fight is the one whose level-up the tutorial leads on to the formation.
    static bool isGuided();

    void setData(const qv_proto::DungeonRewardAck& ack);
    void close() override;

private:
    struct StatLabels {
        engine::Ref<engine::Label> value, gain;
        /// Gives the gain.
        int show(int before, int after) const;
    };

    void bind(engine::Binder& layout) override;
    void onEnter() override;
    void scaleOver();
    void floatGain(std::string_view nameKey, int gain, float delay);
    void showSecTacticView();

    engine::Ref<engine::Sprite> m_playerDisplay;
    engine::Ref<engine::Node> m_friendsRow;
    StatLabels m_hp, m_attack, m_defence, m_friends;
    bool m_isGuide = false;
    bool m_canClose = false;
};

/// One gain that floats up from the portrait when it is made visible.
class ResultListLevelUpItemLayer : public engine::Layer {
public:
    void setContent(std::string_view name, std::string_view value);
    void setVisible(bool visible) override;

private:
    void bind(engine::Binder& layout) override;

    engine::Ref<engine::Label> m_name, m_value;
};

/// The tutorial's last word: the only way on is to the formation.
class RemindSetTacticLayer : public PopupLayer {
public:
    static constexpr int kZOrder = 10;

protected:
    void bind(engine::Binder& layout) override;

private:
    void onEnter() override;

    engine::Ref<engine::Node> m_back;
};

/// The tutorial's first prompt, which can be declined in favour of the reminder.
class GuideSetTacticLayer : public RemindSetTacticLayer {
    void bind(engine::Binder& layout) override;
    void onIgnoreClick();
};

/// The prompt outside the tutorial. It takes only the touches on its button.
class LevelUpSetTacticLayer : public engine::Layer {
public:
    static engine::Ref<LevelUpSetTacticLayer> createLevelUpSetTacticLayer();

private:
    void bind(engine::Binder& layout) override;
};
