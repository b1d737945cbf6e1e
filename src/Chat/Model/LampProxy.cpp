/*
 * Keeps the texts of the notice strip as a stack: new ones are pushed on the end and the strip
 * takes from the end, so fresh news overtakes older. Once the stack is empty, tips from the
 * configuration file fill in. Those have to be loaded first; until then an empty stack yields an
 * empty text.
 */
#include "Chat/Model/LampProxy.h"

#include "Chat/ChatNotifications.h"
#include "Common/KbrResLoader/Config.h"
#include "engine/base/Random.h"
#include "engine/io/PropertyList.h"

namespace {

// The empty case gives getLampFromQueue an empty text and getLampConf a null pointer.
template <class T>
T anyOf(const std::vector<T>& choices)
{
    return choices.empty() ? T{} : choices[engine::randomInt(0, static_cast<int>(choices.size()) - 1)];
}

} // namespace

void LampProxy::initLampConfig()
{
    if (!defaultLamps.empty())
        return;
    const auto file = engine::Property::load("config/LampInfo.xml");
    for (const engine::Property& tip : file["msgs"].items())
        if (tip.isString())
            defaultLamps.push_back(tip.string());
}

void LampProxy::clear()
{
    lastLampRequest = 0;
    lastLampId = 0;
}

void LampProxy::addLampData(std::span<const std::string> texts)
{
    constexpr int kPercentWithoutTip = 60;
    // Rounded down: 3 texts get no tip, 7 at most one.
    std::size_t tipsLeft = defaultLamps.empty() ? 0 : texts.size() / 4;
    for (const std::string& text : texts) {
        if (tipsLeft > 0 && engine::randomInt(0, 99) > kPercentWithoutTip) {
            addLampData(anyOf(defaultLamps));
            --tipsLeft;
        }
        addLampData(text);
    }
}

std::string LampProxy::getLampFromQueue()
{
    constexpr std::size_t kEnoughQueued = 3;
    // Sent with up to two texts still in hand, so the strip can go on meanwhile.
    if (lampQueue.size() < kEnoughQueued)
        sendNotification(ChatNotifications::GET_RECNENT_LAMP);
    if (lampQueue.empty())
        return anyOf(defaultLamps);
    std::string text = std::move(lampQueue.back());
    lampQueue.pop_back();
    return text;
}

const qv_res::LampConfig* LampProxy::getLampConf(int eventType, int param)
{
    std::vector<const qv_res::LampConfig*> wordings;
    for (const auto& row : configTable<qv_res::LampConfig>())
        if (row.funcId == eventType && (row.funcParam == 0 || row.funcParam == param))
            wordings.push_back(&row);
    return anyOf(wordings);
}
