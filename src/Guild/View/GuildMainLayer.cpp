/*
 * Builds the guild's main page from its layout, fills it from the guild model and turns taps into
 * requests or notifications. The slogan is spread over three nodes at one place: an invisible
 * entry that takes the typing, a rich label that holds and draws the text, and the layout's label,
 * which is the hint while that text is empty. onLoaded must have built them before refreshUI runs,
 * since refreshUI uses them unchecked. Typing changes the rich label and the entry; the model's
 * slogan changes when the slogan button sends the text. The dungeon, chat and guild list buttons
 * note this page on the return stack before they leave it.
 */
#include "Guild/View/GuildMainLayer.h"

#include "Chat/ChatNotifications.h"
#include "Common/UI/HintBubble.h"
#include "Common/UI/InputDisplayRichLabel.h"
#include "Common/UI/SystemNoticeLayer.h"
#include "Common/UI/TextFields.h"
#include "Common/Util/Layouts.h"
#include "Common/Util/MaskUtil.h"
#include "Guild/GuildNotifications.h"
#include "Guild/Model/GuildProxy.h"
#include "Home/HomeNotifications.h"
#include "Main/Game.h"
#include "Main/Model/HintProxy.h"
#include "Main/Model/PageStackManager.h"
#include "engine/base/Utf8.h"
#include "engine/layout/Binder.h"
#include "engine/widget/Button.h"
#include "net/service/NetRequest.h"

#include <algorithm>

using namespace engine;
using namespace qv_proto;

namespace {

constexpr auto kTexts = "Guild";
constexpr Color kSloganHintColor = colors::Gray;

GuildProxy& guild()
{
    return proxy<GuildProxy>();
}

/// What the buttons that lead out of the guild's pages leave on the return stack.
void comeBackHere()
{
    PageStackManager::instance().pushPage({ModuleNames::GUILD, GuildNotifications::CMD_SHOW_GUILD_MAIN_LAYER, {}});
}

} // namespace

Ref<GuildMainLayer> GuildMainLayer::create()
{
    return readLayout<GuildMainLayer>(kLayout);
}

void GuildMainLayer::bind(Binder& layout)
{
    layout.member("btnGuildShop", m_shopButton);
    layout.member("btnGuildApprove", m_approveButton);
    layout.member("btnGuildNews", m_newsButton);
    layout.member("btnGuildDungeon", m_dungeonButton);
    layout.member("btnOtherGuild", m_otherGuildButton);
    layout.member("btnGuildHall", m_hallButton);
    layout.member("btnGuildChat", m_chatButton);
    layout.member("ndCloud", m_cloud);
    layout.member("ndCloudBottom", m_cloudBottom);
    layout.member("ndCloudClip", m_cloudClip);
    layout.member("lbGuildSlogan", m_sloganLabel);
    layout.member("btnSloganModify", m_sloganButton);
    layout.member("lbGuildLevel", m_levelLabel);
    layout.member("lbGuildName", m_nameLabel);
    layout.member("ndBubbleNews", m_newsBubble);
    layout.member("ndBubbleApprove", m_approveBubble);
    layout.member("ndBubbleDungeon", m_dungeonBubble);
    layout.member("ndBubbleChat", m_chatBubble);
    layout.member("btnBack", m_backButton);
    layout.member("btnHome", m_homeButton);
    layout.selector("onHomeClick", &GuildMainLayer::goBack);
    layout.selector("onChangeClick", &GuildMainLayer::goBack);
    layout.selector("onClick_GuildShop", &GuildMainLayer::openShop);
    layout.selector("onClick_GuildApprove", &GuildMainLayer::openApplicants);
    layout.selector("onClick_GuildNews", &GuildMainLayer::openNews);
    layout.selector("onClick_GuildDungeon", &GuildMainLayer::openDungeon);
    layout.selector("onClick_OtherGuild", &GuildMainLayer::openOtherGuilds);
    layout.selector("onClick_GuildHall", &GuildMainLayer::openGuildHall);
    layout.selector("onClick_GuildChat", &GuildMainLayer::openChat);
    layout.selector("onClick_SloganModify", &GuildMainLayer::onSloganModify);
}

