/*
 * Runs the guild fight screens: a page with tabs for records, enemy fighters, own members and the
 * guild ranking, and the screen shown after a fight. The lists send requests through NetRequest
 * and read their rows from GuildProxy, and the mediator's handlers at the end tell the list in
 * sight to refresh. The page builds a list when it is first shown, keeps it, and takes the others
 * off. A challenge leaves the opponent's details in GuildProxy, where the result screen picks up
 * the gear score. A list needs its sizes before initUI, which loads its table at once.
 */
#include "Guild/View/GuildFightLayer.h"

#include "Cinematic/Model/CinematicVO.h"
#include "Common/KbrResLoader/Config.h"
#include "Common/UI/Cards/HomeCardLayer.h"
#include "Common/UI/Gestures.h"
#include "Common/UI/QActions.h"
#include "Common/UI/ScrollBarLayer.h"
#include "Common/UI/SimpleRichLabelTTF.h"
#include "Common/UI/SystemNoticeLayer.h"
#include "Common/UI/TabControl.h"
#include "Common/Util/CharacterSourceUtil.h"
#include "Common/Util/CountDownHelper.h"
#include "Common/Util/FilterUtil.h"
#include "Common/Util/Layouts.h"
#include "Fight/Model/RoundProxy.h"
#include "Guild/GuildNotifications.h"
#include "Guild/Model/GuildProxy.h"
#include "Guild/View/GuildListLayer.h"
#include "Guild/View/GuildMediator.h"
#include "Guild/View/GuildNewsLayer.h"
#include "Home/HomeNotifications.h"
#include "Main/Game.h"
#include "Main/Global.h"
#include "Main/Model/CardVO.h"
#include "Main/Model/PageStackManager.h"
#include "Rank/Model/RankProxy.h"
#include "Tactic/Model/TacticProxy.h"
#include "Tactic/TacticNotifications.h"
#include "engine/layout/Binder.h"
#include "engine/scene/Sprite.h"
#include "engine/text/Label.h"
#include "engine/widget/Button.h"
#include "net/service/NetRequest.h"
#include "proto/kbr/Text.h"
#include "res/guild.h"

#include <cmath>

using namespace engine;
using namespace qv_proto;
using ombrel_kbr::textOf;

namespace {

constexpr auto kTexts = "Guild";
// The value of guildFightState at which the enemy rows enable their fight button and the page
// shows the bottom bar with the countdown.
constexpr std::uint8_t kFighting = 2;
// Attacks shown per member. It also bounds the index into attack_stars and is the second number of
// the page's own attack count.
constexpr int kAttacks = 2;
constexpr int kFirstThumbnailTag = 100;
constexpr int kFirstRecordTag = 200;
constexpr int kLastRecordTag = 202;
// The next two values repeat the thumbnail and record tags above. They do not clash, because the
// attack markers are looked up on the row itself and the others on its foldable panel.
constexpr int kUsedAttackTag = 100;
constexpr int kLeftAttackTag = 200;
constexpr int kAttackStarsTag = 300;
// Same value as the rank picture's tag, but this one is looked up on a table cell, whereas the
// picture belongs to a place inside the row.
constexpr int kRowTag = 1668;
constexpr int kRankPictureTag = 1668;
constexpr int kLevelPictureTag = 1669;
constexpr float kFoldSeconds = 0.2f;
constexpr auto kUnfoldSound = "230";
// Keys of the two wordings in the GuildFightRecord config table; a record with any stars takes the
// first, one without takes the second.
constexpr int kWinRecord = 100001;
constexpr int kLossRecord = 100002;
constexpr Color kDarkened{119, 119, 119};

GuildProxy& guild()
{
    return proxy<GuildProxy>();
}

void showTeam(Node* panel, const GuildFightMemberInfo& member)
{
    // Only the team's own cards count: slots past its count may hold a former fighter's.
    HomeCardLayer::showTeam(member.each_team_cards(), *panel, kFirstThumbnailTag);
}

// Fills the record labels of the panel, tags 200 to 202, from the first record on, and hides those
// left over. The hiding matters because rows are reused: with one record, label 200 gets its line
// while 201 and 202 may still hold a former fighter's.
void showRecentRecords(Node* panel, const GuildFightMemberInfo& member)
{
    int tag = kFirstRecordTag;
    // The count arrives with the data, so it is capped at the array's length before it bounds an
    // index.
    const int count = std::min<int>(member.recent_record_count, static_cast<int>(std::size(member.recent_records)));
    const std::string_view name = textOf(member.name);
    for (int i = 0; i < count && tag <= kLastRecordTag; ++i) {
        auto* label = dynamic_cast<Label*>(panel->childByTag(tag));
        if (!label)
            continue;
        ++tag;
        const GuildFightSimpleRecordInfo& record = member.recent_records[i];
        label->setText(guildFightLine(tr("GuildFightSimpleRecordWinTips", kTexts),
                                      tr("GuildFightSimpleRecordLoseTips", kTexts), name, textOf(record.oppo_name),
                                      record.fight_type, record.star));
        label->setVisible(true);
    }
    for (; tag <= kLastRecordTag; ++tag)
        if (Node* label = panel->childByTag(tag))
            label->setVisible(false);
}

// Shows the panel and flips the arrows. The panel is made visible before the fade, since a hidden
// node would draw nothing of it, and a fade still under way is stopped so that two of them do not
// fight over the opacity. Without animation the opacity is set outright, because fold may have
// left it at zero.
void unfold(Node* panel, Sprite* up, Sprite* down, bool animated)
{
    panel->setVisible(true);
    if (animated) {
        playSound(kUnfoldSound);
        panel->stopAllActions();
        panel->runAction(QFadeIn::create(kFoldSeconds));
    } else {
        panel->setOpacity(Node::kOpaque);
    }
    up->setVisible(true);
    down->setVisible(false);
}

// The counterpart of unfold. The direct path, taken when no animation is wanted, clears both
// visibility and opacity; unfold restores both.
void fold(Node* panel, Sprite* up, Sprite* down, bool animated)
{
    if (animated) {
        panel->stopAllActions();
        panel->runAction(QFadeOut::create(kFoldSeconds));
    } else {
        panel->setVisible(false);
        panel->setOpacity(0);
    }
    up->setVisible(false);
    down->setVisible(true);
}

/// Places a list of the page at a placeholder of the layout.
void placeAt(Node* list, const Node* place)
{
    // A layer places its corner by default; the list stands on its place's anchor.
    list->setAnchorIgnored(false);
    list->setAnchor(place->anchor());
    list->setPosition(place->position());
}

} // namespace

