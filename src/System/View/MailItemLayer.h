#pragma once

#include "Common/UI/SpendGuard.h"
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
    /// Greys a report's answer button and marks the report answered, here and in the model, ahead of the reply.
    void markAnswered(engine::Button& button);
    /// What makes the report answerable again, on the model's copy and on this row while it still shows the report.
    std::function<void()> putBackAnswer();

    qv_proto::MailFullStruct m_mail{};
    SpendGuard m_robberyRevenge;
    engine::Ref<SimpleRichLabelTTF> m_richLabel;
    engine::Ref<engine::Node> m_back;
    engine::Ref<engine::Button> m_getBGButton, m_deleteBtn, m_readBtn, m_getBtn, m_fuchouButton, m_qiecuoButton;
    engine::Ref<engine::Sprite> m_icon;
    engine::Ref<engine::Label> m_titleLabel, m_contentLabel, m_numLabel, m_timeFlag, m_noAttachLabel, m_descLabel,
        m_timeOverLabel, m_timeLimitLabel;
};
