/*
 * Drives a running LibreOffice over UNO from a thread that must not block. Each document action
 * first makes sure of a connection through `reachable`, then hands a job to BoundedCalls; the job
 * finds the frame by its title and gives its controller to one of the free functions for zooming,
 * scrolling or stepping. The UNO references live in a Session shared with the jobs, while the
 * connection flags stay with the caller. Results come back through shared atomics, because a job
 * may finish after its caller has stopped waiting.
 */
#include "handlers/libreoffice/uno/UnoAutomation.h"

#include "handlers/libreoffice/BoundedCalls.h"
#include "handlers/libreoffice/ConnectionSetting.h"

#include <com/sun/star/beans/XPropertySet.hpp>
#include <com/sun/star/bridge/UnoUrlResolver.hpp>
#include <com/sun/star/bridge/XUnoUrlResolver.hpp>
#include <com/sun/star/container/XIndexAccess.hpp>
#include <com/sun/star/drawing/XDrawPage.hpp>
#include <com/sun/star/drawing/XDrawPages.hpp>
#include <com/sun/star/drawing/XDrawPagesSupplier.hpp>
#include <com/sun/star/drawing/XDrawView.hpp>
#include <com/sun/star/frame/Desktop.hpp>
#include <com/sun/star/frame/XController.hpp>
#include <com/sun/star/frame/XDesktop2.hpp>
#include <com/sun/star/frame/XFrame.hpp>
#include <com/sun/star/frame/XFrames.hpp>
#include <com/sun/star/frame/XTitle.hpp>
#include <com/sun/star/sheet/XViewPane.hpp>
#include <com/sun/star/table/CellRangeAddress.hpp>
#include <com/sun/star/text/XPageCursor.hpp>
#include <com/sun/star/text/XTextViewCursorSupplier.hpp>
#include <com/sun/star/uno/RuntimeException.hpp>
#include <com/sun/star/view/DocumentZoomType.hpp>
#include <com/sun/star/view/XViewCursor.hpp>
#include <com/sun/star/view/XViewSettingsSupplier.hpp>
#include <cppuhelper/bootstrap.hxx>
#include <rtl/bootstrap.hxx>
#include <rtl/ustring.hxx>

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <mutex>

namespace libreoffice {

namespace {

namespace css = com::sun::star;
using css::uno::Reference;
using css::uno::UNO_QUERY;
using css::uno::UNO_QUERY_THROW;
using rtl::OUString;

// After a failed attempt to connect, the next waits this long: motion arrives many times a second, and
// LibreOffice takes seconds to start anyway.
constexpr std::chrono::milliseconds retryAfterFailure{1000};

OUString fromUtf8(const std::string& text)
{
    return OUString(text.data(), static_cast<sal_Int32>(text.size()), RTL_TEXTENCODING_UTF8);
}

// What only the worker touches: the local UNO context and the remote desktop. Calls hold it shared, so
// one that never comes back keeps it alive after the automation is gone.
struct Session {
    std::mutex mutex;  // calls are one at a time already; this keeps the sanitizers' view of it plain
    Reference<css::uno::XComponentContext> local;
    // Null while there is no usable connection; `act` answers NotReachable then.
    Reference<css::frame::XDesktop2> desktop;

    // Runs as a job and resolves the remote component context through the pipe, then takes its
    // desktop. Any UNO exception on the way leaves `desktop` null and gives false.
    bool connect(const std::string& pipe)
    {
        const std::lock_guard lock(mutex);
        try {
            // The local context is built once and kept, so reconnecting only needs a new resolve.
            if (!local.is()) {
                // The office's types (frames, sheets, texts) are a library of their own beside the basic
                // ones that unorc names; the bridge needs both to make proxies of the remote objects.
                rtl::Bootstrap::set("URE_MORE_TYPES", "file://" ORBIDESK_LIBREOFFICE_PROGRAM_DIR "/types/offapi.rdb");
                local =
                    cppu::defaultBootstrap_InitialComponentContext("file://" ORBIDESK_LIBREOFFICE_PROGRAM_DIR "/unorc");
            }
            const Reference<css::bridge::XUnoUrlResolver> resolver = css::bridge::UnoUrlResolver::create(local);
            // For a pipe named abc the address is
            // uno:pipe,name=abc;urp;StarOffice.ComponentContext. The throwing query turns a
            // missing context into an exception, which the handler below treats as a failed
            // connection.
            const Reference<css::uno::XComponentContext> remote(
                resolver->resolve("uno:pipe,name=" + fromUtf8(pipe) + ";urp;StarOffice.ComponentContext"),
                UNO_QUERY_THROW);
            desktop = css::frame::Desktop::create(remote);
            return desktop.is();
        } catch (const css::uno::Exception&) {
            desktop.clear();
            return false;
        }
    }

