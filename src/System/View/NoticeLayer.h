#pragma once

#include "Common/UI/PopupLayer.h"
#include "mvc/Roles.h"

class ScrollBarLayer;
namespace engine {
class Button;
class ColorLayer;
class ScrollView;
class Sprite;
} // namespace engine

/// The notice's pictures, one under the other at the width of the window, in a column that scrolls when it is taller.
/// Opening it counts as showing the notice: the four quiet hours start again.
class NoticeLayer : public PopupLayer {
public:
    static constexpr const char* kLayout = "mail_mainPage_item0.ccbi";
    static engine::Ref<NoticeLayer> create();

    /// Falls in from the top of the screen, showing the pictures that are on disk.
    void popup();
    /// The pictures shown, top first.
    std::vector<engine::Sprite*> pieces() const;

    void bind(engine::Binder& layout) override;
    void onLoaded() override;
    void onEnter() override;
    void onExit() override;
    void onBackKey() override;
    void onMenuKey() override;

private:
    void fill();
    void onCloseClick();

    engine::Ref<engine::ColorLayer> m_back;
    engine::Ref<engine::Button> m_closeBtn;
    engine::Ref<engine::Node> m_root;
    engine::Ref<ScrollBarLayer> m_scrollBar;
    engine::Ref<engine::Sprite> m_default;
    engine::Ref<engine::ScrollView> m_view;
};

/// Opens the notice, by itself at home or from the settings page, unless it is open; and notes whether the home
/// screen is showing, which the automatic opening waits for.
class NoticeMediator : public mvc::Mediator {
public:
    static constexpr const char* NAME = "NoticeMediator";

    NoticeMediator();

    NoticeLayer* layer() const { return m_layer.lock().get(); }

private:
    void _showNoticeLayer();

    engine::Weak<NoticeLayer> m_layer;
};