// Words one fight from the attacker's side, whichever side the fighter was on. Type 0 means the
// fighter attacked. With type 0 and 3 stars, A against B gives the win template A, B, 3; with type
// 1 and 0 stars it gives the loss template B, A, as B was the attacker.
std::string guildFightLine(std::string_view templateWin, std::string_view templateLoss, std::string_view fighter,
                           std::string_view opponent, int fightType, int star)
{
    const bool attacked = fightType == 0;
    const std::string_view attacker = attacked ? fighter : opponent;
    const std::string_view defender = attacked ? opponent : fighter;
    // Stars decide the outcome: none means that the attack failed. The loss template gets two
    // values only, so it must not ask for a star count.
    if (star != 0)
        return formatText(templateWin, attacker, defender, star);
    return formatText(templateLoss, attacker, defender);
}

// An enemy

void GuildFightEnemyListItem::bind(Binder& layout)
{
    layout.member("tactinInfoNode", m_tacticInfo);
    layout.member("changeTacticButton", m_changeTactic);
    layout.member("fightButton", m_fightButton);
    layout.member("normalBack", m_normalBack);
    layout.member("normalOutline", m_normalOutline);
    layout.member("fighterNode", m_fighterNode);
    layout.member("portaitSprite", m_portrait);
    layout.member("nameLabel", m_nameLabel);
    layout.member("lvLabel", m_level);
    layout.member("hpLabel", m_cultivation);
    layout.member("combatForceLabel", m_gear);
    layout.member("lbDefStarCount", m_defStars);
    layout.member("arrowFlagDown", m_arrowDown);
    layout.member("arrowFlagUp", m_arrowUp);
    layout.selector("onTacticClick", &GuildFightEnemyListItem::_onTacticClick);
    layout.selector("onFightClick", &GuildFightEnemyListItem::_onFightClick);
}

// Fills the row and keeps what a later tap on the fight button needs: the id to challenge and the
// gear score, name and avatar to hand to GuildProxy. Rows are reused, so each value is overwritten
// here.
void GuildFightEnemyListItem::setData(const GuildFightMemberInfo& member)
{
    m_actorId = member.actor_rid;
    m_gearScore = member.gear_score;
    // Copied into a string because textOf yields a view into the member's data, which the row does
    // not own and which may have been replaced by the time the button is tapped.
    m_name = std::string(textOf(member.name));
    m_avatar = member.avatar;
    CharacterSourceUtil::showHead(m_portrait, static_cast<std::uint32_t>(member.avatar));
    m_nameLabel->setText(m_name);
    m_level->setText(std::to_string(member.level));
    m_cultivation->setText(std::to_string(member.cultivation));
    m_gear->setText(std::to_string(member.gear_score));
    m_defStars->setText(std::to_string(member.defence_stars));
    showTeam(m_tacticInfo, member);
    showRecentRecords(m_tacticInfo, member);
    // The state is read when the row is filled, so a change of it reaches the button with the next
    // fill.
    m_fightButton->setEnabled(guild().guildFightState == kFighting);
}

// Tells the cell whether a tap belongs to a button of the row. The fight button counts whether the
// row is folded or not, the tactic button only while the panel is visible.
bool GuildFightEnemyListItem::isOnButton(const Touch& touch) const
{
    return isTouchOn(m_fightButton, touch) || (m_tacticInfo->isVisible() && isTouchOn(m_changeTactic, touch));
}

void GuildFightEnemyListItem::doUnFoldAction(bool animated)
{
    unfold(m_tacticInfo, m_arrowUp, m_arrowDown, animated);
}

void GuildFightEnemyListItem::doFoldAction(bool animated)
{
    fold(m_tacticInfo, m_arrowUp, m_arrowDown, animated);
}

void GuildFightEnemyListItem::_onFightClick()
{
    // The row does not own its list, so the list may be gone by now; without it there is nothing
    // to send the challenge through.
    const auto list = m_list.lock();
    if (!list)
        return;
    // Stored before the challenge goes out, so that the details are in place whenever the fight
    // comes back. The result screen takes the opponent's force from here.
    auto& model = guild();
    model.challengeOpponentGearScore = m_gearScore;
    model.challengeOpponentName = m_name;
    model.challengeOpponentAvatar = m_avatar;
    // The guided touch is reported only when the challenge call answers true, so a tap that led to
    // nothing does not count.
    if (list->challenge(m_actorId))
        reportGuidedTouch();
}

void GuildFightEnemyListItem::_onTacticClick()
{
    // Pushed before the formation opens, as the way back: the entry holds the command that shows
    // this page, with the current tab as its body. The mediator reads that number as the view to
    // show.
    PageStackManager::instance().pushPage(
        {ModuleNames::GUILD, GuildNotifications::CMD_SHOW_GUILD_FIGHT, std::int64_t{guild().guildFightTab}});
    mvc::send(ModuleNames::TACTIC, TacticNotifications::TACTIC_SHOW);
    reportGuidedTouch();
}