    using ControllerAction = std::function<bool(const Reference<css::frame::XController>&)>;

    // Runs as a job: walks the desktop's frames and applies `action` to the controller of the
    // first one whose title equals `title` exactly. With two frames of the same title, the lower
    // index wins.
    AutomationOutcome act(const std::string& title, const ControllerAction& action)
    {
        const std::lock_guard lock(mutex);
        if (!desktop.is())
            return AutomationOutcome::NotReachable;
        try {
            const OUString wanted = fromUtf8(title);
            const Reference<css::container::XIndexAccess> frames(desktop->getFrames(), UNO_QUERY_THROW);
            for (sal_Int32 index = 0; index < frames->getCount(); ++index) {
                const Reference<css::frame::XFrame> frame(frames->getByIndex(index), UNO_QUERY);
                const Reference<css::frame::XTitle> frameTitle(frame, UNO_QUERY);
                if (!frameTitle.is() || frameTitle->getTitle() != wanted)
                    continue;
                const Reference<css::frame::XController> controller = frame->getController();
                // A matching frame without a controller, or one whose action returns false because
                // the document is of another kind, ends the search as NoDocument; later frames are
                // not tried.
                return controller.is() && action(controller) ? AutomationOutcome::Done : AutomationOutcome::NoDocument;
            }
            return AutomationOutcome::NoDocument;
        } catch (const css::uno::RuntimeException&) {
            // The bridge's own failures (LibreOffice gone mid-call) come as these: connect again next time.
            desktop.clear();
            return AutomationOutcome::NotReachable;
        } catch (const css::uno::Exception&) {
            // The connection is kept here: a frame closed during the walk, for instance, makes
            // getByIndex throw an index exception although LibreOffice still answers. This handler
            // must stay second, since RuntimeException derives from Exception.
            return AutomationOutcome::NoDocument;
        }
    }
};

// Writer keeps its zoom in the view settings; Calc's and Impress's controllers carry it themselves.
Reference<css::beans::XPropertySet> zoomHolder(const Reference<css::frame::XController>& controller)
{
    const Reference<css::view::XViewSettingsSupplier> settings(controller, UNO_QUERY);
    if (settings.is())
        return settings->getViewSettings();
    return Reference<css::beans::XPropertySet>(controller, UNO_QUERY);
}

// Reads the current zoom, lets `newZoom` compute the next and writes it back. False when the
// controller offers no property set to hold a zoom.
bool zoom(const Reference<css::frame::XController>& controller, const std::function<long(long)>& newZoom)
{
    const Reference<css::beans::XPropertySet> holder = zoomHolder(controller);
    if (!holder.is())
        return false;
    // Extraction with >>= leaves its target untouched when the types do not match, so both
    // variables need a starting value.
    sal_Int16 current = 0;
    holder->getPropertyValue(OUString("ZoomValue")) >>= current;
    sal_Int16 type = 0;
    holder->getPropertyValue(OUString("ZoomType")) >>= type;
    // A view that fits the page or its width would take the new value back at once.
    if (type != css::view::DocumentZoomType::BY_VALUE)
        holder->setPropertyValue(OUString("ZoomType"), css::uno::Any(sal_Int16(css::view::DocumentZoomType::BY_VALUE)));
    // The property is 16 bits wide, so a result outside that range is clamped before the cast:
    // 40000 becomes 32767 instead of wrapping to a negative zoom.
    const long wanted = std::clamp<long>(newZoom(current), SAL_MIN_INT16, SAL_MAX_INT16);
    holder->setPropertyValue(OUString("ZoomValue"), css::uno::Any(static_cast<sal_Int16>(wanted)));
    return true;
}

// Negative counts go up or left. False means that the controller is no sheet view; two zero counts
// still give true.
bool scroll(const Reference<css::frame::XController>& controller, int rows, int columns, ScrollUnit unit)
{
    const Reference<css::sheet::XViewPane> pane(controller, UNO_QUERY);
    if (!pane.is())
        return false;
    if (unit == ScrollUnit::Screens) {
        // A screen is what is in view less the row or column cut off at the edge, which stays in view.
        const css::table::CellRangeAddress visible = pane->getVisibleRange();
        // The range's ends are inclusive: with rows 0 to 30 in view, one screen is 30 rows and row
        // 30 becomes the first. The minimum of 1 keeps a view of a single row moving.
        rows *= std::max(1, visible.EndRow - visible.StartRow);
        columns *= std::max(1, visible.EndColumn - visible.StartColumn);
    }
    // Stops at the first row: from row 3, a step of -5 gives 0, not -2.
    if (rows != 0)
        pane->setFirstVisibleRow(std::max(0, pane->getFirstVisibleRow() + rows));
    if (columns != 0)
        pane->setFirstVisibleColumn(std::max(0, pane->getFirstVisibleColumn() + columns));
    return true;
}

// Null when the controller has no text cursor to supply. Callers query the result for the
// interface they need, and a query on null gives null again, so one check covers both cases.
Reference<css::text::XTextViewCursor> viewCursor(const Reference<css::frame::XController>& controller)
{
    const Reference<css::text::XTextViewCursorSupplier> supplier(controller, UNO_QUERY);
    return supplier.is() ? supplier->getViewCursor() : Reference<css::text::XTextViewCursor>();
}

// True means that there was a page cursor to act on, not that the page changed. A direction of 0
// counts as backward.
bool stepPage(const Reference<css::frame::XController>& controller, int direction)
{
    const Reference<css::text::XPageCursor> cursor(viewCursor(controller), UNO_QUERY);
    if (!cursor.is())
        return false;
    if (direction > 0)
        cursor->jumpToNextPage();
    else
        cursor->jumpToPreviousPage();
    // Writer lands at the end of the previous page; the browse of the other suite lands at the start.
    cursor->jumpToStartOfPage();
    return true;
}

bool moveLine(const Reference<css::frame::XController>& controller, int direction)
{
    const Reference<css::view::XViewCursor> cursor(viewCursor(controller), UNO_QUERY);
    if (!cursor.is())
        return false;
    // One line at a time; `false` moves the cursor without extending the selection.
    if (direction > 0)
        cursor->goDown(1, false);
    else
        cursor->goUp(1, false);
    return true;
}

// Needs both a drawing view and a model with draw pages, so other kinds of document give false.
bool stepSlide(const Reference<css::frame::XController>& controller, int direction)
{
    const Reference<css::drawing::XDrawView> view(controller, UNO_QUERY);
    const Reference<css::drawing::XDrawPagesSupplier> document(controller->getModel(), UNO_QUERY);
    if (!view.is() || !document.is())
        return false;
    const Reference<css::drawing::XDrawPages> slides = document->getDrawPages();
    const Reference<css::beans::XPropertySet> current(view->getCurrentPage(), UNO_QUERY_THROW);
    sal_Int16 number = 0;  // counted from 1
    current->getPropertyValue(OUString("Number")) >>= number;
    // Turns the number counted from 1 into an index counted from 0 and steps it. On slide 3 of 5,
    // forward gives 3 - 1 + 1 = 3, the index of the fourth slide.
    const sal_Int32 next = number - 1 + (direction > 0 ? 1 : -1);
    // On slide 1, backward gives -1 and the slide stays; the call still counts as done.
    if (next >= 0 && next < slides->getCount())
        view->setCurrentPage(Reference<css::drawing::XDrawPage>(slides->getByIndex(next), UNO_QUERY_THROW));
    return true;
}

// Whether the pipe's socket is there and is the user's own: another user's socket of that name is
// never spoken to.
bool socketIsOurs(const std::filesystem::path& socket)
{
    // lstat does not follow links, so a symbolic link of that name fails the socket test even when
    // it points to a socket.
    struct stat status {};
    return lstat(socket.c_str(), &status) == 0 && S_ISSOCK(status.st_mode) && status.st_uid == getuid();
}

// The plain fields belong to the calling thread and have no lock. Jobs capture copies and shared
// pointers, not `this`, so that one still running after its caller gave up touches nothing of a
// destroyed object. New jobs must keep to that.
class UnoAutomation final : public LibreOfficeAutomation {
public:
    UnoAutomation(std::filesystem::path userInstallation, std::chrono::milliseconds bound)
        : userInstallation(std::move(userInstallation)), calls(bound), session(std::make_shared<Session>())
    {}

