/*
 * Shows the guild's news as a scrolling list, in the order in which GuildProxy keeps it. The
 * screen measures one row, builds the list in onLoaded and fills it through refreshUI. The list
 * asks for rows by index; a row looks its entry up in the shared newsList, picks a wording for its
 * kind, puts the parameters in and shows the result as rich text in place of a hidden label.
 * Neither the list nor its rows keep the entries, so a change of newsList shows after refreshUI
 * has run again.
 */
#include "Guild/View/GuildNewsLayer.h"

#include "Common/KbrResLoader/Config.h"
#include "Common/UI/SimpleRichLabelTTF.h"
#include "Common/UI/SystemNoticeLayer.h"
#include "Common/Util/Layouts.h"
#include "Guild/GuildNotifications.h"
#include "Guild/Model/GuildProxy.h"
#include "Home/HomeNotifications.h"
#include "Main/Game.h"
#include "Main/Model/HintProxy.h"
#include "engine/layout/Binder.h"
#include "engine/text/Label.h"
#include "engine/widget/Button.h"
#include "res/table/Managers.h"

#include <cmath>
#include <cstdlib>

using namespace engine;

namespace {

constexpr int kRichTextTag = 1669;

const std::vector<qv_proto::GuildNews>& news()
{
    return proxy<GuildProxy>().newsList;
}

} // namespace

/// The list of news: rows of one height, 22 points apart.
class GuildNewsLayer::List : public ListView {
public:
    explicit List(Size rowSize) : m_rowSize(rowSize) { setVerticalFillOrder(FillOrder::TopDown); }

private:
    int cellCount() override { return static_cast<int>(news().size()); }
    // The gap is part of the cell, so a row 100 points high takes 122.
    Size cellSize(int) override { return {m_rowSize.width, m_rowSize.height + kRowGap}; }
    Ref<TableViewCell> makeCell(int index) override
    {
        // A recycled row still carries the text of its former entry, which setData replaces.
        Ref<GuildNewsItemLayer> row = dequeueCell<GuildNewsItemLayer>();
        if (!row)
            row = GuildNewsItemLayer::create();
        if (row)
            row->setData(index);
        return row;
    }

    Size m_rowSize;
};

Ref<GuildNewsItemLayer> GuildNewsItemLayer::create()
{
    return readLayout<GuildNewsItemLayer>(kLayout);
}

void GuildNewsItemLayer::bind(Binder& layout)
{
    layout.member("lbNewsContent", m_contentLabel);
    layout.member("lbNewTs", m_timeLabel);
}

// "{$0} joined" with the parameter "Ann" gives "Ann joined". A parameter without a placeholder is
// skipped, and a placeholder without a parameter stays in the text.
std::string GuildNewsItemLayer::fillParams(std::string text, std::span<const std::string_view> params)
{
    for (std::size_t i = 0; i < params.size(); ++i) {
        // Doubled braces print as single ones: i = 1 gives "{$1}".
        const std::string placeholder = fmt::format("{{${}}}", i);
        if (const auto at = text.find(placeholder); at != std::string::npos)
            text.replace(at, placeholder.size(), params[i]);
    }
    return text;
}

std::string GuildNewsItemLayer::localTimeText(std::int64_t time)
{
    const std::time_t when = static_cast<std::time_t>(time);
    std::tm local{};
    localtime_r(&when, &local);
    // tm counts years from 1900 and months from 0, so 124 and 5 print as 2024-06.
    return fmt::format("{:04}-{:02}-{:02} {:02}:{:02}:{:02}", local.tm_year + 1900, local.tm_mon + 1, local.tm_mday,
                       local.tm_hour, local.tm_min, local.tm_sec);
}

void GuildNewsItemLayer::setData(int index)
{
    if (index < 0 || index >= static_cast<int>(news().size()))
        return;
    const qv_proto::GuildNews& entry = news()[index];
    // A wording is drawn anew at each fill; a kind without any has no text.
    const std::string_view wording =
        configTable<GuildNewsConfigManager>().pickTemplate(entry.type, static_cast<unsigned>(lrand48()));
    m_timeLabel->setText(localTimeText(entry.time));
    // The label stays hidden and serves as a pattern: the rich text takes its box, font, anchor,
    // position and z-order.
    m_contentLabel->setVisible(false);

    std::vector<std::string_view> params;
    // para_count comes with the entry, so the array's own size bounds it too.
    for (int i = 0; i < entry.para_count && i < static_cast<int>(std::size(entry.paras)); ++i)
        params.push_back(ombrel_kbr::textOf(entry.paras[i]));
    // Without this a reused row would show the old text beneath the new one.
    if (m_content)
        m_content->removeFromParent();
    const Size box = m_contentLabel->dimensions();
    m_content =
        SimpleRichLabelTTF::create(box.width + 4, m_contentLabel->fontName(), std::floor(m_contentLabel->fontSize()),
                                   std::ceil(box.height) + 4, Align::Center);
    m_content->setTag(kRichTextTag);
    m_content->setAnchor(m_contentLabel->anchor());
    m_content->setPosition(m_contentLabel->position());
    m_contentLabel->parent()->addChild(m_content, m_contentLabel->zOrder());
    m_content->initWithTagString(fillParams(std::string(wording), params));
}

Ref<GuildNewsLayer> GuildNewsLayer::create()
{
    return readLayout<GuildNewsLayer, GuildNewsItemLayer>(kLayout);
}

void GuildNewsLayer::bind(Binder& layout)
{
    layout.member("ndScrollRect", m_scrollRect);
    layout.member("lbEmptyTips", m_emptyTips);
    layout.member("btnBack", m_backButton);
    layout.member("btnHome", m_homeButton);
    // The layout's names do not tell the target: onHomeClick leads to the guild's main layer,
    // onChangeClick to the home screen.
    layout.selector("onHomeClick", &GuildNewsLayer::goBack);
    layout.selector("onChangeClick", &GuildNewsLayer::navigate);
}

void GuildNewsLayer::onLoaded()
{
    // Stays empty if the row's layout cannot be read.
    Size rowSize;
    if (const auto row = GuildNewsItemLayer::create())
        rowSize = row->contentSize();
    // Has to come before refreshUI, which uses m_list without a test.
    m_list = make<List>(rowSize);
    m_list->setViewSize(m_scrollRect->contentSize());
    m_scrollRect->addChild(m_list);
    refreshUI();
    proxy<HintProxy>().updateHint("GUILD_NEWS", 0);
}

void GuildNewsLayer::refreshUI()
{
    m_list->reloadData();
    m_emptyTips->setVisible(news().empty());
}

void GuildNewsLayer::goBack()
{
    mvc::send(ModuleNames::GUILD, GuildNotifications::CMD_SHOW_GUILD_MAIN_LAYER);
}

void GuildNewsLayer::navigate()
{
    mvc::send(ModuleNames::HOME, HomeNotifications::SHOW_HOME);
}
