/*
 * Looks the resource up in the running program's own module and returns a view straight onto its
 * loaded bytes, with nothing copied.
 */
#include "settings/FactorySettingsResource.h"

#include "platform/resources/Resources.h"
#include "platform/window/Window.h"

std::optional<std::string_view> factorySettingsResource()
{
    HMODULE program = GetModuleHandleA(nullptr);
    HRSRC resource = FindResourceA(program, "ID_FACTORYSETTINGS", "PDK");
    if (resource == nullptr)
        return std::nullopt;
    HGLOBAL loaded = LoadResource(program, resource);
    const void* bytes = loaded ? LockResource(loaded) : nullptr;
    if (bytes == nullptr)
        return std::nullopt;
    // The length must come from the resource itself; no terminator is looked for.
    return std::string_view(static_cast<const char*>(bytes), SizeofResource(program, resource));
}
