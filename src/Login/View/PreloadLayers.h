#pragma once

// What is shown before the configuration is loaded, and so needs none of it.

#include "engine/scene/Layer.h"
#include "engine/scene/Sprite.h"
#include "engine/text/Label.h"

/// The makers' logos. When they have faded, the updater starts.
class SplashView : public engine::Node {
public:
    void show();

private:
    engine::Sprite* addLogo(std::string_view file, float heightShare);
    void _playSplahOver();
    void _fadeOver();
};

/// The rippling scenery behind the updater's and the login's screens, with the build number and the game's logo.
class LoginPreloadBGLayer : public engine::Layer {
public:
    static constexpr const char* kSkyPicture = "preload/donghua_preload_BG_01.png";

    /// Where the row of the version and the back buttons lies, whatever the window's height.
    static float topRowY();

    void showLogo() { m_logo->setVisible(true); }
    void hideLogo() { m_logo->setVisible(false); }

    void bind(engine::Binder& layout) override;
    void onLoaded() override;

private:
    void addRipplingSky();

    engine::Ref<engine::Node> m_windowBox;
    engine::Ref<engine::Label> m_version;
    engine::Ref<engine::Sprite> m_logo;
};

/// A line of tips along the bottom of the window, in a random order.
class RandomMessageLayer : public engine::Layer {
public:
    void bind(engine::Binder& layout) override;
    void onEnter() override;

private:
    void showNext();

    engine::Ref<engine::Label> m_label;
    std::vector<std::uint32_t> m_rowIds;
    std::size_t m_next = 0;
};