void GuildMainLayer::onLoaded()
{
    // The clouds drift within the sky's frame.
    const Rect sky = m_cloudClip->boundingBox();
    // The frame's box is given in the space of the clip's parent, but the mask is given in the
    // cloud's own. So the corner goes to world space first and from there into each cloud, which
    // may stand at a different place or under a different parent.
    for (Node* cloud : {m_cloud.get(), m_cloudBottom.get()}) {
        const Vec2 corner = cloud->toLocal(m_cloudClip->parent()->toWorld(sky.origin));
        MaskUtil::mask(cloud, Rect{corner, sky.size});
    }
    // Each bubble is tied to the hint it shows by its key. GUILD_CHAT is the same key that
    // openChat sets to 0, so the two strings must stay equal.
    m_approveBubble->addHintKeys({"GUILD_APPROVE"});
    m_newsBubble->addHintKeys({"GUILD_NEWS"});
    m_dungeonBubble->addHintKeys({"GUILD_DUNGEON"});
    m_chatBubble->addHintKeys({"GUILD_CHAT"});
    makeSloganEntry();
}

void GuildMainLayer::makeSloganEntry()
{
    Label& label = *m_sloganLabel;
    // The entry copies the label's font and place so that it lies where the visible text is drawn.
    m_sloganEntry = DTCursorTextField::textFieldWithPlaceHolder("", label.fontName(), label.fontSize());
    m_sloganEntry->setPosition(label.position());
    // It only takes the typing: the rich label shows it, and its cursor too.
    m_sloganEntry->setCascadeOpacity(true);
    m_sloganEntry->setOpacity(0);
    // The entry's limit is 128, one more than the 127 bytes that may be sent. onSloganModify makes
    // the binding cut, so this limit alone does not keep a slogan within its room.
    m_sloganEntry->setLimitNum(kMostSloganBytes + 1);
    m_sloganEntry->imeSwitched.connect(
        this, [this](bool open) { open ? m_sloganDisplay->startInput() : m_sloganDisplay->stopInput(); });
    m_sloganEntry->textInput.connect(this, &GuildMainLayer::onSloganInput);
    label.parent()->addChild(m_sloganEntry, label.zOrder());

    // The rich label takes its width, font and colour from the layout's label. The colour must be
    // read here, before the label turns grey as the hint.
    m_sloganDisplay = InputDisplayRichLabel::create(label.dimensions().width, label.fontName(), label.fontSize());
    m_sloganDisplay->setTextColor(label.color());
    label.parent()->addChild(m_sloganDisplay, label.zOrder());

    // The layout's label stands in for a slogan that nobody has set: a hint on the first line, never a part of it.
    label.setText(tr("DefauGuildSloganTips", kTexts));
    label.setAlignment(engine::Align::Left);
    label.setAnchor({0.5f, 0});
    label.setColor(kSloganHintColor);
    // The slogan's first line stands where the hint does, and the lines after it run down towards the button.
    const float line = label.contentSize().height;
    // With the anchor at the middle of its bottom edge, the hint's position is its bottom centre.
    // Half the width to the left and one line up gives the top left corner of the first line: a
    // hint at (300, 100), 400 wide with lines of 24, puts the rich label at (100, 124).
    m_sloganDisplay->setPosition(label.position() + Vec2{-label.dimensions().width / 2, line});
    // Taps find the entry over that line, even while it is empty.
    m_sloganEntry->setDesignedSize({label.dimensions().width, std::max(label.dimensions().height, 2 * line)});
}

void GuildMainLayer::onEnter()
{
    // Entering the page fills it from the model, so a page that is built anew shows the current
    // figures without waiting for an update.
    GameScreen::onEnter();
    refreshUI();
}

