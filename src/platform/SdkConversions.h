#pragma once

#include "platform/Jni.h"
#include "platform/SdkResults.h"

/// Between the SDK's Java result objects and their native records.
namespace sdk {

loginRet_ readLoginRet(const jni::Value& object);
WakeupRet readWakeupRet(const jni::Value& object);
ShareRet readShareRet(const jni::Value& object);

/// The tokens are appended to those that the object has.
void writeLoginRet(const loginRet_& record, const jni::Value& object);

} // namespace sdk
