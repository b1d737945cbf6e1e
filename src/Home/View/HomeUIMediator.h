#pragma once

#include "mvc/Roles.h"

#include <map>

namespace engine {
class Node;
}
class GMPlaneLayer;
class HomeLayer;
class PicturePreload;
enum class antherNode;

/// Builds the home screen and keeps it up to date. What arrives while there is no home screen is dropped.
class HomeUIMediator : public mvc::Mediator {
public:
    static constexpr const char* NAME = "HomeUIMediator";
    static constexpr const char* kLayoutFile = "home_mainPage_new.ccbi";

    HomeUIMediator();

    /// A new home screen, which the caller puts on stage.
    engine::Ref<HomeLayer> loadHomeLayer();
    /// Null while there is no home screen.
    HomeLayer* homeLayer() const { return m_homeLayer; }
    /// Null until the console is first opened.
    GMPlaneLayer* gmPlane() const { return m_gmPlane; }
    /// A panel is read once, and serves every home screen after that. Null for what is no panel.
    engine::Node* featurePanel(antherNode panel);
    /// Has the panels that are not read yet read before their tabs are tapped, a second after the home screen opens:
    /// their pictures come from the worker, one to a frame, and then one panel is read in each frame. Read on the tap,
    /// the first panel had decoded its pictures in that frame, some 70 million instructions.
    void preparePanels();

private:
    void loadPanelPictures();
    void makeNextPanel();
    void updateFreeSummonStatus();
    void openGMPlane(HomeLayer& home);

    engine::Weak<HomeLayer> m_homeLayer;
    engine::Ref<GMPlaneLayer> m_gmPlane;
    std::map<antherNode, engine::Ref<engine::Node>> m_panels;
    /// Read ahead in the last frame, whose labels' characters are still to enter the glyph atlas.
    engine::Ref<engine::Node> m_panelRead;
    /// Those of the panels, held from a purge of the cache as the panels would hold them.
    engine::Ref<PicturePreload> m_panelPictures;
    std::size_t m_nextPanel = 0; ///< Of those read ahead, the next to try.
};
