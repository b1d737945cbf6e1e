#pragma once

#include "engine/base/Object.h"
#include "mvc/Roles.h"

class GMLayer;
class PictureLayer;
class SettingsLayer;
class SettingsStrategyLayer;

/// Builds each page of the settings, in a scene of its own, when its notification comes, and hands the gallery its
/// list whenever the collection or the gallery's filter changes.
class SettingsUIMediator : public mvc::Mediator {
public:
    static constexpr const char* NAME = "SettingsUIMediator";

    SettingsUIMediator();

    PictureLayer* gallery() const { return m_gallery.lock().get(); }

private:
    void showSettings();
    void showFeedback();
    void showStrategy();
    void showGallery();
    void rebuildGallery();

    engine::Weak<SettingsLayer> m_settings;
    engine::Weak<GMLayer> m_feedback;
    engine::Weak<SettingsStrategyLayer> m_strategy;
    engine::Weak<PictureLayer> m_gallery;
};