// A member

void GuildFightMemberListItem::bind(Binder& layout)
{
    layout.member("tactinInfoNode", m_tacticInfo);
    layout.member("normalBack", m_normalBack);
    layout.member("portaitSprite", m_portrait);
    layout.member("nameLabel", m_name);
    layout.member("fightNode0", m_fightNode);
    layout.member("lvLabel", m_level);
    layout.member("hpLabel", m_cultivation);
    layout.member("combatForceLabel", m_gear);
    layout.member("arrowFlagDown", m_arrowDown);
    layout.member("arrowFlagUp", m_arrowUp);
    layout.member("normalOutline", m_normalOutline);
}

void GuildFightMemberListItem::setData(const GuildFightMemberInfo& member)
{
    CharacterSourceUtil::showHead(m_portrait, static_cast<std::uint32_t>(member.avatar));
    m_name->setText(textOf(member.name));
    m_level->setText(std::to_string(member.level));
    m_cultivation->setText(std::to_string(member.cultivation));
    m_gear->setText(std::to_string(member.gear_score));
    // Both kinds of marker are hidden first, so that a reused row starts from nothing. Each attack
    // then shows one of the two: after one attack, used marker 0 appears with its stars and left
    // marker 1 appears beside it.
    for (int i = 0; i < kAttacks; ++i) {
        if (Node* used = childByTag(kUsedAttackTag + i))
            used->setVisible(false);
        if (Node* left = childByTag(kLeftAttackTag + i))
            left->setVisible(false);
    }
    // Capped so that a larger count neither looks for markers past the last one nor reads
    // attack_stars beyond the attacks shown.
    const int made = std::min<int>(member.attack_count, kAttacks);
    for (int i = 0; i < made; ++i) {
        Node* used = childByTag(kUsedAttackTag + i);
        if (!used)
            continue;
        used->setVisible(true);
        if (auto* stars = dynamic_cast<Label*>(used->childByTag(kAttackStarsTag)))
            stars->setText(std::to_string(member.attack_stars[i]));
    }
    // Carries on where the made attacks ended: with none made both left markers show, with two
    // made neither does.
    for (int i = made; i < kAttacks; ++i)
        if (Node* left = childByTag(kLeftAttackTag + i))
            left->setVisible(true);
    showTeam(m_tacticInfo, member);
    showRecentRecords(m_tacticInfo, member);
}

void GuildFightMemberListItem::doUnFoldAction(bool animated)
{
    unfold(m_tacticInfo, m_arrowUp, m_arrowDown, animated);
}

void GuildFightMemberListItem::doFoldAction(bool animated)
{
    fold(m_tacticInfo, m_arrowUp, m_arrowDown, animated);
}

// A row of either list

void GuildFightPlayerListTabCellView::setData(bool enemy, const GuildFightMemberInfo& member,
                                              GuildFightPlayerListLayer* list)
{
    // A cell builds its row once and refills it when the table hands it out again. Each list is of
    // one kind and passes the same flag for all its cells, so a cell ends up with an enemy row or
    // a member row, not both; the fold methods rely on that when they try the enemy row first.
    if (enemy) {
        if (!m_enemy) {
            m_enemy = readLayout<GuildFightEnemyListItem, HomeCardLayer>(GuildFightEnemyListItem::kLayout);
            // If the layout cannot be read the cell stays empty, and the next fill tries again.
            if (!m_enemy)
                return;
            m_enemy->setTag(kRowTag);
            addChild(m_enemy);
        }
        // Given on each fill, since the row sends its challenge through this list.
        m_enemy->setList(list);
        m_enemy->setData(member);
    } else {
        if (!m_member) {
            m_member = readLayout<GuildFightMemberListItem, HomeCardLayer>(GuildFightMemberListItem::kLayout);
            if (!m_member)
                return;
            m_member->setTag(kRowTag);
            addChild(m_member);
        }
        m_member->setData(member);
    }
}

void GuildFightPlayerListTabCellView::doUnFoldAction(bool animated)
{
    playSound(kUnfoldSound);
    if (m_enemy)
        m_enemy->doUnFoldAction(animated);
    else if (m_member)
        m_member->doUnFoldAction(animated);
}

void GuildFightPlayerListTabCellView::doFoldAction(bool animated)
{
    if (m_enemy)
        m_enemy->doFoldAction(animated);
    else if (m_member)
        m_member->doFoldAction(animated);
}

bool GuildFightPlayerListTabCellView::tableCellTouchedSwallow(const Touch& touch)
{
    // The row's own buttons take their taps.
    return m_enemy && m_enemy->isOnButton(touch);
}

// The lists of fighters

void GuildFightPlayerListLayer::setCellSize(Size folded, Size unfolded)
{
    m_folded = folded;
    m_unfolded = unfolded;
}

// Creates the table and loads it straight away. The cell sizes therefore have to be set beforehand
// through setCellSize, as showList does.
void GuildFightPlayerListLayer::initUI(Size size)
{
    setContentSize(size);
    m_table = QCCTableView::create(this, size);
    m_table->setDelegate(this);
    m_table->setRowGap(22);
    m_table->setHasExtraData(false);
    addChild(m_table);
    m_table->reloadData();
}

void GuildFightPlayerListLayer::setScrollBar(ScrollBarLayer* bar)
{
    m_scrollBar = bar;
}

// Picks the proxy's data for this list's side. It is a reference into the proxy, not a copy, so a
// refresh sees whatever the latest reply has stored there.
const GuildFightMemberQueryAck& GuildFightPlayerListLayer::info() const
{
    return m_kind == kEnemies ? guild().enemyFightInfo : guild().selfFightInfo;
}