    // Answers from the flag once connected, without asking LibreOffice; a lost connection is
    // noticed only when an action fails. Otherwise it tries to connect, at most once per
    // `retryAfterFailure`.
    bool reachable() override
    {
        if (connected)
            return true;
        const auto now = std::chrono::steady_clock::now();
        // After a failed attempt at 0 ms, a call at 400 ms returns false without reading the
        // profile or looking for the socket; one at 1000 ms tries again.
        if (lastAttempt && now - *lastAttempt < retryAfterFailure)
            return false;
        // Stamped before the checks, so a profile that is not set up or a missing socket also
        // starts the wait.
        lastAttempt = now;
        const std::optional<std::string> pipe = configuredPipe(userInstallation);
        // Refreshed only by a real attempt: `setUp` reports what the last one read, and false
        // before the first.
        isSetUp = pipe.has_value();
        if (!pipe || !socketIsOurs(pipeSocket(*pipe, getuid())))
            return false;
        // Shared with the job, because a connection made after the bound still writes its result.
        // By then this call has returned, and `connected` stays false until a later attempt
        // succeeds.
        auto made = std::make_shared<std::atomic<bool>>(false);
        if (calls.run([session = session, pipe = *pipe, made] { *made = session->connect(pipe); }) ==
            BoundedCalls::Outcome::Done)
            connected = *made;
        return connected;
    }

