/*
 * Shows the splash logos, the sky behind the login screens and the line of tips. The splash is a
 * chain of timed actions, which ends with two notifications to the UPDATE module. The background
 * and the tips are layers whose nodes are bound from a layout first and then filled. Positions are
 * scaled by the shared values in Global.
 */
#include "Login/View/PreloadLayers.h"

#include "Common/KbrResLoader/Config.h"
#include "Common/UI/QActions.h"
#include "Main/Game.h"
#include "Main/Global.h"
#include "Update/Model/UpdateProxy.h"
#include "Update/UpdateNotifications.h"
#include "engine/base/Random.h"
#include "engine/layout/Binder.h"
#include "engine/scene/PictureActions.h"

#include <numeric>

using namespace engine;
using namespace Global;

namespace {

constexpr float kSecondsPerTip = 4.5f;

// The static local loads the tips file on the first call only, so no caller has to prepare the
// table.
const RandomMessageConfigManager& tips()
{
    [[maybe_unused]] static const bool loaded = kLoadingTipsFile.loadInto(configTables());
    return configTable<RandomMessageConfigManager>();
}

} // namespace

void SplashView::show()
{
    addChild(make<ColorLayer>(colors::Clear, Size{g_curWidth, g_curHeight}));
    Sprite* publisher = addLogo("preload/logo_pexor.jpg", 0.62f);
    Sprite* studio = addLogo("preload/logo_ilvanne.jpg", 0.73f);
    Sprite* copyright = addLogo("preload/logo_copyright.jpg", 0.11f);
    studio->setVisible(false);
    copyright->setVisible(false);

    // The logos run on separate nodes and are matched by their times alone. The publisher is gone
    // at 0.6 + 0.2 = 0.8 s, just when the other two appear; those are fully lit at 0.9 s and held
    // until 1.4 s, when the studio's sequence ends the splash. A change to one delay needs the
    // other changed too.
    const auto appear = act::sequence({act::delay(0.8f), act::show(), act::fadeIn(0.1f), act::delay(0.5f)});
    publisher->runAction(act::sequence({act::delay(0.6f), act::fadeOut(0.2f)}));
    copyright->runAction(appear);
    studio->runAction(act::sequence({appear, act::call(this, &SplashView::_playSplahOver)}));
}

Sprite* SplashView::addLogo(std::string_view file, float heightShare)
{
    const auto logo = Sprite::create(file);
    logo->setPosition(g_curWidth / 2.0f, g_curHeight * heightShare);
    addChild(logo);
    return logo;
}

void SplashView::_playSplahOver()
{
    runAction(act::sequence({QFadeOut::create(0.25f), act::call(this, &SplashView::_fadeOver)}));
}

void SplashView::_fadeOver()
{
    logDebug("SplashView::_fadeOver initUpdate!");
    mvc::send(ModuleNames::UPDATE, UpdateNotifications::CHECK_HD_AVAILABLE);
    mvc::send(ModuleNames::UPDATE, UpdateNotifications::INIT_UPDATE);
}

float LoginPreloadBGLayer::topRowY()
{
    // With a scale of 0.5 and a g_sceneY of 100, the row lies at 100 + 969 = 1069.
    return g_sceneY + 1938 * g_scale;
}

void LoginPreloadBGLayer::bind(Binder& layout)
{
    layout.member("windowBox", m_windowBox);
    layout.member("version", m_version);
    layout.member("logo", m_logo);
}

void LoginPreloadBGLayer::onLoaded()
{
    addRipplingSky();
    m_version->setText(fmt::format("v{}", kBuildNumber));
    m_version->setPosition(20 * g_scale - g_sceneX, topRowY());
}

void LoginPreloadBGLayer::addRipplingSky()
{
    const auto sky = Sprite::create(kSkyPicture);
    sky->setPosition(Vec2{768, 1590} * g_scale);
    // The sky gets a layer of its own, so that the ripple bends it and not the other children of
    // the window box.
    const auto layer = make<Layer>();
    layer->addChild(sky);
    m_windowBox->addChild(layer);

    const act::Ripple ripple{.center = sky->position() + Vec2{g_sceneX, g_sceneY} - Vec2{100, 100} * g_scale,
                             .radius = 600 * g_scale,
                             .waves = 4,
                             .amplitude = 40 * g_scale,
                             .columns = 100,
                             .rows = 100};
    layer->runAction(act::forever(act::ripple(5, ripple)));
}

void RandomMessageLayer::bind(Binder& layout)
{
    layout.member("label", m_label);
}

void RandomMessageLayer::onEnter()
{
    Layer::onEnter();
    setPositionY(4 * g_scale - g_sceneY);

    m_rowIds.resize(tips().size());
    // showNext takes a remainder by the number of ids, so with an empty table it must never be
    // called or scheduled.
    if (m_rowIds.empty())
        return;
    // Assumes that rows are numbered from 1 without gaps. The shuffle then swaps each position
    // from the end with one at or before it, so each id stays in the list exactly once.
    std::iota(m_rowIds.begin(), m_rowIds.end(), 1);
    for (int last = static_cast<int>(m_rowIds.size()) - 1; last > 0; --last)
        std::swap(m_rowIds[last], m_rowIds[randomInt(0, last)]);
    showNext();
    schedule(&RandomMessageLayer::showNext, kSecondsPerTip);
}

void RandomMessageLayer::showNext()
{
    // The counter runs on and wraps by the remainder, which repeats the same shuffled order. For
    // an id without a row the previous tip stays up.
    if (const auto* tip = tips().find(m_rowIds[m_next++ % m_rowIds.size()]))
        m_label->setText(ombrel_kbr::textOf(tip->message));
}
