#pragma once

#include "Common/Util/FeatureUnlockCheck.h"
#include "Main/Model/HintProxy.h"
#include "engine/scene/Node.h"

namespace engine {
class Label;
class NineSlice;
} // namespace engine

/// The bubble on a button that tells how much waits behind it; in a layout, `<hint id="mailHint"/>`. Once it has its
/// keys, it keeps itself up to date while it is on stage.
class HintBubble : public engine::Node, public HintObserver, public NewFeatureObserver {
public:
    enum class DisplayMode {
        Number,
        Dot,
        NewFeature, ///< Entered, for good, when a watched feature is new.
    };

    DisplayMode m_displayMode = DisplayMode::Number;
    /// Whether numbers above 9 show as "N".
    bool m_capAtNine = true;

    /// The counters of HintProxy whose sum it shows, in place of those given before.
    void addHintKeys(HintProxy::Names keys);
    /// The features that it marks while they are new, in place of those given before.
    void addFeatureKeys(std::vector<FeatureKey> keys);

    void updateHint(std::string_view name, int count) override;
    void updateNewFeature(bool isNew) override;

    void bind(engine::Binder& layout) override;
    void onLoaded() override;
    void onEnter() override;
    void onExit() override;

private:
    void startWatching();
    void stopWatching();
    void refresh();
    void fitBackground();

    HintProxy::Names m_hintKeys;
    std::vector<FeatureKey> m_featureKeys;
    int m_count = 0;
    bool m_isNew = false;
    float m_baseWidth = 0;
    engine::Ref<engine::NineSlice> m_bubbleBg;
    engine::Ref<engine::Label> m_countLabel;
    engine::Ref<engine::Node> m_newFeatureBg;
};
