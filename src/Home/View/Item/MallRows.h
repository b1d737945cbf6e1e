#pragma once

#include "Common/UI/RichDescription.h"
#include "Common/UI/RowList.h"
#include "Common/UI/SpendGuard.h"
#include "engine/scene/Sprite.h"
#include "engine/widget/Button.h"
#include "proto/payment.h"

namespace qv_res {
struct GoodsMall;
}

using MonthCardStatus = qv_proto::QueryMonthCardInfoAck;

/// One offer of the mall.
class GiftsLayer : public engine::TableViewCell {
public:
    /// `row` must outlive the layer, as a row of the table does. A month card cannot be bought until its status is set.
    void setData(const qv_res::GoodsMall& row);
    void setMCStatus(const MonthCardStatus& status);

    void bind(engine::Binder& layout) override;

private:
    void showLook();
    void showPrice();
    void _showLimitTime();
    void showTopUpInfo();
    void showStatusTips(std::string_view text);
    void _onBuyClick();
    void _onIconDetailClick();

    const qv_res::GoodsMall* m_row = nullptr;
    MonthCardStatus m_status{};
    engine::Ref<engine::Button> m_buyBtn;
    engine::Ref<engine::Sprite> m_icon, m_coinType;
    engine::Ref<engine::Node> m_newIcon, m_hotIcon, m_halfIcon, m_slash, m_dayBuyTimesWord, m_stopWord, m_topUpLine;
    engine::Ref<engine::Label> m_nameLabel, m_priceLabel, m_oldPriceLabel, m_discountRatioLabel;
    engine::Ref<engine::Label> m_buyTimesLabel, m_limitTimeLabel, m_mcStatusTips, m_topUpToday, m_requireNum;
    RichDescription m_desc;
};

/// Lists what the mall offers this player now.
class GiftsListTab : public RowList<GiftsLayer> {
public:
    explicit GiftsListTab(engine::Size rowSize);

    /// `status` is empty until the server has told it.
    void refreshUI(const std::optional<MonthCardStatus>& status);

private:
    void fill(GiftsLayer& row, int index) const;

    std::vector<const qv_res::GoodsMall*> m_offers;
    std::optional<MonthCardStatus> m_status;
};

/// The gold that the month card has gathered, and the button that draws it.
class PropMallDiscountLayer : public engine::Node {
public:
    void setData(const MonthCardStatus& status);

    void bind(engine::Binder& layout) override;

private:
    static std::string getMcName(int type);

    engine::Ref<engine::Button> m_btnUse;
    engine::Ref<engine::Label> m_name, m_num;
    SpendGuard m_drawing;
};
