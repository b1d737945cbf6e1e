/*
 * Builds and sends a picture of a card with a text to a chosen scene, and holds the panel that is
 * photographed, the card chooser and the success popup. The share screen keeps the capture panel
 * as a hidden child and hands it the same card that it shows itself, so the card must be set
 * before a share is made. A share picks a text, paints the panel to an image file, and passes both
 * to the platform. The same screen also serves for invitations, which change its layout, its text
 * and where its back button leads.
 */
#include "System/View/ShareLayers.h"

#include "Common/Data/StringSetting.h"
#include "Common/KbrResLoader/Config.h"
#include "Common/UI/Cards/CardLayer.h"
#include "Common/Util/GoodsLook.h"
#include "Common/Util/Layouts.h"
#include "Login/Model/LoginProxy.h"
#include "Main/Game.h"
#include "Main/Model/CardVO.h"
#include "Main/Model/PlayerProxy.h"
#include "System/Model/ShareProxy.h"
#include "System/SystemNotifications.h"
#include "System/View/RecommendRewardLayer.h"
#include "engine/base/Random.h"
#include "engine/base/Utf8.h"
#include "engine/render/Image.h"
#include "engine/scene/NineSlice.h"
#include "engine/scene/RenderTexture.h"
#include "net/base/Settings.h"
#include "net/service/NetRequest.h"
#include "platform/PlatformAPI.h"
#include "platform/SdkResults.h"
#include "res/system.h"

using namespace engine;

namespace {

constexpr int kScreenPriority = -8, kButtonPriority = -9;
// Text 9 lies outside the 1 to 7 drawn for a card share, so it is used for invitations only; 6 and
// 7 lie inside it and need arguments of their own when drawn.
constexpr int kFirstCardText = 1, kLastCardText = 7, kStarText = 6, kNameText = 7, kInvitationText = 9;
constexpr std::size_t kMostTextCharacters = 511, kMostNameCharacters = 127;
constexpr int kShareErrorRows = 30000;
constexpr int kSilver = 1, kGold = 3;
constexpr std::string_view kTexts = "share";

// Gives an empty string when no server is selected, so callers need no check of their own.
std::string selectedServerName()
{
    const auto* server = proxy<LoginProxy>().selectedServer();
    return server ? std::string(ombrel_kbr::textOf(server->staticInfo.name)) : std::string();
}

} // namespace

// The capture panel

Ref<ShareOutLayer> ShareOutLayer::Create()
{
    return readLayout<ShareOutLayer, CardLayer>(kLayout);
}

void ShareOutLayer::bind(Binder& layout)
{
    layout.member("card", m_card);
    layout.member("desc", m_desc);
    layout.member("name", m_name);
}

// A null card leaves the panel as it was. The name line reads server, invite code and player:
// server "S1", code 42 and player "Ann" give "S1:42 (Ann)". Without a selected server the whole
// line is empty.
void ShareOutLayer::setCardData(const CardVO* card)
{
    if (!card)
        return;
    m_card->setData(card, true);
    m_desc->setText(card->m_msg);
    std::string where;
    if (proxy<LoginProxy>().selectedServer())
        where = utf8::prefix(fmt::format("{}:{} ({})", selectedServerName(), proxy<ShareProxy>().m_myInviteCode,
                                         proxy<PlayerProxy>().player().m_name),
                             kMostNameCharacters);
    m_name->setText(where);
}

// Writes the same two labels as setCardData, so whichever of the two runs last decides what the
// picture says. Nothing is shortened here.
void ShareOutLayer::setInfo(std::string_view desc, std::string_view name)
{
    m_desc->setText(desc);
    m_name->setText(name);
}

// The share screen

Ref<ShareLayer> ShareLayer::Create()
{
    return readLayout<ShareLayer, CardLayer>(kLayout);
}

