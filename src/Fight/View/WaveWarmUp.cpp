/*
 * Spreads the costly first uses of a wave's pictures over the frames of the entrance. The
 * scheduled doNext tries drawNextMix, fillPool and readNextFile in that order and stops at the
 * first that reports work done. readNextFile names an animation in m_filling, and fillPool goes on
 * with it over the next frames. Mixes and files whose pictures are not yet in the texture cache
 * are passed over and tried again in a later frame.
 */
#include "Fight/View/WaveWarmUp.h"

#include "Common/UI/Effect.h"
#include "Common/UI/FightTips.h"
#include "Common/UI/ShaderSprites.h"
#include "Common/Util/FilterUtil.h"
#include "Fight/Model/RoundVO.h"
#include "Fight/View/CardComponent.h"
#include "Fight/View/Effect/Burn.h"
#include "Fight/View/FightLayer.h"
#include "engine/io/FileSystem.h"
#include "engine/render/Renderer.h"
#include "engine/render/TextureCache.h"
#include "engine/render/WarmUp.h"
#include "engine/scene/ClippingNode.h"
#include "engine/scene/DrawNode.h"
#include "engine/text/Font.h"
#include "engine/text/Label.h"

#include <map>
#include <vector>

using namespace engine;

namespace {

constexpr std::string_view kAnimations = "effect/";
constexpr std::string_view kFont = ".fnt";
constexpr std::string_view kSheet = ".png";

/// Whose pictures a mix draws.
enum class Drawn { Anything, CardFaces, HeroFaces };

struct Mix {
    std::string_view name;
    Drawn drawn;
    /// A node that draws `picture` as the fight does; it may need pictures that have not yet come.
    Ref<Node> (*make)(Texture* picture);
    std::string_view needs;
};

Ref<Node> plain(Texture* picture)
{
    return make<Sprite>(picture);
}

/// As the laser's beam shows through its slit.
Ref<Node> throughSlit(Texture* picture)
{
    // drawNextMix sets the anchor of the outer node alone, here the clip, so the beam needs its
    // own zero anchor to start in the same corner as the slit.
    const auto slit = make<DrawNode>();
    slit->addRect({0, 0, WarmUp::kCorner, WarmUp::kCorner});
    const auto beam = plain(picture);
    beam->setAnchor({});
    const auto clip = make<ClippingNode>(slit);
    clip->addChild(beam);
    return clip;
}

Ref<Node> blurred(Texture* picture)
{
    const auto sprite = make<Sprite>(picture);
    FilterUtil::setBlur(sprite);
    return sprite;
}

Ref<Node> grey(Texture* picture)
{
    const auto sprite = make<Sprite>(picture);
    FilterUtil::setGray(sprite);
    return sprite;
}

Ref<Node> burning(Texture* picture)
{
    const auto burn = make<DissolveSprite>(picture);
    burn->initDissolveTexture(Burn::kCloud);
    FilterUtil::setDissolve(burn);
    return burn;
}

Ref<Node> greyHero(Texture* picture)
{
    const auto head = make<DissolveSprite>(picture);
    head->initMaskTexture(FightLayer::kHeroMask);
    FilterUtil::setGray(head, true);
    return head;
}

Ref<Node> burningHero(Texture* picture)
{
    const auto burn = make<DissolveSprite>(picture);
    burn->initDissolveTexture(Burn::kCloud);
    burn->initMaskTexture(FightLayer::kHeroMask);
    FilterUtil::setDissolve(burn, true);
    return burn;
}

// Rows are tried from the top, and one that waits for its picture does not hold up those below it.
// WarmUp::isFirstDraw knows a mix by its name, so two rows must not share one.
const std::array kMixes{
    Mix{"plain", Drawn::Anything, plain, {}},
    Mix{"slit", Drawn::Anything, throughSlit, {}},
    Mix{"blurred", Drawn::CardFaces, blurred, {}},
    Mix{"grey", Drawn::CardFaces, grey, {}},
    Mix{"burning", Drawn::CardFaces, burning, Burn::kCloud},
    Mix{FilterUtil::kGreyHeroMix, Drawn::HeroFaces, greyHero, {}},
    Mix{"burningHero", Drawn::HeroFaces, burningHero, Burn::kCloud},
};

using Kind = WarmUp::Kind;

void addKindOf(const Sprite* sprite, std::set<Kind>& kinds)
{
    if (const Texture* picture = sprite ? sprite->texture() : nullptr)
        kinds.insert(WarmUp::kindOf(*picture));
}

std::set<Kind> kindsOf(const FightLayer& screen, Drawn drawn)
{
    // Worked out anew at each call, so the kind of a picture that a card gets later in the
    // entrance is still found. Cards that share a kind add it once.
    std::set<Kind> kinds;
    switch (drawn) {
    case Drawn::Anything: kinds.insert(WarmUp::kKinds.begin(), WarmUp::kKinds.end()); break;
    case Drawn::CardFaces:
        for (const FightLayer::Side side : {screen.botCards(), screen.topCards()})
            for (const CardComponent* view : side) {
                addKindOf(view->head(), kinds);
                addKindOf(view->outline(), kinds);
            }
        break;
    case Drawn::HeroFaces:
        for (const int pos : {BattlePos::kOwnHero, BattlePos::kEnemyHero})
            addKindOf(screen.getHead(pos), kinds);
        break;
    }
    return kinds;
}

} // namespace

