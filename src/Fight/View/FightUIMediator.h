#pragma once

#include "engine/base/Geometry.h"
#include "mvc/Roles.h"

#include <set>
#include <string>
#include <vector>

namespace engine {
class Node;
}
class CardComponent;
class FightLayer;
class NeedForFightSceneLayer;
class PicturePreload;
class WaveWarmUp;
class FightTips;

/// Builds the battle scene, which lasts through all waves of a fight, counts each wave in, and gives the steps of the
/// playback their way to the screen.
class FightUIMediator : public mvc::Mediator {
public:
    static constexpr const char* NAME = "FightUIMediator";

    FightUIMediator();

    /// Null while there is no battle scene.
    const engine::Weak<FightLayer>& getFightLayer() const { return m_fightLayer; }
    /// Null for a hero's position, and without a scene.
    CardComponent* getCardComponent(int pos) const;
    engine::Vec2 getPostionByDisplayPos(int pos) const;

    /// Adds to the layer above the fight screen. `zOrder` counts among the effects.
    void addEffect(engine::Node* effect, int zOrder = 0) const;
    /// The same layer, but `zOrder` counts from its bottom. Refuses a node that has a parent.
    bool addChildToTipsLayer(engine::Node* node, int zOrder) const;
    /// Adds the tips to that layer and shows them, moved in from the window's edge where their number would be cut.
    void showTips(FightTips* tips, int zOrder) const;
    /// Jolts the whole scene. `strength` is in points of the large design size. Shakes that come while one runs do
    /// not add to it: the scene jolts as far as the strongest of them.
    void shake(float seconds, float strength) const;

private:
    void showFight();
    void buildScene();
    void checkScreenEntered();
    void initLeader();
    void changeSpeed();
    void onScreenExit();
    void playFightCount();
    void startCountIn();
    void endCountIn();
    void cancelCountIn();
    /// A team fight's battle carries the room's members, its stages and a skip button above the cards.
    void showTeamFightOverlay();
    void onLevelCompleted();
    void readScreenBefore();
    void readMarchBackground();
    void letGoOfEarlierWaves(const std::vector<std::string>& pictures);

    engine::Weak<FightLayer> m_fightLayer;
    engine::Weak<engine::Node> m_effectLayer;
    engine::Weak<engine::Node> m_countLayer;
    engine::Weak<NeedForFightSceneLayer> m_teamFightOverlay; ///< A child of the battle screen.
    engine::Ref<PicturePreload> m_pictures;        ///< Those of the wave's skills, decoded while the cards come in.
    engine::Ref<PicturePreload> m_marchBackground; ///< The next wave's backdrop, until the march to it is over.
    std::set<std::string> m_wavePictures;          ///< Those of all the fight's waves so far.
    /// Those that the screens before showed, let go as the fight opened, to be decoded again as it ends.
    std::vector<std::string> m_picturesBefore;
    engine::Ref<PicturePreload> m_screenBefore;
    int m_framesBeforeReading = 0; ///< Those left that the pictures of the screens before wait for the skills' to go.
    engine::Ref<WaveWarmUp> m_warmUp;
};