    bool setUp() const override { return isSetUp; }
    std::chrono::milliseconds bound() const override { return calls.bound(); }

    // `newZoom` is copied into the job and runs there, not on the calling thread. Whatever it
    // refers to must outlive a call that is abandoned.
    AutomationOutcome zoomView(const std::string& title, const std::function<long(long)>& newZoom) override
    {
        return onDocument(title, [newZoom](const auto& controller) { return zoom(controller, newZoom); });
    }

    AutomationOutcome scrollSheet(const std::string& title, int rows, int columns, ScrollUnit unit) override
    {
        return onDocument(
            title, [rows, columns, unit](const auto& controller) { return scroll(controller, rows, columns, unit); });
    }

    AutomationOutcome stepPage(const std::string& title, int direction) override
    {
        return onDocument(title,
                          [direction](const auto& controller) { return libreoffice::stepPage(controller, direction); });
    }

    AutomationOutcome moveLine(const std::string& title, int direction) override
    {
        return onDocument(title,
                          [direction](const auto& controller) { return libreoffice::moveLine(controller, direction); });
    }

    AutomationOutcome stepSlide(const std::string& title, int direction) override
    {
        return onDocument(
            title, [direction](const auto& controller) { return libreoffice::stepSlide(controller, direction); });
    }

private:
    // The common path of all document actions: connect if needed, run `act` within the bound, then
    // translate how the job ended into an outcome.
    AutomationOutcome onDocument(const std::string& title, Session::ControllerAction action)
    {
        if (!reachable())
            return AutomationOutcome::NotReachable;
        // Read only after the job is done; shared so that a late job still has somewhere to write.
        auto outcome = std::make_shared<std::atomic<AutomationOutcome>>(AutomationOutcome::NotReachable);
        const BoundedCalls::Outcome ran = calls.run([session = session, title, action = std::move(action), outcome] {
            *outcome = session->act(title, action);
        });
        // Neither Busy nor Abandoned clears `connected`: they say that no answer came in time, not
        // that LibreOffice is gone.
        if (ran == BoundedCalls::Outcome::Busy)
            return AutomationOutcome::Busy;
        if (ran == BoundedCalls::Outcome::Abandoned)
            return AutomationOutcome::Abandoned;
        // The session has dropped its desktop, so the flag follows. Clearing the time lets the
        // next call reconnect at once instead of waiting out `retryAfterFailure`.
        if (*outcome == AutomationOutcome::NotReachable) {
            connected = false;
            lastAttempt.reset();
        }
        return *outcome;
    }

    std::filesystem::path userInstallation;
    BoundedCalls calls;
    std::shared_ptr<Session> session;
    bool connected = false;
    bool isSetUp = false;
    // Empty before the first attempt and after a lost connection; in both cases the next attempt
    // is not held back.
    std::optional<std::chrono::steady_clock::time_point> lastAttempt;
};

}  // namespace

// Opens no connection itself; the first call that needs one does.
std::unique_ptr<LibreOfficeAutomation> makeUnoAutomation(std::filesystem::path userInstallation,
                                                         std::chrono::milliseconds bound)
{
    return std::make_unique<UnoAutomation>(std::move(userInstallation), bound);
}

}  // namespace libreoffice
