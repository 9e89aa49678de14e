#include "ui/resources/ProgramResources.h"
#include "platform/window/window.h"

void registerProgramResources()
{
    platform::registerResources(GetModuleHandleA(nullptr), embeddedProgramFiles());
}
