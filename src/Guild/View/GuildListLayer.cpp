/*
 * Shows guilds in a scrolling table, with a search by name, a random search, and the ways to join,
 * create or enter a guild. The rows come from GuildProxy's guildList; clicks and scrolling past
 * the end only send requests or notifications, and refreshUI brings the table in line with the
 * model. It reloads the table when the list was started anew and otherwise only adds rows. Each
 * row copies its guild's entry and paints the digits of rank and level into one texture. Joining
 * and creating pass the same waiting-time check first.
 */
#include "Guild/View/GuildListLayer.h"

#include "Common/KbrResLoader/ErrorText.h"
#include "Common/UI/SystemNoticeLayer.h"
#include "Common/Util/Layouts.h"
#include "Guild/GuildNotifications.h"
#include "Guild/Model/GuildProxy.h"
#include "Help/HelpNotifications.h"
#include "Home/HomeNotifications.h"
#include "Main/Game.h"
#include "Main/Global.h"
#include "Main/Model/PageStackManager.h"
#include "engine/action/Actions.h"
#include "engine/layout/Binder.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/RenderTexture.h"
#include "engine/scene/Sprite.h"
#include "engine/widget/Button.h"
#include "engine/widget/EditBox.h"
#include "net/service/NetRequest.h"

using namespace engine;
using namespace qv_proto;
using ombrel_kbr::textOf;

namespace {

constexpr auto kTexts = "Guild";
constexpr int kTopRanks = 3;
constexpr float kTopDigitWidth = 0.7674419f;
constexpr float kTopDigitHeight = 0.6f;
// These prefixes are completed by combineDigits with a digit and ".png": rank 12 is put together
// from UI/all_string/paiming_1.png and UI/all_string/paiming_2.png.
constexpr auto kTopRankDigits = "UI/all_string/paiming_di";
constexpr auto kRankDigits = "UI/all_string/paiming_";
constexpr auto kLevelDigits = "UI/guild/";
constexpr Color kSearchText{255, 255, 255};

GuildProxy& guild()
{
    return proxy<GuildProxy>();
}

void goHome()
{
    mvc::send(ModuleNames::HOME, HomeNotifications::SHOW_HOME);
}

/// A picture of the digits, if it exists.
Ref<Sprite> pictureOf(std::string_view file)
{
    return TextureCache::instance().loadIfPresent(file) ? Sprite::create(file) : nullptr;
}

} // namespace

Ref<GuildListItemLayer> GuildListItemLayer::create()
{
    return readLayout<GuildListItemLayer>(kLayout);
}

void GuildListItemLayer::bind(Binder& layout)
{
    layout.member("lbGuildAP", m_activeLabel);
    layout.member("lbGuildName", m_nameLabel);
    layout.member("lbLeaderName", m_leaderLabel);
    layout.member("lbMemberNumber", m_memberLabel);
    layout.member("btnJoinReq", m_joinButton);
    layout.member("lbGuildSlogan", m_sloganLabel);
    layout.member("ndRankNum", m_rankPlace);
    layout.member("ndGuildLevel", m_levelPlace);
    layout.member("spSelfGuildFlag", m_selfFlag);
    layout.member("ndSloganClip", m_sloganClip);
    layout.selector("onClick_JoinReq", &GuildListItemLayer::_onClick_JoinReq);
}

void GuildListItemLayer::onLoaded()
{
    // The slogan lies in a clipping frame, which cuts off what is too long.
    m_sloganLabel->setAnchor({0, 0.5f});
    // The title from the layout is kept because setData overwrites it with the texts for applied
    // and full, and has to put it back when the row shows another guild.
    m_applyTitle = m_joinButton->title();
}

// Lines up the pictures of a number's digits from left to right in one node. The number must lie
// between 0 and 999: at 1000 the first step would yield 10, which is no single digit.
Ref<Node> GuildListItemLayer::combineDigits(int number, bool topStyle, std::string_view prefix)
{
    // The loop uses `number` up, while the medal's file name needs the full value.
    const int whole = number;
    const auto picture = make<Node>();
    float width = 0;
    float height = 0;
    bool started = false;
    for (const int divisor : {100, 10, 1}) {
        const int digit = number / divisor;
        number %= divisor;
        // Only leading zeros are dropped: 7 gives one picture, while 105 gives 1, 0 and 5, because
        // `started` is set by the 1.
        if (digit == 0 && !started)
            continue;
        started = true;
        const auto sprite = pictureOf(fmt::format("{}{}.png", prefix, digit));
        // A digit without a picture is left out and takes no room, so the following ones close up.
        if (!sprite)
            continue;
        sprite->setAnchor({0, 0});
        sprite->setPosition({width, 0});
        Size size = sprite->contentSize();
        if (topStyle) {
            sprite->setScaleX(kTopDigitWidth);
            sprite->setScaleY(kTopDigitHeight);
            // The next digit is placed by this size, so it has to shrink with the sprite;
            // otherwise gaps would open between the scaled digits.
            size = {size.width * kTopDigitWidth, size.height * kTopDigitHeight};
        }
        width += size.width;
        height = size.height;
        picture->addChild(sprite);
    }
    if (topStyle) {
        if (const auto medal = pictureOf(fmt::format("UI/guild/guild_rank_succ_{}.png", whole))) {
            medal->setAnchor({0, 0});
            medal->setPosition({width, 0});
            width += medal->contentSize().width;
            // The picture added last sets the height, so with a medal it is the medal's and not
            // the digits'.
            height = medal->contentSize().height;
            picture->addChild(medal);
        }
    }
    // Zero has no digits to show and ends here, as does a number whose pictures are all missing;
    // the caller then gets null and shows nothing.
    if (picture->children().empty())
        return nullptr;
    picture->setContentSize({width, height});
    return picture;
}

