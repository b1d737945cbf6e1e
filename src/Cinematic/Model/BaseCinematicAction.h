#pragma once

#include "Cinematic/Model/CinematicVO.h"
#include "engine/base/Object.h"

/// One step of a tutorial script. Its `execute` either moves on to the next step at once, or returns and waits: then
/// it hears the events that arrive until it is complete. This class itself only waits.
class BaseCinematicAction : public engine::Object {
public:
    /// The step that a script's element of this name stands for; null for an unknown name.
    static engine::Ref<BaseCinematicAction> CreateAction(std::string_view name);

    void setCinematicVO(CinematicVO attributes) { m_vo = std::move(attributes); }
    const CinematicVO& attributes() const { return m_vo; }

    virtual void execute() {}
    /// Whether the skip button of a dialogue passes over it.
    virtual bool isDialogueLine() const { return false; }
    /// Whether the step puts the mask that leaves one area to touch over the screen.
    virtual bool showsGuideLimit() const { return false; }

    void check(CinematicEvent type) { m_vo.check(type); }
    bool isComplete() const { return m_vo.isComplete(); }
    bool isKeyStep() const { return m_vo.checkBoolParam("isKeyStep"); }

protected:
    CinematicVO m_vo;
};
