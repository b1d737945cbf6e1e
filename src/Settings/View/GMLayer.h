#pragma once

#include "Settings/View/SettingsPages.h"

class DTCursorTextField;
class InputDisplayRichLabel;

/// The feedback form: the player picks a kind, types a text of faces and characters, and sends it to the customer
/// service. The request is not answered but by a thank-you, so nothing waits for it.
class GMLayer : public SettingsPage {
public:
    static constexpr const char* kLayoutFile = "settings_gm.ccbi";
    enum Kind : std::uint16_t { kBug = 1, kComplaint = 2, kSuggestion = 3, kOther = 4 };
    static constexpr std::size_t kMostChars = 300;

    GMLayer() : SettingsPage(kFeedback) {}
    static engine::Ref<GMLayer> create();

    Kind kind() const { return m_kind; }

    void bind(engine::Binder& layout) override;
    void onEnter() override;
    void onExit() override;
    bool onTouchBegan(engine::Touch& touch) override;
    void onBackKey() override;
    void onMenuKey() override;

private:
    void makeKindBoxes();
    void makeTextField();
    void chooseKind(Kind kind);
    void onTextInput(const std::string& piece);
    void onLimitReached();
    void onOkClick();
    void clearText();

    Kind m_kind = kBug;
    bool m_limitMessageShown = false;
    engine::Ref<engine::Button> m_okBtn, m_cancelBtn;
    engine::Ref<engine::Node> m_containerNode, m_rect;
    engine::Ref<engine::Label> m_textLabel, m_tips;
    /// The markers of the four kinds, and the boxes in their places, in the order of the kinds.
    std::array<engine::Ref<engine::Node>, 4> m_markers;
    std::array<engine::Ref<CheckBox>, 4> m_boxes;
    engine::Ref<DTCursorTextField> m_textField;
    engine::Ref<InputDisplayRichLabel> m_display;
};
