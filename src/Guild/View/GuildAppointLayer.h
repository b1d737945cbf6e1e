#pragma once

#include "Common/UI/PopupLayer.h"
#include "proto/guild.h"

namespace engine {
class Button;
}

/// The window in which the guild master gives a member one of the three titles. Handing over the master's own title
/// asks first; the others are given at once. Every choice closes it.
class GuildAppointLayer : public PopupLayer {
public:
    static constexpr const char* kLayout = "guild_appoint.ccbi";

    static engine::Ref<GuildAppointLayer> create();
    /// The member, as the row showed them when the window opened.
    void setData(const qv_proto::GuildActor& member) { m_member = member; }

    void bind(engine::Binder& layout) override;
    void onEnter() override;
    void onBackKey() override { _onClick_Back(); }

private:
    void appoint(std::int8_t title);
    void _onClick_AppointLevel1();
    void _onClick_Back();

    qv_proto::GuildActor m_member{};
    engine::Ref<engine::Button> m_headButton, m_elderButton, m_memberButton, m_backButton;
};