void GuildFightPlayerListLayer::onEnter()
{
    Layer::onEnter();
    // The flag says whose members are wanted: true for the own guild, false for the enemy. The
    // table is not touched here; it is reloaded when the mediator calls refreshListData.
    NetRequest::sendGuildFightMemberQuery(m_kind == kMembers);
}

void GuildFightPlayerListLayer::refreshListData()
{
    // The number of rows is fixed here, capped at the array's length, and tableCellAtIndex checks
    // its index against it. It has to be set before reloadData, which brings the table to ask for
    // its cells.
    m_count = std::min<int>(info().member_count, static_cast<int>(std::size(info().members)));
    if (const auto bar = m_scrollBar.lock())
        bar->setVisible(m_count > 0);
    m_table->reloadData();
}

// The request goes through m_challenging, which is told the request and its answer type and runs
// the lambda to send. The id is captured by value, so the lambda does not depend on the row that
// was tapped.
bool GuildFightPlayerListLayer::challenge(std::uint64_t actorId)
{
    return m_challenging.send<GuildFightChallengeReq, GuildFightChallengeAck>(
        [actorId] { return NetRequest::sendGuildFightChallenge(actorId); });
}

Ref<QCCTableViewCell> GuildFightPlayerListLayer::tableCellAtIndex(QCCTableView* table, int index)
{
    Ref<GuildFightPlayerListTabCellView> cell = table->dequeueCell<GuildFightPlayerListTabCellView>();
    if (!cell)
        cell = make<GuildFightPlayerListTabCellView>();
    // An index outside the counted rows leaves the cell as it is rather than reading past the
    // members.
    if (cell && index >= 0 && index < m_count)
        cell->setData(m_kind == kEnemies, info().members[index], this);
    return cell;
}

void GuildFightPlayerListLayer::scrollViewDidScroll(ScrollView* view)
{
    if (const auto bar = m_scrollBar.lock())
        bar->scrollViewDidScroll(view);
}

// A guild of the ranking

void GuildFightRankListItemLayer::bind(Binder& layout)
{
    layout.member("lbGuildName", m_guildName);
    layout.member("lbLeaderName", m_leaderName);
    layout.member("lbMemberNumber", m_memberNumber);
    layout.member("lbGuildScore", m_score);
    layout.member("ndRankNum", m_rankPlace);
    layout.member("ndGuildLevel", m_levelPlace);
    layout.member("spSelfGuildFlag", m_selfFlag);
    layout.member("spRankBg", m_rankBg);
    layout.member("ndSloganClip", m_sloganClip);
    layout.member("lbGuildSlogan", m_slogan);
    layout.member("numberContainer", m_numberContainer);
    layout.member("top3Node", m_top3);
    layout.member("rank1Sprite", m_rank1);
    layout.member("rank2Sprite", m_rank2);
    layout.member("rank3Sprite", m_rank3);
}

// Reads the entry straight from the proxy's ranking by row index. An index outside the list leaves
// the row unchanged.
void GuildFightRankListItemLayer::setData(int index)
{
    const auto& model = guild();
    if (index < 0 || index >= std::ssize(model.guildFightRankList))
        return;
    // Copied, so the row keeps its own entry even if the ranking in the proxy is replaced.
    m_entry = model.guildFightRankList[index];
    m_selfFlag->setVisible(m_entry.guild_id == model.guildInfo.guild_id);
    m_guildName->setText(textOf(m_entry.name));
    m_leaderName->setText(textOf(m_entry.boss_name));
    // The unary plus widens narrow integer fields to int, so that they are written as numbers: 18
    // fighters of 30 members reads 18/30.
    m_memberNumber->setText(fmt::format("{}/{}", +m_entry.fight_member_count, +m_entry.total_member_count));
    m_score->setText(std::to_string(m_entry.score));
    // Ranks above 999 are shown as 999, so the picture has at most three digits: rank 1200 gives
    // 999. Ranks 1 to 3 use a texture prefix of their own, and a rank of 0 counts as an ordinary
    // one.
    const int rank = static_cast<int>(std::min<std::uint32_t>(m_entry.rank, 999));
    const bool top = rank >= 1 && rank <= 3;
    GuildListItemLayer::showPicture(
        m_rankPicture,
        GuildListItemLayer::getCombineTexture(rank, top, top ? "UI/all_string/paiming_di" : "UI/all_string/paiming_"),
        m_rankPlace, {0, 0.5f});
    if (m_rankPicture)
        m_rankPicture->setTag(kRankPictureTag);
    GuildListItemLayer::showPicture(m_levelPicture,
                                    GuildListItemLayer::getCombineTexture(m_entry.level, false, "UI/guild/"),
                                    m_levelPlace, {0.5f, 0.5f});
    if (m_levelPicture)
        m_levelPicture->setTag(kLevelPictureTag);
}

// A record

void GuildFightRecordItemLayer::bind(Binder& layout)
{
    layout.member("lbRecordTime", m_time);
    layout.member("lbRecordContent", m_content);
}

