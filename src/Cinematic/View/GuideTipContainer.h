#pragma once

#include "Cinematic/Model/CinematicVO.h"
#include "engine/scene/Node.h"

class GuideTipsLayer;
class PicturePreload;

/// A dialogue: a stack of speech bubbles above a grey screen, in which each new line pushes the earlier ones up.
class GuideTipContainer : public engine::Node {
public:
    /// Takes the attributes of a `ShowGuideTipAction`.
    explicit GuideTipContainer(const CinematicVO& step);

    /// Shows the line or the picture of a `GuideTipAction`. One that lacks its text or speaker is logged.
    void showGuidTipLayer(const CinematicVO& step);
    void setCurTipLayerCanTouch(bool canTouch);
    void fadeGuideTipLayer();
    /// Ends the dialogue. The container removes itself, at once or after its last bubble has vanished.
    void hideGuideTipLayer();

private:
    void decodePicturesAhead();
    void addSkipButton();
    void placeSkipButton(const GuideTipsLayer& newest);
    void addGrayMask();
    void _showImageLayer(const CinematicVO& step);
    engine::Ref<GuideTipsLayer> buildBubble(const CinematicVO& step) const;
    void _doNormalModeAnimation(GuideTipsLayer* bubble, float rise);
    void _doBigModeAnimation(GuideTipsLayer* bubble, float rise);

    bool m_isBigMode;
    bool m_vanishes;
    std::vector<engine::Ref<GuideTipsLayer>> m_bubbles; ///< Oldest first.
    engine::Weak<engine::Node> m_picture;
    engine::Weak<engine::Node> m_grayMask;
    engine::Weak<engine::Node> m_skipButton;
    engine::Ref<PicturePreload> m_pictures;
};
