#include "platform/PackageInstaller.h"

#include "platform/Jni.h"

void updateForAndroid(std::string_view path)
{
    jni::callStatic("com/morvask/quorvel/GameBaseHelper", "updateForAndroid", "(Ljava/lang/String;)V", {path});
}
