/*
 * Registers embedded files and templates under the executable's module handle, which must precede
 * any lookup of them.
 */
#include "ui/resources/ProgramResources.h"
#include "platform/window/Window.h"

#include "ui/resources/DialogResources.h"

void registerProgramResources()
{
    platform::registerResources(GetModuleHandleA(nullptr), embeddedProgramFiles());
    platform::registerResources(GetModuleHandleA(nullptr), dialogAndMenuResources());
}
