#pragma once

#include "Common/Data/CardKinds.h"
#include "engine/scene/Sprite.h"
#include "engine/text/Label.h"

#include <string>
#include <vector>

class CardVO;
namespace engine {
class Touch;
}

/// The border of a large card in the colour of its stars. It is put together from seven pieces, which leave out the
/// empty middle.
class CardLayerFrame : public engine::Node {
public:
    static constexpr const char* kSheet = "plist/card_dakuang.plist";

    explicit CardLayerFrame(std::string_view colorKey);

    static engine::Ref<CardLayerFrame> create(std::string_view colorKey);
};

/// The large picture of a card, `kSize` at scale 1 and anchored at its centre. Colour and opacity reach all its parts.
/// In a layout it is `<card id="mainCard" scale=".5"/>`, read with this class among the nested ones.
///
/// Whenever it comes to be shown at scale 1, it flashes its name.
class CardLayer : public engine::Node {
public:
    static constexpr const char* kLayout = "common_card.ccbi";
    static constexpr engine::Size kSize{504, 720};

    static engine::Ref<CardLayer> createWithLoader();
    /// The pictures beyond its layout's that a card of the template shows, to be decoded ahead: the sheets of its
    /// border and icons, and its art.
    static std::vector<std::string> picturesOf(int templateId);
    /// The pictures of the sheets of its border and icons alone.
    static std::vector<std::string> sheetPictures();
    /// The same with its layout's, for a card whose layout is read in the frame that shows it.
    static std::vector<std::string> picturesWithLayoutOf(int templateId);

    /// Without `withArt` the picture stays empty until setMainCardTexture().
    void setData(const CardVO* card, bool withArt = true);
    void setMainCardTexture(engine::Texture* texture);
    void setBorder(const CardVO* card);
    void setBorder(int star);
    void setStar(int star);
    void setElement(quorvel::Element element);
    void setJob(quorvel::Profession profession);
    void setCardName(std::string_view name);

    void showCardNameNode();
    void hideCardNameNode();
    /// Shows the name on the card's foot for as long as the card shows, at any scale.
    void keepCardNameShown();
    /// Lets light play around the card, once or for ever.
    void displayBestCard(bool loop);
    /// The pictures of that light.
    static std::vector<std::string> bestCardPictures();
    void showDebrisMask();
    void hideDebrisMask();
    void showDebrisCount(int count);
    void hideDebrisCount();
    void showOutLine();
    void setGray();

    bool isTouchInside(const engine::Touch& touch) const;

    void bind(engine::Binder& layout) override;
    void onLoaded() override;
    void onEnter() override;

    bool m_nameFlashEnabled = true;

private:
    void watchScale();
    void followScale();

    engine::Ref<engine::Sprite> m_art, m_element, m_job, m_debrisMask;
    bool m_nameKept = false;
    engine::Ref<engine::Node> m_border, m_starBox, m_nameNode, m_debrisCountNode, m_outline, m_freeLight, m_freeIcon;
    engine::Ref<engine::Label> m_name, m_debrisCount;
    bool m_atFullSize = false;
};

/// Opens the screen that tells all about a card, for looking only. Null opens nothing.
void showCardSummary(CardVO* card);