Ref<Node> GuildListItemLayer::getCombineTexture(int number, bool topStyle, std::string_view prefix)
{
    const auto digits = combineDigits(number, topStyle, prefix);
    if (!digits)
        return nullptr;
    // The canvas takes the size that combineDigits gave the node, so that size must cover all the
    // digits. Painted once, they are drawn as a single sprite from then on.
    const auto canvas = make<RenderTexture>(digits->contentSize());
    canvas->paint(digits);
    const auto picture = make<Texture>(canvas->toImage());
    // Its pixels stay with it, so it may take a place in the atlas as a picture from a file does: a row's two numbers
    // had each cost a draw call of their own, and parted the batches of the row around them.
    Renderer::instance().placeInAtlas(*picture);
    return make<Sprite>(picture.get());
}

// Fills the row from the model's entry at index `row`; an index outside the list leaves the row as
// it was.
void GuildListItemLayer::setData(int row)
{
    const auto& model = guild();
    if (row < 0 || row >= static_cast<int>(model.guildList.size()))
        return;
    // A copy, so a later click on join names the guild this row shows, even if the list has
    // changed meanwhile.
    m_guild = model.guildList[row];
    m_selfFlag->setVisible(m_guild.guild_id == model.guildInfo.guild_id);
    m_nameLabel->setText(textOf(m_guild.guild_name));
    m_leaderLabel->setText(textOf(m_guild.boss_name));
    m_memberLabel->setText(fmt::format("{}/{}", +m_guild.curr_member_count, +m_guild.max_member_count));
    m_activeLabel->setText(std::to_string(m_guild.active_point));
    // guildListApplied runs parallel to guildList, so the two must be kept at the same length and
    // in the same order.
    const bool applied = model.guildListApplied[row] != 0;
    const bool full = m_guild.curr_member_count == m_guild.max_member_count;
    m_joinButton->setEnabled(!model.hasGuild() && !applied && !full);
    // A button that is off says why, unless the player is in a guild already.
    m_joinButton->setTitle(applied ? tr("JoinAppliedTips", kTexts) : full ? tr("JoinFullTips", kTexts) : m_applyTitle);

    const std::string_view slogan = textOf(m_guild.slogan);
    m_sloganLabel->setText(slogan.empty() ? std::string_view(tr("DefauGuildSloganTips", kTexts)) : slogan);
    // Has to follow setText, because it measures the label to decide whether the slogan must
    // scroll.
    runSlogan();

    const int rank = m_guild.rank_idx;
    // Ranks 1 to 3 get the top digits and a medal. Rank 0 is not among them and yields no picture,
    // so its place stays empty.
    const bool top = rank > 0 && rank <= kTopRanks;
    showPicture(m_rankPicture, getCombineTexture(rank, top, top ? kTopRankDigits : kRankDigits), m_rankPlace,
                {0, 0.5f});
    // The picture is made anew by each call and may be null, so the tag is set again every time.
    if (m_rankPicture)
        m_rankPicture->setTag(kRankPictureTag);
    showPicture(m_levelPicture, getCombineTexture(static_cast<int>(m_guild.guild_level), false, kLevelDigits),
                m_levelPlace, {0.5f, 0.5f});
    if (m_levelPicture)
        m_levelPicture->setTag(kLevelPictureTag);
}

// Swaps the picture in `shown` for a new one, or for none if `picture` is null. The old one must
// leave its parent first: dropping the reference alone would leave it on the row beneath the new
// one. `place` only marks position and depth; the picture becomes its sibling.
void GuildListItemLayer::showPicture(Ref<Node>& shown, Ref<Node> picture, Node* place, Vec2 anchor)
{
    if (shown)
        shown->removeFromParent();
    shown = std::move(picture);
    if (!shown)
        return;
    shown->setAnchor(anchor);
    shown->setPosition(place->position());
    place->parent()->addChild(shown, place->zOrder());
}

