#include "platform/SdkConversions.h"

namespace sdk {
namespace {

jni::Value tokensOf(const jni::Value& loginRet)
{
    return loginRet.field("token", "Ljava/util/Vector;");
}

} // namespace

loginRet_ readLoginRet(const jni::Value& object)
{
    loginRet_ record{
        .flag = object.intField("flag"),
        .desc = object.textField("desc"),
        .platform = object.intField("platform"),
        .open_id = object.textField("open_id"),
        .user_id = object.textField("user_id"),
        .pf = object.textField("pf"),
        .pf_key = object.textField("pf_key"),
    };
    const auto tokens = tokensOf(object);
    for (int index = 0, count = tokens.size(); index < count; ++index) {
        const auto token = tokens.at(index);
        record.token.push_back(
            {token.intField("type"), token.textField("value"), token.field("expiration", "J").toInt64()});
    }
    return record;
}

WakeupRet readWakeupRet(const jni::Value& object)
{
    return {
        .flag = object.intField("flag"),
        .platform = object.intField("platform"),
        .media_tag_name = object.textField("media_tag_name"),
        .open_id = object.textField("open_id"),
        .desc = object.textField("desc"),
    };
}

ShareRet readShareRet(const jni::Value& object)
{
    return {.platform = object.intField("platform"), .flag = object.intField("flag"), .desc = object.textField("desc")};
}

void writeLoginRet(const loginRet_& record, const jni::Value& object)
{
    object.setField("flag", record.flag);
    object.setField("desc", record.desc);
    object.setField("platform", record.platform);
    object.setField("open_id", record.open_id);
    object.setField("user_id", record.user_id);
    object.setField("pf", record.pf);
    object.setField("pf_key", record.pf_key);

    const auto tokens = tokensOf(object);
    for (const auto& [type, value, expiration] : record.token) {
        const auto token = jni::newObject("com/morvask/orbkit/api/TokenRet");
        token.setField("type", type);
        token.setField("value", value);
        token.setField("expiration", expiration);
        tokens.call("add", "(Ljava/lang/Object;)Z", {token});
    }
}

} // namespace sdk
