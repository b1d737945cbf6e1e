/*
 * Lets the player type a guild name and sends it with the chosen way to pay. The layout holds only
 * a label, which `onEnter` replaces with an edit box of the same look and place. Both pay buttons
 * end in `createPaying`, which closes the window before it looks at the name.
 */
#include "Guild/View/GuildCreateLayer.h"

#include "Common/KbrResLoader/ErrorText.h"
#include "Common/Util/Layouts.h"
#include "Guild/GuildNotifications.h"
#include "Main/Game.h"
#include "engine/layout/Binder.h"
#include "engine/text/Label.h"
#include "engine/widget/Button.h"
#include "engine/widget/EditBox.h"
#include "net/service/NetRequest.h"

using namespace engine;

namespace {

constexpr std::int8_t kPayWithGold = 0;
constexpr std::int8_t kPayWithSilver = 1;
constexpr Color kNameColor{255, 134, 30};

void closeLevelTwo()
{
    mvc::send(ModuleNames::GUILD, GuildNotifications::CMD_HIDE_LEVEL_TWO_LAYER);
}

} // namespace

Ref<GuildCreateLayer> GuildCreateLayer::create()
{
    return readLayout<GuildCreateLayer>(kLayout);
}

void GuildCreateLayer::bind(Binder& layout)
{
    PopupLayer::bind(layout);
    layout.member("lbGuildName", m_nameTemplate);
    layout.member("btnCreateByZijing", m_goldButton);
    layout.member("btnCreateByYinbi", m_silverButton);
    layout.member("btnCreateCancel", m_cancelButton);
    layout.selector("onClick_CreateByZijing", [this] { createPaying(kPayWithGold); });
    layout.selector("onClick_CreateByYinbi", [this] { createPaying(kPayWithSilver); });
    layout.selector("onClick_CreateCancel", &GuildCreateLayer::_onClick_CreateCancel);
}

void GuildCreateLayer::onEnter()
{
    PopupLayer::onEnter();
    setKeypadEnabled(true);
    // Entering can happen more than once, and a second box would lie on top of the first.
    if (m_nameBox)
        return;
    // Twice the label's height, so a label of 200 by 30 gives a box of 200 by 60.
    const Size box{m_nameTemplate->contentSize().width, m_nameTemplate->contentSize().height * 2};
    m_nameBox = make<EditBox>(box);
    m_nameBox->setFont(m_nameTemplate->fontName(), m_nameTemplate->fontSize());
    m_nameBox->setFontColor(kNameColor);
    m_nameBox->setAnchor(m_nameTemplate->anchor());
    m_nameBox->setPosition(m_nameTemplate->position());
    m_nameBox->setMaxLength(kMostNameCharacters);
    m_nameBox->setPlaceholder(tr("GuildCreatePlaceHolderTips", "Guild"));
    m_nameTemplate->parent()->addChild(m_nameBox, m_nameTemplate->zOrder());
    // Hidden only after its font, place and parent have been taken over.
    m_nameTemplate->setVisible(false);
}

void GuildCreateLayer::createPaying(std::int8_t payWith)
{
    // Read before the window goes, since closing it takes the box along.
    const std::string name = m_nameBox->text();
    closeLevelTwo();
    // An empty name costs no request, but the window is closed by now, so the player has to open
    // it again.
    if (name.empty())
        return floatRefusal(tr("EmptyGuildNameTips", "Guild"));
    NetRequest::sendGuildCreateReq(name, payWith);
}

void GuildCreateLayer::_onClick_CreateCancel()
{
    closeLevelTwo();
}