void GuildListItemLayer::runSlogan()
{
    // A reused row may still be scrolling the slogan of its previous guild, which would go on
    // moving the label.
    m_sloganLabel->stopAllActions();
    const float room = m_sloganClip->contentSize().width;
    const float width = m_sloganLabel->contentSize().width;
    const float y = m_sloganClip->contentSize().height / 2;
    if (room >= width) {
        m_sloganLabel->setPosition({0, y});
        return;
    }
    // The label is anchored at its left edge, so x = room puts it just outside the right side of
    // the frame and x = -width just outside the left. With a frame of 200 and a text of 300 it
    // runs from 200 to -300, then jumps back.
    m_sloganLabel->setPosition({room, y});
    m_sloganLabel->runAction(
        act::forever(act::sequence({act::moveTo(width / kSloganSpeed, {-width, y}), act::place({room, y})})));
}

void GuildListItemLayer::_onClick_JoinReq()
{
    // If the player still has to wait, mayJoinNow has already told them so, and nothing is sent.
    if (GuildListLayer::mayJoinNow())
        NetRequest::sendGuildJoinReq(m_guild.guild_id);
}

Ref<GuildListLayer> GuildListLayer::create()
{
    return readLayout<GuildListLayer, GuildListItemLayer>(kLayout);
}

void GuildListLayer::bind(Binder& layout)
{
    layout.member("ndScrollRect", m_scrollRect);
    layout.member("btnBack", m_backButton);
    layout.member("btnHome", m_homeButton);
    layout.member("lbGuildName", m_nameTemplate);
    layout.member("btnSearch", m_searchButton);
    layout.member("btnRandomSearch", m_randomButton);
    layout.member("btnCreate", m_createButton);
    layout.member("btnEnter", m_enterButton);
    layout.member("lbEmptyTips", m_emptyTips);
    layout.member("btnInfo", m_infoButton);
    // The selector names come from the layout and do not match their effect: onHomeClick goes back
    // a page, while onChangeClick leads home.
    layout.selector("onHomeClick", &GuildListLayer::goBack);
    layout.selector("onChangeClick", &GuildListLayer::navigate);
    layout.selector("onClick_SearchGuild", &GuildListLayer::_onClick_SearchGuild);
    layout.selector("onClick_RandomSearchGuild", &GuildListLayer::_onClick_RandomSearchGuild);
    layout.selector("onClick_CreateGuild", &GuildListLayer::_onClick_CreateGuild);
    layout.selector("onClick_EnterGuild", &GuildListLayer::_onClick_EnterGuild);
    layout.selector("onInfoButtonClick", [] { mvc::send(ModuleNames::HELP, HelpNotifications::SHOW_HELP_INFO); });
}

void GuildListLayer::onLoaded()
{
    // This row is built only to be measured and is then dropped.
    if (const auto row = GuildListItemLayer::create())
        m_rowSize = row->contentSize();
    m_table = QCCTableView::create(this, m_scrollRect->contentSize());
    m_table->setDelegate(this);
    m_table->m_foldEnabled = false;
    m_table->setHasExtraData(false);
    m_scrollRect->addChild(m_table);

    // The label from the layout serves as a template: the edit box takes over its font, anchor,
    // position and depth, at twice its height, and the label is hidden.
    const Size box{m_nameTemplate->contentSize().width, m_nameTemplate->contentSize().height * 2};
    m_searchBox = make<EditBox>(box);
    m_searchBox->setFont(m_nameTemplate->fontName(), m_nameTemplate->fontSize());
    m_searchBox->setFontColor(kSearchText);
    m_searchBox->setAnchor(m_nameTemplate->anchor());
    m_searchBox->setPosition(m_nameTemplate->position());
    m_searchBox->setMaxLength(kMostSearchCharacters);
    m_searchBox->setPlaceholder(tr("GuildSearchPlaceHolderTips", kTexts));
    m_nameTemplate->parent()->addChild(m_searchBox, m_nameTemplate->zOrder());
    m_nameTemplate->setVisible(false);
    // Comes last because it works on the table and the bound buttons, which must exist by now.
    refreshUI();
}

void GuildListLayer::refreshUI()
{
    auto& model = guild();
    m_createButton->setVisible(!model.hasGuild());
    m_enterButton->setVisible(model.hasGuild());
    // What a search found has no further pages.
    m_table->setHasExtraData(model.guildListHasMore && !m_showsSearch);
    // A list started anew is read again from the top; a longer one only gains its new rows.
    if (model.guildListRestarts != m_restartsShown || model.guildList.size() < m_rowsShown) {
        // The size alone would not reveal a restart: if 10 rows are shown and the new list already
        // holds 20, it looks like growth, and the first 10 rows would stay stale. The restart
        // count tells the two apart.
        m_restartsShown = model.guildListRestarts;
        m_table->reloadData();
    } else {
        m_table->loadExtra();
    }
    m_rowsShown = model.guildList.size();
    m_emptyTips->setVisible(model.guildList.empty());
}

