#pragma once

#include "mvc/Roles.h"

class GuideHelperLayer;
class GuideLimitLayer;
class GuideTipContainer;
class StoryBeginLayer;

/// Shows what the steps of a tutorial ask for. The opening has scenes of its own; all else is put on the running
/// scene, and leaves with it.
class CinematicMediator : public mvc::Mediator {
public:
    static constexpr const char* NAME = "CinematicMediator";

    CinematicMediator();

private:
    void showStoryBeginLayer();
    void playJinChanziCG();
    void fadeOutStoryBeginLayer();
    void showGuideTip(const mvc::Notification& notification);
    void changeInfo(const mvc::Notification& notification);
    void setTipTouchable(bool touchable);
    void hideGuideTip();
    void showGuideLimit();
    void playGuideLimit(const mvc::Notification& notification);
    void hideGuideLimit();
    void showGuideHelper(const mvc::Notification& notification);
    void hideGuideHelper();
    void playDragCardAm();
    void forceSkipGuide();

    engine::Weak<StoryBeginLayer> m_story;
    engine::Weak<GuideTipContainer> m_dialogue;
    engine::Weak<GuideLimitLayer> m_mask;
    engine::Ref<GuideHelperLayer> m_helper;
};
