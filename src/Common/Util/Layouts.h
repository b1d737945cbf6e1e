#pragma once

#include "engine/layout/LayoutReader.h"

namespace CCBUtil {

/// A reader that knows the shared classes which layouts may name: HintBubble, ScrollBarLayer, SystemNoticeLayer,
/// PopupLayer, TControlButton and StateControlButton.
engine::LayoutReader commonReader();

/// The root of a layout. Null, after a log line, if the file is missing or damaged.
engine::Ref<engine::Node> readNodeGraphFromFile(const engine::LayoutReader& reader, std::string_view file,
                                                engine::Node* owner = nullptr);

void reportWrongRoot(std::string_view file, const std::type_info& wanted);

} // namespace CCBUtil

/// Reads a layout whose root is a `Root`; null if that fails. `Nested` are the further classes that the file and its
/// includes name, apart from the shared ones. `owner` takes the members and selectors that none of them binds.
///
///     auto list = readLayout<CardListLayer, CardListItem>("card_list.ccbi");
template <class Root = engine::Node, class... Nested>
engine::Ref<Root> readLayout(std::string_view file, engine::Node* owner = nullptr)
{
    const auto node = CCBUtil::readNodeGraphFromFile(CCBUtil::commonReader().add<Root, Nested...>(), file, owner);
    const engine::Ref<Root> root = node.template as<Root>();
    if (node && !root)
        CCBUtil::reportWrongRoot(file, typeid(Root));
    return root;
}
