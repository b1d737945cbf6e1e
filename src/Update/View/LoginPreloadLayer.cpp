#include "Update/View/LoginPreloadLayer.h"

#include "Common/UI/ScrollBarLayer.h"
#include "Common/UI/SimpleRichLabelTTF.h"
#include "Common/Util/AssetManagerHelper.h"
#include "Common/Util/StringUtil.h"
#include "Login/View/PreloadLayers.h"
#include "Main/Game.h"
#include "Update/Model/HttpRequestMgr.h"
#include "Update/Model/UpdateProxy.h"
#include "engine/action/Actions.h"
#include "engine/io/OpenUrl.h"
#include "engine/layout/Binder.h"
#include "engine/scene/Director.h"

using namespace engine;

namespace {

constexpr std::uint64_t kKilobyte = 1024;
constexpr double kMegabyte = 1024 * 1024;
constexpr float kPollInterval = 0.3f;
constexpr float kSecondsPerDot = 0.25f;
constexpr int kMostDots = 3;
constexpr float kGapBelowTitle = 10, kGapBetweenLines = 5;
constexpr Vec2 kTopLeft{0, 1};

} // namespace

std::string LoginPreloadLayer::sizesText(std::uint64_t downloaded, std::uint64_t total)
{
    return total >= kMegabyte ? fmt::format("{:.2f}M/{:.2f}M", downloaded / kMegabyte, total / kMegabyte)
                              : fmt::format("{}k/{}k", downloaded / kKilobyte, total / kKilobyte);
}

std::string LoginPreloadLayer::speedText(std::uint64_t bytesPerSecond)
{
    return bytesPerSecond >= kMegabyte ? fmt::format("{:.2f}M/S", bytesPerSecond / kMegabyte)
                                       : fmt::format("{}K/S", bytesPerSecond / kKilobyte);
}

void LoginPreloadLayer::bind(Binder& layout)
{
    layout.member("bg", m_bg);
    layout.member("updateDescBg", m_updateDescBg);
    layout.member("updateDescTitle", m_updateDescTitle);
    layout.member("descScrollView", m_descScrollView);
    layout.member("updateDesc", m_updateDesc);
    layout.member("scrollBar", m_scrollBar);
    layout.member("initLabel", m_initLabel);
    layout.member("updateStateNode", m_updateStateNode);
    layout.member("loadingBar", m_loadingBar);
    layout.member("speedLabel", m_speedLabel);
    layout.member("capacityLabel", m_capacityLabel);
    layout.member("effects", m_effects);
    layout.member("star", m_star);
    layout.member("fullPackTipsNode", m_fullPackTipsNode);
    layout.selector("onDownloadFullClick", &LoginPreloadLayer::onDownloadFullClick);
}

void LoginPreloadLayer::onLoaded()
{
    m_updateDesc->setVisible(false);
    m_descScrollView->setScrollDelegate(m_scrollBar);
    m_notes = make<Node>();
    m_descScrollView->container()->addChild(m_notes);
    m_notes->addChild(m_updateDescTitle);
    m_updateDescTitle->setAnchor(kTopLeft);
    m_updateDescTitle->setPosition({});
}

void LoginPreloadLayer::setFullPackState(bool isFullPack)
{
    m_updateDescBg->setVisible(!isFullPack);
    m_updateStateNode->setVisible(!isFullPack);
    m_fullPackTipsNode->setVisible(!isFullPack && !UpdateProxy::getFullAPKPath().empty());
    m_initLabel->setVisible(isFullPack);
    if (!isFullPack)
        return m_bg->hideLogo();
    m_bg->showLogo();
    m_initLabel->setText(tr("initPackTips", "preload"));
    schedule(&LoginPreloadLayer::showNextDots, kSecondsPerDot);
}

void LoginPreloadLayer::onEnter()
{
    Layer::onEnter();
    m_star->runAction(act::forever(act::sequence({act::fadeOut(2), act::fadeIn(1)})));
    showProgress();
    schedule(&LoginPreloadLayer::showProgress, kPollInterval);

    const std::vector<std::string> paths = proxy<UpdateProxy>().getUpdateDescUrl();
    m_notePaths.assign(paths.begin(), paths.end());
    fetchNextNote();
}

void LoginPreloadLayer::showProgress()
{
    const auto& model = proxy<UpdateProxy>();
    const int percent = model.downloadedPercent();
    m_capacityLabel->setText(sizesText(model.m_downloadedSize, model.m_totalDownloadSize));
    m_speedLabel->setText(speedText(percent == 100 ? 0 : model.m_downloadSpeed));
    m_loadingBar->setScaleX(percent / 100.0f);
    m_effects->setPositionX(m_loadingBar->boundingBox().maxX());
}

void LoginPreloadLayer::showNextDots()
{
    m_dots = (m_dots + 1) % (kMostDots + 1);
    std::string text = tr("initPackTips", "preload");
    for (int dots = 0; dots < m_dots; ++dots)
        text += "...";
    m_initLabel->setText(text);
}

void LoginPreloadLayer::fetchNextNote()
{
    if (m_notePaths.empty())
        return layOutNotes();
    const std::string url = AssetManagerHelper::instance().resourceBase() + m_notePaths.front();
    m_notePaths.pop_front();
    logDebug("[UpdateModule] download update desc txt {}", url);
    HttpRequestMgr::startRequest(url, callback(this, &LoginPreloadLayer::onNote));
}

void LoginPreloadLayer::onNote(const std::string& text)
{
    if (!text.empty()) {
        for (const std::string_view line : splitAt(text, '\n'))
            m_noteLines.emplace_back(line);
    }
    fetchNextNote();
}

void LoginPreloadLayer::layOutNotes()
{
    float height = m_updateDescTitle->contentSize().height + kGapBelowTitle;
    for (int number = 1; const std::string& line : m_noteLines) {
        if (!line.empty())
            height += addNoteLine(number, line, -height) + kGapBetweenLines;
        ++number;
    }
    m_notes->setPositionY(height);
    m_descScrollView->setContainerSize({m_descScrollView->viewSize().width, height});
    m_descScrollView->setContentOffset(m_descScrollView->minContainerOffset());
}

float LoginPreloadLayer::addNoteLine(int number, const std::string& line, float y)
{
    const auto label = Label::create(fmt::format("{}. ", number), m_updateDesc->fontName(), m_updateDesc->fontSize());
    label->setAnchor(kTopLeft);
    label->setPosition(0, y);
    m_notes->addChild(label);

    const float indent = label->contentSize().width;
    const auto text =
        SimpleRichLabelTTF::create(m_updateDesc->contentSize().width - indent, label->fontName(), label->fontSize());
    text->initWithTagString(StringUtil::withLineBreaks(line));
    text->placeTopLeft({indent, y});
    m_notes->addChild(text);
    return text->contentSize().height;
}

void LoginPreloadLayer::onDownloadFullClick()
{
    openUrl(UpdateProxy::getFullAPKPath());
    Director::instance().end();
}
