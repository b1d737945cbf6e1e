#include "Update/Model/UpdateScript.h"

#include "Update/Model/UpdateFiles.h"
#include "engine/base/Log.h"
#include "engine/io/Numbers.h"
#include "engine/io/Xml.h"

using namespace engine;

namespace {

std::optional<int> comparisonOf(std::string_view letter)
{
    if (letter == "s")
        return -1;
    if (letter == "e")
        return 0;
    if (letter == "b")
        return 1;
    return std::nullopt;
}

std::optional<UpdateAction> parseAction(XmlElement update, const UpdateScript& entry)
{
    const UpdateAction action{entry.kind, entry.newVer, update.stringAttribute("md5"), update.stringAttribute("url"),
                              toInt64(update.attribute("size"))};
    const bool isComplete = update.has("md5") && update.has("url") && update.has("size");
    const bool isUncheckedCode = action.kind == UpdateKind::Application && action.md5.empty();
    if (!isComplete || isUncheckedCode || action.size < 0 || !UpdateFiles::staysInside(action.url))
        return std::nullopt;
    logDebug("urlAttr:{}, upAction fileSize {}", action.url, action.size);
    return action;
}

std::optional<UpdateScript> parseEntry(XmlElement node)
{
    const bool testsApplication = node.has("appVer");
    if (!node.has("newVer") || !node.has("done") || !(testsApplication || node.has("assetVer"))) {
        logDebug("[UpdateModule] invalid update if Node!");
        return std::nullopt;
    }
    const auto test = splitAt(node.attribute(testsApplication ? "appVer" : "assetVer"), ':');
    if (test.size() != 2)
        return std::nullopt;

    UpdateScript entry{.kind = testsApplication ? UpdateKind::Application : UpdateKind::Assets,
                       .conType = comparisonOf(test[0]),
                       .version = std::string(test[1]),
                       .newVer = node.stringAttribute("newVer"),
                       .descUrl = node.child("desc").stringAttribute("url"),
                       .channel = node.stringAttribute("channel", "*"),
                       .isContinue = node.attribute("done") == "continue",
                       .canSkip = node.attribute("canSkip") == "1"};
    if (const XmlElement update = node.child("update")) {
        const auto action = parseAction(update, entry);
        if (!action) {
            logError("[UpdateModule] invalid update node in updateConf xml!");
            return std::nullopt;
        }
        entry.actions.push_back(*action);
    }
    return entry;
}

void parseHd(XmlElement node, UpdateScript& hd)
{
    if (!node.has("newVer"))
        return logError("[UpdateModule] hd Config error not found newVerAttr attr!");
    hd.newVer = node.attribute("newVer");
    for (XmlElement update = node.child("update"); update; update = update.next()) {
        if (const auto action = parseAction(update, hd))
            hd.actions.push_back(*action);
        else
            logError("[UpdateModule] invalid hd update node in updateConf xml!");
    }
}

} // namespace

std::optional<UpdateConfig> UpdateConfig::parse(std::string_view xml)
{
    if (xml.empty()) {
        logError("[UpdateModule] invalid confXmlStr");
        return std::nullopt;
    }
    const XmlDocument document = XmlDocument::parse(std::string(xml));
    if (!document.root()) {
        logError("[UpdateModule] Failed to parse confXmlStr:{}", xml);
        return std::nullopt;
    }

    UpdateConfig config;
    for (XmlElement node = document.root().child("if"); node; node = node.next()) {
        if (auto entry = parseEntry(node))
            config.entries.push_back(std::move(*entry));
    }
    if (const XmlElement hd = document.root().child("hd"))
        parseHd(hd, config.hd);
    return config;
}

std::vector<std::string_view> splitAt(std::string_view text, char separator)
{
    std::vector<std::string_view> pieces;
    for (std::size_t end; (end = text.find(separator)) != text.npos; text.remove_prefix(end + 1))
        pieces.push_back(text.substr(0, end));
    pieces.push_back(text);
    return pieces;
}
