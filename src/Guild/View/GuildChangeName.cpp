/*
 * Asks for a new guild name and sends it to the server. The window is added to the running scene
 * and opens its keyboard on entering. On OK the typed text is measured first, then cleaned and
 * sent.
 */
#include "Guild/View/GuildChangeName.h"

#include "Common/Util/Layouts.h"
#include "Main/Controller/ReplyCommand.h"
#include "Main/Model/PlayerName.h"
#include "engine/layout/Binder.h"
#include "engine/scene/Director.h"
#include "engine/text/Label.h"
#include "engine/widget/Button.h"
#include "engine/widget/EditBox.h"
#include "net/service/NetRequest.h"

using namespace engine;

Ref<GuildChangeName> GuildChangeName::popWinow()
{
    const auto window = readLayout<GuildChangeName>(kLayout);
    // It belongs to the scene, not to the window stack, and goes with it.
    if (Scene* scene = Director::instance().runningScene(); window && scene)
        scene->addChild(window);
    // Null if the layout could not be read; without a running scene the window comes back attached
    // to nothing.
    return window;
}

void GuildChangeName::bind(Binder& layout)
{
    PopupLayer::bind(layout);
    layout.member("back", m_back);
    layout.member("useItem", m_useItem);
    layout.member("goldNum", m_goldNum);
    layout.member("okBtn", m_okButton);
    layout.member("guildName", m_guildName);
    layout.member("costLabel", m_costLabel);
    layout.selector("onOKClick", &GuildChangeName::_onOKClick);
}

void GuildChangeName::onEnter()
{
    PopupLayer::onEnter();
    closeOnTouchOutside(m_back);
    // For display only: the request carries the name and no price.
    m_costLabel->setText(std::to_string(kShownCost));
    m_guildName->setMaxLength(PlayerName::kMostCharacters);
    m_guildName->setReturnType(ReturnKey::Done);
    m_guildName->openKeyboard();
}

void GuildChangeName::_onOKClick()
{
    const std::string& typed = m_guildName->text();
    // The limit counts what was typed, before the characters that a name must not hold go.
    if (!PlayerName::fits(typed))
        return showServerError(PlayerName::kTooLong);
    // The cleaned string is a temporary that lives until this call returns, so its pointer must
    // not be kept.
    NetRequest::sendChangeGuildNameReq(PlayerName::cleaned(typed).c_str());
}
