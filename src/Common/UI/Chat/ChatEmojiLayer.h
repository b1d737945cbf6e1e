#pragma once

// The emoji panel and the card of a chat sender, which the chat screens share.

#include "Common/UI/ClickHandle.h"
#include "Common/UI/ListContainer.h"
#include "engine/base/Signal.h"

namespace engine {
class Button;
class Label;
class LayerColor;
class Sprite;
class Texture;
} // namespace engine
namespace qv_proto {
struct QueryPlayerExtraInfoAck;
}
class NumericComponent;

/// One emoji of the panel.
class EmojiItemNode : public ItemRender {
public:
    /// Until a panel says otherwise.
    static inline engine::Size emojiItemSize{50, 50};

protected:
    void initUI() override;
    void refreshUI() override;
    void selectHandler(bool selected) override;

private:
    engine::Ref<engine::Sprite> m_sprite;
};

/// A dot for each page, the current one lit.
class EmojiPageComponent : public engine::Node {
public:
    EmojiPageComponent(engine::Texture* selected, engine::Texture* normal);
    void setToptalPage(int count);
    void setCurrentPage(int page);
    int currentPage() const { return m_currentPage; }

private:
    engine::Ref<engine::Texture> m_selected;
    engine::Ref<engine::Texture> m_normal;
    std::vector<engine::Ref<engine::Sprite>> m_dots;
    int m_currentPage = 1;
};

/// The 104 emoji, page by page. A tap attaches one to the input.
class ChatEmojiLayer : public engine::Layer, public SelectDelegate, public ScrollDelegate, public ClickDelegate {
public:
    static constexpr int kEmojiCount = 104;

    /// The emoji's number.
    engine::Signal<int> attached;

    void showEmojiView();
    void hideEmojiView();
    bool isShow() const { return m_shown; }
    EmojiPageComponent* pages() const { return m_pages.get(); }
    ListContainer<engine::Object>* list() const { return m_list.get(); }

    void selectHandler(int index) override;
    void didScroll(int page) override;
    void bind(engine::Binder& layout) override;
    void onLoaded() override;
    void onEnter() override;

private:
    engine::Ref<engine::Node> m_listRect;
    engine::Ref<engine::Node> m_itemNode;
    engine::Ref<engine::Sprite> m_pageNormalItem;
    engine::Ref<engine::Sprite> m_pageSelectedItem;
    engine::Ref<ListContainer<engine::Object>> m_list;
    engine::Ref<EmojiPageComponent> m_pages;
    std::vector<engine::Ref<engine::Object>> m_emoji;
    bool m_shown = false;
};

/// A small card of a chat sender, pointing at his name, with an add-friend button. Any touch that ends closes it. The
/// card covers the chat line it was opened from, so it names the sender once his details come.
class ChatPlayerInfoLayer : public engine::Layer {
public:
    static constexpr const char* kLayoutFile = "social_chat_room_player_info.ccbi";

    /// Opens it at `point` of `parent`, its card kept within `area`, about that player.
    static engine::Ref<ChatPlayerInfoLayer> popUp(engine::Vec2 point, engine::Node* parent, engine::Rect area,
                                                  std::uint64_t playerId);
    void setPlayerInfo(const qv_proto::QueryPlayerExtraInfoAck& details);
    void setState(bool hasInfo);
    void ajustPos(float dy);
    std::uint64_t playerId() const { return m_playerId; }

    /// Emitted as it closes.
    engine::Signal<> closed;

    void bind(engine::Binder& layout) override;
    void onLoaded() override;
    void onEnter() override;
    bool onTouchBegan(engine::Touch& touch) override;
    void onTouchEnded(engine::Touch& touch) override;
    void onTouchCancelled(engine::Touch& touch) override { onTouchEnded(touch); }

private:
    void close();

    engine::Ref<engine::Sprite> m_arrowSprite;
    engine::Ref<engine::Node> m_contentNode;
    engine::Ref<engine::Sprite> m_glowBack;
    engine::Ref<engine::Sprite> m_glowAm;
    engine::Ref<engine::Sprite> m_vipSprite;
    engine::Ref<engine::Sprite> m_vipNumSprite;
    engine::Ref<engine::Sprite> m_ballImage;
    engine::Ref<engine::Label> m_nameLabel;
    engine::Ref<engine::Label> m_levelLabel;
    engine::Ref<engine::Label> m_combatForceLabel;
    engine::Ref<engine::Button> m_addFriendButton;
    engine::Ref<NumericComponent> m_vipNumber;
    std::uint64_t m_playerId = 0;
    bool m_hasInfo = false;
};
