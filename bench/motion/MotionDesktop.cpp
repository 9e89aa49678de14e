#include "bench/motion/MotionDesktop.h"

#include "desktop/apps/PostedMessageStandIns.h"
#include "desktop/apps/office/OfficeStandIns.h"
#include "platform/com/Apartment.h"
#include "platform/com/Hresult.h"
#include "platform/window/Messages.h"
#include "platform/window/Window.h"

#include <stdexcept>

namespace bench {

FreshDesktop::FreshDesktop()
{
    platform::resetDesktop();
}

FreshDesktop::~FreshDesktop()
{
    platform::resetDesktop();
}

ComSession::ComSession()
{
    if (CoInitialize(nullptr) != S_OK)
        throw std::runtime_error("COM is initialised already");
}

ComSession::~ComSession()
{
    CoUninitialize();
}

MotionDesktop::MotionDesktop()
{
    if (!link_.start())
        throw std::runtime_error("the driver link did not start");
    AppRegistry& registry = handlers_.registry();
    // The lambdas refer to the registry inside handlers_, which is declared before link_ and so
    // outlives it.
    link_.setMotionCallback([&registry](std::int32_t x, std::int32_t y, std::int32_t z, std::int32_t a, std::int32_t b,
                                        std::int32_t c) { registry.routeMotion(x, y, z, a, b, c); });
    link_.setButtonCallback(
        [&registry](std::int32_t button, std::int32_t pressed) { registry.routeButton(button, pressed != 0); });
    // The driver learns where to send its events from the focus request start() posted.
    platform::pumpMessages();
    if (driver_.eventWindow() != link_.hiddenWindow())
        throw std::runtime_error("the driver was not told the link's window");
    desktop::addPostedMessageStandIns(catalog);
    desktop::addOfficeStandIns(catalog);
    trace_.subscribe([this](const std::string&) { ++linesTraced_; });
}

MotionDesktop::~MotionDesktop()
{
    // The automation interfaces belong to the stand-ins' objects: give them back while those exist.
    handlers_.dispatchRegistry().releaseAll();
    apps.clear();
}

desktop::StandInApp& MotionDesktop::startInFront(const std::string& name)
{
    auto app = catalog.create(name, "", trace_);
    if (!app)
        throw std::runtime_error("no stand-in named " + name);
    app->bringToFront();
    apps.push_back(std::move(app));
    appNames.push_back(name);
    platform::pumpMessages();
    return *apps.back();
}

void MotionDesktop::restartStandIns()
{
    handlers_.dispatchRegistry().releaseAll();
    apps.clear();
    trace_.clear();
    // startInFront() appends to appNames, so looping over that list itself would invalidate the
    // iterators. With names A and B, the list is emptied, then refilled as A, B, leaving B in
    // front.
    const std::vector<std::string> names = std::move(appNames);
    appNames.clear();
    for (const std::string& name : names)
        startInFront(name);
}

void MotionDesktop::deliverMotion(const std::array<int, 6>& values)
{
    driver_.postMotion(values);
    platform::pumpMessages();
}

}