void GuildFightRecordItemLayer::setData(const GuildFightRecordInfo& record)
{
    // As in guildFightLine, stars mean that the attacker won, and type 0 means that the own side
    // attacked. The parameters are attacker, defender and, after a win, the stars. A lost attack
    // by the opponent thus names the opponent first and takes the loss wording.
    const bool won = record.star != 0;
    const auto* wording = configTable<qv_res::GuildFightRecord>().find(won ? kWinRecord : kLossRecord);
    const std::string_view self = textOf(record.self_name);
    const std::string_view opponent = textOf(record.oppo_name);
    const bool attacked = record.fight_type == 0;
    std::vector<std::string_view> params{attacked ? self : opponent, attacked ? opponent : self};
    // Kept as a named local because params holds views only: a temporary string would be gone
    // before fillParams reads it.
    const std::string stars = std::to_string(record.star);
    if (won)
        params.push_back(stars);
    // Without a wording in the config table the text is empty, and the row still shows its time.
    const std::string text =
        wording ? GuildNewsItemLayer::fillParams(std::string(textOf(wording->desc)), params) : std::string();

    // The layout's label is never shown; it lends its box, font, anchor and position to the rich
    // label. That one is built anew for each record, so the former one has to be taken off first
    // or the two texts would overlap.
    m_content->setVisible(false);
    if (m_rich)
        m_rich->removeFromParent();
    // The size is rounded and padded a little: a font of 20.5 becomes 20, and a box 30.2 high
    // becomes 31 + 4 = 35.
    const Size box = m_content->dimensions();
    m_rich = SimpleRichLabelTTF::create(box.width + 4, m_content->fontName(), std::floor(m_content->fontSize()),
                                        std::ceil(box.height) + 4, Align::Center);
    m_rich->setTag(kRichTextTag);
    m_rich->setAnchor(m_content->anchor());
    m_rich->setPosition(m_content->position());
    m_content->parent()->addChild(m_rich, m_content->zOrder());
    m_rich->initWithTagString(text);
    // The whole of the time: it is 64 bits wide.
    m_time->setText(GuildNewsItemLayer::localTimeText(static_cast<std::int64_t>(record.fight_time)));
}

// The paged lists

void GuildFightPagedListLayer::initUI(Size size)
{
    setContentSize(size);
    // A sample row is built only to measure it and is then dropped. This comes before the table is
    // created and loaded, so that the cell size is known by then; if no row can be made, the size
    // stays as it was.
    if (const auto row = makeRow())
        m_cellSize = row->contentSize();
    m_table = QCCTableView::create(this, size);
    m_table->setDelegate(this);
    m_table->m_foldEnabled = false;
    m_table->setRowGap(rowGap());
    m_table->setHasExtraData(false);
    m_table->setPosition({0, 0});
    addChild(m_table);
    m_table->reloadData();
}

void GuildFightPagedListLayer::setScrollBar(ScrollBarLayer* bar)
{
    m_scrollBar = bar;
}

// Each entry asks for the first page again, so a list that was taken off and put back starts from
// fresh data.
void GuildFightPagedListLayer::onEnter()
{
    Layer::onEnter();
    request(0);
}

// Called once a reply has been stored in the proxy. With a page size of n, a loaded count up to n
// means a first page and reloads the table; at 2n the new rows are appended and the reader keeps
// their place.
void GuildFightPagedListLayer::refreshListData()
{
    const int count = entryCount();
    if (const auto bar = m_scrollBar.lock())
        bar->setVisible(count > 0);
    // Set before the table is updated, so that it already knows whether more rows can follow.
    m_table->setHasExtraData(hasMore());
    // A first page starts the list anew; a later one adds its rows below those in sight.
    if (count == 0 || loadedCount() <= kPage)
        m_table->reloadData();
    else
        m_table->loadExtra();
}

// One scheme for both paged lists: the subclass builds the row and fills it, this method handles
// reuse. The row is found again by its tag, and a cell whose row could not be built is returned
// empty.
Ref<QCCTableViewCell> GuildFightPagedListLayer::tableCellAtIndex(QCCTableView* table, int index)
{
    Ref<QCCTableViewCell> cell = table->dequeueCell<QCCTableViewCell>();
    if (!cell) {
        cell = make<QCCTableViewCell>();
        if (const auto row = makeRow()) {
            row->setTag(kRowTag);
            cell->addChild(row);
        }
    }
    if (Node* row = cell->childByTag(kRowTag))
        fillRow(*row, index);
    return cell;
}

Ref<QCCTableViewLoadingItem> GuildFightPagedListLayer::tableOnloadingItem()
{
    // Created on first demand and then kept, so the table gets the same item each time.
    if (!m_loadingItem)
        m_loadingItem = CommonLoadingItemLayer::createCommonLoadingItemLayer();
    return m_loadingItem;
}

void GuildFightPagedListLayer::tableScrollend()
{
    loadExtraData();
}

// Asks for the next page, starting at the number already loaded: with 20 loaded the request starts
// at 20. When the proxy reports no more entries, nothing is sent.
void GuildFightPagedListLayer::loadExtraData()
{
    logDebug("_loadExtraData");
    if (hasMore())
        request(loadedCount());
}

void GuildFightPagedListLayer::scrollViewDidScroll(ScrollView* view)
{
    if (const auto bar = m_scrollBar.lock())
        bar->scrollViewDidScroll(view);
}

int GuildFightRankListLayer::entryCount() const
{
    return static_cast<int>(guild().guildFightRankList.size());
}

bool GuildFightRankListLayer::hasMore() const
{
    return guild().guildFightRankHasMore;
}

int GuildFightRankListLayer::loadedCount() const
{
    return static_cast<int>(guild().guildFightRankLoadedCount);
}

// A start of 0 asks for the first page; only requests for later pages are logged.
void GuildFightRankListLayer::request(int start)
{
    if (start > 0)
        logDebug("NetRequest::sendGuildFightRankQuery");
    NetRequest::sendGuildFightRankQuery(start, kPage);
}

Ref<Node> GuildFightRankListLayer::makeRow()
{
    return readLayout<GuildFightRankListItemLayer>(GuildFightRankListItemLayer::kLayout);
}

void GuildFightRankListLayer::fillRow(Node& row, int index)
{
    // The base hands over a plain node, so its type is checked before use. The index is checked by
    // setData itself.
    if (auto* item = dynamic_cast<GuildFightRankListItemLayer*>(&row))
        item->setData(index);
}

