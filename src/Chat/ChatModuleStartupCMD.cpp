#include "Main/Controller/ModulesStartupCMD.h"

#include "Chat/Model/ChatProxy.h"
#include "Chat/Model/LampProxy.h"

void ChatModuleStartupCMD::execute(const mvc::Notification&)
{
    mvc::Facade& chat = mvc::facade(ModuleNames::CHAT);
    chat.addProxy<ChatProxy>();
    chat.addProxy<LampProxy>();
    chat.addProxy<TopFlowerProxy>();

    engine::logInfo("chat module startup");
}