void GuildMainLayer::refreshUI()
{
    const auto& info = guild().guildInfo;
    const std::string_view slogan = ombrel_kbr::textOf(info.slogan);
    // What the player is typing survives a refresh.
    if (m_sloganDisplay->getContent().empty())
        m_sloganDisplay->setContent(slogan);
    // The entry must hold the same text as the rich label, or the next key would edit a different
    // string from the one on the screen.
    m_sloganEntry->setString(m_sloganDisplay->getContent());
    showSloganHint();
    m_levelLabel->setText(std::to_string(info.guild_level));
    m_nameLabel->setText(ombrel_kbr::textOf(info.guild_name));
    // Without the permission both the button and the entry go, so a tap cannot start the typing.
    // The rich label stays, and the slogan can still be read.
    const bool maySetSlogan = guild().hasPermission(GUILD_MAY_SET_SLOGAN);
    m_sloganButton->setVisible(maySetSlogan);
    m_sloganEntry->setVisible(maySetSlogan);
}

void GuildMainLayer::onSloganInput(const std::string& piece)
{
    // The entry reports an erased character as an empty piece and typed text as a piece with
    // content. The rich label applies the change first, and its result is then copied back to the
    // entry.
    piece.empty() ? m_sloganDisplay->deleteBack() : m_sloganDisplay->insert(piece);
    m_sloganEntry->setString(m_sloganDisplay->getContent());
    showSloganHint();
}

void GuildMainLayer::showSloganHint()
{
    m_sloganLabel->setVisible(m_sloganDisplay->getContent().empty());
}

void GuildMainLayer::onSloganModify()
{
    // The slogan below is a view, so the text it was cut from is kept in a string of its own until
    // the end of the method.
    const std::string typed = m_sloganDisplay->getContent();
    const std::string_view slogan = utf8::cutToBytes(typed, kMostSloganBytes);
    auto& model = guild();
    // This has to be a copy, since the last line overwrites the field it is read from. If a change
    // is already waiting for its answer, value_or keeps the older text: going from A to B and then
    // to C leaves A as the one to put back.
    const std::string before(ombrel_kbr::textOf(model.guildInfo.slogan));
    // When the request is not sent, the model keeps its slogan and nothing is noted to put back.
    if (!NetRequest::sendGuildSetSloganReq(slogan))
        return;
    // Shown ahead of the answer, and put back if the server refuses it.
    model.sloganBeforeChange = model.sloganBeforeChange.value_or(before);
    ombrel_kbr::setText(model.guildInfo.slogan, slogan);
}

void GuildMainLayer::openGuildHall()
{
    // Nothing goes on the return stack here, because GuildMemberLayer::goBack asks for this page
    // itself.
    guild().sendFlagged(GuildGetMemberListReq::kMsgId, true, NetRequest::sendGuildGetMemberListReq);
}

void GuildMainLayer::openApplicants()
{
    // The lambda is there to supply the argument 0, which the member list and news requests do
    // without.
    guild().sendFlagged(GuildGetApplicantListReq::kMsgId, true,
                        [] { return NetRequest::sendGuildGetApplicantListReq(0); });
}

void GuildMainLayer::openNews()
{
    guild().sendFlagged(GuildGetNewsReq::kMsgId, true, NetRequest::sendGuildGetNewsReq);
}

void GuildMainLayer::openDungeon()
{
    // The way back is noted before the request, so it is already on the stack when the answer
    // opens another page.
    comeBackHere();
    guild().sendFlagged(GuildDungeonStatusReq::kMsgId, true, NetRequest::sendGuildDungeonStatusReq);
}

void GuildMainLayer::openOtherGuilds()
{
    comeBackHere();
    NetRequest::sendGuildListReq(0);
}

void GuildMainLayer::openShop()
{
    // The page is noted once the shop opens (CMD_SHOW_SHOP), not when it is closed.
    NetRequest::sendGetCardFragmentListReq();
    NetRequest::sendGuildMallStatusReq();
}

void GuildMainLayer::openChat()
{
    comeBackHere();
    // Opening the chat counts as having read it, so its hint goes back to 0.
    proxy<HintProxy>().updateHint("GUILD_CHAT", 0);
    // The unary plus turns the channel's enum value into a plain integer for the notification's
    // body.
    mvc::send(ModuleNames::CHAT, ChatNotifications::SHOW_CHAT, +CHANNEL_GUILD);
}

void GuildMainLayer::goBack()
{
    // The back and home buttons do the same on this page: both layout selectors are bound here,
    // and navigate calls this too.
    mvc::send(ModuleNames::HOME, HomeNotifications::SHOW_HOME);
}
