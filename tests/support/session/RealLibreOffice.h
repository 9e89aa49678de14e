#pragma once
// A real LibreOffice for tests and benchmarks: a user installation of its own set up by the launcher's
// --setup-libreoffice (as a user does), a spreadsheet, a text and a presentation written by the test,
// and soffice (not headless: its windows are real X windows) showing all three on the test's X server.
// What the documents show is read back over UNO by a small python3-uno client of the tests.
//
// soffice runs in a process group of its own that is ended when this goes away, also when it was
// stopped by the test: nothing of it is left behind.

#include "tests/support/session/RealSession.h"

#include <chrono>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>

namespace realtest {

// What one document window shows; -1 for what its kind of document does not have.
struct DocumentView {
    int zoom = -1;
    int firstRow = -1;
    int firstColumn = -1;
    int visibleRows = -1;     // last visible row less the first
    int visibleColumns = -1;  // the same for columns
    int page = -1;            // of a text's view cursor
    int lineTop = -1;         // the view cursor's top, 1/100 mm
    int slide = -1;           // counted from 1
};

class RealLibreOffice {
public:
    struct Paths {
        std::filesystem::path launcher;     // build/bin/orbidesk, for --setup-libreoffice
        std::filesystem::path stateScript;  // tests/libreoffice/libreoffice_state.py
        std::filesystem::path folder;       // the test's: documents, user installation, home
    };
    // The documents' file names; the window titles begin with them.
    static constexpr const char* spreadsheet = "sheet.fods";
    static constexpr const char* text = "text.fodt";
    static constexpr const char* presentation = "slides.fodp";
    static constexpr int textPages = 3;
    static constexpr int slides = 3;

    // Sets up the user installation and starts soffice on the documents; null with `error` when
    // anything failed or the three windows were not there, readable over UNO, within `limit`.
    static std::unique_ptr<RealLibreOffice> start(const Paths& paths, Observer& observer, const std::string& display,
                                                  std::chrono::milliseconds limit, std::string& error);
    ~RealLibreOffice();
    RealLibreOffice(const RealLibreOffice&) = delete;
    RealLibreOffice& operator=(const RealLibreOffice&) = delete;

    // Where the launcher finds the set-up profile (ORBIDESK_LIBREOFFICE_PROFILE).
    const std::filesystem::path& userInstallation() const { return userInstallation_; }
    // The document windows by file name, as the UNO client reads them; empty when LibreOffice does not
    // answer.
    std::map<std::string, DocumentView> views() const;
    std::optional<DocumentView> view(const std::string& document) const;

    // SIGSTOP and SIGCONT to the whole of soffice.
    void pause();
    void resume();
    // Ends soffice at once (SIGKILL), as a crash would.
    void kill();
    // Starts soffice again on the same documents and waits as start() does.
    bool restart(std::chrono::milliseconds limit, std::string& error);

private:
    RealLibreOffice(Paths paths, Observer& observer, std::string display);
    bool launch(std::chrono::milliseconds limit, std::string& error);

    Paths paths;
    Observer& observer;
    std::string display;
    std::filesystem::path userInstallation_;
    std::string pipe;
    std::unique_ptr<ChildProcess> soffice;
    bool paused = false;
};

}  // namespace realtest