WaveWarmUp::WaveWarmUp(FightLayer& screen, std::span<const std::string> pictures) : m_screen(&screen)
{
    // readNextFile cuts both parts off the name. They cannot overlap, so a name that passes has at
    // least 11 characters and the length left for the animation cannot fall below zero.
    for (const std::string& picture : pictures)
        if (picture.starts_with(kAnimations) && picture.ends_with(kSheet))
            m_files.push_back(picture);
    m_files.insert(m_files.end(), {FightTips::kHurtFont, FightTips::kRecoveryFont});
    schedule(&WaveWarmUp::doNext);
}

void WaveWarmUp::doNext(float)
{
    const bool didOne = m_screen && (drawNextMix() || fillPool() || readNextFile());
    // An idle frame during the entrance does not end the work, because more sheets may still
    // arrive. Once the entrance is over, files still without a sheet are left unread.
    if (!m_screen || (!didOne && m_entranceOver))
        unschedule(&WaveWarmUp::doNext);
}

/// A blow may land on a whole side at once, and each target shows its own copy of the animation.
bool WaveWarmUp::fillPool()
{
    if (m_filling.empty())
        return false;
    // The copies are held until there is one for each card of a side, since one let go early could
    // be handed out again in place of a new copy.
    if (m_held.size() < BattlePos::kCardsPerSide) {
        m_held.push_back(Effect::create(m_filling));
        return true;
    }
    // All copies are let go together, and the false lets doNext go on to the next file in the same
    // frame.
    m_held.clear();
    m_filling.clear();
    return false;
}

/// An animation's pool is filled once its sheet has come, and a font read once the picture of its characters has.
bool WaveWarmUp::readNextFile()
{
    auto file = m_files.begin();
    while (file != m_files.end()) {
        const bool isFont = file->ends_with(kFont);
        const std::string sheet = isFont ? file->substr(0, file->size() - kFont.size()) + ".png" : *file;
        if (!TextureCache::instance().find(sheet)) {
            ++file;
            continue;
        }
        // The name is moved out before the erase, which yields the next file's iterator. A picture
        // without a description is dropped here and the walk goes on.
        const std::string name = std::move(*file);
        file = m_files.erase(file);
        if (isFont) {
            FontCache::instance().find(name, Label::kDefaultFontSize);
            return true;
        }
        // A picture of the folder is an animation's sheet if a description goes with it; the pool keeps what it makes.
        const std::string animation = name.substr(kAnimations.size(), name.size() - kAnimations.size() - kSheet.size());
        // For "effect/fire.png", 15 characters less 7 and 4 leave "fire", so "effect/fire.bin" is
        // looked for.
        if (FileSystem::instance().exists(std::string(kAnimations) + animation + ".bin")) {
            m_filling = animation;
            return fillPool();
        }
    }
    return false;
}

bool WaveWarmUp::drawNextMix()
{
    if (Renderer::context() == 0)
        return false;
    for (const Mix& mix : kMixes) {
        // Checked before isFirstDraw, which keeps the record of draws: a mix asked about too early
        // would count as done without having been drawn.
        if (!mix.needs.empty() && !TextureCache::instance().find(mix.needs))
            continue;
        for (const Kind& kind : kindsOf(*m_screen, mix.drawn)) {
            if (!WarmUp::isFirstDraw(mix.name, kind))
                continue;
            const Ref<Node> node = mix.make(m_clearTextures.clearTexture(kind));
            node->setAnchor({});
            WarmUp::drawInCorner([&] { node->visit(Renderer::instance(), Affine{}); });
            return true;
        }
    }
    return false;
}
