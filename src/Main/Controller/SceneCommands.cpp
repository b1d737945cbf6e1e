/*
 * Carries out scene changes and lays the backdrop behind the scenes. The layer arrives in the
 * notification's body and is wrapped in a new scene, while the backdrop goes to the director
 * itself and so is no part of a scene that gets replaced.
 */
#include "Main/Controller/SceneCommands.h"

#include "Main/Game.h"
#include "Main/Global.h"
#include "engine/action/Actions.h"
#include "engine/layout/LayoutReader.h"
#include "engine/scene/Director.h"

using namespace engine;

void ChangeSceneCMD::execute(const mvc::Notification& notification)
{
    const auto* change = notification.body<SceneChange>();
    if (!change || !change->layer)
        return;
    const auto scene = make<Scene>();
    scene->addChild(change->layer);
    sendNotification(Notifications::RESET_DESIGN_RESOLUTION, change->layoutFile);
    Director::instance().replaceScene(scene);
}

void InitBGCMD::execute(const mvc::Notification&)
{
    logDebug("added back view");
    const Ref<Node> backdrop = getBgNode();
    // An empty size has to stop here, because the scale below divides by it.
    if (!backdrop || backdrop->contentSize().empty()) {
        logError("Bg Node is NULL!");
        return;
    }
    Director::instance().initBackViewPort(backdrop);
    const Size frame = Director::instance().frameSize();
    backdrop->setScale(frame.width / backdrop->contentSize().width, frame.height / backdrop->contentSize().height);

    // The three moves add up to zero, so the endless loop does not drift: at a width of 768 they
    // are 38.4, -76.8 and 38.4.
    const Vec2 sway{Global::g_curWidth * 0.05f, 0};
    backdrop->runAction(
        act::forever(act::sequence({act::moveBy(5, sway), act::moveBy(10, sway * -2), act::moveBy(5, sway)})));
}

Ref<Node> InitBGCMD::getBgNode()
{
    return LayoutReader().read("common_bg.ccbi");
}
