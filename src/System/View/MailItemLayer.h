#pragma once

#include "engine/scene/Layer.h"
#include "proto/mail.h"

class SimpleRichLabelTTF;

namespace engine {
class Button;
class Label;
class Sprite;
} // namespace engine

/// One mail in a row of the list: subject, text, time, attachment and the buttons that fit its state. The three row
/// layouts share it; what a layout lacks is skipped.
class MailItemLayer : public engine::Layer {
public:
    void setData(const qv_proto::MailFullStruct& mail);
    void showDeleteBtn();
    std::uint64_t mailRid() const { return m_mail.mail_rid; }

    void bind(engine::Binder& layout) override;
    void onEnter() override;
    void onExit() override;

    /// The text of a mail with its colour tags in the form that rich labels read.
    static std::string richBody(std::string_view body);

private:
    void onDeleteClick();
    void onReadClick();
    void onGetClick();
    void onFuchou();
    void onQiecuo();
    void showAttachment();
    void showReportButtons();
    void placeCount();
    void playButtonEffect();
    void greyIcon(bool grey);
    void updateBackgroundButton();
    bool hasAttachment() const { return m_mail.attach.count != 0; }
    /// The model's copy, so that what a tap spends stays spent when the row is filled again.
    qv_proto::MailFullStruct* modelCopy() const;

    qv_proto::MailFullStruct m_mail{};
    engine::Ref<SimpleRichLabelTTF> m_richLabel;
    engine::Ref<engine::Node> m_back;
    engine::Ref<engine::Button> m_getBGButton, m_deleteBtn, m_readBtn, m_getBtn, m_fuchouButton, m_qiecuoButton;
    engine::Ref<engine::Sprite> m_icon;
    engine::Ref<engine::Label> m_titleLabel, m_contentLabel, m_numLabel, m_timeFlag, m_noAttachLabel, m_descLabel,
        m_timeOverLabel, m_timeLimitLabel;
};
