#pragma once

#include "Common/UI/GameScreen.h"
#include "engine/widget/ListView.h"

class SimpleRichLabelTTF;
namespace engine {
class Button;
}

/// One piece of news: when it happened, and one of the wordings of its kind with the names and numbers put in.
class GuildNewsItemLayer : public engine::TableViewCell {
public:
    static constexpr const char* kLayout = "guild_news_item.ccbi";

    static engine::Ref<GuildNewsItemLayer> create();
    void setData(int index);

    void bind(engine::Binder& layout) override;

    /// The template with the first "{$i}" of each parameter i replaced.
    static std::string fillParams(std::string text, std::span<const std::string_view> params);
    /// "2024-06-05 12:00:00", in the phone's time zone.
    static std::string localTimeText(std::int64_t time);

private:
    engine::Ref<engine::Label> m_contentLabel, m_timeLabel;
    engine::Ref<SimpleRichLabelTTF> m_content;
};

/// The guild's news, newest first. Opening it clears the red dot of news.
class GuildNewsLayer : public GameScreen {
public:
    static constexpr const char* kLayout = "guild_news.ccbi";
    static constexpr float kRowGap = 22;

    static engine::Ref<GuildNewsLayer> create();
    void refreshUI();

    void bind(engine::Binder& layout) override;
    void onLoaded() override;

private:
    class List;

    void goBack() override;
    void navigate() override;

    engine::Ref<engine::Node> m_scrollRect;
    engine::Ref<engine::Label> m_emptyTips;
    engine::Ref<engine::Button> m_backButton, m_homeButton;
    engine::Ref<List> m_list;
};