int GuildFightRecordListLayer::entryCount() const
{
    return static_cast<int>(guild().fightRecordList.size());
}

bool GuildFightRecordListLayer::hasMore() const
{
    return guild().fightRecordHasMore;
}

int GuildFightRecordListLayer::loadedCount() const
{
    return guild().fightRecordLoadedCount;
}

void GuildFightRecordListLayer::request(int start)
{
    if (start > 0)
        logDebug("NetRequest::sendGuildFightCombatRecordQuery");
    NetRequest::sendGuildFightCombatRecordQuery(start, kPage);
}

Ref<Node> GuildFightRecordListLayer::makeRow()
{
    return readLayout<GuildFightRecordItemLayer>(GuildFightRecordItemLayer::kLayout);
}

void GuildFightRecordListLayer::fillRow(Node& row, int index)
{
    const auto& records = guild().fightRecordList;
    auto* item = dynamic_cast<GuildFightRecordItemLayer*>(&row);
    // This row's setData takes a record, not an index, so the bounds have to be checked here.
    if (item && index >= 0 && index < std::ssize(records))
        item->setData(records[index]);
}

// The page

Ref<GuildFightLayer> GuildFightLayer::create()
{
    return readLayout<GuildFightLayer, SystemNoticeLayer>(kLayout);
}

void GuildFightLayer::bind(Binder& layout)
{
    layout.member("tabNode", m_tabNode);
    layout.member("recordTabButton", m_recordTab);
    layout.member("enemyTabButton", m_enemyTab);
    layout.member("memberTabButton", m_memberTab);
    layout.member("rankTabButton", m_rankTab);
    layout.member("enemyListItemRect", m_enemyItemRect);
    layout.member("enemyListUnfoldRect", m_enemyUnfoldRect);
    layout.member("memberListUnfoldRect", m_memberUnfoldRect);
    layout.member("scrollbar", m_scrollBar);
    layout.member("listRect", m_listRect);
    layout.member("listLargeRect", m_listLargeRect);
    layout.member("topInfoBG", m_topInfoBG);
    layout.member("lbGuildName", m_guildName);
    layout.member("lbEnemyGuildTitle", m_enemyTitle);
    layout.member("lbSelfGuildTitle", m_selfTitle);
    layout.member("lbMemberCount", m_memberCount);
    layout.member("lbFightCount", m_fightCount);
    layout.member("lbStarCount", m_starCount);
    layout.member("bottomInfo", m_bottomInfo);
    layout.member("lbFightTime", m_fightTime);
    layout.member("lbSelfFightCount", m_selfFightCount);
    bindTitleBar(layout);
}

// The three rectangles only carry the cell sizes. They are measured before they are removed, and
// showList passes the sizes on. The two list rectangles stay in the layout, because showList still
// measures and places by them when a list is first built.
void GuildFightLayer::onLoaded()
{
    m_foldedSize = m_enemyItemRect->contentSize();
    m_enemyUnfoldSize = m_enemyUnfoldRect->contentSize();
    m_memberUnfoldSize = m_memberUnfoldRect->contentSize();
    for (Node* placeholder : {m_enemyItemRect.get(), m_enemyUnfoldRect.get(), m_memberUnfoldRect.get()})
        placeholder->removeFromParent();
    m_tabs = TabControl::create(m_tabNode, this, &GuildFightLayer::_onTabClick);
    m_tabs->setSelcted(kRecords);
    addChild(m_tabs, kTabsZ);
}

void GuildFightLayer::onEnter()
{
    GameScreen::onEnter();
    // True from here until onExit, so that other code can tell through the proxy whether the page
    // is on show.
    guild().guildFightPageOpen = true;
    NetRequest::sendGuildFightMemberQuery(true);
    // Shows the view set last. A showView made before the page entered, as the mediator does, is
    // thereby kept.
    showView(m_view);
}

void GuildFightLayer::onExit()
{
    guild().guildFightPageOpen = false;
    GameScreen::onExit();
}

void GuildFightLayer::_onTabClick(int tag)
{
    // A range test, so the view numbers have to stay contiguous, with kRecords lowest and kRanking
    // highest.
    if (tag >= kRecords && tag <= kRanking)
        showView(tag);
    guild().guildFightTab = tag;
}

// Builds the list on its first showing and adds it to the page if it is not there yet. Fighter
// lists get cell sizes and the smaller rectangle, which leaves room for the guild's figures; the
// paged lists measure their own rows and use the large one.
template <class List>
void GuildFightLayer::showList(Ref<List>& list, int view)
{
    if (!list) {
        if constexpr (std::is_same_v<List, GuildFightPlayerListLayer>) {
            list = make<GuildFightPlayerListLayer>(view == kEnemies ? GuildFightPlayerListLayer::kEnemies
                                                                    : GuildFightPlayerListLayer::kMembers);
            list->setCellSize(m_foldedSize, view == kEnemies ? m_enemyUnfoldSize : m_memberUnfoldSize);
            list->initUI(m_listRect->contentSize());
            placeAt(list, m_listRect);
        } else {
            list = make<List>();
            list->initUI(m_listLargeRect->contentSize());
            placeAt(list, m_listLargeRect);
        }
        // One scroll bar serves all the lists, and each sets its visibility by its own row count.
        // That is why only a list in sight should be refreshed.
        list->setScrollBar(m_scrollBar);
    }
    if (!list->parent())
        addChild(list);
}

