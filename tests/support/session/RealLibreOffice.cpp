/*
 * Runs soffice on three small documents it has written and reads back what their windows show.
 * start() has the launcher set up the user installation, takes the pipe name from it and calls
 * launch(); restart() goes through launch() too, so both wait for the same state. views() runs the
 * python client on that pipe at each call and caches nothing. Signals go to the process group
 * numbered by soffice's pid.
 */
#include "tests/support/session/RealLibreOffice.h"

#include "tests/support/ChildProcess.h"

#include <csignal>
#include <fstream>
#include <regex>
#include <sstream>

namespace realtest {

namespace fs = std::filesystem;

namespace {

// The wrapper, not soffice.bin: on a new user installation soffice.bin ends asking to be started again,
// which the wrapper does.
constexpr const char* sofficeProgram = "soffice";

// Flat ODF, which LibreOffice opens as it opens its packed files: a sheet, a text of three pages (each
// after the first begins with a page break) and a presentation of three slides.
void writeDocuments(const fs::path& folder)
{
    // Each document goes through a temporary stream that closes with its statement, so the files
    // are complete before soffice is started on them.
    std::ofstream(folder / RealLibreOffice::spreadsheet)
        << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
           "<office:document xmlns:office=\"urn:oasis:names:tc:opendocument:xmlns:office:1.0\" "
           "xmlns:table=\"urn:oasis:names:tc:opendocument:xmlns:table:1.0\" "
           "xmlns:text=\"urn:oasis:names:tc:opendocument:xmlns:text:1.0\" office:version=\"1.2\" "
           "office:mimetype=\"application/vnd.oasis.opendocument.spreadsheet\"><office:body><office:spreadsheet>"
           "<table:table table:name=\"Sheet1\"><table:table-row><table:table-cell><text:p>first</text:p>"
           "</table:table-cell></table:table-row></table:table></office:spreadsheet></office:body></office:document>\n";
    std::ostringstream pages;
    for (int page = 1; page <= RealLibreOffice::textPages; ++page) {
        // The style breaks before its paragraph, so page 1 goes without it: two breaks make three
        // pages.
        pages << "<text:p" << (page > 1 ? " text:style-name=\"Break\"" : "") << ">Page " << page << "</text:p>";
        // Counts from 2 because the "Page" paragraph is the first line, which gives five
        // paragraphs a page.
        for (int line = 2; line <= 5; ++line)
            pages << "<text:p>line " << line << "</text:p>";
    }
    std::ofstream(folder / RealLibreOffice::text)
        << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
           "<office:document xmlns:office=\"urn:oasis:names:tc:opendocument:xmlns:office:1.0\" "
           "xmlns:text=\"urn:oasis:names:tc:opendocument:xmlns:text:1.0\" "
           "xmlns:style=\"urn:oasis:names:tc:opendocument:xmlns:style:1.0\" "
           "xmlns:fo=\"urn:oasis:names:tc:opendocument:xmlns:xsl-fo-compatible:1.0\" office:version=\"1.2\" "
           "office:mimetype=\"application/vnd.oasis.opendocument.text\"><office:automatic-styles>"
           "<style:style style:name=\"Break\" style:family=\"paragraph\"><style:paragraph-properties "
           "fo:break-before=\"page\"/></style:style></office:automatic-styles><office:body><office:text>"
        << pages.str() << "</office:text></office:body></office:document>\n";
    std::ostringstream slides;
    for (int slide = 1; slide <= RealLibreOffice::slides; ++slide)
        slides << "<draw:page draw:name=\"slide" << slide << "\"/>";
    std::ofstream(folder / RealLibreOffice::presentation)
        << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
           "<office:document xmlns:office=\"urn:oasis:names:tc:opendocument:xmlns:office:1.0\" "
           "xmlns:draw=\"urn:oasis:names:tc:opendocument:xmlns:drawing:1.0\" office:version=\"1.2\" "
           "office:mimetype=\"application/vnd.oasis.opendocument.presentation\"><office:body><office:presentation>"
        << slides.str() << "</office:presentation></office:body></office:document>\n";
}

// Finds the pipe's name in the settings the launcher's setup wrote: "pipe,name=orbidesk-1a2b;urp;"
// gives "orbidesk-1a2b". A file that cannot be opened reads as empty text, so it ends in nullopt
// just as a missing entry does.
std::optional<std::string> pipeOf(const fs::path& userInstallation)
{
    std::ifstream file(userInstallation / "user" / "registrymodifications.xcu");
    const std::string text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    std::smatch match;
    if (!std::regex_search(text, match, std::regex("pipe,name=(orbidesk-[0-9a-f-]+);urp;")))
        return std::nullopt;
    return match[1].str();
}

}  // namespace

RealLibreOffice::RealLibreOffice(Paths paths, Observer& observer, std::string display)
    : paths(std::move(paths)), observer(observer), display(std::move(display))
{}

RealLibreOffice::~RealLibreOffice()
{
    // A stopped process does not act on a SIGTERM until it is continued, so the group is woken
    // before soffice is released.
    if (paused)
        resume();
    soffice.reset();
}

std::unique_ptr<RealLibreOffice> RealLibreOffice::start(const Paths& paths, Observer& observer,
                                                        const std::string& display, std::chrono::milliseconds limit,
                                                        std::string& error)
{
    std::unique_ptr<RealLibreOffice> office(new RealLibreOffice(paths, observer, display));
    office->userInstallation_ = paths.folder / "libreoffice-profile";
    fs::create_directories(paths.folder / "home");
    writeDocuments(paths.folder);
    const childprocess::Finished setup =
        childprocess::run({paths.launcher.string(), "--setup-libreoffice"},
                          {{"ORBIDESK_LIBREOFFICE_PROFILE", "file://" + office->userInstallation_.string()},
                           {"HOME", (paths.folder / "home").string()}},
                          paths.folder);
    const auto pipe = pipeOf(office->userInstallation_);
    // An exit code of 0 is not enough: without a pipe name views() would have nothing to connect
    // to.
    if (setup.exitCode != 0 || !pipe) {
        error = "--setup-libreoffice: " + setup.output + setup.errors;
        return nullptr;
    }
    office->pipe = *pipe;
    // On failure the half-started object is destroyed here, which releases its soffice as well.
    if (!office->launch(limit, error))
        return nullptr;
    return office;
}

bool RealLibreOffice::launch(std::chrono::milliseconds limit, std::string& error)
{
    // A killed LibreOffice leaves its documents' lock files, and would ask whether to open them anyway.
    for (const char* document : {spreadsheet, text, presentation})
        fs::remove(paths.folder / (std::string(".~lock.") + document + "#"));
    // After kill() the profile still records an unfinished session; --norestore keeps the next
    // start from stopping at a recovery dialog.
    soffice = ChildProcess::start({sofficeProgram, "-env:UserInstallation=file://" + userInstallation_.string(),
                                   "--norestore", "--nologo", "--nolockcheck", (paths.folder / spreadsheet).string(),
                                   (paths.folder / text).string(), (paths.folder / presentation).string()},
                                  display, {"HOME=" + (paths.folder / "home").string()});
    if (!soffice) {
        error = "cannot start soffice";
        return false;
    }
    const bool ready = observer.waitUntil(
        [&] {
            // The window check comes first because it is cheap, while views() starts a python
            // process at each poll. Windows alone do not suffice, since a document can be on
            // screen before it is readable over UNO.
            for (const char* windowClass : {"libreoffice-calc", "libreoffice-writer", "libreoffice-impress"})
                if (observer.findByClass(windowClass) == 0)
                    return false;
            return views().size() == 3;
        },
        limit);
    if (!ready)
        error = "LibreOffice did not show the three documents";
    return ready;
}

// Parses one line per document, a title, a tab and eight numbers: "sheet.fods - LibreOffice Calc",
// then 100 and the rest, is stored under "sheet.fods" with zoom 100. A failed client gives an
// empty map, which launch() takes as not ready yet.
std::map<std::string, DocumentView> RealLibreOffice::views() const
{
    const childprocess::Finished read =
        childprocess::run({"/usr/bin/python3", paths.stateScript.string(), pipe}, {}, paths.folder);
    std::map<std::string, DocumentView> found;
    if (read.exitCode != 0)
        return found;
    std::istringstream lines(read.output);
    for (std::string line; std::getline(lines, line);) {
        const auto tab = line.find('\t');
        if (tab == std::string::npos)
            continue;
        std::istringstream fields(line.substr(tab + 1));
        DocumentView view;
        // The order must match what the state script prints. Numbers missing at the end of a line
        // leave their fields at -1.
        fields >> view.zoom >> view.firstRow >> view.firstColumn >> view.visibleRows >> view.visibleColumns >>
            view.page >> view.lineTop >> view.slide;
        const std::string title = line.substr(0, tab);
        // Without " - " find gives npos, and the whole title becomes the key.
        found[title.substr(0, title.find(" - "))] = view;
    }
    return found;
}

std::optional<DocumentView> RealLibreOffice::view(const std::string& document) const
{
    // A fresh reading each time, so use one views() call to compare documents at the same moment.
    // Nullopt means either that the document is not there or that the client failed.
    const auto all = views();
    const auto found = all.find(document);
    return found == all.end() ? std::nullopt : std::optional<DocumentView>(found->second);
}

void RealLibreOffice::pause()
{
    // The minus sign addresses the process group: pid 4200 is signalled as -4200. The wrapper's
    // children are stopped with it, where the plain pid would reach the wrapper alone.
    if (soffice)
        ::kill(-soffice->pid(), SIGSTOP);
    paused = true;
}

void RealLibreOffice::resume()
{
    if (soffice)
        ::kill(-soffice->pid(), SIGCONT);
    paused = false;
}

void RealLibreOffice::kill()
{
    // SIGKILL also ends a group that pause() has stopped. The global function is named with ::
    // because this member hides it.
    if (soffice)
        ::kill(-soffice->pid(), SIGKILL);
    // With the pointer null, a later pause(), resume() or kill() sends no signal.
    soffice.reset();
}

bool RealLibreOffice::restart(std::chrono::milliseconds limit, std::string& error)
{
    // Does nothing if soffice was already killed. The profile and documents stay on disk, so the
    // pipe name read in start() still holds for the new process.
    kill();
    return launch(limit, error);
}

}  // namespace realtest
