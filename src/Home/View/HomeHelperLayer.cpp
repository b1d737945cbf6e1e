#include "Home/View/HomeHelperLayer.h"

#include "Baal/BaalNotifications.h"
#include "Character/CharacterNotifications.h"
#include "Common/UI/ScreenLink.h"
#include "Common/Util/CountDownHelper.h"
#include "Common/Util/Layouts.h"
#include "Home/Model/HelperProxy.h"
#include "Main/Game.h"
#include "Quest/QuestNotifications.h"
#include "Rank/RankNotifications.h"
#include "System/SystemNotifications.h"
#include "engine/layout/Binder.h"
#include "engine/layout/LayoutFiles.h"
#include "engine/text/Label.h"

using namespace engine;

namespace {

struct Destination {
    std::string_view link;
    const char* module;
    const char* notification;
    std::optional<int> page{};
};

constexpr Destination kDestinations[] = {
    {HelperLink::PVP_FIGHT_HELPER, ModuleNames::RANK, RankNotifications::SHOW_RANK},
    {HelperLink::BAAL_LIST_HELPER, ModuleNames::BAAL, BaalNotifications::SHOW_BAAL},
    {HelperLink::DAILY_REWARD_HELPER, ModuleNames::SYSTEM, SystemNotifications::SHOW_PRIZE_LIST},
    {HelperLink::CHARACTER_SKILL, ModuleNames::CHARACTER, CharacterNotifications::SHOW_CHARACTER, 3},
    {HelperLink::CHARACTER_IMPROVE, ModuleNames::CHARACTER, CharacterNotifications::SHOW_CHARACTER, 1},
    {HelperLink::CHARACTER_CROSS, ModuleNames::CHARACTER, CharacterNotifications::SHOW_CHARACTER, 4},
    {HelperLink::PVE_FIGHT_HELPER, ModuleNames::QUEST, QuestNotifications::SHOW_QUEST_LIST},
};

const std::vector<HelperDataVO>& entries()
{
    return proxy<HelperProxy>().m_entries;
}

/// Takes a copy: the screen that opens may renew the entries.
void follow(const std::string link)
{
    for (const Destination& to : kDestinations)
        if (to.link == link)
            ScreenLink::open(to.module, to.notification, to.page ? mvc::Body(*to.page) : mvc::Body());
}

} // namespace

void HelperItemLayer::bind(Binder& layout)
{
    layout.member("helperTipsLabel", m_tipsLabel);
    layout.member("helperDataLabel", m_dataLabel);
}

void HelperItemLayer::onExit()
{
    m_countDown.reset();
    TableViewCell::onExit();
}

void HelperItemLayer::setHleperData(const HelperDataVO& entry)
{
    m_tipsLabel->setText(entry.tip);
    m_countDown.reset();
    if (entry.kind == HelperDataVO::Kind::Ready) {
        m_dataLabel->setColor(colors::Green);
        m_dataLabel->setText(entry.data);
    } else if (entry.kind != HelperDataVO::Kind::None) {
        m_dataLabel->setColor(colors::Red);
        m_countDown = CountDownHelper::create(0, m_dataLabel);
        m_countDown->setEndTime(entry.endTime);
        m_countDown->start(this, [this] { m_dataLabel->setColor(colors::Green); });
    }
}

void HomeHelperLayer::bind(Binder& layout)
{
    layout.member("itemRectNode", m_itemRect);
    layout.member("emptyLabel", m_emptyLabel);
}

void HomeHelperLayer::onLoaded()
{
    m_itemRect->removeFromParent();
    m_table =
        make<RowList<HelperItemLayer>>(m_itemRect->contentSize(), kRowLayout,
                                       [](HelperItemLayer& row, int index) { row.setHleperData(entries().at(index)); });
    m_table->rowTapped.connect(
        this, [](const HelperItemLayer* row, const Touch&) { follow(entries().at(row->index()).link); });
    m_table->placeIn(this);
    updateHelperData();
}

void HomeHelperLayer::updateHelperData()
{
    m_emptyLabel->setVisible(entries().empty());
    // Home opens on its first page, so a page read with home's layout lies aside in home's first frame: it makes its
    // rows in the frame after, before a tap or a swipe can bring it into view. Their pictures are read now: the first
    // read of the frame after would have the cache let go at once of all that home's opening forgot, a millisecond
    // and more of that frame.
    if (!isRunning()) {
        if (!entries().empty() && m_rowPictures.empty()) {
            for (const std::string& file : layoutPictureFiles(kRowLayout))
                m_rowPictures.push_back(layoutPicture(file));
        }
        return scheduleOnce(&HomeHelperLayer::fillRows);
    }
    unschedule(&HomeHelperLayer::fillRows);
    fillRows();
}

void HomeHelperLayer::fillRows()
{
    m_table->showRowsFromTop(entries().size());
    m_rowPictures.clear();
}
