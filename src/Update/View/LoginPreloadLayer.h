#pragma once

#include "engine/scene/Layer.h"
#include "engine/text/Label.h"
#include "engine/widget/ScrollView.h"

#include <deque>

class LoginPreloadBGLayer;
class ScrollBarLayer;

/// What the player sees of a download, with the notes of the update, or of the unpacking of the packaged assets.
class LoginPreloadLayer : public engine::Layer {
public:
    /// As in "0.50M/1.00M" and "512k/1023k".
    static std::string sizesText(std::uint64_t downloaded, std::uint64_t total);
    static std::string speedText(std::uint64_t bytesPerSecond);

    void setFullPackState(bool isFullPack);

    void bind(engine::Binder& layout) override;
    void onLoaded() override;
    void onEnter() override;

private:
    void showProgress();
    void showNextDots();
    void fetchNextNote();
    void onNote(const std::string& text);
    void layOutNotes();
    /// Gives the height that the line takes.
    float addNoteLine(int number, const std::string& line, float y);
    void onDownloadFullClick();

    engine::Ref<LoginPreloadBGLayer> m_bg;
    engine::Ref<engine::Node> m_updateDescBg;
    engine::Ref<engine::Label> m_updateDescTitle;
    engine::Ref<engine::ScrollView> m_descScrollView;
    engine::Ref<engine::Label> m_updateDesc; ///< Unseen; the notes take their font and width from it.
    engine::Ref<ScrollBarLayer> m_scrollBar;
    engine::Ref<engine::Label> m_initLabel;
    engine::Ref<engine::Node> m_updateStateNode;
    engine::Ref<engine::Node> m_loadingBar;
    engine::Ref<engine::Label> m_speedLabel;
    engine::Ref<engine::Label> m_capacityLabel;
    engine::Ref<engine::Node> m_effects;
    engine::Ref<engine::Node> m_star;
    engine::Ref<engine::Node> m_fullPackTipsNode;
    engine::Ref<engine::Node> m_notes; ///< Its origin is the top left corner of the notes.

    std::deque<std::string> m_notePaths; ///< Still to fetch.
    std::vector<std::string> m_noteLines;
    int m_dots = 0;
};
