/*
 * Runs the screen on which a new player picks a sex, a portrait and a name. The carousel reports
 * drags and stops, which switch the lights and refresh the role's texts. Names come from a queue
 * in LoginProxy: showRadName takes one, and when the queue is empty a request goes to the server.
 * The name box remembers the last suggestion, so that a name the player typed is not overwritten.
 * Begin checks the name, notes the role in PlayerProxy and sends the request.
 */
#include "Login/View/CreateRoleLayer.h"

#include "Cinematic/Model/CinematicVO.h"
#include "Common/KbrResLoader/Config.h"
#include "Common/UI/PopupLayer.h"
#include "Common/UI/TextFields.h"
#include "Login/LoginNotifications.h"
#include "Login/Model/LoginProxy.h"
#include "Login/View/PreloadLayers.h"
#include "Login/View/RoleCarousel.h"
#include "Main/Controller/ReplyCommand.h"
#include "Main/Global.h"
#include "Main/Model/NetProxy.h"
#include "Main/Model/PlayerName.h"
#include "Main/Model/PlayerProxy.h"
#include "engine/layout/Binder.h"
#include "engine/layout/Timelines.h"
#include "net/service/NetRequest.h"

using namespace engine;

namespace {

// Tags of the layout's nodes that mark the carousel's places.
constexpr int kCentreTag = 1000, kFrontTag = 1001, kSideTag = 1002, kBackTag = 1003;
constexpr int kCarouselZ = 7;
constexpr int kFirstMalePortrait = 11001, kFirstFemalePortrait = 12001;
constexpr std::string_view kSettleSound = "290";

} // namespace

void CreateRoleLayer::bind(Binder& layout)
{
    layout.member("backButton", m_backButton);
    layout.member("light", m_light);
    layout.member("blueLight", m_blueLight);
    layout.member("upGlowNode", m_upGlowNode);
    layout.member("touchAreaNode", m_touchAreaNode);
    layout.member("inputNode", m_inputNode);
    layout.member("userName", m_userName);
    layout.member("roleName", m_roleName);
    layout.member("roleRemark", m_roleRemark);
    layout.member("checkBoxBgLeft", m_checkBoxBgLeft);
    layout.member("checkBoxBgRight", m_checkBoxBgRight);
    layout.selector("onLeftClick", [this] { m_carousel->_scroll(1); });
    layout.selector("onRightClick", [this] { m_carousel->_scroll(-1); });
    layout.selector("onMaleClick", [this] { _changeSex(Sex::Male); });
    layout.selector("onFemaleClick", [this] { _changeSex(Sex::Female); });
    layout.selector("onClickRadName", &CreateRoleLayer::_onClickRadName);
    layout.selector("onEnterGame", &CreateRoleLayer::_onEnterGame);
    layout.selector("onBack", &CreateRoleLayer::_onBack);
}

void CreateRoleLayer::onLoaded()
{
    setKeypadEnabled(true);
    m_backButton->setPositionY(LoginPreloadBGLayer::topRowY());
    // The carousel has to exist before showSex, which sets its portraits and reads the chosen one.
    addCarousel();
    addNameBox();
    showSex();
}

void CreateRoleLayer::addCarousel()
{
    const RoleCarousel::Places places{*childByTag(kCentreTag), *childByTag(kFrontTag), *childByTag(kSideTag),
                                      *childByTag(kBackTag)};
    m_carousel = make<RoleCarousel>(places, m_touchAreaNode);
    m_carousel->dragged.connect(this, [this] { showLights(false); });
    m_carousel->settled.connect(this, &CreateRoleLayer::onCarouselSettled);
    addChild(m_carousel, kCarouselZ);
}

void CreateRoleLayer::addNameBox()
{
    // The edit box takes its size, place, font and first text from the layout's label, which is
    // then hidden.
    m_nameBox = make<EditBox>(m_userName->contentSize() * m_userName->scale());
    m_nameBox->setName("nameBox");
    m_nameBox->setPosition(m_userName->position());
    m_nameBox->setFont(m_userName->fontName(), m_userName->fontSize());
    // Going through suggest marks the label's text as replaceable, so the first generated name or
    // nickname may take its place.
    suggest(m_userName->text());
    m_nameBox->setMaxLength(PlayerName::kMostCharacters);
    m_nameBox->setReturnType(ReturnKey::Done);
    m_inputNode->addChild(m_nameBox);
    m_userName->setVisible(false);
    InputMethod::instance().viewHeightChanged.connect(this, &CreateRoleLayer::winChangeCallbackHandler);
}

void CreateRoleLayer::onEnter()
{
    Layer::onEnter();
    // If no name is queued, one is requested. It appears only when showRadName runs again after
    // the queue has been filled.
    if (!showRadName())
        requestNames();
    playTimeline(m_upGlowNode, "movie");
}

void CreateRoleLayer::onTransitionFinished()
{
    reportScreenOpened(SceneId::CreateRole);
}

