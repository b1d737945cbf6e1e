#pragma once

#include "Common/UI/RowList.h"
#include "engine/render/SpriteFrame.h"

#include <vector>

namespace engine {
class Label;
}
class CountDownHelper;
struct HelperDataVO;

/// One reminder, with its count-down or its state.
class HelperItemLayer : public engine::TableViewCell {
public:
    void setHleperData(const HelperDataVO& entry);

    void bind(engine::Binder& layout) override;
    void onExit() override;

private:
    engine::Ref<engine::Label> m_tipsLabel;
    engine::Ref<engine::Label> m_dataLabel;
    engine::Ref<CountDownHelper> m_countDown;
};

/// The second page of the home screen: the reminders of `HelperProxy`. A tap on one opens what it is about.
class HomeHelperLayer : public engine::Layer {
public:
    static constexpr const char* kRowLayout = "home_helper_item.ccbi";

    void updateHelperData();
    /// Scrolls to the top.
    void resetPos() { m_table->setContentOffset(m_table->minContainerOffset()); }
    void setListTouchEnabled(bool enabled) { m_table->setTouchEnabled(enabled); }

    void bind(engine::Binder& layout) override;
    void onLoaded() override;

private:
    void fillRows();

    engine::Ref<engine::Node> m_itemRect;
    engine::Ref<engine::Node> m_emptyLabel;
    engine::Ref<RowList<HelperItemLayer>> m_table;
    /// Read with home's layout and held until the rows are made in the frame after.
    std::vector<engine::SpriteFrame> m_rowPictures;
};