// Packs the colour into one number, red highest, and prints it in hexadecimal: red 255, green 128,
// blue 0 becomes "ff8000".
std::string ShareLayer::starColourHex(int star)
{
    const Color colour = GoodsLook::qualityColour(star);
    return fmt::format("{:x}", (static_cast<unsigned long>(colour.r) << 16) | (colour.g << 8) | colour.b);
}

std::string ShareLayer::shareText(int number, const CardVO* card)
{
    const std::string key = fmt::format("share_{}", number);
    // A missing text gives an empty string, and the share still goes ahead with its picture.
    if (!StringSetting::instance().hasString(key, kTexts))
        return {};
    std::string text;
    if (number == kStarText && card)
        text = tr(key, kTexts, starColourHex(card->m_star), card->m_star, card->m_name);
    else if (number == kNameText)
        text = tr(key, kTexts, proxy<PlayerProxy>().player().m_name);
    else if (number == kInvitationText)
        text = tr(key, kTexts, selectedServerName(), fmt::format("{}", RecommendRewardLayer::g_invcode));
    else
        text = tr(key, kTexts);
    // The limit counts characters, not bytes, so a multi-byte character is not split.
    return std::string(utf8::prefix(text, kMostTextCharacters));
}

void ShareLayer::bind(Binder& layout)
{
    layout.member("shareZoneBtn", m_shareZoneBtn);
    layout.member("shareFriendBtn", m_shareFriendBtn);
    layout.member("shareJyFriendBtn", m_shareJyFriendBtn);
    layout.member("shareJyAllBtn", m_shareJyAllBtn);
    layout.member("backBtn", m_backBtn);
    layout.member("cardSelectBtn", m_cardSelectBtn);
    layout.member("cardLayer", m_cardLayer);
    layout.member("cardStr", m_cardStr);
    layout.member("infoNode", m_infoNode);
    layout.member("topNode", m_topNode);
    layout.member("topBack", m_topBack);
    layout.member("topInforLabel", m_topInforLabel);
    layout.selector("onShareZoneClick", [this] { shareTo(static_cast<int>(ShareScene::PublicSpace)); });
    layout.selector("onShareJyAll", [this] { shareTo(static_cast<int>(ShareScene::PublicSpace)); });
    layout.selector("onShareFriendClick", [this] { shareTo(static_cast<int>(ShareScene::Friend)); });
    layout.selector("onShareJyFriend", [this] { shareTo(static_cast<int>(ShareScene::Friend)); });
    layout.selector("onBackClick", &ShareLayer::onBackClick);
    layout.selector("onCardSelect", [] { mvc::send(ModuleNames::SYSTEM, SystemNotifications::SHARE_SELECTCARD); });
}

void ShareLayer::onLoaded()
{
    // The panel may fail to load, which is why every later use of m_out is guarded. It stays
    // hidden except while capture() paints it.
    m_out = ShareOutLayer::Create();
    if (m_out) {
        m_out->setVisible(false);
        addChild(m_out);
    }
}

void ShareLayer::onEnter()
{
    Layer::onEnter();
    enableTouches(kScreenPriority, true);
    for (Button* button : {m_shareFriendBtn.get(), m_shareZoneBtn.get(), m_shareJyAllBtn.get(),
                           m_shareJyFriendBtn.get(), m_backBtn.get()})
        button->setTouchPriority(kButtonPriority);
    m_topNode->setVisible(false);
    if (m_out)
        m_out->setVisible(false);
    m_cardSelectBtn->setVisible(m_isInvitation);
    // Both pairs of buttons call shareTo with the same two scenes; the login platform decides
    // which pair is seen.
    const bool viaChatService = proxy<LoginProxy>().m_loginPlatform == kPlatformVesko;
    m_shareFriendBtn->setVisible(!viaChatService);
    m_shareZoneBtn->setVisible(!viaChatService);
    m_shareJyAllBtn->setVisible(viaChatService);
    m_shareJyFriendBtn->setVisible(viaChatService);
}

