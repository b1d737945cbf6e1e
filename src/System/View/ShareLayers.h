#pragma once

#include "Common/UI/PopupLayer.h"
#include "Consolidate/View/CardListLayerBase.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Sprite.h"
#include "engine/widget/Button.h"

class CardLayer;
class CardVO;

namespace engine {
class NineSlice;
}

/// The panel that becomes the shared picture: the card, its text, and where the player can be found.
class ShareOutLayer : public engine::Layer {
public:
    static constexpr const char* kLayout = "ShareOut.ccbi";

    static engine::Ref<ShareOutLayer> Create();

    void setCardData(const CardVO* card);
    void setInfo(std::string_view desc, std::string_view name);

    void bind(engine::Binder& layout) override;

private:
    engine::Ref<CardLayer> m_card;
    engine::Ref<engine::Label> m_desc, m_name;
};

/// Shares a picture of a card, with a text, to the service that the player signed in with. After a card drawn it
/// shows that card; an invitation lets the player choose one first and carries his invite code.
class ShareLayer : public engine::Layer {
public:
    static constexpr const char* kLayout = "share.ccbi";
    /// Where the picture is saved before the service takes it.
    static constexpr const char* kPictureFile = "shareTempFile.jpg";

    static engine::Ref<ShareLayer> Create();

    /// The text of a share, by its number: 1 to 7 after a summon, 9 for an invitation.
    static std::string shareText(int number, const CardVO* card);
    /// "%lx" of a star's colour.
    static std::string starColourHex(int star);

    void setCardData(const CardVO* card);
    /// The invitation share: the player chooses the card.
    void showSelectCard();
    /// The same, once the card is chosen.
    void hideSelectCard();
    /// The service has shared the picture: the server credits it.
    void showShareSuccess();
    void showShareErr(int code);

    void bind(engine::Binder& layout) override;
    void onLoaded() override;
    void onEnter() override;
    void onExit() override;
    bool onTouchBegan(engine::Touch&) override { return true; }

private:
    void setInvitationShare(bool enableBoth);
    void shareTo(int scene);
    /// The capture panel as a JPEG; the path, or nothing.
    std::optional<std::string> capture();
    void onBackClick();

    engine::Ref<engine::Button> m_shareZoneBtn, m_shareFriendBtn, m_shareJyFriendBtn, m_shareJyAllBtn, m_backBtn;
    engine::Ref<engine::Button> m_cardSelectBtn;
    engine::Ref<CardLayer> m_cardLayer;
    engine::Ref<engine::Label> m_cardStr, m_topInforLabel;
    engine::Ref<engine::Node> m_infoNode, m_topNode;
    engine::Ref<engine::Sprite> m_topBack;
    engine::Ref<ShareOutLayer> m_out;
    engine::Ref<CardVO> m_card;
    bool m_isInvitation = false;
};

/// The card chooser of the invitation share: one tap chooses.
class ShareSelectCardLayer : public CardListLayerBase {
public:
    static constexpr const char* kLayout = "card_list_share.ccbi";

    static engine::Ref<ShareSelectCardLayer> Create();

    void setCardData(Cards cards);
    void initUI(CardListMode mode) override;

    void bind(engine::Binder& layout) override;

private:
    void _refreshSelectedCount() override;

    engine::Ref<engine::Node> m_selectStatNode;
    engine::Ref<engine::Label> m_selectedCountTxt;
};

/// Says that a share has been credited, and with what.
class ShareSuccessLayer : public PopupLayer {
public:
    static constexpr const char* kLayout = "shareSuccess.ccbi";

    static engine::Ref<ShareSuccessLayer> Create();

    /// `kind` is silver (1) or gold (3).
    void setMoney(int kind, int amount);
    void hideMoney();

    void bind(engine::Binder& layout) override;
    void onEnter() override;

private:
    engine::Ref<engine::Node> m_successNode, m_moneyNode, m_sizeNode;
    engine::Ref<engine::NineSlice> m_bg;
    engine::Ref<engine::Sprite> m_title, m_stone, m_coin;
    engine::Ref<engine::Button> m_okBtn;
    engine::Ref<engine::Label> m_coinWord, m_num, m_goldWord;
};
