/*
 * Fills a popup with what a purchase brought: a single gain from the server's answer, or a line
 * for each gain of a package. Both ways end in the line's setData, which finds the name and
 * picture by kind and id and reports whether it found them.
 */
#include "Home/View/Item/GoodsBuySuccess.h"

#include "Common/UI/WindowLines.h"
#include "Common/Util/GoodsLook.h"
#include "Common/Util/Layouts.h"

using namespace engine;

Ref<GoodsBuySuccessItem> GoodsBuySuccessItem::Create()
{
    return readLayout<GoodsBuySuccessItem>("window_buy_item2.ccbi");
}

void GoodsBuySuccessItem::bind(Binder& layout)
{
    layout.member("name", m_name);
    layout.member("icon", m_icon);
    layout.member("nums", m_nums);
}

bool GoodsBuySuccessItem::setData(const GoodsAddInfo::Gain& gain)
{
    const auto look = GoodsLook::ofGain(gain.kind, gain.id);
    if (look) {
        look->show(m_name, m_icon);
        m_nums->setText(std::to_string(gain.count));
    }
    return look.has_value();
}

Ref<GoodsBuySuccess> GoodsBuySuccess::Create()
{
    return readLayout<GoodsBuySuccess, GoodsBuySuccessItem>("window_buy_item1.ccbi");
}

void GoodsBuySuccess::bind(Binder& layout)
{
    layout.member("back", m_back);
    layout.member("item", m_item);
}

void GoodsBuySuccess::onLoaded()
{
    closeOnBackKey();
    closeOnTouchOutside();
}

void GoodsBuySuccess::setData(const qv_proto::GoodsBuyAck& ack)
{
    m_item->setData({ack.type, ack.ptt_id, ack.inc_count});
}

void GoodsBuySuccess::showGoodsAdd(const GoodsAddInfo& info)
{
    LineStack lines(m_back, m_item, 0);
    // A line joins the stack only after its layout has loaded and its gain has been found, so an
    // unknown gain is skipped without an empty line.
    for (const auto& gain : info.gains())
        if (const auto line = GoodsBuySuccessItem::Create(); line && line->setData(gain))
            lines.add(line);
}
