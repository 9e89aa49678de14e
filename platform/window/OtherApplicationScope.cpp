#include "platform/window/OtherApplicationScope.h"

#include "platform/desktop/Desktop.h"

namespace platform {

OtherApplicationScope::OtherApplicationScope()
{
    ++detail::Desktop::current().otherApplicationScopes;
}

OtherApplicationScope::~OtherApplicationScope()
{
    // A desktop rebuilt while the scope lived starts at zero.
    int& scopes = detail::Desktop::current().otherApplicationScopes;
    if (scopes > 0)
        --scopes;
}

bool creatingOtherApplicationsWindows()
{
    return detail::Desktop::current().otherApplicationScopes > 0;
}

}  // namespace platform