void GuildListLayer::refreshListData(int row)
{
    // A row without a cell at the moment needs no refresh, since tableCellAtIndex fills it from
    // the model when it is next asked for. The cast holds because that method hands out only
    // GuildListCell.
    if (auto* cell = static_cast<GuildListCell*>(m_table->cellAtIndex(row)))
        cell->row().setData(row);
}

int GuildListLayer::numberOfCellsInTableView(QCCTableView*)
{
    return static_cast<int>(guild().guildList.size());
}

Ref<QCCTableViewCell> GuildListLayer::tableCellAtIndex(QCCTableView* table, int index)
{
    Ref<GuildListCell> cell = table->dequeueCell<GuildListCell>();
    if (!cell)
        cell = make<GuildListCell>();
    // A dequeued cell still carries the guild it showed before, so it is filled just like a new
    // one.
    if (cell)
        cell->row().setData(index);
    return cell;
}

Ref<QCCTableViewLoadingItem> GuildListLayer::tableOnloadingItem()
{
    // Built on the first request and kept, so later calls return the same item with its texts
    // already set.
    if (!m_loadingItem) {
        const auto item = CommonLoadingItemLayer::createCommonLoadingItemLayer();
        if (item) {
            item->setLoadingTipsStatic(tr("GuildListStaticTips", kTexts));
            item->setLoadingTipsDynamic(tr("GuildListDynamicTips", kTexts));
        }
        m_loadingItem = item;
    }
    return m_loadingItem;
}

void GuildListLayer::tableScrollend()
{
    engine::logDebug("tableScrollend");
    loadExtraData();
}

void GuildListLayer::loadExtraData()
{
    engine::logDebug("_loadExtraData");
    const auto& model = guild();
    // The request carries the model's own count of loaded guilds rather than the number of rows.
    // During a search it is not sent, as its answer would mix ordinary pages into what was found.
    if (model.guildListHasMore && !m_showsSearch)
        NetRequest::sendGuildListReq(static_cast<int>(model.guildListLoadedCount));
}

void GuildListLayer::startAgain()
{
    // The flag is set before refreshUI, which reads it to turn off further pages. Both searches
    // call this before sending, so the old rows are gone by the time the answer arrives.
    m_showsSearch = true;
    guild().restartGuildList();
    refreshUI();
}

void GuildListLayer::_onClick_SearchGuild()
{
    const std::string name = m_searchBox->text();
    // An empty name is ignored before anything is reset, so the present list stays.
    if (name.empty())
        return;
    startAgain();
    NetRequest::sendGuildSearchReq(GUILD_SEARCH_BY_NAME, name, 0);
}

void GuildListLayer::_onClick_RandomSearchGuild()
{
    startAgain();
    NetRequest::sendGuildSearchReq(GUILD_SEARCH_RANDOM, "", 0);
}

// Tells whether the waiting time for entering a guild is over, and floats a refusal if not. It is
// measured against the server's time, so the device's clock has no say. An end time of zero or
// less means no wait, and the very second of the end already counts as over.
bool GuildListLayer::mayJoinNow()
{
    const int until = guild().enterGuildTime;
    const auto now = Global::serverTime();
    if (until <= 0 || now >= until)
        return true;
    const auto remaining = until - now;
    // Hours and whole minutes are shown: 5000 seconds left give 1 and 23, as 5000 % 3600 is 1400
    // and 1400 / 60 is 23.
    floatRefusal(tr("JoinGuildCoolDownTips", kTexts, remaining / 3600, remaining % 3600 / 60));
    return false;
}

void GuildListLayer::_onClick_CreateGuild()
{
    // Founding a guild is bound to the same waiting time as joining one.
    if (mayJoinNow())
        mvc::send(ModuleNames::GUILD, GuildNotifications::CMD_SHOW_GUILD_CREATE_LAYER);
}

void GuildListLayer::_onClick_EnterGuild()
{
    mvc::send(ModuleNames::GUILD, GuildNotifications::CMD_SHOW_GUILD_MAIN_LAYER);
}

void GuildListLayer::goBack()
{
    if (guild().hasGuild())
        return PageStackManager::instance().popPage();
    // A player without a guild is sent home instead of to the previous page, and the stack is
    // emptied so that no earlier page is left on it.
    PageStackManager::instance().clearStack();
    goHome();
}

void GuildListLayer::navigate()
{
    // Unlike goBack, this leaves the page stack as it is.
    goHome();
}
