#pragma once

#include "Common/UI/PopupLayer.h"
#include "Common/UI/RowList.h"
#include "Login/View/SelectServerLayer.h"
#include "engine/widget/Button.h"

/// The chosen server, as the button that opens the list.
class YueguangServerItem : public LoginServerItem {
public:
    /// Null leaves the item as it is.
    void showChosen(const hlox_cs::LeafEntry* server);

    void bind(engine::Binder& layout) override;

private:
    engine::Ref<engine::Label> m_name;
};

/// Asks to which server the character is to move. It offers none until the list of those allowed has come.
class SelectServerYueguang : public PopupLayer {
public:
    /// Reads the picker and opens it.
    static engine::Ref<SelectServerYueguang> popSelectServerYueguang();

    /// Takes the allowed servers from the model, and chooses the first.
    void getServerIds();
    void enableButton() { setButtonsEnabled(true); }
    void disableButton() { setButtonsEnabled(false); }

    void close() override;
    void bind(engine::Binder& layout) override;
    void onLoaded() override;

private:
    engine::Ref<LoginServerItem> makeRow();
    void setButtonsEnabled(bool enabled);
    void showList(bool shown);
    void _onChangeServer(int);
    void choose(int serverId);
    void onOKClick();

    std::vector<int> m_serverIds;
    engine::Ref<engine::Button> m_okBtn, m_quxiaoBtn;
    engine::Ref<engine::Node> m_currentServer, m_serverList, m_bgColor, m_listBox;
    engine::Ref<ScrollBarLayer> m_scrollbar;
    engine::Ref<YueguangServerItem> m_chosen;
    engine::Ref<RowList<LoginServerItem>> m_list;
};