// The single way to switch views: tabs, the mediator and onEnter all come through here. It brings
// in the wanted list, takes off the others, and updates the tab, the remembered view and the
// texts. An unknown number returns early and changes nothing.
void GuildFightLayer::showView(int view)
{
    switch (view) {
    case kEnemies: showList(m_enemyList, view); break;
    case kMembers: showList(m_memberList, view); break;
    case kRanking: showList(m_rankList, view); break;
    case kRecords: showList(m_recordList, view); break;
    default: return;
    }
    // The page's members still hold the lists, so one that is taken off lives on and can be added
    // again without being rebuilt.
    const std::pair<Node*, int> lists[] = {
        {m_recordList, kRecords}, {m_enemyList, kEnemies}, {m_memberList, kMembers}, {m_rankList, kRanking}};
    for (const auto& [list, shows] : lists)
        if (list && shows != view && list->parent())
            list->removeFromParent(false);
    m_tabs->setSelcted(view);
    // Has to precede refreshUI, which decides by m_view what to show.
    m_view = view;
    // Whoever opened this view, the member reply and the way back from the formation read it.
    guild().guildFightTab = view;
    refreshUI();
}

// Redraws what surrounds the lists from the proxy. It runs after a view switch and on the
// mediator's update command, and leaves the list rows alone.
void GuildFightLayer::refreshUI()
{
    const auto& model = guild();
    if (model.guildFightState == kFighting) {
        m_bottomInfo->setVisible(true);
        // Runs on each refresh, so the countdown is created only if there is none; otherwise
        // several would write to the same label.
        if (!m_countDown) {
            // Counted against the server's clock, not the device's. With the end at 5000 and the
            // server at 4400 it starts at 600; an end already past gives 0 instead of a negative
            // time.
            const auto left = std::max<std::int64_t>(0, model.guildFightEndTime - Global::serverTime());
            m_countDown = CountDownHelper::create(static_cast<int>(left), m_fightTime);
            if (m_countDown)
                m_countDown->start(this, &GuildFightLayer::_countDownCompelete);
        }
    } else {
        m_bottomInfo->setVisible(false);
    }
    // The guild's figures go with the two fighter lists only. Ranking and records hide them and
    // use the larger area.
    const bool showsGuild = m_view == kEnemies || m_view == kMembers;
    m_topInfoBG->setVisible(showsGuild);
    m_enemyTitle->setVisible(m_view == kEnemies);
    m_selfTitle->setVisible(m_view == kMembers);
    if (showsGuild) {
        const GuildFightMemberQueryAck& shown = m_view == kEnemies ? model.enemyFightInfo : model.selfFightInfo;
        m_guildName->setText(textOf(shown.guild_name));
        m_memberCount->setText(std::to_string(shown.fight_member_count));
        m_fightCount->setText(std::to_string(shown.fight_count));
        m_starCount->setText(std::to_string(shown.acquired_stars));
    }
    m_selfFightCount->setText(fmt::format("{}/{}", model.myAttackCount, kAttacks));
}

void GuildFightLayer::_countDownCompelete()
{
    // The end of the countdown does not change the state here; the server is asked for it.
    NetRequest::sendGuildFightStateQuery();
}

void GuildFightLayer::goBack()
{
    PageStackManager::instance().popPage();
}

// The result

Ref<GuildFightResultLayer> GuildFightResultLayer::create()
{
    return readLayout<GuildFightResultLayer, SystemNoticeLayer, HomeCardLayer>(kLayout);
}

void GuildFightResultLayer::bind(Binder& layout)
{
    layout.member("touchArea", m_touchArea);
    layout.member("winAm", m_winAm);
    layout.member("loseAm", m_loseAm);
    layout.member("winFlag", m_winFlag);
    layout.member("loseFlag", m_loseFlag);
    layout.member("winnerNode", m_winnerNode);
    layout.member("loserNode", m_loserNode);
    layout.member("winnerImage", m_winnerImage);
    layout.member("loserImage", m_loserImage);
    layout.member("winnerNameLabel", m_winnerName);
    layout.member("loserNameLabel", m_loserName);
    layout.member("winnerHpLabel", m_winnerHp);
    layout.member("loserHpLabel", m_loserHp);
    layout.member("winnerForceLabel", m_winnerForce);
    layout.member("loserForceLabel", m_loserForce);
    layout.selector("onBackHomeClick", &GuildFightResultLayer::goBack);
    layout.selector("onNavigationClick", &GuildFightResultLayer::goHome);
}

void GuildFightResultLayer::onEnter()
{
    Layer::onEnter();
    setKeypadEnabled(true);
    // onEnter can run again on the same screen, and a second handle would make one tap go back
    // twice.
    if (!m_clickAdded) {
        // The area is hidden: only its place counts.
        const auto click = ClickHandle::create(m_touchArea, this);
        click->m_checkVisible = false;
        click->m_checkOpacity = false;
        addChild(click);
        m_clickAdded = true;
    }
    m_touchArea->setVisible(false);
    refreshResult();
}

namespace {

// Fills one side's thumbnails, whose tags are the slot numbers from 0. Slots without a card are
// hidden, so an empty list clears the side; a dead card is shown disabled.
void showCards(Node* side, const std::vector<Ref<CardVO>>& cards)
{
    for (int i = 0; i < GuildFightResultLayer::kCards; ++i) {
        auto* thumbnail = dynamic_cast<HomeCardLayer*>(side->childByTag(i));
        if (!thumbnail)
            continue;
        // The length is tested first, so cards[i] is read only when it exists; a slot inside the
        // list may still be null.
        if (i >= std::ssize(cards) || !cards[i]) {
            thumbnail->setVisible(false);
            continue;
        }
        thumbnail->setVisible(true);
        thumbnail->setData(cards[i]);
        thumbnail->setLevelVisible(false);
        thumbnail->setEnable(!cards[i]->m_isDead);
    }
}

} // namespace