void CreateRoleLayer::showSex()
{
    m_checkBoxBgLeft->setVisible(m_sex == Sex::Female);
    m_checkBoxBgRight->setVisible(m_sex == Sex::Male);
    // The portraits change first, because showRole looks up the texts of the one in front.
    m_carousel->showPortraits(m_sex == Sex::Male ? kFirstMalePortrait : kFirstFemalePortrait);
    showRole();
}

void CreateRoleLayer::showRole()
{
    const int chosen = m_carousel->chosenAvatar();
    const auto* row = configTable<qv_res::CharacterImage>().find(chosen);
    // A portrait without a row is logged and shown with empty texts, so the previous role's name
    // does not stay on screen.
    if (!row)
        logDefect("The role in front, portrait {}, has no row; the figures are {}", chosen,
                  m_carousel->describeFigures());
    m_roleName->setText(row ? ombrel_kbr::textOf(row->name) : "");
    m_roleRemark->setText(row ? ombrel_kbr::textOf(row->remark) : "");
}

void CreateRoleLayer::_changeSex(Sex sex)
{
    // Pressing the sex that is already chosen does nothing, which spares a request to the server.
    if (std::exchange(m_sex, sex) == sex)
        return;
    requestNames();
    showSex();
}

void CreateRoleLayer::showLights(bool shown)
{
    m_light->setVisible(shown);
    m_blueLight->setVisible(shown);
}

void CreateRoleLayer::onCarouselSettled()
{
    playSound(kSettleSound);
    showLights(true);
    showRole();
    playTimeline(m_upGlowNode, "movie");
}

void CreateRoleLayer::requestNames() const
{
    NetRequest::sendGenerateName(static_cast<std::uint8_t>(m_sex));
}

// Returns false only when a name is needed and none is queued, which tells the caller to request
// some. True can also mean that the present text was left alone.
bool CreateRoleLayer::showRadName()
{
    // The input row stands above 0 while it is raised for the keyboard. Text that differs from the
    // last suggestion was typed by the player. Either case keeps the box as it is.
    const bool isBeingTyped = m_inputNode->position().y > 0;
    if (isBeingTyped || m_nameBox->text() != m_replaceableName)
        return true;

    auto& login = proxy<LoginProxy>();
    // A store's nickname goes before generated names until the player presses the random name
    // button.
    if (!m_wantsRandomName && !login.m_nickName.empty()) {
        suggest(login.m_nickName);
        return true;
    }
    if (login.m_randomNames.empty())
        return false;
    // The name is passed as a view into the queue, so it may be removed only after suggest has
    // used it.
    suggest(login.m_randomNames.back());
    login.m_randomNames.pop_back();
    return true;
}

void CreateRoleLayer::suggest(std::string_view name)
{
    m_nameBox->setText(name);
    // The text is read back from the box because showRadName compares against the box. Should the
    // box alter a name, it still counts as a suggestion.
    m_replaceableName = m_nameBox->text();
}

void CreateRoleLayer::_onClickRadName()
{
    m_wantsRandomName = true;
    // The press gives up whatever the box holds, typed text included. Without this line
    // showRadName would protect a typed name and the button would do nothing.
    m_replaceableName = m_nameBox->text();
    if (!showRadName())
        requestNames();
}

void CreateRoleLayer::_onEnterGame()
{
    // The length is checked on the text as typed, before cleaning. A name that does not fit shows
    // the error and sends nothing.
    if (!PlayerName::fits(m_nameBox->text()))
        return showServerError(PlayerName::kTooLong);
    const std::string name = PlayerName::cleaned(m_nameBox->text());

    const int avatar = m_carousel->chosenAvatar();
    // The role is noted before the request leaves, so it is in place by the time a reply can
    // arrive.
    proxy<PlayerProxy>().m_createPlayer = PlayerProxy::Role{name, avatar};
    NetRequest::sendActorNewRequest(static_cast<std::uint16_t>(avatar), name, proxy<LoginProxy>().m_channelId);
}

void CreateRoleLayer::_onBack()
{
    // The connection to the present server is dropped first, since the next screen lets the player
    // choose another.
    proxy<NetProxy>().disposeSocket();
    mvc::send(ModuleNames::LOGIN, LoginNotifications::SHOW_SELECT_SERVER_VIEW);
}

void CreateRoleLayer::onBackKey()
{
    // While a popup is open, the back key does not leave this screen.
    if (!PopupLayer::isAnyOpen())
        _onBack();
}

void CreateRoleLayer::winChangeCallbackHandler(int fullHeight, int visibleHeight)
{
    // The name's row stands this high above the layer's foot, so the layer need not rise by all that the keyboard
    // covers.
    constexpr float kNameRowHeight = 250;
    // The row's height is in layout units and is scaled to match the keyboard's. With a cover of
    // 600 and a scale of 2, the lift passed on is 600 - 250 * 2 = 100.
    followKeyboard(*m_inputNode, fullHeight, visibleHeight,
                   keyboardCover(fullHeight, visibleHeight) - kNameRowHeight * Global::g_scale);
}
