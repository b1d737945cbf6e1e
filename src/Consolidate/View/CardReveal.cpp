/*
 * Builds the shared motions out of engine actions: a movie of 32 frames at 10 per second, so 3.2
 * seconds long, an eased glide, and a fold that starts one glide per card, each a little later.
 */
#include "Consolidate/View/CardReveal.h"

#include "Main/Global.h"
#include "engine/action/Actions.h"

using namespace engine;

namespace {

constexpr int kMovieFps = 10;
constexpr int kMovieFrames = 32;
constexpr float kGlideRate = 1.5f;
constexpr float kFoldSeconds = 0.3f;
constexpr float kFoldDelayPerCard = 0.012f;
constexpr float kCoveredCardScale = 0.8f;
constexpr int kPileTopZ = 100;

} // namespace

Ref<SequenceSprite> CardReveal::playMovie(std::string_view frames, Node& place)
{
    const auto movie = SequenceSprite::create(kMovieFps, kMovieFrames, frames);
    movie->m_releaseFrameTexture = true;
    movie->setPosition(place.position());
    movie->setScale(place.scale() * Global::g_scale);
    place.parent()->addChild(movie, place.zOrder());
    movie->play();
    return movie;
}

Ref<Action> CardReveal::glide(float seconds, Vec2 place, float scale)
{
    return act::eased(act::spawn({act::moveTo(seconds, place), act::scaleTo(seconds, scale)}), ease::out(kGlideRate));
}

float CardReveal::fold(std::span<const Ref<Node>> cards, Vec2 place)
{
    float delay = 0;
    for (int i = 0; i < std::ssize(cards); ++i) {
        // Outlives the loop, so the last card's delay sets the result: five cards give 4 * 0.012 +
        // 0.3 = 0.348 seconds, and an empty span gives 0.3.
        delay = i * kFoldDelayPerCard;
        cards[i]->stopAllActions();
        cards[i]->setZOrder(kPileTopZ - i);
        cards[i]->runAction(act::sequence({act::delay(delay), glide(kFoldSeconds, place, i ? kCoveredCardScale : 1)}));
    }
    return delay + kFoldSeconds;
}