void ShareLayer::onExit()
{
    // Sent before the base class leaves the scene, with this screen as the argument.
    mvc::send(ModuleNames::SYSTEM, SystemNotifications::SHARE_EXIT, *this);
    Layer::onExit();
}

void ShareLayer::setCardData(const CardVO* card)
{
    if (!card)
        return;
    // The member holds a non-const card, hence the cast. The card is kept because shareText needs
    // its star and name later.
    m_card = const_cast<CardVO*>(card);
    m_cardLayer->setData(card, true);
    if (card->m_isFragment)
        m_cardLayer->showDebrisMask();
    if (m_out)
        m_out->setCardData(card);
}

// May be called repeatedly: the flag only turns the friend and zone buttons on or off, while the
// change of layout happens once.
void ShareLayer::setInvitationShare(bool enableBoth)
{
    m_shareFriendBtn->setEnabled(enableBoth);
    m_shareZoneBtn->setEnabled(enableBoth);
    m_cardSelectBtn->setVisible(true);
    m_cardSelectBtn->setTouchPriority(kButtonPriority);
    // Moves the info node up into the room of the hidden card text. Without this guard each
    // further call would push it up by that height again.
    if (!m_isInvitation) {
        m_isInvitation = true;
        m_cardStr->setVisible(false);
        m_infoNode->setPositionY(m_infoNode->position().y + m_cardStr->contentSize().height);
    }
}

void ShareLayer::showSelectCard()
{
    setInvitationShare(false);
}

void ShareLayer::hideSelectCard()
{
    setInvitationShare(true);
}

void ShareLayer::showShareSuccess()
{
    NetRequest::sendShareReq();
}

void ShareLayer::showShareErr(int code)
{
    // Share errors have their own range in the error table: code 5 looks up row 30005. A code
    // without a row shows no message.
    if (const auto* row = configTable<qv_res::ErrorConfig>().find(code + kShareErrorRows))
        mvc::core().sendNotification(Notifications::SHOW_MESSAGE, std::string(ombrel_kbr::textOf(row->desc)));
}

void ShareLayer::onBackClick()
{
    // For an invitation the screen does not remove itself; it only asks for the recommend screen.
    if (m_isInvitation)
        mvc::send(ModuleNames::SYSTEM, SystemNotifications::SHOW_RECOMMEND_LAYER);
    else
        removeFromParent();
}

void ShareLayer::shareTo(int scene)
{
    // The buttons come back as they were: a login through the chat service hides the zone button for good.
    const bool zoneWasShown = m_shareZoneBtn->isVisible();
    m_shareZoneBtn->setVisible(false);
    m_backBtn->setVisible(false);
    m_topNode->setVisible(true);

    // The card's text is drawn anew for each share, so two shares of one card can differ.
    const int number = m_isInvitation ? kInvitationText : randomInt(kFirstCardText, kLastCardText);
    const std::string text = shareText(number, m_card.get());
    const auto picture = capture();
    // Without a picture nothing is sent, but the buttons below are still restored.
    if (picture) {
        const std::string title =
            StringSetting::instance().hasString("gameName", kTexts) ? tr("gameName", kTexts) : std::string();
        PlatformAPI::instance().sendToZaph(static_cast<ShareScene>(scene), title, text, net::settings().web.sharePage,
                                           *picture);
    }
    m_shareZoneBtn->setVisible(zoneWasShown);
    m_backBtn->setVisible(true);
    m_infoNode->setVisible(true);
    m_topNode->setVisible(false);
}

