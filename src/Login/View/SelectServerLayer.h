/*
 * LoginServerItem draws one server and reports its id; SelectServerLayer uses it both for the rows
 * of its table and for two rows that stand alone. bind() must run before onLoaded(), which builds
 * the table and the rows inside the bound nodes. refreshListData() then fills them, but only while
 * the layer is running.
 */
#pragma once

#include "Common/UI/RowList.h"
#include "engine/base/Signal.h"
#include "engine/scene/Sprite.h"
#include "engine/text/Label.h"

#include <optional>

class RandomMessageLayer;
namespace hlox_cs {
// Used here only through a pointer, so this declaration is enough.
struct LeafEntry;
}

/// One server's name and state.
class LoginServerItem : public engine::TableViewCell {
public:
    enum class Look { InList, LastEntered, Selected };

    static engine::Ref<LoginServerItem> createServerItem();

    /// Null leaves the row as it is.
    void setItemData(const hlox_cs::LeafEntry* server, Look look);
    // Empty until setItemData() has been given a server.
    std::optional<int> serverId() const { return m_serverId; }
    void hideBackground() { m_bg->setVisible(false); }

    /// Hands over the server's id.
    engine::Signal<int> clicked;

    void bind(engine::Binder& layout) override;

private:
    void _onSelect();

    engine::Ref<engine::Node> m_bg;
    engine::Ref<engine::Label> m_serverName;
    engine::Ref<engine::Label> m_stateLabel;
    std::optional<int> m_serverId;
};

/// Shows the server that the player is about to enter, and on request the list of all.
class SelectServerLayer : public engine::Layer {
public:
    /// For when the list of servers has changed.
    void refreshListData();

    void bind(engine::Binder& layout) override;
    void onLoaded() override;
    void onEnter() override;
    void onExit() override;
    bool onTouchBegan(engine::Touch& touch) override;
    void onTouchMoved(engine::Touch& touch) override;
    void onTouchEnded(engine::Touch& touch) override;
    void onBackKey() override;
    void onMenuKey() override { _onChangeServer(); }

private:
    void showList(bool shown);
    void _onChangeServer();
    void _onSelect(int id);
    // Takes any id without a look at the touch, unlike _onSelect(), which ignores drags.
    void choose(int id);
    void _onEnterGame();
    void loginWaitTimeOut();
    void _onBack();
    void requestMaintenanceNotice();
    void _onMaintainceHandler(const std::string& notice);

    engine::Ref<engine::Node> m_backButton;
    engine::Ref<engine::Node> m_currentServer;
    engine::Ref<engine::Node> m_oneBox;
    engine::Ref<engine::Node> m_lastLoginBox;
    // showList() shows either this or m_currentServer, never both.
    engine::Ref<engine::Node> m_serverList;
    engine::Ref<engine::Node> m_bgColor;
    engine::Ref<engine::Node> m_listBox;
    engine::Ref<ScrollBarLayer> m_scrollbar;
    engine::Ref<RowList<LoginServerItem>> m_table;
    engine::Ref<LoginServerItem> m_selectedRow;
    engine::Ref<LoginServerItem> m_lastLoginRow;

    // The leafID that _onEnterGame() will use; the proxy learns of it only then.
    int m_chosenId = 0;
    // Starts false with each touch, and is read when a server is tapped and when the touch ends.
    bool m_touchIsDrag = false;
};