void GuildFightResultLayer::refreshResult()
{
    const auto& round = proxy<RoundProxy>();
    const PlayerVO& self = round.m_attackPlayer;
    const PlayerVO& opponent = round.m_defendPlayer;
    // The names of the widgets do not follow the outcome: the winner ones show the attacking
    // player and the loser ones the defender, even after a defeat. Only the flags, the animations
    // and the darkened portrait tell who won.
    CharacterSourceUtil::showFull(m_winnerImage, static_cast<std::uint32_t>(self.m_avatar));
    CharacterSourceUtil::showFull(m_loserImage, static_cast<std::uint32_t>(opponent.m_avatar));
    m_winnerName->setText(self.m_name);
    m_loserName->setText(opponent.m_name);
    m_winnerHp->setText(std::to_string(self.m_hpNow));
    m_loserHp->setText(std::to_string(opponent.m_hpNow));
    m_winnerForce->setText(std::to_string(proxy<TacticProxy>().getTeamForce()));
    // Not part of the round's data: _onFightClick stored it when the challenge was made.
    m_loserForce->setText(std::to_string(guild().challengeOpponentGearScore));
    // Without a fight record both sides get an empty list, which hides the layout's sample cards.
    if (round.m_record) {
        showCards(m_winnerNode, round.m_record->selfCards);
        showCards(m_loserNode, round.m_record->enemyCards);
    } else {
        showCards(m_winnerNode, {});
        showCards(m_loserNode, {});
    }
    const bool won = round.m_isWin;
    m_winAm->setVisible(won);
    m_loseAm->setVisible(!won);
    if (won) {
        m_loserImage->setColor(kDarkened);
    } else {
        const Vec2 winAt = m_winFlag->position();
        m_winFlag->setPosition(m_loseFlag->position());
        m_loseFlag->setPosition(winAt);
        m_winnerImage->setColor(kDarkened);
    }
    const int lit = std::min<int>(guild().challengeStar, kStars);
    for (int i = 0; i < kStars; ++i) {
        Node* star = childByTag(kFirstStarTag + i);
        if (!star)
            continue;
        FilterUtil::setGray(star, false);
        if (i < lit)
            FilterUtil::resetToNormalShader(star);
    }
}

void GuildFightResultLayer::touchUpHandler(Node*, const Touch&)
{
    goBack();
}

// Both keys are ignored while a cinematic runs, so that it cannot be left halfway.
void GuildFightResultLayer::onBackKey()
{
    if (!Global::g_isCinematicRunning)
        goBack();
}

void GuildFightResultLayer::onMenuKey()
{
    if (!Global::g_isCinematicRunning)
        goHome();
}

// Asks for the own members anew, since the fight may have changed their figures, and then opens
// the page on the enemies.
void GuildFightResultLayer::goBack()
{
    NetRequest::sendGuildFightMemberQuery(true);
    mvc::send(ModuleNames::GUILD, GuildNotifications::CMD_SHOW_GUILD_FIGHT, std::int64_t{GuildFightLayer::kEnemies});
}

void GuildFightResultLayer::goHome()
{
    mvc::send(ModuleNames::HOME, HomeNotifications::SHOW_HOME);
}

// The mediator's rows for the guild fight

void GuildMediator::listenForFight()
{
    // The body is optional and carries the number of the view to open. Without it an open page
    // stays as it is, and a new one starts on its initial view.
    on(GuildNotifications::CMD_SHOW_GUILD_FIGHT, [this](const mvc::Notification& notification) {
        const std::optional<int> view =
            notification.hasBody() ? std::optional<int>(static_cast<int>(notification.number())) : std::nullopt;
        // The mediator does not own the page. While one is alive it is switched in place;
        // otherwise a new page is built.
        if (const auto page = m_fightLayer.lock()) {
            if (view)
                page->showView(*view);
            return;
        }
        const auto page = GuildFightLayer::create();
        if (!page)
            return;
        m_fightLayer = page;
        // Before changeScene, so that the page's onEnter already finds the wanted view.
        if (view)
            page->showView(*view);
        changeScene(page);
    });
    forward(GuildNotifications::CMD_UPDATE_GUILD_FIGHT, m_fightLayer, &GuildFightLayer::refreshUI);
    // Makes one handler from an accessor of the page. The accessor is captured by value, because
    // the handler runs long after this call has returned.
    const auto toList = [this](auto list) {
        return [this, list](const auto&) {
            const auto page = m_fightLayer.lock();
            auto* shown = page ? (page.get()->*list)() : nullptr;
            // A list is null until its tab is first opened and has no parent while another is
            // shown. Refreshing it then would set the shared scroll bar by the wrong row count; it
            // asks for its data again when it next enters.
            if (shown && shown->parent())
                shown->refreshListData();
        };
    };
    on(GuildNotifications::CMD_UPDATE_GUILD_FIGHT_SELF_INFO, toList(&GuildFightLayer::memberList));
    on(GuildNotifications::CMD_UPDATE_GUILD_FIGHT_ENEMY_INFO, toList(&GuildFightLayer::enemyList));
    on(GuildNotifications::CMD_UPDATE_GUILD_FIGHT_RANK, toList(&GuildFightLayer::rankList));
    on(GuildNotifications::CMD_UPDATE_GUILD_FIGHT_RECORD, toList(&GuildFightLayer::recordList));
    on(GuildNotifications::CMD_SHOW_GUILD_FIGHT_RESULT, [this](const auto&) {
        const auto screen = GuildFightResultLayer::create();
        m_fightResultLayer = screen;
        changeScene(screen, GuildFightResultLayer::kLayout);
    });
    countsAsGuildScreen(m_fightLayer);
    countsAsGuildScreen(m_fightResultLayer);
}