// Paints the hidden panel and returns the path of the saved file, or nothing if the panel is
// absent, the image is empty or saving fails.
std::optional<std::string> ShareLayer::capture()
{
    if (!m_out)
        return std::nullopt;
    const Size size = m_out->contentSize();
    // Whole pixels only: a panel of 480.5 by 320.7 gets a canvas of 480 by 320.
    const auto canvas = make<RenderTexture>(Size{std::floor(size.width), std::floor(size.height)});
    const Vec2 placed = m_out->position();
    // The canvas covers just the panel's size from the origin, so a panel left at its own position
    // would be painted shifted or cut off. It must also be visible to be painted; both changes are
    // undone straight after.
    m_out->setPosition({0, 0});
    m_out->setVisible(true);
    canvas->paint(m_out);
    m_out->setVisible(false);
    m_out->setPosition(placed);
    Image image = canvas->toImage();
    if (image.empty())
        return std::nullopt;
    image.flipVertically();
    const std::string path = PlatformAPI::instance().getSDCardPath() + "/" + kPictureFile;
    if (!image.save(path))
        return std::nullopt;
    return path;
}

// The card chooser

Ref<ShareSelectCardLayer> ShareSelectCardLayer::Create()
{
    return readLayout<ShareSelectCardLayer>(kLayout);
}

void ShareSelectCardLayer::bind(Binder& layout)
{
    CardListLayerBase::bind(layout);
    layout.member("selectStatNode", m_selectStatNode);
    layout.member("selectedCountTxt", m_selectedCountTxt);
}

void ShareSelectCardLayer::initUI(CardListMode mode)
{
    CardListLayerBase::initUI(mode);
    m_okButton->setEnabled(false);
    m_showsCardCount = false;
}

void ShareSelectCardLayer::setCardData(Cards cards)
{
    CardListLayerBase::setCardData(std::move(cards));
    // Set again after the base call, so the flag ends up false whatever that call leaves in it.
    m_showsCardCount = false;
}

void ShareSelectCardLayer::_refreshSelectedCount()
{
    m_selectedCountTxt->setText(std::to_string(checkedCount()));
    // Exactly one checked card counts as pressing OK, which is why initUI can leave the real OK
    // button disabled. A count of 0 or 2 emits nothing.
    if (checkedCount() == 1)
        m_buttonSignal.emit(CardListButton::kOk);
}

// The success popup

Ref<ShareSuccessLayer> ShareSuccessLayer::Create()
{
    return readLayout<ShareSuccessLayer>(kLayout);
}

void ShareSuccessLayer::bind(Binder& layout)
{
    PopupLayer::bind(layout);
    layout.member("successNode", m_successNode);
    layout.member("bg", m_bg);
    layout.member("title", m_title);
    layout.member("okBtn", m_okBtn);
    layout.member("moneyNode", m_moneyNode);
    layout.member("stone", m_stone);
    layout.member("coin", m_coin);
    layout.member("coinWord", m_coinWord);
    layout.member("num", m_num);
    layout.member("goldWord", m_goldWord);
    layout.member("sizeNode", m_sizeNode);
    layout.selector("onOkClick", [this] { close(); });
}

void ShareSuccessLayer::onEnter()
{
    PopupLayer::onEnter();
    m_okBtn->setTouchPriority(kButtonPriority);
}

// Kind 1 shows the silver picture and word, kind 3 the gold ones. Any other kind shows the amount
// with neither.
void ShareSuccessLayer::setMoney(int kind, int amount)
{
    m_num->setText(std::to_string(amount));
    const bool silver = kind == kSilver;
    const bool gold = kind == kGold;
    m_coin->setVisible(silver);
    m_coinWord->setVisible(silver);
    m_stone->setVisible(gold);
    m_goldWord->setVisible(gold);
}

void ShareSuccessLayer::hideMoney()
{
    // The hidden node doubles as the mark that this has run; a second call would otherwise shrink
    // the popup again.
    if (!m_moneyNode->isVisible())
        return;
    m_moneyNode->setVisible(false);
    // Two lines of the coin word are taken off the height: a word 20 high makes the popup 40
    // shorter and moves the button up by 40.
    const float shorter = 2 * m_coinWord->contentSize().height;
    Size size = m_sizeNode->contentSize();
    size.height -= shorter;
    m_sizeNode->setContentSize(size);
    m_bg->setContentSize(size);
    m_okBtn->setPositionY(m_okBtn->position().y + shorter);
}
