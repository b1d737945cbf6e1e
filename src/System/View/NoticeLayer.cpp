/*
 * Shows the notice pictures in a popup, stacked in one column at the window's width.
 * NoticeMediator builds the popup on request and then calls popup, which fills the column from the
 * picture files that NoticeProxy names. The layer notes in NoticeProxy that the notice is up and
 * has been shown, while the mediator notes there when the home screen is entered and left.
 */
#include "System/View/NoticeLayer.h"

#include "Common/UI/ScrollBarLayer.h"
#include "Common/Util/Layouts.h"
#include "Main/Global.h"
#include "System/Model/NoticeProxy.h"
#include "System/SystemNotifications.h"
#include "engine/base/Log.h"
#include "engine/io/FileSystem.h"
#include "engine/render/Texture.h"
#include "engine/scene/Sprite.h"
#include "engine/widget/Button.h"
#include "engine/widget/ScrollView.h"
#include "mvc/Facade.h"

using namespace engine;

Ref<NoticeLayer> NoticeLayer::create()
{
    return readLayout<NoticeLayer, ScrollBarLayer>(kLayout);
}

void NoticeLayer::bind(Binder& layout)
{
    PopupLayer::bind(layout);
    layout.member("back", m_back);
    layout.member("closeBtn", m_closeBtn);
    layout.member("root", m_root);
    layout.member("scrollBar", m_scrollBar);
    layout.member("default", m_default);
    layout.selector("onCloseClick", &NoticeLayer::onCloseClick);
}

void NoticeLayer::onLoaded()
{
    m_default->setVisible(false);
    m_view = make<ScrollView>(m_root->contentSize());
    m_view->setDirection(ScrollDirection::Vertical);
    m_view->setScrollDelegate(m_scrollBar.get());
    m_root->addChild(m_view);
}

void NoticeLayer::popup()
{
    dropIn();
    fill();
}

// Works in two passes, because the first picture belongs at the top and y points up: its position
// is the total height, known only after all pictures are read. Pieces stay hidden until they are
// placed.
void NoticeLayer::fill()
{
    Node& column = *m_view->container();
    column.removeAllChildren();
    const float width = m_root->contentSize().width;
    float height = 0;
    int index = 0;
    for (const std::string& name : mvc::proxy<NoticeProxy>().noticeNames()) {
        // The tag is the name's place in the list, counted for skipped names too: if the second of
        // three is not on disk, the tags are 0 and 2.
        const int tag = index++;
        const auto path = NoticeProxy::localPath(name);
        if (!path || !FileSystem::instance().exists(*path))
            continue;
        const auto picture = Texture::create(*path);
        if (!picture || picture->width() <= 0) {
            logWarning("the notice picture {} does not decode", name);
            continue;
        }
        const auto piece = make<Sprite>(picture.get());
        piece->setAnchor({0, 1});
        // A picture 1200 wide and 800 high in a window 600 wide gets the scale 0.5 and adds 400 to
        // the column.
        piece->setScale(width / picture->size().width);
        piece->setVisible(false);
        column.addChild(piece, {}, tag);
        height += picture->size().height * piece->scale();
    }

    float top = height;
    for (Node* piece : column.children()) {
        piece->setPosition({0, top});
        piece->setVisible(true);
        top -= piece->contentSize().height * piece->scale();
    }
    m_view->setContainerSize({width, height});
    m_view->setContentOffset(m_view->minContainerOffset());
    const bool scrolls = height > m_root->contentSize().height;
    m_scrollBar->setVisible(scrolls);
    m_view->setTouchEnabled(scrolls);
    // Called by hand so that the bar follows the new container size before the first drag.
    m_scrollBar->scrollViewDidScroll(m_view.get());
}

std::vector<Sprite*> NoticeLayer::pieces() const
{
    std::vector<Sprite*> shown;
    for (Node* child : m_view->container()->children())
        if (auto* piece = dynamic_cast<Sprite*>(child))
            shown.push_back(piece);
    return shown;
}

void NoticeLayer::onEnter()
{
    PopupLayer::onEnter();
    closeOnBackKey();
    m_scrollBar->setVisible(false);
    NoticeProxy::isShow = true;
    mvc::proxy<NoticeProxy>().m_hasBeenShown = true;
    NoticeProxy::saveLastAutoShowTime();
}

void NoticeLayer::onExit()
{
    NoticeProxy::isShow = false;
    PopupLayer::onExit();
}

void NoticeLayer::onBackKey()
{
    // The back key does nothing while a cinematic runs.
    if (!Global::g_isCinematicRunning)
        PopupLayer::onBackKey();
}

void NoticeLayer::onMenuKey()
{
    if (!Global::g_isCinematicRunning && isTopmost())
        close();
}

void NoticeLayer::onCloseClick()
{
    close();
}

NoticeMediator::NoticeMediator()
{
    on(SystemNotifications::SHOW_NOTICE_LAYER, &NoticeMediator::_showNoticeLayer);
    on(SystemNotifications::NOTIFY_ENTER_HOME,
       [](const mvc::Notification&) { mvc::proxy<NoticeProxy>().m_isAtHome = true; });
    on(SystemNotifications::NOTIFY_LEAVE_HOME,
       [](const mvc::Notification&) { mvc::proxy<NoticeProxy>().m_isAtHome = false; });
}

void NoticeMediator::_showNoticeLayer()
{
    // A layer that is closed but still referenced has no parent, so it does not block a new one.
    if (const auto layer = m_layer.lock(); layer && layer->parent())
        return;
    const auto layer = NoticeLayer::create();
    if (!layer)
        return;
    m_layer = layer;
    layer->open();
    layer->popup();
}
