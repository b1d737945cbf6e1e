#pragma once

#include "engine/base/Object.h"

/// A ticker for the whole process.
class GlobalSchedule : public engine::Object {
public:
    /// Ticks every `interval` seconds once `delay` has passed, in place of an earlier ticker.
    static void start(float interval, float delay);
    static void stop();
    static void pause();
    static void resume();

    bool isPaused() const override { return m_paused; }

private:
    static engine::Ref<GlobalSchedule>& current();
    static void setPaused(bool paused);
    void globalUpdate();

    bool m_paused = false;
};
