#include "core/AppRegistry.h"

#include "core/CAppHandler.h"

#include <cstring>

void AppRegistry::registerHandler(CAppHandler* handler)
{
    if (handler != nullptr)
        handlers.push_back(handler);
}

CAppHandler* AppRegistry::getHandler(unsigned index) const
{
    return index < handlers.size() ? handlers[index] : nullptr;
}

CAppHandler* AppRegistry::findHandlerByName(const char* text) const
{
    if (text == nullptr)
        return nullptr;
    for (CAppHandler* handler : handlers) {
        const char* name = handler->getName();
        if (std::strstr(name, text) != nullptr || std::strstr(text, name) != nullptr)
            return handler;
    }
    return nullptr;
}
