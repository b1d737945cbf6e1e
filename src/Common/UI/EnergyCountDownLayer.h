#pragma once

#include "Common/Util/CountDownHelper.h"
#include "engine/base/Signal.h"
#include "engine/text/Label.h"

/// The player's energy, the wait for its next point, and the button that buys more. In a layout it is `<energy/>`.
///
/// The points that it shows as gained are an estimate, until the server next tells the energy.
class EnergyCountDownLayer : public engine::Node {
public:
    /// Reads the energy and the wait again.
    void refreshEnergy();
    /// A wait has ended.
    engine::Signal<> completed;

    void bind(engine::Binder& layout) override;
    void onLoaded() override;
    void onEnter() override;
    void onExit() override;

private:
    void onPointDue();

    engine::Ref<engine::Label> m_energyLabel, m_timeLabel;
    engine::Ref<engine::Node> m_caption;
    engine::Ref<CountDownHelper> m_countDown;
};
