#include "mvc/Notification.h"

#include "engine/base/Log.h"
#include "engine/base/TypeName.h"

namespace mvc {

bool Notification::expect(const std::type_info& type) const
{
    if (!hasBody())
        return false;
    if (*m_body.m_type == type)
        return true;
    engine::logDefect("the body of \"{}\" is a {}, but is read as a {}", m_name, engine::typeName(*m_body.m_type),
                      engine::typeName(type));
    return false;
}

} // namespace mvc
