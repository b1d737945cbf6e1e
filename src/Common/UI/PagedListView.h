#pragma once

#include "engine/widget/ListView.h"

namespace engine {
class Label;
}

/// The row beyond a paged list's last one, which invites to load more.
class QCCTableViewLoadingItem : public engine::Layer {
public:
    /// `loading` is true while more rows are being fetched.
    virtual void setState(bool loading) = 0;
};

/// The usual loading row: a text, and while it loads a spinner and another text.
class CommonLoadingItemLayer : public QCCTableViewLoadingItem {
public:
    static engine::Ref<CommonLoadingItemLayer> createCommonLoadingItemLayer();

    void setState(bool loading) override;
    void setLoadingTipsStatic(std::string_view text);
    void setLoadingTipsDynamic(std::string_view text);

    void bind(engine::Binder& layout) override;

private:
    engine::Ref<engine::Node> m_loadingNode;
    engine::Ref<engine::Label> m_lbLoadingTipsStatic;
    engine::Ref<engine::Label> m_lbLoadingTipsDynamic;
};

/// What the two table views share: rows filled from the top, a loading row, one fetch at a time, and a pull.
class PagedListView : public engine::ListView {
public:
    /// Whether there are more rows to fetch, and with that whether the loading row shows.
    void setHasExtraData(bool hasExtraData);

    void onTouchEnded(engine::Touch& touch) override;

protected:
    PagedListView(engine::Size viewSize, bool hasExtraData);

    /// May give null.
    virtual engine::Ref<QCCTableViewLoadingItem> makeLoadingItem() = 0;
    /// Where the loading row has its lower edge in the container.
    virtual float loadingItemY() const = 0;
    /// A drag of the list has let go, with the content still where the finger left it.
    virtual void onPulled(const engine::Touch& touch) = 0;

    /// 0 without a loading row.
    float loadingItemHeight() const;
    /// False if there is nothing to fetch, or a fetch is under way.
    bool beginLoading();
    void endLoading();
    /// How far the content is pulled up beyond its end; negative when it is pulled down beyond its top.
    float overscroll() const { return contentOffset().y - clampedOffset(contentOffset()).y; }

    void onScrolled() override;

private:
    void placeLoadingItem();

    engine::Ref<QCCTableViewLoadingItem> m_loadingItem;
    bool m_hasExtraData;
    bool m_isLoading = false;
};
